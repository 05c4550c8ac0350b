#pragma once

#include <QStringView>

// Words are separated by spaces and by CR LF pairs only.
class WordCount
{
public:
    static int count(QStringView text);
    // A text without line ends: only spaces separate its words.
    static int countLine(QStringView line);
};
