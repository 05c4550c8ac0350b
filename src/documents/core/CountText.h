#pragma once

#include "DocumentLimit.h"

#include <QString>
#include <QStringView>

// The counts under a document: words, characters and the limit they are
// measured against.
class CountText
{
public:
    // Characters, spaces included; a line end is one character, as the
    // answer fields of online applications count it.
    static int characters(QStringView modelText);
    static int lineCharacters(QStringView line);

    static QString label(int words, int characters, const DocumentLimit &limit);
    static QString selection(int words, int characters);
    static bool isOverLimit(int words, int characters, const DocumentLimit &limit);
    // 1480 as "1,480".
    static QString grouped(int number);
};
