#pragma once

// Plain prose for the benchmarks: words of a small vocabulary, separated by
// single spaces, lines ended with CR LF. Only spaces and line ends part the
// words, so every word counter agrees on it, `wc -w` included. One word in
// sixteen is misspelled, so spelling has marks to draw.
#include <QByteArray>
#include <QString>

inline QByteArray prose(int lines, int lineLength)
{
    static const char *const words[]
        = { "grant",   "our",  "county", "served", "families", "the",   "of", "a",
            "program", "year", "budget", "to",     "and",      "goals", "in", "recieved" };
    QByteArray text;
    text.reserve(qsizetype(lines) * (lineLength + 12));
    unsigned next = 7;
    for (int line = 0; line < lines; ++line) {
        const qsizetype start = text.size();
        do {
            if (text.size() > start)
                text += ' ';
            next = next * 1103515245u + 12345u;
            text += words[(next >> 16) % (sizeof words / sizeof *words)];
        } while (text.size() - start < lineLength);
        text += "\r\n";
    }
    return text;
}

// The same prose as the widget takes it: one LF per line.
inline QString widgetProse(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// The keys of prose as it is typed, one after the other: short words and
// spaces. One key held down makes a word no one writes, which spelling
// looks up and the field wraps anew at every key.
inline char typedKey(int i)
{
    static const char keys[] = "our grant ";
    return keys[i % (sizeof keys - 1)];
}
