#include "WordCount.h"

#include "kit/core/PackedUnits.h"

#include <system_error>
#include <thread>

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
    // A large text in two halves at once, parted at a line end.
    const qsizetype middle
        = text.size() >= splitSize ? text.indexOf(separator, text.size() / 2) : -1;
    if (middle < 0)
        return countLines(text, separator);
    std::vector<int> second;
    std::thread worker;
    try {
        worker = std::thread([&] { second = countLines(text.sliced(middle + 1), separator); });
    } catch (const std::system_error &) {
        return countLines(text, separator);
    }
    std::vector<int> lines = countLines(text.first(middle), separator);
    worker.join();
    lines.insert(lines.end(), second.begin(), second.end());
    return lines;
}

std::vector<int> WordCount::countLines(QStringView text, QChar separator)
{
    std::vector<int> lines;
    int words = 0;
    bool inWord = false;
    const char16_t end = separator.unicode();
    const auto take = [&](char16_t c) {
        // Without branches on the letters: spaces and letters alternate
        // too irregularly to be predicted.
        const bool letter = c != u' ' && c != end;
        words += int(letter && !inWord);
        inWord = letter;
        if (c == end) {
            lines.push_back(words);
            words = 0;
        }
    };
    const char16_t *at = text.utf16();
    const char16_t *const last = at + text.size();
    while (last - at >= 4) {
        const quint64 units = PackedUnits::loadUnits(at);
        if (PackedUnits::unitsEqual(units, end) != 0) {
            for (const char16_t *const next = at + 4; at != next; ++at)
                take(*at);
            continue;
        }
        // Four units of one line: a word starts at each letter whose unit
        // before is no letter.
        const quint64 letters = ~PackedUnits::unitsEqual(units, u' ') & PackedUnits::unitHighBits;
        const quint64 before = letters << 16 | (inWord ? 0x8000u : 0u);
        words += PackedUnits::countUnits(letters & ~before);
        inWord = letters >> 63;
        at += 4;
    }
    for (; at != last; ++at)
        take(*at);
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
