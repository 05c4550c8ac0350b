#include "ProposalAssembler.h"

#include "DocumentPrinter.h"
#include "PartMarks.h"
#include "documents/core/AssemblyOrder.h"
#include "kit/core/DocumentKind.h"

#include <QDate>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Layout widths are kept in screen pixels of 96 to the inch.
qreal screenWidth(const QPageLayout &layout)
{
    return layout.paintRect(QPageLayout::Point).width() * 96.0 / 72.0;
}

QTextCharFormat sized(int points, bool bold)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

QTextBlockFormat headingBlock(bool newPage)
{
    QTextBlockFormat block;
    block.setBottomMargin(12);
    if (newPage)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return block;
}

// The first block of a document exists already; every later one is inserted.
void startBlock(QTextCursor &cursor, const QTextBlockFormat &block, const QTextCharFormat &chars)
{
    if (cursor.document()->isEmpty() && cursor.atStart()) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
        cursor.setCharFormat(chars);
    } else {
        cursor.insertBlock(block, chars);
    }
}

} // namespace

void ProposalAssembler::assemble(QTextDocument &document,
                                 const QList<Part> &parts,
                                 const Options &options,
                                 const QPageLayout &layout)
{
    build(document, parts, options, screenWidth(layout));
    if (options.tableOfContents)
        // The window shows the numbers of today's Page Setup; printing works them out again.
        DocumentPrinter::numberContents(document, layout);
}

void ProposalAssembler::build(QTextDocument &document,
                              const QList<Part> &parts,
                              const Options &options,
                              qreal bodyWidth)
{
    QTextCursor cursor(&document);
    if (options.titlePage)
        insertTitlePage(cursor, options);
    if (options.tableOfContents) {
        startBlock(cursor, headingBlock(!document.isEmpty()), sized(headingSize, true));
        cursor.insertText(QStringLiteral("Table of Contents"));
        QTextBlockFormat line;
        // Just inside the right margin: a number ending on it would wrap.
        line.setTabPositions({ QTextOption::Tab(bodyWidth - 4, QTextOption::RightTab) });
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QTextBlockFormat entry = line;
            PartMarks::markContentsLine(entry, int(i));
            cursor.insertBlock(entry, QTextCharFormat());
            // A placeholder as wide as most page numbers until they are known.
            cursor.insertText(AssemblyOrder::heading(parts[i].name) + QStringLiteral("\t00"));
        }
    }
    for (qsizetype i = 0; i < parts.size(); ++i)
        insertPart(cursor, parts[i], int(i), bodyWidth, !document.isEmpty());
}

void ProposalAssembler::insertTitlePage(QTextCursor &cursor, const Options &options)
{
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The first block's top margin counts for nothing; an empty line of
    // fixed height puts the title a third of the way down the page.
    QTextBlockFormat space;
    space.setLineHeight(240, QTextBlockFormat::FixedHeight);
    startBlock(cursor, space, QTextCharFormat());
    QTextBlockFormat titleBlock = centred;
    titleBlock.setBottomMargin(24);
    cursor.insertBlock(titleBlock, sized(titleSize, true));
    cursor.insertText(options.title);
    QTextBlockFormat fact = centred;
    fact.setBottomMargin(6);
    for (const QString &line : options.titleLines) {
        cursor.insertBlock(fact, QTextCharFormat());
        cursor.insertText(line);
    }
    QTextBlockFormat date = centred;
    date.setTopMargin(options.titleLines.isEmpty() ? 0 : 18);
    cursor.insertBlock(date, QTextCharFormat());
    cursor.insertText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
}

void ProposalAssembler::insertPart(
    QTextCursor &cursor, const Part &part, int index, qreal bodyWidth, bool newPage)
{
    QTextBlockFormat heading = headingBlock(newPage);
    PartMarks::markHeading(heading, index, part.limit);
    startBlock(cursor, heading, sized(headingSize, true));
    cursor.insertText(AssemblyOrder::heading(part.name));
    if (DocumentKind::isSpreadsheetText(part.text))
        insertBudget(cursor, part.text, bodyWidth);
    else
        insertText(cursor, part.text);
}

void ProposalAssembler::insertText(QTextCursor &cursor, const QString &text)
{
    // The line end that closes the last line starts none.
    qsizetype size = text.size();
    if (text.endsWith(QLatin1String("\r\n")))
        size -= 2;
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        size -= 1;
    // A plain block of its own first: a line end typed into the heading
    // would carry its page break along. Each line end of the text (CR LF,
    // CR or LF) then starts a block of that plain format, in one insertion.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(text.first(size), QTextCharFormat());
}

namespace {

ProposalAssembler::BudgetWriter &budgetWriter()
{
    static ProposalAssembler::BudgetWriter writer;
    return writer;
}

} // namespace

void ProposalAssembler::setBudgetWriter(BudgetWriter writer)
{
    budgetWriter() = std::move(writer);
}

void ProposalAssembler::insertBudget(QTextCursor &cursor, const QString &text, qreal bodyWidth)
{
    // Without the budget feature's writer the rows stand as the file has them.
    if (!budgetWriter()) {
        insertText(cursor, text);
        return;
    }
    const int heading = cursor.blockNumber();
    budgetWriter()(cursor, text, bodyWidth);
    // Marked, the rows go into a Word or OpenDocument file as a table.
    QTextDocument *document = cursor.document();
    for (int row = heading + 1; row <= cursor.blockNumber(); ++row) {
        QTextCursor line(document->findBlockByNumber(row));
        QTextBlockFormat format = line.blockFormat();
        PartMarks::markBudgetRow(format);
        line.setBlockFormat(format);
    }
}
