/*
 * Turns the bytes of a file into QString text and back, so that a byte that is no character
 * survives the round trip. decode() tries UTF-16 first and hands everything else to
 * decodeEightBit(), which counts sequences, stray bytes and line ends in one pass and picks UTF-8
 * or Windows-1252 from the counts. A stray byte travels through the text as a lone low surrogate;
 * isStrayAt() is the one test for it, and both 8-bit encoders turn it back into its byte. Large
 * inputs are worked on in two halves, cut where no character is split. The methods are static and
 * share only constant tables, so calls need no order.
 */
#include "TextCoding.h"

#include "PackedUnits.h"
#include "TwoHalves.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Stripped by decodeEightBit() and put back by encode(), so this opening mark is kept in the
// format and not in the text.
const QByteArray utf8Mark("\xef\xbb\xbf");
const QByteArray utf16LittleMark("\xff\xfe");
const QByteArray utf16BigMark("\xfe\xff");

// 0x80 to 0x9F of Windows-1252; 0 marks the five bytes it leaves undefined.
constexpr std::array<char16_t, 32> windows1252High
    = { 0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178 };

// Meant for bytes from 0x80 up, which land in U+DC80 to U+DCFF, the range isStrayAt() looks for:
// 0x81 becomes U+DC81. ASCII bytes do not come here, as utf8SequenceLength() accepts each of them.
QChar strayChar(uchar byte)
{
    return QChar(char16_t(0xDC00 + byte));
}

// Every byte of Windows-1252 as its character, or as a kept byte.
constexpr std::array<char16_t, 256> windows1252Characters = [] {
    std::array<char16_t, 256> characters {};
    for (unsigned byte = 0; byte < 256; ++byte)
        characters[byte] = char16_t(byte);
    // An undefined byte gets the same unit strayChar() would give it: 0x81 is entry 1, which is 0,
    // so it becomes 0xDC80 + 1 = U+DC81.
    for (unsigned i = 0; i < windows1252High.size(); ++i)
        characters[0x80 + i] = windows1252High[i] ? windows1252High[i] : char16_t(0xDC80 + i);
    return characters;
}();

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

bool TextCoding::isStrayAt(QStringView text, qsizetype i)
{
    const char16_t code = text[i].unicode();
    // The look at the unit before keeps real characters apart from kept bytes: U+10080 is stored
    // as D800 DC80, and its second half must not be written as the byte 0x80.
    return code >= 0xDC80 && code <= 0xDCFF && !(i > 0 && text[i - 1].isHighSurrogate());
}

// Length of the valid UTF-8 character at data, or 0 when there is none. The first byte is read
// before size is looked at, so size must be at least 1.
qsizetype TextCoding::utf8SequenceLength(const char *data, qsizetype size)
{
    const auto at = [data](qsizetype i) { return uchar(data[i]); };
    const uchar lead = at(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // Range of the second byte. Only that byte has narrower limits after some lead bytes; the
    // later ones may be any continuation byte.
    uchar low = 0x80;
    uchar high = 0xBF;
    // C0 and C1 are left out because they could only spell ASCII in two bytes. They end in the
    // last branch, as do continuation bytes in lead position and F5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by less than 0x90 would spell a value below U+10000, which has a shorter
        // form.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first so that at(1) stays inside the data. A character cut off by the end
    // is thus no character: a final E2 82 counts as two stray bytes.
    if (size < length || at(1) < low || at(1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(at(i)))
            return 0;
    }
    return length;
}

// from must be where a character starts, or the rest of a valid one is reported as stray.
qsizetype TextCoding::nextStray(QByteArrayView bytes, qsizetype from)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = from;
    while (i < size) {
        // Eight bytes without a high bit are all ASCII and can be skipped at once; the size test
        // keeps the load inside the data.
        if (size - i >= 8 && (PackedUnits::loadBytes(data + i) & PackedUnits::byteHighBits) == 0) {
            i += 8;
            continue;
        }
        const qsizetype length = utf8SequenceLength(data + i, size - i);
        // Only the first byte of a broken sequence is reported, and the caller goes on with the
        // next: in E2 82 41 first E2, then 82 is stray, and 41 is read as "A".
        if (length == 0)
            return i;
        i += length;
    }
    return size;
}

