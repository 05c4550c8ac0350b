/*
 * Finds the words of a line for spell checking, as spans of start and length in UTF-16 units.
 * find() lists the words worth checking, at() picks one of them by position, and around() widens a
 * range to whole words by the same character test but without find()'s trimming and filtering.
 */
#include "SpellingWords.h"

namespace {

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isWordPart(QChar c)
{
    // No combining mark comes before U+0300: most text is spared the
    // lookup of the character's category.
    return c.isLetterOrNumber() || isApostrophe(c) || (c.unicode() >= 0x300 && c.isMark());
}

bool hasDigit(QStringView word)
{
    for (QChar c : word) {
        if (c.isDigit())
            return true;
    }
    return false;
}

} // namespace

QList<SpellingWords::Span> SpellingWords::find(QStringView line)
{
    QList<Span> spans;
    const int size = int(line.size());
    int i = 0;
    while (i < size) {
        if (!isWordPart(line[i])) {
            ++i;
            continue;
        }
        int start = i;
        while (i < size && isWordPart(line[i]))
            ++i;
        int end = i;
        // Quotes around a word are no part of it.
        while (start < end && isApostrophe(line[start]))
            ++start;
        while (end > start && isApostrophe(line[end - 1]))
            --end;
        // A run of nothing but apostrophes is empty by now, and a word with a digit, such as "B2",
        // is passed over.
        if (end > start && !hasDigit(line.sliced(start, end - start)))
            spans.append({ start, end - start });
    }
    return spans;
}

// Quotes and digits stay in: in "say 'don't' now", position 6 gives start 4 and length 7, where
// find() gives 5 and 5.
SpellingWords::Span SpellingWords::around(QStringView line, int from, int to)
{
    const int size = int(line.size());
    from = qBound(0, from, size);
    to = qBound(from, to, size);
    while (from > 0 && isWordPart(line[from - 1]))
        --from;
    while (to < size && isWordPart(line[to]))
        ++to;
    return { from, to - from };
}

SpellingWords::Span SpellingWords::at(QStringView line, int position)
{
    for (const Span &span : find(line)) {
        // The position just behind the last letter still belongs to the word.
        if (position >= span.start && position <= span.start + span.length)
            return span;
    }
    return { position, 0 };
}

// Both forms of the apostrophe become the straight one, so they compare equal.
QString SpellingWords::normalized(QStringView word)
{
    QString text = word.toString();
    text.replace(QChar(0x2019), QLatin1Char('\''));
    return text;
}
