#include "DatabaseFile.h"

#include "kit/core/FolderEntry.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

namespace {

// Most lists are plain UTF-8, which Qt's own decoder reads at memory speed;
// a list it finds fault with gets the full reading of user text.
QString listText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? TextCoding::decodeEightBit(bytes).text : text;
}

struct LineEnds
{
    qsizetype lineFeeds = 0;
    qsizetype carriageReturns = 0;
};

// One pass for both kinds of line end. Tallied a block at a time in a byte
// each, the loop is one the compiler does many bytes at once.
LineEnds lineEndsOf(const QByteArray &bytes)
{
    LineEnds ends;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    constexpr qsizetype block = 240; // at most 255, and whole vectors of 16 bytes
    for (qsizetype done = 0; done < size; done += block) {
        const qsizetype length = qMin(block, size - done);
        unsigned char lineFeeds = 0;
        unsigned char carriageReturns = 0;
        for (qsizetype i = 0; i < length; ++i) {
            lineFeeds += data[done + i] == '\n';
            carriageReturns += data[done + i] == '\r';
        }
        ends.lineFeeds += lineFeeds;
        ends.carriageReturns += carriageReturns;
    }
    return ends;
}

QString quoted(const QString &name)
{
    return QStringLiteral("\u201C%1\u201D").arg(name);
}

} // namespace

QString DatabaseFile::folderPath(const QString &userFolder)
{
    return userFolder + QStringLiteral("/Data Files/Database");
}

QString DatabaseFile::filePath(const QString &userFolder, const QString &name)
{
    return folderPath(userFolder) + QLatin1Char('/') + name;
}

QStringList DatabaseFile::names(const QString &userFolder)
{
    // Hidden files too: an imported list whose name starts with a dot must
    // not vanish from the menu at the next start. Links are left out.
    return FolderEntry::list(folderPath(userFolder));
}

QStringList DatabaseFile::lines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}

// Most lists end their lines with LF alone. Each LF becomes CR LF where it
// lies, from the end backwards, so a large list is not copied a second time.
QByteArray DatabaseFile::widenLineFeeds(QByteArray bytes, qsizetype lineFeeds)
{
    const qsizetype size = bytes.size();
    const bool closed = bytes.endsWith('\n');
    const qsizetype grown = size + lineFeeds + (closed ? 0 : 2);
    bytes.resize(grown);
    char *data = bytes.data();
    qsizetype in = size;
    qsizetype out = grown;
    if (!closed) {
        data[--out] = '\n';
        data[--out] = '\r';
    }
    // Every LF still ahead keeps the output a byte behind its input.
    while (in > 0) {
        const auto *lineFeed = static_cast<const char *>(::memrchr(data, '\n', size_t(in)));
        const qsizetype start = lineFeed ? lineFeed - data + 1 : 0;
        out -= in - start;
        std::memmove(data + out, data + start, size_t(in - start));
        if (!lineFeed)
            break;
        data[--out] = '\n';
        data[--out] = '\r';
        in = start - 1;
    }
    return bytes;
}

QByteArray DatabaseFile::copyBytes(QByteArray source)
{
    const LineEnds ends = lineEndsOf(source);
    if (!source.isEmpty() && !ends.carriageReturns)
        return widenLineFeeds(std::move(source), ends.lineFeeds);
    // One pass over the bytes: a line's text is never decoded, so nothing
    // in it can change on the way. Each line end becomes at most two bytes,
    // and one more line end may close the last line.
    const char *in = source.constData();
    const char *const end = in + source.size();
    QByteArray copy(source.size() + ends.lineFeeds + ends.carriageReturns + 2, Qt::Uninitialized);
    char *out = copy.data();
    while (in < end) {
        const char *stop = in;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        std::memcpy(out, in, size_t(stop - in));
        out += stop - in;
        *out++ = '\r';
        *out++ = '\n';
        if (stop == end)
            break;
        const bool pair = stop[0] == '\r' && stop + 1 < end && stop[1] == '\n';
        in = stop + (pair ? 2 : 1);
    }
    if (source.isEmpty()) {
        *out++ = '\r';
        *out++ = '\n';
    }
    copy.truncate(out - copy.constData());
    return copy;
}

bool DatabaseFile::isSafeName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

bool DatabaseFile::storeCopy(const QString &source,
                             const QString &target,
                             QByteArray *copy,
                             QString *error)
{
    QByteArray bytes;
    if (!TextFile::readBytes(source, &bytes, error))
        return false;
    *copy = copyBytes(std::move(bytes));
    return TextFile::writeBytes(target, *copy, error, TextFile::Links::Refuse);
}

bool DatabaseFile::import(const QString &userFolder,
                          const QString &source,
                          QString *name,
                          QStringList *rows,
                          QString *error)
{
    *name = QFileInfo(source).fileName();
    const QString failed
        = QStringLiteral("The database %1 could not be imported: ").arg(quoted(*name));
    if (!isSafeName(*name)) {
        *error = failed + QStringLiteral("its name is not a file name.");
        return false;
    }
    if (!QFileInfo(userFolder + QStringLiteral("/Data Files")).isDir()) {
        *error = failed
            + QStringLiteral("the folder \u201CData Files\u201D is missing in \u201C%1\u201D.")
                  .arg(QDir::toNativeSeparators(userFolder));
        return false;
    }
    if (!QFileInfo(folderPath(userFolder)).isDir()) {
        *error = failed
            + QStringLiteral(
                     "the folder \u201CDatabase\u201D is missing in \u201CData Files\u201D.");
        return false;
    }
    // A link of that name is replaced, never written through.
    const QString target = filePath(userFolder, *name);
    if (QFileInfo(target).isSymLink() && !QFile::remove(target)) {
        *error = failed + QStringLiteral("a link of that name is in the way.");
        return false;
    }
    QByteArray copy;
    if (!storeCopy(source, target, &copy, error))
        return false;
    *rows = lines(listText(copy));
    return true;
}

bool DatabaseFile::load(const QString &userFolder,
                        const QString &name,
                        QStringList *rows,
                        QString *error)
{
    if (!isSafeName(name)) {
        *error = QStringLiteral("The database %1 could not be opened: its name is not a file name.")
                     .arg(quoted(name));
        return false;
    }
    const QString problem = FolderEntry::problem(folderPath(userFolder), name);
    if (!problem.isEmpty()) {
        *error = QStringLiteral("The database could not be opened: %1").arg(problem);
        return false;
    }
    QByteArray bytes;
    if (!TextFile::readBytes(filePath(userFolder, name), &bytes, error))
        return false;
    *rows = lines(listText(bytes));
    return true;
}

bool DatabaseFile::remove(const QString &userFolder, const QString &name, QString *error)
{
    if (!isSafeName(name)) {
        *error
            = QStringLiteral("The database %1 could not be removed: its name is not a file name.")
                  .arg(quoted(name));
        return false;
    }
    QFile file(filePath(userFolder, name));
    // A dangling link does not exist as a file, yet it must go.
    if ((!file.exists() && !QFileInfo(file).isSymLink()) || file.remove())
        return true;
    *error = QStringLiteral("The database %1 could not be removed: %2.")
                 .arg(quoted(name), file.errorString());
    return false;
}
