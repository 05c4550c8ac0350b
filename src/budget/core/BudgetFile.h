#pragma once

#include <QString>

class BudgetSheet;

// The two text forms of a budget. The budget file holds each cell's style
// record and text as "style:text", six TAB-separated fields a row; the tab
// export holds only the texts. Both end every row with CR LF and stop at the
// last row that has a text.
class BudgetFile
{
public:
    static QString budgetText(const BudgetSheet &sheet);
    static QString tabExport(const BudgetSheet &sheet);

    // No cell holds more: the entry field takes no more, and a longer text
    // read from a damaged file is cut.
    static constexpr qsizetype maximumCellLength = 10000;

    // What a load could not take in.
    struct Losses
    {
        int rowsLeftOut = 0; // rows past the sheet's last that held a text
        int cellsCut = 0;
        int fieldsWithoutStyle = 0; // read as texts, styles left empty
        bool any() const { return rowsLeftOut > 0 || cellsCut > 0 || fieldsWithoutStyle > 0; }
    };

    // Fills the sheet from budget file text, which is not validated: missing
    // fields are empty cells and extra fields are ignored.
    static Losses loadData(BudgetSheet &sheet, const QString &text);
    // The sentence that tells the user what a load left out.
    static QString lossesMessage(const Losses &losses);

    // A TAB, CR or LF inside a cell would break the row or the field apart,
    // so each is written as a space.
    static QString writtenText(const QString &text);

    // The last row with a text or a style; such a row is never dropped.
    static int lastStyledOrTextRow(const BudgetSheet &sheet);

private:
    static QStringView cut(QStringView text);
    // False when the field holds no style record, and is all text.
    static bool splitField(QStringView field, QStringView *style, QStringView *text);
    static QString budgetLine(const BudgetSheet &sheet, int row);
    static QString exportLine(const BudgetSheet &sheet, int row);
    static void loadLine(BudgetSheet &sheet, int row, QStringView line, Losses &losses);
    static bool lineHasText(QStringView line);
};
