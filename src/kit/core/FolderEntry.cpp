#include "FolderEntry.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The toolkit's own listing leaves out names that are not UTF-8.
bool lstatEntry(const QString &path, struct stat *status)
{
    return ::lstat(TextFile::encodeName(path).constData(), status) == 0;
}

QString realPath(const QString &path)
{
    char *real = ::realpath(TextFile::encodeName(path).constData(), nullptr);
    if (!real)
        return {};
    const QString result = TextFile::decodeName(real);
    std::free(real);
    return result;
}

} // namespace

QStringList FolderEntry::list(const QString &folder, bool withFolders)
{
    QStringList names;
    DIR *dir = ::opendir(TextFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        // Hidden files too: an entry whose name starts with a dot must not vanish.
        const QString name = TextFile::decodeName(raw);
        struct stat status;
        if (!lstatEntry(QDir(folder).filePath(name), &status))
            continue;
        if (S_ISREG(status.st_mode) || (withFolders && S_ISDIR(status.st_mode)))
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString FolderEntry::problem(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    struct stat status;
    if (!lstatEntry(path, &status))
        return {};
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("\u201C%1\u201D is a link to another place; only files kept in the "
                              "folder itself are opened or replaced.")
            .arg(name);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("\u201C%1\u201D is not an ordinary file.").arg(name);
    if (QFileInfo(realPath(path)).path() != realPath(folder))
        return QStringLiteral("\u201C%1\u201D lies outside its folder.").arg(name);
    return {};
}

bool FolderEntry::remove(const QString &folder, const QString &name, QString *error)
{
    const QString path = QDir(folder).filePath(name);
    struct stat status;
    if (!lstatEntry(path, &status)) {
        *error = QStringLiteral("\u201C%1\u201D could not be removed: it is no longer there.")
                     .arg(name);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        *error = QStringLiteral("\u201C%1\u201D could not be removed: it is a folder.").arg(name);
        return false;
    }
    // The entry itself: a link goes, never what it points to.
    if (::unlink(TextFile::encodeName(path).constData()) == 0)
        return true;
    *error = QStringLiteral("\u201C%1\u201D could not be removed: %2.")
                 .arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}
