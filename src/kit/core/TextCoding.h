#pragma once

#include "TextFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// The one place where bytes on disk become text and back again.
// A user file is read as UTF-8 unless most of its non-ASCII bytes are not
// UTF-8, then as Windows-1252; one that begins with a UTF-16 byte-order mark
// and is whole UTF-16 is read and written as UTF-16. A byte that is no character of the chosen
// encoding becomes the lone surrogate U+DC00 plus the byte and is written
// back as that byte, so an unchanged text gives back the same bytes. The
// shipped read-only content is Mac OS Roman.
class TextCoding
{
public:
    struct Decoded
    {
        QString text;
        TextFormat format;
        int firstStrayLine = 0; // 1-based line of the first kept byte; 0 for none
        QByteArray bytes; // what was decoded, for writing an unchanged text back
    };

    static Decoded decode(const QByteArray &bytes);
    // As decode(), but never as UTF-16: for lists whose copies are made
    // byte by byte, which would break UTF-16 apart.
    static Decoded decodeEightBit(const QByteArray &bytes);
    // False in complete when a character cannot be held by the encoding; it
    // is then written as "?".
    static QByteArray encode(const QString &text, const TextFormat &format, bool *complete);

    // Every CR LF of a text becomes the given line end.
    static QString withLineEnd(const QString &crLfText, TextFormat::LineEnd lineEnd);

    // Tells the user where the first kept byte is, or empty when none is.
    static QString strayNotice(const QString &fileName, const Decoded &decoded);

    // A kept byte: U+DC80 to U+DCFF, unless it is the second half of a pair.
    static bool isStrayAt(QStringView text, qsizetype i);

    static QString decodeMacRoman(const QByteArray &bytes);
    static QByteArray encodeMacRoman(const QString &text, bool *ok = nullptr);

    // UTF-8 whatever the bytes look like, a byte that is no character kept;
    // and back, each kept byte written as itself.
    static QString decodeUtf8(QByteArrayView bytes);
    static QByteArray encodeUtf8(const QString &text);

private:
    // What one pass over the bytes of an 8-bit text finds.
    struct EightBitCounts
    {
        qsizetype sequences = 0; // UTF-8 sequences of more than one byte
        qsizetype strays = 0; // bytes that are no UTF-8
        qsizetype crs = 0;
        qsizetype lfs = 0;
        qsizetype crLfs = 0;
    };

    static qsizetype utf8SequenceLength(const char *data, qsizetype size);
    // Where the one pass over the bytes looks for a character, at or just
    // after from: a large text is parted there.
    static qsizetype characterStart(QByteArrayView bytes, qsizetype from);
    static EightBitCounts countEightBit(QByteArrayView bytes);
    static EightBitCounts countEightBitPart(QByteArrayView bytes);
    // The first byte at or after from that is no UTF-8, or the size.
    static qsizetype nextStray(QByteArrayView bytes, qsizetype from);
    // Bytes that are all characters of UTF-8 or Latin-1, which never give
    // more units than bytes.
    static QString decodeWhole(QByteArrayView bytes, QStringDecoder::Encoding encoding);
    static QString decodeWindows1252(QByteArrayView bytes);
    static QByteArray encodeWindows1252(const QString &text, bool *complete);
    static bool decodeUtf16(QByteArrayView bytes, Decoded *decoded);
    static QByteArray encodeUtf16(const QString &text, bool littleEndian);
    static TextFormat::LineEnd lineEndOf(QStringView text);
    static TextFormat::LineEnd lineEndOf(qsizetype crLf, qsizetype cr, qsizetype lf);
    static int lineOfFirstStray(const QString &text);
};
