#pragma once

#include "DocumentLimit.h"

#include <QString>

// The counts under a document: words, characters and the limit they are
// measured against. Characters include spaces, and a line end is one
// character, as the answer fields of online applications count them.
class CountText
{
public:
    static QString label(int words, int characters, const DocumentLimit &limit);
    static QString selection(int words, int characters);
    static bool isOverLimit(int words, int characters, const DocumentLimit &limit);
    // 1480 as "1,480".
    static QString grouped(int number);
};
