#include "DocumentKind.h"

int DocumentKind::firstLineFieldCount(QStringView text)
{
    const qsizetype end = text.indexOf(QChar(13));
    const QStringView line = end < 0 ? text : text.first(end);
    if (line.isEmpty())
        return 0;
    return int(line.count(QChar(9))) + 1;
}

bool DocumentKind::isSpreadsheetText(QStringView text)
{
    return firstLineFieldCount(text) == 6;
}
