#include "FolderEntry.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

// The kind of an entry, a link itself and not what it points to, from the
// listing where the file system gives it there; 0 when it cannot be told.
mode_t kindOf(DIR *dir, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return DTTOIF(entry->d_type);
    struct stat status;
    if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

// Most names are plain ASCII, which needs no reading for stray bytes.
QString entryName(const char *raw)
{
    const size_t length = std::strlen(raw);
    if (std::all_of(raw, raw + length, [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(raw, qsizetype(length));
    return TextFile::decodeName(QByteArray(raw, qsizetype(length)));
}

} // namespace

QStringList FolderEntry::list(const QString &folder, bool withFolders)
{
    QStringList names;
    DIR *dir = ::opendir(TextFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0)
            continue;
        const mode_t kind = kindOf(dir, entry);
        // Hidden files too: an entry whose name starts with a dot must not vanish.
        if (kind == S_IFREG || (withFolders && kind == S_IFDIR))
            names.append(entryName(raw));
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
