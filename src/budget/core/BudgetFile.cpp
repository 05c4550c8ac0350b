/*
 * Converts a budget sheet to and from text and words a message about what a load could not keep as
 * it was. Saving writes a style and a text for each cell up to the last row that has either, while
 * the export stops at the last row with a text. Loading cuts the text into lines, fields and then
 * style and text, and one Losses value collects the counts along the way, from which
 * lossesMessage() builds its sentence.
 */
#include "BudgetFile.h"

#include "BudgetSheet.h"
#include "grid/core/CellStyle.h"

#include <QStringList>

namespace {

const QLatin1String lineEnd("\r\n");
const QChar tab(9);
const QChar colon(':');

} // namespace

QString BudgetFile::writtenText(const QString &text)
{
    QString written = text;
    // Without this a TAB in a cell would shift the cells after it by one column on the next load.
    for (QChar c : { QChar(9), QChar(10), QChar(13) })
        written.replace(c, QLatin1Char(' '));
    return written;
}

QString BudgetFile::budgetLine(const BudgetSheet &sheet, int row)
{
    QStringList fields;
    // Empty cells are written too, as a lone colon, because only a field's place in the line tells
    // its column.
    for (int column = 1; column <= BudgetSheet::columnCount; ++column)
        fields.append(writtenText(sheet.style(column, row)) + colon
                      + writtenText(sheet.text(column, row)));
    return fields.join(tab) + lineEnd;
}

QString BudgetFile::exportLine(const BudgetSheet &sheet, int row)
{
    QStringList fields;
    for (int column = 1; column <= BudgetSheet::columnCount; ++column)
        fields.append(writtenText(sheet.text(column, row)));
    return fields.join(tab) + lineEnd;
}

int BudgetFile::lastStyledOrTextRow(const BudgetSheet &sheet)
{
    const int lastText = sheet.lastRow();
    // Searches upwards from the bottom and needs to go no further than the last text. With a text
    // in row 3 and a style in row 7 the result is 7; with no style below row 3 it is 3.
    for (int row = BudgetSheet::rowCount; row > lastText; --row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            if (!sheet.style(column, row).isEmpty())
                return row;
        }
    }
    return lastText;
}

QString BudgetFile::budgetText(const BudgetSheet &sheet)
{
    QString text;
    // A row that holds only a style is still written: it may be all that
    // is left of a text the user has not looked at yet.
    const int last = lastStyledOrTextRow(sheet);
    for (int row = 1; row <= last; ++row)
        text += budgetLine(sheet, row);
    return text;
}

QString BudgetFile::tabExport(const BudgetSheet &sheet)
{
    QString text;
    const int last = sheet.lastRow();
    for (int row = 1; row <= last; ++row)
        text += exportLine(sheet, row);
    return text;
}

QStringView BudgetFile::cut(QStringView text)
{
    // Only the long part is cut, and never between the halves of a pair.
    qsizetype length = qMin(text.size(), maximumCellLength);
    // A high surrogate just before the cut has its low half beyond it, so the cut moves back by
    // one. Text that fits is returned whole.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.first(length);
}

// Both results are views into field and copy nothing, so they are valid only as long as the text
// being loaded.
bool BudgetFile::splitField(QStringView field, QStringView *style, QStringView *text)
{
    // The style record ends at the first colon; the text may hold more. A
    // field without a record before it (a tab export's "Travel: 2 trips",
    // say) is all text.
    const qsizetype split = field.indexOf(colon);
    if (split >= 0 && CellStyle::isRecord(field.first(split))) {
        *style = field.first(split);
        *text = field.mid(split + 1);
        return true;
    }
    *style = QStringView();
    *text = field;
    return false;
}

