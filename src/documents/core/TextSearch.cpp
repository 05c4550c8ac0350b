#include "TextSearch.h"

int TextSearch::searchStart(int selectionStart, bool startAtTop)
{
    return startAtTop ? 1 : selectionStart + 2;
}

int TextSearch::find(QStringView text, QStringView target, int start, bool wrapAround)
{
    const int found = findFrom(text, target, start);
    if (found == 0 && wrapAround)
        return findFrom(text, target, 1);
    return found;
}

int TextSearch::findFrom(QStringView text, QStringView target, int start)
{
    if (target.isEmpty())
        return 0;
    for (qsizetype at = qMax(start - 1, 0); at + target.size() <= text.size(); ++at) {
        if (matchesAt(text, target, at))
            return int(at + 1);
    }
    return 0;
}

bool TextSearch::matchesAt(QStringView text, QStringView target, qsizetype at)
{
    // One character at a time, so that a letter never changes the length
    // of the text (a full mapping would turn "ß" into "SS").
    for (qsizetype i = 0; i < target.size(); ++i) {
        if (text[at + i].toUpper() != target[i].toUpper())
            return false;
    }
    return true;
}

QString TextSearch::notFoundMessage(const QString &target)
{
    return QStringLiteral("The text \u201C") + target
        + QStringLiteral("\u201D could not be found.");
}
