#pragma once

#include <QByteArray>
#include <QString>

// The one place where bytes on disk become text and back again.
// User files are written as UTF-8; anything read that is not valid UTF-8 is
// taken as Windows-1252 so older 8-bit files open without loss. The shipped
// read-only content is Mac OS Roman.
class TextCoding
{
public:
    static QString decodeUserText(const QByteArray &bytes);
    static QByteArray encodeUserText(const QString &text);
    static QString decodeMacRoman(const QByteArray &bytes);
    static QByteArray encodeMacRoman(const QString &text, bool *ok = nullptr);
    static bool isValidUtf8(const QByteArray &bytes);
};
