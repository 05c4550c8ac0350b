#include "WordCount.h"

#include "kit/core/PackedUnits.h"
#include "kit/core/TwoHalves.h"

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
        = text.size() >= TwoHalves::minimumSize ? text.indexOf(separator, text.size() / 2) : -1;
    if (middle < 0)
        return countLines(text, separator);
    std::vector<int> lines;
    std::vector<int> second;
    TwoHalves::run([&] { lines = countLines(text.first(middle), separator); },
                   [&] { second = countLines(text.sliced(middle + 1), separator); });
    lines.insert(lines.end(), second.begin(), second.end());
    return lines;
}

std::vector<int> WordCount::countLines(QStringView text, QChar separator)
{
    std::vector<int> lines;
    int words = 0;
    // The word starts of the line so far, lane by lane, added up at its end:
    // a lane takes one start at most per four units.
    quint64 starts = 0;
    quint64 before = 0; // 0x8000 while the unit before is a letter
    const char16_t end = separator.unicode();
    const auto settle = [&] {
        words += int(starts & 0xFFFF) + int(starts >> 16 & 0xFFFF) + int(starts >> 32 & 0xFFFF)
            + int(starts >> 48);
        starts = 0;
    };
    const auto take = [&](char16_t c) {
        // Without branches on the letters: spaces and letters alternate
        // too irregularly to be predicted.
        const bool letter = c != u' ' && c != end;
        words += int(letter && before == 0);
        before = letter ? 0x8000 : 0;
        if (c == end) {
            settle();
            lines.push_back(words);
            words = 0;
        }
    };
    const char16_t *at = text.utf16();
    const char16_t *const last = at + text.size();
    while (last - at >= 4) {
        // Settled before a lane could overflow.
        const char16_t *const stretch = at + qMin<qsizetype>((last - at) & ~3, 4 * 0xFFFF);
        while (at != stretch) {
            const quint64 units = PackedUnits::loadUnits(at);
            const bool printable = PackedUnits::printableUnits(units);
            if (!printable && PackedUnits::unitsEqual(units, end) != 0) {
                for (const char16_t *const next = at + 4; at != next; ++at)
                    take(*at);
                continue;
            }
            // Four units of one line: a word starts at each letter whose
            // unit before is no letter.
            const quint64 letters = printable
                ? PackedUnits::printableNonSpaces(units)
                : ~PackedUnits::unitsEqual(units, u' ') & PackedUnits::unitHighBits;
            starts += (letters & ~(letters << 16 | before)) >> 15;
            before = letters >> 48;
            at += 4;
        }
        settle();
    }
    for (; at != last; ++at)
        take(*at);
    settle();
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
