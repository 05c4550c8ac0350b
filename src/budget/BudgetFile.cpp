/*
 * Writes a budget sheet as lines of text and fills a sheet from such lines. Writing goes row by
 * row up to the sheet's last row, cleaning each cell of the characters that separate fields and
 * rows. Loading clears the sheet, then cuts the text at CR LF, each line at its TABs and each
 * field at its first colon. Rows and columns count from 1.
 */
#include "BudgetFile.h"

#include "BudgetSheet.h"

namespace {

const QLatin1String lineEnd("\r\n");
const QChar tab(9);
const QChar colon(':');

} // namespace

QString BudgetFile::writtenText(const QString &text)
{
    QString written = text;
    // Each character becomes one space, so a CR LF pair inside a cell turns into two.
    for (QChar c : { QChar(9), QChar(10), QChar(13) })
        written.replace(c, QLatin1Char(' '));
    return written;
}

QString BudgetFile::budgetLine(const BudgetSheet &sheet, int row)
{
    QStringList fields;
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

QString BudgetFile::budgetText(const BudgetSheet &sheet)
{
    QString text;
    const int last = sheet.lastRow();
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

void BudgetFile::loadLine(BudgetSheet &sheet, int row, QStringView line)
{
    qsizetype start = 0;
    for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
        QStringView field;
        // Once start has passed the line's end, the remaining columns get empty fields. In "a:1",
        // TAB, "b:2" the line has 7 characters and start is 8 after the second field.
        if (start <= line.size()) {
            qsizetype end = line.indexOf(tab, start);
            if (end < 0)
                end = line.size();
            field = line.mid(start, end - start);
            start = end + 1;
        }
        // The style record ends at the first colon; the text may hold more.
        const qsizetype split = field.indexOf(colon);
        // A field without a colon is taken wholly as a style, and its cell gets no text.
        const QStringView style = split < 0 ? field : field.first(split);
        const QStringView text = split < 0 ? QStringView() : field.mid(split + 1);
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
        const qsizetype split = line.indexOf(colon, start);
        // The colon is searched for up to the end of the line and may belong to a later field;
        // comparing with end rules that out, as well as a colon with nothing after it.
        if (split >= 0 && split + 1 < end)
            return true;
        start = end + 1;
    }
    return false;
}

int BudgetFile::loadData(BudgetSheet &sheet, const QString &text)
{
    sheet.clear();
    int row = 0;
    int lost = 0;
    qsizetype start = 0;
    // A final CR LF leaves start at the text's size, so it adds no empty row.
    while (start < text.size()) {
        qsizetype end = text.indexOf(lineEnd, start);
        // A last row without its line end is still a row of the budget.
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        ++row;
        if (row <= BudgetSheet::rowCount)
            loadLine(sheet, row, line);
        else if (lineHasText(line))
            ++lost;
        start = end + lineEnd.size();
    }
    return lost;
}
