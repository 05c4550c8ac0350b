/*
 * Keeps databases as text files in one folder below the user folder: it lists, imports, loads and
 * removes them. An import checks the name and the folders, streams the source through CrLfCopy
 * into the target file, and then splits that same copy into rows. Loading reads a stored file and
 * splits it the same way, so both give equal rows for equal bytes. Import, load and remove put the
 * name through isSafeName() before a path built from it is used.
 */
#include "DatabaseFile.h"

#include "CrLfCopy.h"

#include "kit/core/FolderEntry.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Most lists are plain UTF-8, which Qt's own decoder reads at memory speed;
// a list it finds fault with gets the full reading of user text.
QString listText(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being held back for a next call, so such a text also takes the second route.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? TextCoding::decodeEightBit(bytes).text : text;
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

// Walks the text once, with start at the first character of the line being read. "a\r\nb\r" gives
// "a" at index 1, skips the LF and moves start to 3, then gives "b" at index 4. Start is then 5,
// the size of the text, so nothing follows: two lines.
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
        // Stepping over the LF keeps a CR LF from counting as two line ends, which would put an
        // empty row after each such line.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Adds a last line that has no line end. The second test gives an empty text its one empty
    // line.
    if (start < size || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}

// "a\nb" becomes "a\r\nb\r\n". An empty source becomes a lone CR LF, because finish() closes a
// line that is still open.
QByteArray DatabaseFile::copyBytes(QByteArrayView source)
{
    CrLfCopy copy;
    copy.reserve(source.size());
    copy.add(source);
    return copy.finish();
}

// The name is appended to the folder path as it is, so separators of either kind and the two dot
// names are refused. Other names that start with a dot pass.
bool DatabaseFile::isSafeName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

// The copy is handed over before the target is written, so it is filled even when the writing
// fails; it stays untouched when the reading fails.
bool DatabaseFile::storeCopy(const QString &source,
                             const QString &target,
                             QByteArray *copy,
                             QString *error)
{
    // Each piece is copied while it is still in the cache from its reading.
    CrLfCopy crLf;
    if (!TextFile::readPieces(
            source,
            [&crLf](qint64 size) { crLf.reserve(size); },
            [&crLf](QByteArrayView piece) { crLf.add(piece); },
            error))
        return false;
    *copy = crLf.finish();
    return TextFile::writeBytes(target, *copy, error, TextFile::Links::Refuse);
}

// The name is set before the first check and so is filled on failure too, while rows change on
// success alone.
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
    // The outer folder is tested before the inner one, so the message names the one that is really
    // missing. Neither folder is created here.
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
    // isSymLink() looks at the link itself, and removing it leaves the file it points to alone.
    // This has to come before storeCopy(), which writes with links refused.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target)) {
        *error = failed + QStringLiteral("a link of that name is in the way.");
        return false;
    }
    // On failure the sentence from TextFile goes out as it is, without the opening words used
    // above.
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
    // A non-empty answer is the reason the entry can't be opened, and it is passed on before the
    // file is read.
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
