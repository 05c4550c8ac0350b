/*
 * Converts the work group table between its file text and rows of cell texts, and reads and writes
 * that file. parse keeps what does not fit the table, extra fields in beyond and extra records in
 * overflow, and compose puts both back in place when it is given them. read fills one Contents
 * with the table, the encoding and the raw bytes. write and writeBytes make the folder first and
 * stop if that fails.
 */
#include "WorkGroupFile.h"

#include "kit/core/ContentMap.h"
#include "kit/core/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr QChar recordEnd(0);
constexpr QChar fieldSeparator(9);

} // namespace

WorkGroupFile::Contents WorkGroupFile::emptyContents()
{
    Contents contents;
    contents.rows.fill(QStringList(columnCount), rowCount);
    contents.beyond.fill(QString(), rowCount);
    return contents;
}

// Expects *beyond to be empty already, as it is set only when a TAB ends the sixth field. For a
// record of seven fields a to g it becomes the TAB and "g"; shorter records are filled up with
// empty texts.
QStringList WorkGroupFile::recordFields(QStringView record, QString *beyond)
{
    QStringList fields;
    fields.reserve(columnCount);
    qsizetype start = 0;
    while (fields.size() < columnCount) {
        const qsizetype end = record.indexOf(fieldSeparator, start);
        if (end < 0) {
            fields.append(record.mid(start).toString());
            break;
        }
        fields.append(record.mid(start, end - start).toString());
        start = end + 1;
        if (fields.size() == columnCount)
            *beyond = record.mid(end).toString();
    }
    while (fields.size() < columnCount)
        fields.append(QString());
    return fields;
}

WorkGroupFile::Contents WorkGroupFile::parse(const QString &text)
{
    Contents contents = emptyContents();
    qsizetype start = 0;
    for (int row = 0; row < rowCount && start < text.size(); ++row) {
        // A last record without its NUL is a record all the same.
        qsizetype end = text.indexOf(recordEnd, start);
        if (end < 0)
            end = text.size();
        contents.rows[row]
            = recordFields(QStringView(text).mid(start, end - start), &contents.beyond[row]);
        // For a last record without its NUL this lies past the end of the text, so the loop stops
        // and no overflow is taken.
        start = end + 1;
    }
    if (start < text.size())
        contents.overflow = text.mid(start);
    return contents;
}

// Separators alone do not count as text, so a tail of nothing but TABs and NULs does not make
// compose write a row or the overflow.
bool WorkGroupFile::holdsText(QStringView text)
{
    for (QChar c : text) {
        if (c != recordEnd && c != fieldSeparator)
            return true;
    }
    return false;
}

QString WorkGroupFile::fieldText(const QString &cellText)
{
    QString text = cellText;
    text.replace(fieldSeparator, QLatin1Char(' '));
    text.remove(recordEnd);
    return text;
}

QString WorkGroupFile::compose(const QList<QStringList> &rows,
                               const QString &overflow,
                               const QStringList &beyond)
{
    const bool keepOverflow = holdsText(overflow);
    // Overflow must follow a full table: all 20 records are then written, empty ones too, because
    // fewer would let parse read the first overflow record as a table row.
    qsizetype lastRow = keepOverflow ? rowCount : 0;
    // Searches from the bottom, so empty rows between filled ones are kept and only those after
    // the last filled row are left out.
    for (qsizetype row = rows.size(); row > lastRow; --row) {
        const QStringList &cells = rows[row - 1];
        if (std::any_of(cells.begin(), cells.end(), [](const QString &t) { return !t.isEmpty(); })
            || (row <= beyond.size() && holdsText(beyond[row - 1]))) {
            lastRow = row;
            break;
        }
    }
    QString text;
    for (qsizetype row = 0; row < lastRow; ++row) {
        const QStringList cells = row < rows.size() ? rows[row] : QStringList();
        for (int column = 0; column < columnCount; ++column) {
            if (column > 0)
                text += fieldSeparator;
            if (column < cells.size())
                text += fieldText(cells[column]);
        }
        // The kept tail begins with its own TAB, so none is added here.
        if (row < beyond.size())
            text += beyond[row];
        text += recordEnd;
    }
    if (keepOverflow)
        text += overflow;
    return text;
}

QString WorkGroupFile::path(const QString &userFolder)
{
    if (userFolder.isEmpty() || !QFileInfo(userFolder).isDir())
        return QString();
    const QString name = QStringLiteral("Work Group");
    return ContentMap::contentPath(userFolder, name, name);
}

bool WorkGroupFile::read(const QString &path, Contents *contents, QString *error)
{
    // On success with no file, format and bytes keep their defaults. When reading fails below,
    // *contents is left as it was.
    if (!QFileInfo::exists(path)) {
        *contents = emptyContents();
        return true;
    }
    TextCoding::Decoded decoded;
    if (!TextFile::read(path, &decoded, error))
        return false;
    *contents = parse(decoded.text);
    contents->format = decoded.format;
    contents->bytes = decoded.bytes;
    return true;
}

bool WorkGroupFile::makeFolder(const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).path();
    // mkpath also succeeds when the folder is already there, so each write can call this first.
    if (QDir().mkpath(folder))
        return true;
    *error = QStringLiteral("The folder \u201C%1\u201D could not be created.")
                 .arg(QFileInfo(folder).fileName());
    return false;
}

bool WorkGroupFile::write(const QString &path,
                          const QString &text,
                          QString *error,
                          const TextFormat &format)
{
    return makeFolder(path, error)
        && TextFile::write(path, text, error, format, TextFile::Links::Refuse);
}

bool WorkGroupFile::writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    return makeFolder(path, error)
        && TextFile::writeBytes(path, bytes, error, TextFile::Links::Refuse);
}
