#include "DatabaseFile.h"

#include "app/core/FolderEntry.h"
#include "app/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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

QString DatabaseFile::copyText(const QString &source)
{
    const QStringList all = lines(source);
    QString copy;
    copy.reserve(source.size() + 2 * all.size());
    for (const QString &line : all) {
        copy += line;
        copy += QLatin1String("\r\n");
    }
    return copy;
}

bool DatabaseFile::isSafeName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

bool DatabaseFile::import(const QString &userFolder,
                          const QString &source,
                          QString *name,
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
    QString text;
    if (!TextFile::read(source, &text, error))
        return false;
    // A link of that name is replaced, never written through.
    const QString target = filePath(userFolder, *name);
    if (QFileInfo(target).isSymLink() && !QFile::remove(target)) {
        *error = failed + QStringLiteral("a link of that name is in the way.");
        return false;
    }
    return TextFile::write(target, copyText(text), error);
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
    QString text;
    if (!TextFile::read(filePath(userFolder, name), &text, error))
        return false;
    *rows = lines(text);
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
