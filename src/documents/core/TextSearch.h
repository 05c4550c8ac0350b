#pragma once

#include <QString>
#include <QStringView>

// The search of the Find command on a document's text. Positions are
// 1-based, as the Find dialog counts them; 0 means not found.
class TextSearch
{
public:
    // Where a search begins: the top, or the character after the first one
    // of the selection, so that a match at the selection start is passed over.
    static int searchStart(int selectionStart, bool startAtTop);

    // The first occurrence beginning at or after start, letters compared
    // without regard to case; with wrapAround a miss is retried from 1.
    static int find(QStringView text, QStringView target, int start, bool wrapAround);

    static QString notFoundMessage(const QString &target);

private:
    static int findFrom(QStringView text, QStringView target, int start);
    static bool matchesAt(QStringView text, QStringView target, qsizetype at);
};
