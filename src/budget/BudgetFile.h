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

    // Fills the sheet from budget file text, which is not validated: missing
    // fields are empty cells and extra fields are ignored. Returns the number
    // of rows beyond the sheet's last that held a text and were left out.
    static int loadData(BudgetSheet &sheet, const QString &text);

    // A TAB, CR or LF inside a cell would break the row or the field apart,
    // so each is written as a space.
    static QString writtenText(const QString &text);

private:
    static QString budgetLine(const BudgetSheet &sheet, int row);
    static QString exportLine(const BudgetSheet &sheet, int row);
    static void loadLine(BudgetSheet &sheet, int row, QStringView line);
    static bool lineHasText(QStringView line);
};
