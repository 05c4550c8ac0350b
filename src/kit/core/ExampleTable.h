#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The two example tables: rows end with CR LF, cells are separated by tabs.
class ExampleTable
{
public:
    // Every row gets exactly `columns` cells: missing ones are empty, extra
    // ones dropped. An empty text has no rows; a final line end gives an
    // empty last row; a lone CR does not end a row.
    static QList<QStringList> rows(const QString &text, int columns);

    // "75%,25%" -> {75, 25}.
    static QList<int> percentWidths(const QString &widths);
};