qsizetype TextCoding::characterStart(QByteArrayView bytes, qsizetype from)
{
    // A valid character spans at most three bytes after its first, none of
    // which can be its first; stray bytes are looked at one by one.
    qsizetype at = from;
    while (at < bytes.size() && at < from + 3 && isContinuation(uchar(bytes[at])))
        ++at;
    return at;
}

QString TextCoding::decodeWhole(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    // A byte-order mark inside the text, or after a stray byte, is a
    // character of the text; fromUtf8() would drop it.
    const auto decodeInto = [encoding](QByteArrayView part, QChar *out) {
        // Each call makes its own decoder, so the two halves share no state.
        QStringDecoder decoder(
            encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.appendToBuffer(out, part);
    };
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *const out = text.data();
    if (bytes.size() < TwoHalves::minimumSize) {
        text.truncate(decodeInto(bytes, out) - out);
        return text;
    }
    // The second half is put where it would be if every byte of the first
    // gave one unit, then moved to the first's end.
    const qsizetype middle = characterStart(bytes, bytes.size() / 2);
    QChar *firstEnd = nullptr;
    QChar *secondEnd = nullptr;
    TwoHalves::run([&] { firstEnd = decodeInto(bytes.first(middle), out); },
                   [&] { secondEnd = decodeInto(bytes.sliced(middle), out + middle); });
    // The stretches can overlap, hence memmove. If 100 bytes of "é" make up the first half, they
    // give 50 units, and the second half moves from unit 100 to unit 50. For pure ASCII the two
    // places are the same.
    std::memmove(firstEnd, out + middle, size_t(secondEnd - (out + middle)) * sizeof *out);
    text.truncate(firstEnd - out + (secondEnd - (out + middle)));
    return text;
}

// Cuts the bytes at each stray one and decodes the valid runs between: 61 FF 62 gives "a", U+DCFF,
// "b". Runs may be empty, as when two stray bytes follow each other.
QString TextCoding::decodeUtf8(QByteArrayView bytes)
{
    qsizetype stray = nextStray(bytes, 0);
    if (stray == bytes.size())
        return decodeWhole(bytes, QStringDecoder::Utf8);
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    while (stray < bytes.size()) {
        text += decodeWhole(bytes.sliced(runStart, stray - runStart), QStringDecoder::Utf8);
        text += strayChar(uchar(bytes[stray]));
        runStart = stray + 1;
        stray = nextStray(bytes, runStart);
    }
    text += decodeWhole(bytes.sliced(runStart), QStringDecoder::Utf8);
    return text;
}

QString TextCoding::decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    // Taken once before the halves start, since data() may detach the string. Each byte gives
    // exactly one unit, so the halves write to separate stretches and need no joining.
    char16_t *const out = reinterpret_cast<char16_t *>(text.data());
    const auto decodePart = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            out[i] = windows1252Characters[uchar(bytes[i])];
    };
    if (bytes.size() < TwoHalves::minimumSize)
        decodePart(0, bytes.size());
    else
        TwoHalves::run([&] { decodePart(0, bytes.size() / 2); },
                       [&] { decodePart(bytes.size() / 2, bytes.size()); });
    return text;
}

// The counts of the two halves add up to those of the whole because characterStart() never cuts a
// valid character in two.
TextCoding::EightBitCounts TextCoding::countEightBit(QByteArrayView bytes)
{
    if (bytes.size() < TwoHalves::minimumSize)
        return countEightBitPart(bytes);
    const qsizetype middle = characterStart(bytes, bytes.size() / 2);
    EightBitCounts first;
    EightBitCounts second;
    TwoHalves::run([&] { first = countEightBitPart(bytes.first(middle)); },
                   [&] { second = countEightBitPart(bytes.sliced(middle)); });
    first.sequences += second.sequences;
    first.strays += second.strays;
    first.crs += second.crs;
    first.lfs += second.lfs;
    // A CR LF cut by the border is seen by neither half, since the second starts without knowing
    // the byte before it. It is added here once.
    first.crLfs += second.crLfs
        + int(middle < bytes.size() && bytes[middle - 1] == '\r' && bytes[middle] == '\n');
    return first;
}

