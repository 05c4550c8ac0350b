/*
 * Writes the counts of a document or a selection as text and tells whether a limit is passed.
 * label() and isOverLimit() both pick words or characters by the limit's unit, so the text and the
 * warning agree; a change to one choice belongs in the other.
 */
#include "CountText.h"

QString CountText::grouped(int number)
{
    // The sign is taken off first, or -123 would get a comma after the minus. Commas go in from
    // the right, so that the positions still to come do not shift: 1234567 gets them at 4 and then
    // at 1, giving "1,234,567".
    QString digits = QString::number(qAbs(number));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

QString CountText::label(int words, int characters, const DocumentLimit &limit)
{
    if (!limit.isSet())
        return QStringLiteral("Word Count: %1").arg(words);
    // Past the limit is told in words, not only by the red.
    const int counted = limit.unit == DocumentLimit::Words ? words : characters;
    QString of = QStringLiteral(" of ") + grouped(limit.count);
    // A count equal to the limit is not over; 520 words against 500 add "(20 over)".
    if (counted > limit.count)
        of += QStringLiteral(" (%1 over)").arg(grouped(counted - limit.count));
    if (limit.unit == DocumentLimit::Words)
        return QStringLiteral("Word Count: ") + grouped(words) + of;
    return QStringLiteral("Word Count: %1   Characters: ").arg(grouped(words)) + grouped(characters)
        + of;
}

QString CountText::selection(int words, int characters)
{
    return QStringLiteral("Selected: %1 %2, %3 %4")
        .arg(grouped(words),
             words == 1 ? QStringLiteral("word") : QStringLiteral("words"),
             grouped(characters),
             characters == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
}

bool CountText::isOverLimit(int words, int characters, const DocumentLimit &limit)
{
    if (!limit.isSet())
        return false;
    return (limit.unit == DocumentLimit::Words ? words : characters) > limit.count;
}
