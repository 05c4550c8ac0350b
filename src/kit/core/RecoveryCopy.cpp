/*
 * Turns a window's unsaved text and its settings into one block of bytes and back. toBytes()
 * writes a fixed first line, "key: value" lines, an empty line and then the text; fromBytes()
 * looks for that empty line, gathers the header by key and decodes the rest. Both sides must agree
 * on the keys and words used. An unknown kind or an unreadable time makes fromBytes() refuse the
 * whole copy, while other fields fall back to a default.
 */
#include "RecoveryCopy.h"

#include "KeptBytesEncoder.h"
#include "TextCoding.h"

#include <QHash>
#include <QUrl>

namespace {

// The line break is part of the mark: fromBytes() starts its search for the end of the header on
// it.
const QByteArray magic("Tessaly recovery copy 1\n");

// Read in both directions, by toBytes() and fromBytes(). The words are stored in files, so a
// changed one makes copies written earlier unreadable.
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

// Undoing the percent signs gives UTF-8 bytes, which are decoded after that. A field missing from
// the header arrives as an empty array and becomes an empty string.
QString valueText(const QByteArray &encoded)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

} // namespace

// Sets kind, title, time and text. The files, folder, format and limit keep their defaults until
// the caller fills them in.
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
    // resize(0) keeps the memory already allocated, where clear() would give it up and make each
    // copy allocate anew.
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
    // UTF-8 with every kept byte as itself, whatever the file's own coding,
    // coded straight after the header.
    KeptBytesEncoder::append(text, &bytes);
}

bool RecoveryCopy::fromBytes(const QByteArray &bytes, RecoveryCopy *copy)
{
    if (!bytes.startsWith(magic))
        return false;
    // The first empty line ends the header, even when the text has empty lines too, because
    // encoded values hold no line break. Starting one byte early lets the break of the first line
    // count as half of the pair.
    const qsizetype end = bytes.indexOf("\n\n", magic.size() - 1);
    if (end < 0)
        return false;
    QHash<QByteArray, QByteArray> fields;
    const QByteArray header = bytes.mid(magic.size(), end + 1 - magic.size());
    for (const QByteArray &line : header.split('\n')) {
        // Splits at the first ": ". The empty piece after the last line break has none and is
        // skipped.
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
    // The caller's copy is assigned at the very end, so it is unchanged whenever false is
    // returned.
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
    // A missing, unreadable or negative count becomes 0, and a missing unit means words.
    result.limitCount = qMax(0, limit.value(0).toInt());
    result.limitInCharacters = limit.value(1) == "characters";
    result.text = TextCoding::decodeUtf8(QByteArrayView(bytes).sliced(end + 2));
    *copy = std::move(result);
    return true;
}

// Looks at the first 400 characters, so a long text costs no more than a short one. Line breaks
// and runs of spaces become single spaces.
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
