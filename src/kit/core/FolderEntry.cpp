#include "FolderEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList FolderEntry::list(const QString &folder, bool withFolders)
{
    // Hidden files too: an entry whose name starts with a dot must not vanish.
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoSymLinks;
    if (withFolders)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    return QDir(folder).entryList(filters, QDir::Name | QDir::IgnoreCase);
}

QString FolderEntry::problem(const QString &folder, const QString &name)
{
    const QFileInfo entry(QDir(folder).filePath(name));
    if (entry.isSymLink())
        return QStringLiteral("\u201C%1\u201D is a link to another place; only files kept in the "
                              "folder itself are opened or replaced.")
            .arg(name);
    if (!entry.exists())
        return {};
    if (!entry.isFile())
        return QStringLiteral("\u201C%1\u201D is not an ordinary file.").arg(name);
    const QString realFolder = QDir(folder).canonicalPath();
    if (QFileInfo(entry.canonicalFilePath()).path() != realFolder)
        return QStringLiteral("\u201C%1\u201D lies outside its folder.").arg(name);
    return {};
}

bool FolderEntry::remove(const QString &folder, const QString &name, QString *error)
{
    const QString path = QDir(folder).filePath(name);
    const QFileInfo entry(path);
    if (!entry.isSymLink() && !entry.exists()) {
        *error = QStringLiteral("\u201C%1\u201D could not be removed: it is no longer there.")
                     .arg(name);
        return false;
    }
    if (entry.isDir() && !entry.isSymLink()) {
        *error = QStringLiteral("\u201C%1\u201D could not be removed: it is a folder.").arg(name);
        return false;
    }
    QFile file(path);
    if (file.remove())
        return true;
    *error
        = QStringLiteral("\u201C%1\u201D could not be removed: %2.").arg(name, file.errorString());
    return false;
}