// Goes eight bytes at a time where it can and character by character elsewhere. On each turn
// afterCr tells whether the byte just before i was a CR, so every path must set it again.
TextCoding::EightBitCounts TextCoding::countEightBitPart(QByteArrayView bytes)
{
    EightBitCounts counts;
    bool afterCr = false;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        // With fewer than eight bytes left, nothing is loaded. All ones has the high bits set, so
        // the ASCII test below fails and the tail is taken byte by byte.
        const quint64 word = size - i >= 8 ? PackedUnits::loadBytes(data + i) : ~0ull;
        if (PackedUnits::printableBytes(word)) {
            afterCr = false;
            i += 8;
            continue;
        }
        if ((word & PackedUnits::byteHighBits) == 0) {
            // Eight ASCII bytes: their line ends at once, a CR LF across
            // the border with the byte before included.
            const quint64 cr = PackedUnits::bytesEqual(word, '\r');
            const quint64 lf = PackedUnits::bytesEqual(word, '\n');
            counts.crs += PackedUnits::countBytes(cr);
            counts.lfs += PackedUnits::countBytes(lf);
            // The first byte of the text is the lowest of the word, so the shift puts each LF mark
            // on the byte before it, where it meets its CR. In "ab\r\ncdef" the LF mark moves from
            // byte 3 to byte 2 and one pair is counted. The second term is an LF in byte 0 whose
            // CR ended the step before.
            counts.crLfs += PackedUnits::countBytes(cr & lf >> 8) + int(afterCr && (lf & 0x80));
            // The top bit is the mark of the eighth byte, the one just before the next step.
            afterCr = cr >> 63;
            i += 8;
            continue;
        }
        // Also reached by a full word holding a non-ASCII byte; one character is taken and then
        // eight bytes are tried again.
        const uchar byte = uchar(data[i]);
        if (byte < 0x80) {
            counts.crs += byte == '\r';
            counts.lfs += byte == '\n';
            counts.crLfs += afterCr && byte == '\n';
            afterCr = byte == '\r';
            ++i;
            continue;
        }
        const qsizetype length = utf8SequenceLength(data + i, size - i);
        if (length == 0)
            ++counts.strays;
        else
            ++counts.sequences;
        afterCr = false;
        // A stray byte has length 0 and must still move i on, or the loop would not end.
        i += qMax<qsizetype>(length, 1);
    }
    return counts;
}

// Counts in the decoded text, for UTF-16, where the byte counts of the 8-bit path do not exist.
TextFormat::LineEnd TextCoding::lineEndOf(QStringView text)
{
    qsizetype crLf = 0;
    qsizetype cr = 0;
    qsizetype lf = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++lf;
        } else if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++crLf;
                // Steps over the LF of the pair, which would otherwise count as a lone LF too.
                ++i;
            } else {
                ++cr;
            }
        }
    }
    return lineEndOf(crLf, cr, lf);
}

// The three counts must exclude each other: cr and lf are only those outside a CR LF. A text
// without line ends has three zeros and falls through to CR LF.
TextFormat::LineEnd TextCoding::lineEndOf(qsizetype crLf, qsizetype cr, qsizetype lf)
{
    // A tie goes to CR LF, the style of new files.
    if (lf > crLf && lf > cr)
        return TextFormat::LineEnd::Lf;
    if (cr > crLf && cr > lf)
        return TextFormat::LineEnd::Cr;
    return TextFormat::LineEnd::CrLf;
}

int TextCoding::lineOfFirstStray(const QString &text)
{
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isStrayAt(text, i))
            return line;
        // A CR LF is counted at its LF and a CR only when no LF follows, so a pair adds one line,
        // not two.
        if (c == QLatin1Char('\n')
            || (c == QLatin1Char('\r')
                && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))))
            ++line;
    }
    return 0;
}

