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

std::vector<int> WordCount::countPerLine(QStringView text, QChar separator)
{
    std::vector<int> lines;
    int words = 0;
    bool inWord = false;
    const char16_t end = separator.unicode();
    const char16_t *const last = text.utf16() + text.size();
    for (const char16_t *at = text.utf16(); at != last; ++at) {
        const char16_t c = *at;
        // Without branches on the letters: spaces and letters alternate
        // too irregularly to be predicted.
        const bool letter = c != u' ' && c != end;
        words += int(letter && !inWord);
        inWord = letter;
        if (c == end) {
            lines.push_back(words);
            words = 0;
        }
    }
    lines.push_back(words);
    return lines;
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
