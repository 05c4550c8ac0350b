/*
 * Converts between bytes and text, trying strict UTF-8 first for user files and falling back to an
 * 8-bit reading.
 */
#include "TextCoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

bool TextCoding::isValidUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of holding it back for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding runs only when the result becomes a QString, so hasError() means nothing before
    // this.
    QString unused = decoder.decode(bytes);
    return !decoder.hasError();
}

QString TextCoding::decodeUserText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    // Qt may lack this converter; Latin-1 accepts every byte.
    if (!cp1252.isValid())
        return QString::fromLatin1(bytes);
    return cp1252.decode(bytes);
}

QByteArray TextCoding::encodeUserText(const QString &text)
{
    return text.toUtf8();
}

QString TextCoding::decodeMacRoman(const QByteArray &bytes)
{
    QStringDecoder decoder("macintosh");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray TextCoding::encodeMacRoman(const QString &text, bool *ok)
{
    QStringEncoder encoder("macintosh", QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = encoder.isValid() && !encoder.hasError();
    return bytes;
}
