#pragma once

#include <QString>
#include <memory>

class BudgetSheet;
class QTextCursor;
class QTextDocument;

// A budget on paper: what each cell shows (the values of formulas, never
// the formulas), in the cell's font, size and styles.
class BudgetPrinter
{
public:
    // Up to the last row with a text, as a table with grid lines.
    static std::unique_ptr<QTextDocument> document(const BudgetSheet &sheet);
    // The same rows as lines of TAB-separated values at the cursor, for a
    // plain text that is laid out bodyWidth screen pixels wide.
    static void insertRows(QTextCursor &cursor, const BudgetSheet &sheet, qreal bodyWidth);
    // The same for a budget file's text.
    static void insertFileRows(QTextCursor &cursor, const QString &budgetText, qreal bodyWidth);

    static QString shownText(const BudgetSheet &sheet, int column, int row);
};
