#pragma once

#include <QStringView>
#include <vector>

// Words are separated by spaces and by CR LF pairs only.
class WordCount
{
public:
    static int count(QStringView text);
    // A text without line ends: only spaces separate its words.
    static int countLine(QStringView line);
    // The words of each line of a text whose lines are parted by separator,
    // in one pass; a large text in two halves at once.
    static std::vector<int> countPerLine(QStringView text, QChar separator);

private:
    static std::vector<int> countLines(QStringView text, QChar separator);
};
