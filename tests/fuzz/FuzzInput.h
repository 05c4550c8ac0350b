#pragma once

#include "kit/core/TextCoding.h"
#include "support/BudgetSheetFixture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

// The input as a file's bytes and as the text the program reads from them.
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString textOf(const uint8_t *data, size_t size)
{
    return TextCoding::decode(bytesOf(data, size)).text;
}

// A finding: libFuzzer keeps the input and stops.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (false)

using FuzzSheet = BudgetSheetFixture;
