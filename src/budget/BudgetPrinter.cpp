/*
 * Lays out a budget sheet for paper, either as a table in a document of its own or as tabbed lines
 * at a cursor in another text. Both ways take a cell's text from shownText() and its font from
 * cellFormat(), so the two agree. A budget that comes as file text is loaded into a sheet first
 * and then follows the second way.
 */
#include "BudgetPrinter.h"

#include "budget/core/BudgetSheet.h"
#include "budget/core/LoadedBudget.h"
#include "documents/DocumentPrinter.h"
#include "grid/core/CellStyle.h"
#include "platform/DesignFont.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The grid's own default: Geneva 10, plain.
constexpr int defaultSize = 10;

// Starts from Geneva and changes the family only when the cell's style names one; size and flags
// are read with the grid's defaults at hand.
QTextCharFormat cellFormat(const BudgetSheet &sheet, int column, int row)
{
    const CellStyle style(sheet.style(column, row));
    QTextCharFormat format;
    QFont font
        = DesignFont::genevaPoints(CellStyle::readSize(style.field(CellStyle::Size), defaultSize));
    if (!style.field(CellStyle::Font).isEmpty())
        font.setFamilies({ style.field(CellStyle::Font) });
    font.setBold(CellStyle::readFlag(style.field(CellStyle::Bold), false));
    font.setItalic(CellStyle::readFlag(style.field(CellStyle::Italic), false));
    font.setUnderline(CellStyle::readFlag(style.field(CellStyle::Underline), false));
    format.setFont(font);
    return format;
}

} // namespace

QString BudgetPrinter::shownText(const BudgetSheet &sheet, int column, int row)
{
    const QString text = sheet.text(column, row);
    // Only formulas are put through displayText(); other text is printed as it was entered.
    return BudgetSheet::isFormula(text) ? sheet.displayText(column, row, text) : text;
}

std::unique_ptr<QTextDocument> BudgetPrinter::document(const BudgetSheet &sheet)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(DesignFont::genevaPoints(defaultSize));
    const int rows = sheet.lastRow();
    // insertTable() makes no table of zero rows, so an empty sheet returns a blank document before
    // grid is used.
    if (rows == 0)
        return document;
    QTextCursor cursor(document.get());
    QTextTable *grid = cursor.insertTable(
        rows, BudgetSheet::columnCount, DocumentPrinter::valueTable(BudgetSheet::columnCount));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            // The sheet counts rows and columns from 1, the table from 0.
            QTextCursor cell = grid->cellAt(row - 1, column - 1).firstCursorPosition();
            QTextBlockFormat block;
            block.setAlignment(column == 1 ? Qt::AlignLeft : Qt::AlignRight);
            cell.setBlockFormat(block);
            cell.insertText(shownText(sheet, column, row), cellFormat(sheet, column, row));
        }
    }
    return document;
}

void BudgetPrinter::insertFileRows(QTextCursor &cursor, const QString &budgetText, qreal bodyWidth)
{
    const LoadedBudget budget(budgetText);
    insertRows(cursor, budget.sheet(), bodyWidth);
}

void BudgetPrinter::insertRows(QTextCursor &cursor, const BudgetSheet &sheet, qreal bodyWidth)
{
    // The values stand right-aligned at the right edges of five equal columns.
    QList<QTextOption::Tab> tabs;
    const qreal labelWidth = bodyWidth * 0.31;
    // With a bodyWidth of 500 the labels take 155 and the other 345 is shared by five columns of
    // 69, so the tab stops lie at 224, 293, 362, 431 and 500. The last one falls on the right
    // edge.
    const qreal valueWidth = (bodyWidth - labelWidth) / (BudgetSheet::columnCount - 1);
    for (int c = 1; c < BudgetSheet::columnCount; ++c)
        tabs.append(QTextOption::Tab(labelWidth + c * valueWidth, QTextOption::RightTab));
    QTextBlockFormat block;
    block.setTabPositions(tabs);
    const int rows = sheet.lastRow();
    for (int row = 1; row <= rows; ++row) {
        // Every row opens a block of its own, so the first does not run on from the text before
        // the cursor.
        cursor.insertBlock(block);
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            if (column > 1)
                cursor.insertText(QStringLiteral("\t"), cellFormat(sheet, 1, row));
            cursor.insertText(shownText(sheet, column, row), cellFormat(sheet, column, row));
        }
    }
}