// Answers false for a missing mark, an odd number of bytes or an unpaired surrogate, and then
// leaves decoded untouched, as it is filled only at the end.
bool TextCoding::decodeUtf16(QByteArrayView bytes, Decoded *decoded)
{
    const bool little = bytes.startsWith(utf16LittleMark);
    if (!little && !bytes.startsWith(utf16BigMark))
        return false;
    const QByteArrayView body = bytes.sliced(2);
    if (body.size() % 2 != 0)
        return false;
    QString text(body.size() / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < body.size(); i += 2) {
        // Taken as uchar, for a negative char would spread its sign over the other half of the
        // unit. Little-endian 3D D8 gives 0x3D | 0xD8 << 8 = 0xD83D.
        const uchar first = uchar(body[i]);
        const uchar second = uchar(body[i + 1]);
        *out++ = QChar(char16_t(little ? first | second << 8 : first << 8 | second));
    }
    // A lone half of a pair could not be written back as it was read.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high half with its low half behind it is passed over as one character; what still
        // tests as a surrogate here stands alone.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    decoded->format.encoding
        = little ? TextFormat::Encoding::Utf16LittleEndian : TextFormat::Encoding::Utf16BigEndian;
    decoded->format.byteOrderMark = true;
    // Must come before the text is moved away below.
    decoded->format.lineEnd = lineEndOf(text);
    decoded->text = std::move(text);
    return true;
}

// Writes the mark in every case, because decodeUtf16() knows such a file only by it.
QByteArray TextCoding::encodeUtf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? utf16LittleMark : utf16BigMark;
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

TextCoding::Decoded TextCoding::decode(const QByteArray &bytes)
{
    Decoded result;
    result.bytes = bytes;
    if (decodeUtf16(bytes, &result))
        return result;
    return decodeEightBit(bytes);
}

TextCoding::Decoded TextCoding::decodeEightBit(const QByteArray &bytes)
{
    Decoded result;
    result.bytes = bytes;
    QByteArrayView body(bytes);
    // The mark settles the encoding: such a text stays UTF-8 even if stray bytes outnumber its
    // sequences. Only body loses the mark; result.bytes keeps it.
    if (bytes.startsWith(utf8Mark)) {
        result.format.byteOrderMark = true;
        body = body.sliced(utf8Mark.size());
    }
    // One pass finds the encoding and the line ends, on the bytes: no byte
    // of a longer character or a kept byte is a CR or an LF.
    const EightBitCounts counts = countEightBit(body);
    // A few stray bytes in a UTF-8 text must not turn every "é" into "Ã©".
    const bool utf8
        = result.format.byteOrderMark || counts.strays == 0 || counts.sequences >= counts.strays;
    // A single "é" written as E9 gives no sequence and one stray, so Windows-1252. C3 A9 and one
    // stray byte give one of each, and the tie goes to UTF-8.
    result.format.encoding = utf8 ? TextFormat::Encoding::Utf8 : TextFormat::Encoding::Windows1252;
    // Only a text with stray bytes needs the cutting of decodeUtf8(). One without strays or
    // sequences is pure ASCII, which Latin-1 decodes to the same units.
    if (!utf8)
        result.text = decodeWindows1252(body);
    else if (counts.strays > 0)
        result.text = decodeUtf8(body);
    else
        result.text = decodeWhole(
            body, counts.sequences > 0 ? QStringDecoder::Utf8 : QStringDecoder::Latin1);
    // crs and lfs include those inside pairs, so the pairs are taken off. For "a\r\nb\r\nc\n" crs
    // is 2, lfs 3 and crLfs 2, which leaves 2 pairs, no CR and 1 LF.
    result.format.lineEnd
        = lineEndOf(counts.crLfs, counts.crs - counts.crLfs, counts.lfs - counts.crLfs);
    // The strays were counted as UTF-8. Read as Windows-1252 most of those values are characters,
    // so the search may still answer 0.
    if (counts.strays > 0)
        result.firstStrayLine = lineOfFirstStray(result.text);
    return result;
}

