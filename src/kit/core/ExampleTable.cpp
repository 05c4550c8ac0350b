/*
 * Splits example text into padded table rows and reads column widths, both without keeping state.
 */
#include "ExampleTable.h"

QList<QStringList> ExampleTable::rows(const QString &text, int columns)
{
    QList<QStringList> rows;
    // Splitting an empty text would give one empty line, and so one row.
    if (text.isEmpty())
        return rows;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    rows.reserve(lines.size());
    for (const QString &line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        cells.resize(columns);
        rows.append(cells);
    }
    return rows;
}

QList<int> ExampleTable::percentWidths(const QString &widths)
{
    QList<int> percents;
    for (const QString &part : widths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString number = part.trimmed();
        if (number.endsWith(QLatin1Char('%')))
            number.chop(1);
        // A part that is no whole number becomes 0 but keeps its place.
        percents.append(number.toInt());
    }
    return percents;
}
