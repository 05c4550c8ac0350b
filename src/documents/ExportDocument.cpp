/*
 * Prepares a copy of a window's text for export, leaving the source as it is. The copy first gets
 * its contents numbered, then its headings marked, and last its budget rows turned into tables, a
 * step that replaces blocks. Headings and budget rows are told by the marks that PartMarks reads
 * from the block formats. A separate test tells whether an OpenDocument export can do without the
 * copy.
 */
#include "ExportDocument.h"

#include "ContentsNumbers.h"
#include "DocumentPrinter.h"
#include "PartMarks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// Holds a cell's text and format by value, so both outlast the removal of the row they came from.
struct Cell
{
    QString text;
    QTextCharFormat format;
};

// A row's cells: its text parted at TABs, each in the format it starts with.
QList<Cell> cellsOf(const QTextBlock &block)
{
    // "Rent", TAB, TAB, "1200" gives three cells, the middle one empty. A row without a TAB gives
    // one cell, and so does an empty row.
    QList<Cell> cells;
    const QString text = block.text();
    int start = 0;
    for (;;) {
        const int tab = int(text.indexOf(QLatin1Char('\t'), start));
        const int end = tab < 0 ? int(text.size()) : tab;
        QTextCursor at(block);
        at.setPosition(block.position() + start);
        // A cursor's charFormat() is that of the character before it, so it steps past the cell's
        // first character. An empty cell has none to step past.
        if (end > start)
            at.setPosition(block.position() + start + 1);
        cells.append({ text.mid(start, end - start), at.charFormat() });
        if (tab < 0)
            return cells;
        start = tab + 1;
    }
}

} // namespace

std::unique_ptr<QTextDocument> ExportDocument::prepare(const QTextDocument &source,
                                                       const QPageLayout &layout)
{
    std::unique_ptr<QTextDocument> copy(source.clone());
    // The copy is made from a fragment, which leaves the first block's own format behind.
    QTextCursor(copy.get()).setBlockFormat(source.firstBlock().blockFormat());
    // Text that sets no family or size of its own takes the default font, so the copy needs the
    // source's.
    copy->setDefaultFont(source.defaultFont());
    copy->setUndoRedoEnabled(false);
    ContentsNumbers::numberCopy(source, *copy, layout);
    markHeadings(*copy);
    budgetRowsToTables(*copy);
    return copy;
}

// Stops at the first budget row, before the page numbers are looked at.
bool ExportDocument::readyForOpenDocument(const QTextDocument &source, const QPageLayout &layout)
{
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        if (PartMarks::isBudgetRow(block.blockFormat()))
            return false;
    }
    return ContentsNumbers::areRight(source, layout);
}

void ExportDocument::markHeadings(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!PartMarks::isHeading(block.blockFormat()))
            continue;
        // setBlockFormat replaces the whole format, so the level is added to a copy that keeps the
        // mark, margins and alignment.
        QTextBlockFormat format = block.blockFormat();
        format.setHeadingLevel(1);
        QTextCursor(block).setBlockFormat(format);
    }
}

void ExportDocument::budgetRowsToTables(QTextDocument &document)
{
    // From the end, so that the rows still to be made keep their places.
    QTextBlock block = document.lastBlock();
    while (block.isValid()) {
        if (!PartMarks::isBudgetRow(block.blockFormat())) {
            block = block.previous();
            continue;
        }
        // The block found is the last of its group; the neighbours above that are budget rows too
        // make one table with it.
        QTextBlock first = block;
        while (first.previous().isValid() && PartMarks::isBudgetRow(first.previous().blockFormat()))
            first = first.previous();
        QList<QList<Cell>> rows;
        // The widest row sets the number of columns; shorter rows leave their last cells empty.
        int columns = 1;
        for (QTextBlock row = first; row.isValid() && row.blockNumber() <= block.blockNumber();
             row = row.next()) {
            rows.append(cellsOf(row));
            columns = qMax(columns, int(rows.last().size()));
        }
        // Taken before the edit, as the blocks of the group don't outlast it.
        const QTextBlock before = first.previous();
        QTextCursor span(&document);
        span.setPosition(first.position());
        // A block's length counts its separator. A last row at 40 with length 13 is selected up to
        // 52, just before the separator, so one empty block remains to take the table.
        span.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        span.removeSelectedText();
        // Clears the budget mark from the block that remains, which would otherwise still pass for
        // a budget row.
        span.setBlockFormat(QTextBlockFormat());
        QTextTable *table
            = span.insertTable(int(rows.size()), columns, DocumentPrinter::valueTable(columns));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                QTextBlockFormat align;
                // The first column holds the labels and the others the values, lined up at the
                // right.
                align.setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
                cell.setBlockFormat(align);
                cell.insertText(rows[r][c].text, rows[r][c].format);
            }
        }
        // Goes on above the group. If it began the document, this block is invalid and the loop
        // ends.
        block = before;
    }
}
