#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The words of a line that spelling looks at: runs of letters with
// apostrophes inside them. Words holding digits are left alone.
class SpellingWords
{
public:
    struct Span
    {
        int start;
        int length;
        bool operator==(const Span &other) const = default;
    };

    static QList<Span> find(QStringView line);
    // The stretch from..to widened to whole runs of word characters: the
    // words outside it are the same whatever changed inside.
    static Span around(QStringView line, int from, int to);
    // The span around position, or a zero-length span when it is no word.
    static Span at(QStringView line, int position);
    // The form a dictionary knows: a typographic apostrophe becomes '.
    static QString normalized(QStringView word);
};
