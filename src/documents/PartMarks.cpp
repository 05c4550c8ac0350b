/*
 * Keeps part marks as user properties of the block formats and finds them again by walking the
 * blocks. Headings and contents lines are paired by part number, not by text, so their names may
 * be edited. numberContents() measures the headings' pages, writes them into the contents lines
 * and measures again until nothing changes. contentsNumbers() and setContentsNumbers() carry the
 * result to another document by block number, so both documents need the same blocks.
 */
#include "PartMarks.h"

#include "documents/core/WordCount.h"

#include <QAbstractTextDocumentLayout>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int headingProperty = QTextFormat::UserProperty + 270;
constexpr int contentsProperty = QTextFormat::UserProperty + 271;
constexpr int limitProperty = QTextFormat::UserProperty + 272;
constexpr int unitProperty = QTextFormat::UserProperty + 273;
constexpr int budgetRowProperty = QTextFormat::UserProperty + 274;

// A mark of -1 is none; part numbers start at 0.
int markOf(const QTextBlock &block, int property)
{
    // A missing property would read as 0 through toInt(), which is the first part.
    const QVariant mark = block.blockFormat().property(property);
    return mark.isValid() ? mark.toInt() : -1;
}

// The number after the last TAB, or -1 when the line has no TAB.
int numberStart(const QTextBlock &block)
{
    // The last TAB counts, since the name may hold one too: in A, TAB, B, TAB, 7 the number starts
    // at position 4.
    const int tab = int(block.text().lastIndexOf(QLatin1Char('\t')));
    return tab < 0 ? -1 : tab + 1;
}

bool setNumber(QTextBlock block, const QString &number)
{
    const int start = numberStart(block);
    // An equal number is left alone and reported as no change, which is what ends the rounds of
    // numberContents().
    if (start < 0 || block.text().mid(start) == number)
        return false;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + start);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(number);
    return true;
}

} // namespace

void PartMarks::markHeading(QTextBlockFormat &format, int part, const DocumentLimit &limit)
{
    format.setProperty(headingProperty, part);
    if (limit.isSet()) {
        format.setProperty(limitProperty, limit.count);
        format.setProperty(unitProperty, int(limit.unit));
    }
}

void PartMarks::markBudgetRow(QTextBlockFormat &format)
{
    format.setProperty(budgetRowProperty, true);
}

bool PartMarks::isBudgetRow(const QTextBlockFormat &format)
{
    return format.boolProperty(budgetRowProperty);
}

bool PartMarks::isHeading(const QTextBlockFormat &format)
{
    return format.hasProperty(headingProperty);
}

QList<PartMarks::Section> PartMarks::sections(const QTextDocument &document)
{
    QList<Section> sections;
    QList<int> seen;
    bool inPart = false;
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int part = markOf(block, headingProperty);
        if (part >= 0 && !seen.contains(part)) {
            seen.append(part);
            const QTextBlockFormat format = block.blockFormat();
            DocumentLimit limit;
            limit.count = format.intProperty(limitProperty);
            limit.unit = DocumentLimit::Unit(format.intProperty(unitProperty));
            sections.append({ block.text(), 0, 0, limit });
            inPart = true;
            lines = 0;
            continue;
        }
        // Counts nothing before the first heading, such as a contents list, nor a line that
        // repeats a mark after an Enter typed into a heading.
        if (!inPart || part >= 0)
            continue;
        Section &section = sections.last();
        section.words += WordCount::countLine(block.text());
        // The line end before each line but the first counts one: "ab", an empty line and "cd"
        // give 2 + 1 + 3 = 6.
        section.characters += int(block.text().size()) + (lines > 0 ? 1 : 0);
        ++lines;
    }
    return sections;
}

void PartMarks::markContentsLine(QTextBlockFormat &format, int part)
{
    format.setProperty(contentsProperty, part);
}

QList<PartMarks::Heading> PartMarks::headings(const QTextDocument &paginated)
{
    // An Enter typed into a heading carries its mark into the next line: the first counts.
    QMap<int, Heading> found;
    const qreal pageHeight = paginated.pageSize().height();
    for (QTextBlock block = paginated.begin(); block.isValid(); block = block.next()) {
        const int part = markOf(block, headingProperty);
        if (part < 0 || found.contains(part))
            continue;
        const qreal top = paginated.documentLayout()->blockBoundingRect(block).top();
        // With a page height of 1000, a top of 2300 has page index 2 and is reported as page 3
        // with a top of 300. Without a page height everything is on page 1.
        const int page = pageHeight > 0 ? int(top / pageHeight) : 0;
        found.insert(part,
                     { part,
                       block.text(),
                       block.blockNumber(),
                       page + 1,
                       pageHeight > 0 ? top - page * pageHeight : top });
    }
    // The map is sorted by part, so the list keeps part order even when the text was moved around.
    return found.values();
}

bool PartMarks::hasContents(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (markOf(block, contentsProperty) >= 0)
            return true;
    }
    return false;
}

void PartMarks::numberContents(QTextDocument &paginated)
{
    // One round writes, the next checks; the limit of four stops numbers that keep pushing each
    // other to and fro.
    for (int round = 0; round < 4; ++round) {
        QMap<int, int> pages;
        for (const Heading &heading : headings(paginated))
            pages.insert(heading.part, heading.page);
        bool changed = false;
        for (QTextBlock block = paginated.begin(); block.isValid(); block = block.next()) {
            const int part = markOf(block, contentsProperty);
            // setNumber() stands before the || so that it still runs for the later lines once one
            // has changed. A contents line whose heading is gone keeps its old number.
            if (part >= 0 && pages.contains(part))
                changed = setNumber(block, QString::number(pages.value(part))) || changed;
        }
        if (!changed)
            return;
    }
}

void PartMarks::copyNumbers(const QTextDocument &from, QTextDocument &to)
{
    setContentsNumbers(to, contentsNumbers(from));
}

PartMarks::Numbers PartMarks::contentsNumbers(const QTextDocument &numbered)
{
    Numbers numbers;
    for (QTextBlock block = numbered.begin(); block.isValid(); block = block.next()) {
        const int start = numberStart(block);
        // A contents line that lost its TAB has no place for a number and is left out.
        if (markOf(block, contentsProperty) >= 0 && start >= 0)
            numbers.append({ block.blockNumber(), block.text().mid(start) });
    }
    return numbers;
}

void PartMarks::setContentsNumbers(QTextDocument &document, const Numbers &numbers)
{
    for (const auto &[blockNumber, number] : numbers) {
        const QTextBlock block = document.findBlockByNumber(blockNumber);
        if (block.isValid())
            setNumber(block, number);
    }
}
