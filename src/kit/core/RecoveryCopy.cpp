#include "RecoveryCopy.h"

#include "TextCoding.h"

#include <cstring>

#include <QHash>
#include <QStringEncoder>
#include <QUrl>

namespace {

const QByteArray magic("Tessaly recovery copy 1\n");

const QList<std::pair<RecoveryCopy::Kind, QByteArray>> &kindNames()
{
    static const QList<std::pair<RecoveryCopy::Kind, QByteArray>> names {
        { RecoveryCopy::Kind::Document, "document" },    { RecoveryCopy::Kind::Budget, "budget" },
        { RecoveryCopy::Kind::Worksheet, "worksheet" },  { RecoveryCopy::Kind::Notes, "notes" },
        { RecoveryCopy::Kind::WorkGroup, "work group" },
    };
    return names;
}

QByteArray lineEndName(TextFormat::LineEnd lineEnd)
{
    switch (lineEnd) {
    case TextFormat::LineEnd::Lf:
        return "lf";
    case TextFormat::LineEnd::Cr:
        return "cr";
    case TextFormat::LineEnd::CrLf:
        break;
    }
    return "crlf";
}

// Values go percent-encoded, so a name with a line break stays one line.
QByteArray value(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString valueText(const QByteArray &encoded)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

// Whether the text holds a byte kept as itself; four characters at a time,
// as the look goes over every character of a large text.
bool keepsBytes(QStringView text)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    constexpr quint64 ones = 0x0001000100010001ULL;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        // A character of 0xDC80 to 0xDCFF leaves its lane zero.
        const quint64 lanes = (word & (0xFF80 * ones)) ^ (0xDC80 * ones);
        if ((lanes - ones) & ~lanes & (0x8000 * ones))
            return true;
    }
    for (; i < size; ++i) {
        if (char16_t(data[i] - 0xDC80) < 0x80)
            return true;
    }
    return false;
}

} // namespace

RecoveryCopy RecoveryCopy::taken(Kind kind, const QString &title, const QString &text)
{
    RecoveryCopy copy;
    copy.kind = kind;
    copy.title = title;
    copy.time = QDateTime::currentDateTimeUtc();
    copy.text = text;
    return copy;
}

QByteArray RecoveryCopy::toBytes() const
{
    QByteArray bytes;
    toBytes(&bytes);
    return bytes;
}

void RecoveryCopy::toBytes(QByteArray *into) const
{
    QByteArray kindName;
    for (const auto &[k, name] : kindNames()) {
        if (k == kind)
            kindName = name;
    }
    QByteArray &bytes = *into;
    bytes.resize(0);
    bytes += magic;
    const auto add = [&bytes](const char *key, const QByteArray &v) {
        bytes += key;
        bytes += ": ";
        bytes += v;
        bytes += '\n';
    };
    add("kind", kindName);
    add("title", value(title));
    add("file", value(file));
    add("palette", value(paletteFile));
    add("folder", value(folder));
    add("encoding",
        format.encoding == TextFormat::Encoding::Windows1252 ? "windows-1252" : "utf-8");
    add("bom", format.byteOrderMark ? "1" : "0");
    add("line-end", lineEndName(format.lineEnd));
    add("limit", QByteArray::number(limitCount) + (limitInCharacters ? " characters" : " words"));
    add("time", time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    bytes += '\n';
    // UTF-8 with every kept byte as itself, whatever the file's own coding;
    // encoded straight after the header, as the copy of a large text is
    // taken every few seconds while the user types: a piece at a time,
    // looked at and encoded while it is in the cache, never parting a pair
    // of surrogates.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype header = bytes.size();
    bytes.resize(header + encoder.requiredSpace(text.size()));
    char *end = bytes.data() + header;
    constexpr qsizetype pieceSize = 16384;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype length = qMin(pieceSize, text.size() - start);
        if (start + length < text.size() && text.at(start + length - 1).isHighSurrogate())
            ++length;
        const QStringView piece = QStringView(text).sliced(start, length);
        if (keepsBytes(piece)) {
            bytes.truncate(header);
            bytes += TextCoding::encode(text, TextFormat(), nullptr);
            return;
        }
        end = encoder.appendToBuffer(end, piece);
        start += length;
    }
    bytes.truncate(end - bytes.constData());
}

bool RecoveryCopy::fromBytes(const QByteArray &bytes, RecoveryCopy *copy)
{
    if (!bytes.startsWith(magic))
        return false;
    const qsizetype end = bytes.indexOf("\n\n", magic.size() - 1);
    if (end < 0)
        return false;
    QHash<QByteArray, QByteArray> fields;
    const QByteArray header = bytes.mid(magic.size(), end + 1 - magic.size());
    for (const QByteArray &line : header.split('\n')) {
        const qsizetype colon = line.indexOf(": ");
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 2));
    }
    RecoveryCopy result;
    bool kindKnown = false;
    for (const auto &[k, name] : kindNames()) {
        if (fields.value("kind") == name) {
            result.kind = k;
            kindKnown = true;
        }
    }
    result.time
        = QDateTime::fromString(QString::fromLatin1(fields.value("time")), Qt::ISODateWithMs);
    if (!kindKnown || !result.time.isValid())
        return false;
    result.title = valueText(fields.value("title"));
    result.file = valueText(fields.value("file"));
    result.paletteFile = valueText(fields.value("palette"));
    result.folder = valueText(fields.value("folder"));
    result.format.encoding = fields.value("encoding") == "windows-1252"
        ? TextFormat::Encoding::Windows1252
        : TextFormat::Encoding::Utf8;
    result.format.byteOrderMark = fields.value("bom") == "1";
    const QByteArray lineEnd = fields.value("line-end");
    result.format.lineEnd = lineEnd == "lf" ? TextFormat::LineEnd::Lf
        : lineEnd == "cr"                   ? TextFormat::LineEnd::Cr
                                            : TextFormat::LineEnd::CrLf;
    const QList<QByteArray> limit = fields.value("limit").split(' ');
    result.limitCount = qMax(0, limit.value(0).toInt());
    result.limitInCharacters = limit.value(1) == "characters";
    result.text = TextCoding::decodeUtf8(QByteArrayView(bytes).sliced(end + 2));
    *copy = std::move(result);
    return true;
}

QString RecoveryCopy::firstWords(int count) const
{
    QString words;
    int taken = 0;
    // A work group table separates its cells with TABs and NULs.
    QString head = text.left(400);
    head.replace(QChar(0), QLatin1Char(' '));
    const QStringList pieces = head.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (taken == count)
            return words + QStringLiteral(" \u2026");
        if (!words.isEmpty())
            words += QLatin1Char(' ');
        words += piece;
        ++taken;
    }
    return words;
}
