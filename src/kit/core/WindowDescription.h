#pragma once

#include <QString>

// What tells windows of one title apart to a screen reader: the order they
// were opened in and the words they begin with, "Opened 2nd, begins: Dear
// Ms. Lee, thank you".
class WindowDescription
{
public:
    // A null text leaves the words out.
    static QString describe(int order, const QString &text);
    // The first few words of a text, across its line ends.
    static QString openingWords(const QString &text, int count = 6);
    static QString ordinal(int number);
};