QString TextCoding::strayNotice(const QString &fileName, const Decoded &decoded)
{
    if (decoded.firstStrayLine == 0)
        return {};
    // Two names are enough: decodeUtf16() keeps no bytes and leaves firstStrayLine at 0.
    const bool utf8 = decoded.format.encoding == TextFormat::Encoding::Utf8;
    return QStringLiteral("\u201C%1\u201D was read as %2, but line %3 holds a byte that is no "
                          "character of it. Such bytes show as \uFFFD and are saved back as they "
                          "were.")
        .arg(fileName, utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"))
        .arg(decoded.firstStrayLine);
}

QByteArray TextCoding::encodeUtf8(const QString &text)
{
    // Most texts keep no byte: one quick look, then the toolkit's encoder.
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    // The subtraction wraps in 16 bits, so one comparison tests both ends: U+DC81 gives 1, while
    // "A" gives 0x23C1. Second halves of real pairs can match too; they only lead to the slower
    // loop, where isStrayAt() tells them apart.
    if (std::none_of(
            data, data + text.size(), [](char16_t c) { return char16_t(c - 0xDC80) < 0x80; }))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 8);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isStrayAt(text, i))
            continue;
        // The run up to the kept byte is encoded as a whole. It cannot end inside a pair, since
        // isStrayAt() refuses second halves.
        bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
        bytes += char(text.at(i).unicode() - 0xDC00);
        runStart = i + 1;
    }
    bytes += QStringView(text).mid(runStart).toUtf8();
    return bytes;
}

// Goes on after a character it cannot hold, so the result is whole but with "?" in it; complete
// tells the caller, and may be null.
QByteArray TextCoding::encodeWindows1252(const QString &text, bool *complete)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text.at(i).unicode();
        // In these ranges the byte equals the code. U+0080 to U+009F are not among them, as those
        // bytes stand for other characters.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes += char(code);
            continue;
        }
        if (isStrayAt(text, i)) {
            bytes += char(code - 0xDC00);
            continue;
        }
        const auto found = std::find(windows1252High.begin(), windows1252High.end(), code);
        if (found != windows1252High.end() && code != 0) {
            // The place in the table gives the byte: U+20AC is entry 0 and becomes 0x80, U+0178 is
            // entry 31 and becomes 0x9F.
            bytes += char(0x80 + (found - windows1252High.begin()));
            continue;
        }
        bytes += '?';
        all = false;
    }
    if (complete)
        *complete = all;
    return bytes;
}

QByteArray TextCoding::encode(const QString &text, const TextFormat &format, bool *complete)
{
    if (format.encoding == TextFormat::Encoding::Windows1252)
        return encodeWindows1252(text, complete);
    // UTF-8 and UTF-16 can hold every character, so only the Windows-1252 branch above can answer
    // false.
    if (complete)
        *complete = true;
    if (format.encoding == TextFormat::Encoding::Utf16LittleEndian
        || format.encoding == TextFormat::Encoding::Utf16BigEndian)
        return encodeUtf16(text, format.encoding == TextFormat::Encoding::Utf16LittleEndian);
    QByteArray bytes = encodeUtf8(text);
    if (format.byteOrderMark)
        bytes.prepend(utf8Mark);
    return bytes;
}

// Replaces whole CR LF pairs only; a lone CR or LF stays as it is. With Cr, "a\r\nb\nc" becomes
// "a\rb\nc".
QString TextCoding::withLineEnd(const QString &crLfText, TextFormat::LineEnd lineEnd)
{
    if (lineEnd == TextFormat::LineEnd::CrLf)
        return crLfText;
    QString text = crLfText;
    text.replace(QLatin1String("\r\n"),
                 lineEnd == TextFormat::LineEnd::Lf ? QLatin1String("\n") : QLatin1String("\r"));
    return text;
}

namespace {

// Mac OS Roman's upper half as Unicode maps it, the euro at 0xDB; the lower
// half is ASCII.
constexpr char16_t macRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

} // namespace

QString TextCoding::decodeMacRoman(const QByteArray &bytes)
{
    // A table of its own: a converter asked for by name loads the ICU
    // library's converters, a megabyte, for one 8-bit character set.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        // As a signed char, bytes from 0x80 up would give a negative index. 0xDB reads entry 0x5B,
        // the euro. Each byte has a character here, so none is kept as stray.
        const auto byte = uchar(c);
        *out++ = byte < 0x80 ? char16_t(byte) : macRomanHigh[byte - 0x80];
    }
    return text;
}

QByteArray TextCoding::encodeMacRoman(const QString &text, bool *ok)
{
    QStringEncoder encoder("macintosh", QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // Asked after encoding, as hasError() tells of the text just converted. isValid() covers the
    // case that no converter of that name is to be had; without ok, neither failure is reported.
    if (ok)
        *ok = encoder.isValid() && !encoder.hasError();
    return bytes;
}