void BudgetFile::loadLine(BudgetSheet &sheet, int row, QStringView line, Losses &losses)
{
    qsizetype start = 0;
    for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
        QStringView field;
        // When no TAB is left, end becomes the line's size and start goes one past it, which marks
        // the line as used up. The columns still to come then get empty fields. A TAB at the very
        // end leaves start equal to the size, which is one more empty field.
        if (start <= line.size()) {
            qsizetype end = line.indexOf(tab, start);
            if (end < 0)
                end = line.size();
            field = line.mid(start, end - start);
            start = end + 1;
        }
        QStringView style;
        QStringView text;
        // An empty field is simply an empty cell and does not count as a loss.
        if (!splitField(field, &style, &text) && !field.isEmpty())
            ++losses.fieldsWithoutStyle;
        // A cell counts once even when both its parts are too long; cut() leaves a part that fits
        // unchanged.
        if (style.size() > maximumCellLength || text.size() > maximumCellLength) {
            style = cut(style);
            text = cut(text);
            ++losses.cellsCut;
        }
        sheet.setStyle(column, row, style.toString());
        sheet.setText(column, row, text.toString());
    }
}

bool BudgetFile::lineHasText(QStringView line)
{
    qsizetype start = 0;
    for (int column = 1; column <= BudgetSheet::columnCount && start <= line.size(); ++column) {
        qsizetype end = line.indexOf(tab, start);
        if (end < 0)
            end = line.size();
        QStringView style;
        QStringView text;
        // Split by the same rule as in loadLine(), so a row of plain texts without styles counts
        // as having text, and a row of styles alone does not.
        splitField(line.mid(start, end - start), &style, &text);
        if (!text.isEmpty())
            return true;
        start = end + 1;
    }
    return false;
}

BudgetFile::Losses BudgetFile::loadData(BudgetSheet &sheet, const QString &text)
{
    sheet.clear();
    Losses losses;
    int row = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        // Only CR LF ends a row; a lone LF stays part of its field. A blank line still takes up a
        // row, so a text after two of them lands in row 3.
        qsizetype end = text.indexOf(lineEnd, start);
        // A last row without its line end is still a row of the budget.
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        ++row;
        // Rows beyond the sheet are still walked through, but only to count those whose text is
        // being left out.
        if (row <= BudgetSheet::rowCount)
            loadLine(sheet, row, line, losses);
        else if (lineHasText(line))
            ++losses.rowsLeftOut;
        start = end + lineEnd.size();
    }
    return losses;
}

QString BudgetFile::lossesMessage(const Losses &losses)
{
    QStringList parts;
    // One and many are worded apart, and a count of zero adds no part.
    if (losses.rowsLeftOut == 1)
        parts << QStringLiteral("1 row with text after row %1 was left out")
                     .arg(BudgetSheet::rowCount);
    else if (losses.rowsLeftOut > 1)
        parts << QStringLiteral("%1 rows with text after row %2 were left out")
                     .arg(losses.rowsLeftOut)
                     .arg(BudgetSheet::rowCount);
    if (losses.fieldsWithoutStyle == 1)
        parts << QStringLiteral("1 cell had no style record (as in a tab export) and was read "
                                "as plain text");
    else if (losses.fieldsWithoutStyle > 1)
        parts << QStringLiteral("%1 cells had no style record (as in a tab export) and were "
                                "read as plain texts")
                     .arg(losses.fieldsWithoutStyle);
    if (losses.cellsCut == 1)
        parts << QStringLiteral("1 cell was cut to %1 characters").arg(maximumCellLength);
    else if (losses.cellsCut > 1)
        parts << QStringLiteral("%1 cells were cut to %2 characters")
                     .arg(losses.cellsCut)
                     .arg(maximumCellLength);
    // An empty string tells the caller that the load lost nothing.
    if (parts.isEmpty())
        return QString();
    // The numbers inside the parts are already filled in, so they bring no place markers of their
    // own and the later arg() calls reach only %2 and %3. Two kinds of loss, say 2 rows left out
    // and 1 cell cut, are joined by ", and " into one sentence.
    return QStringLiteral("This file is not a whole budget as the program saves one: %1. The "
                          "sheet has %2 rows and a cell holds at most %3 characters. Saving the "
                          "budget saves only what is shown.")
        .arg(parts.join(QStringLiteral(", and ")))
        .arg(BudgetSheet::rowCount)
        .arg(maximumCellLength);
}
