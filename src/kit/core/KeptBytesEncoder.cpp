#include "KeptBytesEncoder.h"

#include "PackedUnits.h"
#include "TextCoding.h"
#include "TwoHalves.h"

#include <QtEndian>

#include <cstring>

namespace {

// Four ASCII units of a word as four bytes, at its low end.
quint64 narrow(quint64 units)
{
    units = (units | units >> 8) & 0x0000FFFF0000FFFFull;
    return (units | units >> 16) & 0xFFFFFFFFull;
}

bool isKeptRange(char16_t unit)
{
    return char16_t(unit - 0xDC80) < 0x80;
}

} // namespace

void KeptBytesEncoder::append(QStringView text, QByteArray *bytes)
{
    const qsizetype start = bytes->size();
    bytes->resize(start + 3 * text.size());
    char *const out = bytes->data() + start;
    bool lone = false;
    bool kept = false;
    char *end = nullptr;
    if (text.size() < TwoHalves::minimumSize) {
        Run run { text.utf16(), 0, text.size(), out, out + 3 * text.size() };
        run.code();
        end = run.out;
        lone = run.lone;
        kept = run.kept;
    } else {
        end = codeInTwoHalves(text, out, &lone, &kept);
    }
    bytes->truncate(end - bytes->constData());
    // Copies have always written a lone half as "?" in a text that keeps a
    // byte; such a text is rare enough to be coded over again.
    if (lone && kept) {
        bytes->truncate(start);
        *bytes += TextCoding::encodeUtf8(text.toString());
    }
}

char *KeptBytesEncoder::codeInTwoHalves(QStringView text, char *out, bool *lone, bool *kept)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    // Never between the halves of a pair, so that whether a unit is a kept
    // byte is told within its half.
    qsizetype middle = size / 2;
    while (middle < size && QChar::isHighSurrogate(units[middle - 1]))
        ++middle;
    char *const room = out + 3 * size;
    // The first half has one byte a unit, all that ASCII needs: the second
    // follows it at once and moves only when the first needs more.
    Run first { units, 0, middle, out, out + middle };
    Run second { units, middle, size, out + middle, room };
    TwoHalves::run([&first] { first.code(); }, [&second] { second.code(); });
    const qsizetype secondSize = second.out - (out + middle);
    if (first.at < middle) {
        char *const moved = room - secondSize;
        std::memmove(moved, out + middle, size_t(secondSize));
        first.limit = moved;
        first.code();
        std::memmove(first.out, moved, size_t(secondSize));
    }
    *lone = first.lone || second.lone;
    *kept = first.kept || second.kept;
    return first.out + secondSize;
}

void KeptBytesEncoder::Run::code()
{
    while (at < end) {
        at = narrowAscii(units, at, qMin(end - at, (limit - out)) / 8, &out);
        const qsizetype stop = qMin(at + 8, end);
        while (at < stop) {
            if (!codeOne())
                return;
        }
    }
}

qsizetype
KeptBytesEncoder::narrowAscii(const char16_t *units, qsizetype at, qsizetype words, char **outAt)
{
    // In locals: a store through the output could be a store to the run.
    char *out = *outAt;
    for (const qsizetype last = at + 8 * words; at < last; at += 8, out += 8) {
        const quint64 low = PackedUnits::loadUnits(units + at);
        const quint64 high = PackedUnits::loadUnits(units + at + 4);
        if (((low | high) & PackedUnits::unitNonAscii) != 0)
            break;
        qToLittleEndian<quint64>(narrow(low) | narrow(high) << 32, out);
    }
    *outAt = out;
    return at;
}

bool KeptBytesEncoder::Run::codeOne()
{
    char16_t unit = units[at];
    const auto room = [this](qsizetype needed) { return limit - out >= needed; };
    if (unit < 0x80 || isKeptRange(unit)) {
        // A kept byte here is alone: its pair would have been coded with
        // the unit before.
        if (!room(1))
            return false;
        kept = kept || unit >= 0x80;
        *out++ = char(unit < 0x80 ? unit : unit - 0xDC00);
        ++at;
        return true;
    }
    if (unit < 0x800) {
        if (!room(2))
            return false;
        *out++ = char(0xC0 | unit >> 6);
        *out++ = char(0x80 | (unit & 0x3F));
        ++at;
        return true;
    }
    if (QChar::isHighSurrogate(unit) && at + 1 < end && QChar::isLowSurrogate(units[at + 1])) {
        if (!room(4))
            return false;
        const char32_t code = QChar::surrogateToUcs4(unit, units[at + 1]);
        kept = kept || isKeptRange(units[at + 1]);
        *out++ = char(0xF0 | code >> 18);
        *out++ = char(0x80 | (code >> 12 & 0x3F));
        *out++ = char(0x80 | (code >> 6 & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
        at += 2;
        return true;
    }
    if (!room(3))
        return false;
    if (QChar::isSurrogate(unit)) {
        lone = true;
        unit = 0xFFFD;
    }
    *out++ = char(0xE0 | unit >> 12);
    *out++ = char(0x80 | (unit >> 6 & 0x3F));
    *out++ = char(0x80 | (unit & 0x3F));
    ++at;
    return true;
}
