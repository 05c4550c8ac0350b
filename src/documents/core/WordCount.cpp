#include "WordCount.h"

int WordCount::countLine(QStringView line)
{
    int words = 0;
    bool inWord = false;
    for (QChar c : line) {
        const bool space = c == QLatin1Char(' ');
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

int WordCount::count(QStringView text)
{
    int words = 0;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i <= size; ++i) {
        const bool end = i == size;
        const bool space = !end && text[i] == QLatin1Char(' ');
        const bool lineEnd
            = !end && text[i] == QChar(13) && i + 1 < size && text[i + 1] == QChar(10);
        if (end || space || lineEnd) {
            if (i > start)
                ++words;
            start = lineEnd ? i + 2 : i + 1;
            if (lineEnd)
                ++i;
        }
    }
    return words;
}
