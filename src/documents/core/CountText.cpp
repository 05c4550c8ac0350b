#include "CountText.h"

int CountText::lineCharacters(QStringView line)
{
    // A character outside the basic plane is one character, not two halves.
    int count = 0;
    for (QChar c : line) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

int CountText::characters(QStringView modelText)
{
    int count = lineCharacters(modelText);
    for (qsizetype i = 0; i + 1 < modelText.size(); ++i) {
        if (modelText[i] == QChar(13) && modelText[i + 1] == QChar(10))
            --count;
    }
    return count;
}

QString CountText::grouped(int number)
{
    QString digits = QString::number(qAbs(number));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

QString CountText::label(int words, int characters, const DocumentLimit &limit)
{
    if (!limit.isSet())
        return QStringLiteral("Word Count: %1").arg(words);
    const QString of = QStringLiteral(" of ") + grouped(limit.count);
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
