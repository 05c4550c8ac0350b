#pragma once

#include <QByteArray>
#include <QStringView>

// A text as UTF-8 with every kept byte written as itself, the coding of a
// recovery copy's text. A copy of a large text is written every few seconds
// while the user types, so this is one pass that codes and looks for kept
// bytes at once: eight ASCII units narrowed in a word, and a large text in
// two halves at once.
class KeptBytesEncoder
{
public:
    // Appends the coded text to bytes. Half a pair standing alone is
    // written as U+FFFD, or as "?" when the text holds a unit of the kept
    // bytes' range, as copies always have been.
    static void append(QStringView text, QByteArray *bytes);

private:
    // Codes units from at towards end, and stops before a character that
    // would pass limit.
    struct Run
    {
        const char16_t *units = nullptr;
        qsizetype at = 0;
        qsizetype end = 0;
        char *out = nullptr;
        char *limit = nullptr;
        bool lone = false; // a surrogate without its other half
        bool kept = false; // a unit of the kept bytes' range, kept or in a pair

        void code();
        bool codeOne();
    };

    // Eight ASCII units at a time, for at most words times eight units;
    // returns where a unit past ASCII was met.
    static qsizetype narrowAscii(const char16_t *units, qsizetype at, qsizetype words, char **out);
    static char *codeInTwoHalves(QStringView text, char *out, bool *lone, bool *kept);
};
