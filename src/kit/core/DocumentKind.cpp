#include "DocumentKind.h"

int DocumentKind::firstLineFieldCount(QStringView text)
{
    // Files written here end their lines with CR LF; another program's may
    // end them with LF alone.
    qsizetype end = 0;
    while (end < text.size() && text[end] != QChar(13) && text[end] != QChar(10))
        ++end;
    const QStringView line = text.first(end);
    if (line.isEmpty())
        return 0;
    return int(line.count(QChar(9))) + 1;
}

bool DocumentKind::isSpreadsheetText(QStringView text)
{
    return firstLineFieldCount(text) == 6;
}
