#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString openError(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \u201C%1\u201D could not be opened: %2.")
        .arg(fileName(path), reason);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// One read, made again when a signal cut it short. On failure the message
// is set, the file closed and -1 answered.
ssize_t readSome(int fd, char *into, size_t size, const QString &path, QString *error)
{
    for (;;) {
        const ssize_t got = ::read(fd, into, size);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            *error = QStringLiteral("The file \u201C%1\u201D could not be read: %2.")
                         .arg(fileName(path), systemReason(errno));
            ::close(fd);
            return -1;
        }
    }
}

// Opens without blocking, so a pipe cannot hang the program, and keeps the
// descriptor only when it is a regular file.
int openRegularFile(const QString &path, QString *error, qint64 *size)
{
    const QByteArray name = TextFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = openError(path, systemReason(errno));
        return -1;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        *error = openError(path,
                           folder ? QStringLiteral("it is a folder")
                                  : QStringLiteral("it is not an ordinary file"));
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *size = status.st_size;
    return fd;
}

QString tooLarge(const QString &path)
{
    return QStringLiteral("The file \u201C%1\u201D is too large to open (more than %2 MB).")
        .arg(fileName(path))
        .arg(TextFile::maximumSize / (1024 * 1024));
}

// A link in a kept folder would carry the save to a file outside it.
QString linkProblem(const QString &path)
{
    struct stat status;
    if (::lstat(TextFile::encodeName(path).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return {};
    return QStringLiteral("it is a link to another place, and only files kept in the folder "
                          "itself are written");
}

// No temporary file can be made beside it: only an existing ordinary file
// that may be written, in a folder that may not, is written in place.
bool writableInReadOnlyFolder(const QString &path)
{
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (real.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(real);
    const QByteArray folder = QFile::encodeName(QFileInfo(real).path());
    struct stat status;
    return ::access(folder.constData(), W_OK) != 0 && ::stat(name.constData(), &status) == 0
        && S_ISREG(status.st_mode) && ::access(name.constData(), W_OK) == 0;
}

// Claims the room for size bytes before an old byte is overwritten, so a
// full disk, a quota or a file-size limit fails while the file is whole.
int reserve(int fd, qint64 size, qint64 oldSize)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && rlim_t(size) > limit.rlim_cur)
        return EFBIG;
    if (size <= oldSize)
        return 0;
    const int result = ::posix_fallocate(fd, 0, off_t(size));
    // A reservation cut short may have grown the file: give it its old end.
    if (result != 0 && ::ftruncate(fd, off_t(oldSize)) != 0)
        return errno;
    return result;
}

int writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

bool writeInPlace(const QString &path,
                  const QByteArray &bytes,
                  TextFile::Links links,
                  QString *error)
{
    const int noFollow = links == TextFile::Links::Refuse ? O_NOFOLLOW : 0;
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | noFollow);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const QString reason
            = fd < 0 ? systemReason(errno) : QStringLiteral("it is not an ordinary file");
        if (fd >= 0)
            ::close(fd);
        *error = TextFile::saveError(path, reason);
        return false;
    }
    if (const int refused = reserve(fd, bytes.size(), status.st_size)) {
        ::close(fd);
        *error = TextFile::saveError(
            path,
            QStringLiteral("%1; its folder is read-only, so it would be written in place, "
                           "and there is no room for all of it (the old file is unchanged)")
                .arg(systemReason(refused)));
        return false;
    }
    const int failed = writeAll(fd, bytes);
    if (::close(fd) != 0 && failed == 0) {
        *error = TextFile::saveError(path, systemReason(errno));
        return false;
    }
    if (failed != 0) {
        *error = TextFile::saveError(
            path, QStringLiteral("%1 while it was written in place").arg(systemReason(failed)));
        return false;
    }
    return true;
}

} // namespace

bool TextFile::readBytes(const QString &path, QByteArray *bytes, QString *error)
{
    qint64 size = 0;
    const int fd = openRegularFile(path, error, &size);
    if (fd < 0)
        return false;
    // Room for the whole file at once, and one byte more: growing the
    // buffer as it fills copied a large file over and over. A file that
    // grows meanwhile is read on; one byte past the limit tells a file that
    // is too large.
    QByteArray data(qBound<qint64>(0, size, maximumSize) + 1, Qt::Uninitialized);
    qint64 total = 0;
    const qint64 chunk = 1 << 20;
    while (total <= maximumSize) {
        if (total == data.size())
            data.resize(qMin(total + chunk, maximumSize + 1));
        const ssize_t got
            = readSome(fd, data.data() + total, size_t(data.size() - total), path, error);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
    }
    ::close(fd);
    if (total > maximumSize) {
        *error = tooLarge(path);
        return false;
    }
    data.resize(total);
    *bytes = std::move(data);
    return true;
}

bool TextFile::readPieces(const QString &path,
                          const std::function<void(qint64 size)> &begin,
                          const std::function<void(QByteArrayView piece)> &take,
                          QString *error)
{
    qint64 size = 0;
    const int fd = openRegularFile(path, error, &size);
    if (fd < 0)
        return false;
    begin(qBound<qint64>(0, size, maximumSize));
    QByteArray piece(pieceSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const ssize_t got = readSome(fd, piece.data(), size_t(pieceSize), path, error);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
        if (total > maximumSize) {
            ::close(fd);
            *error = tooLarge(path);
            return false;
        }
        take(QByteArrayView(piece.constData(), got));
    }
    ::close(fd);
    return true;
}

bool TextFile::read(const QString &path, TextCoding::Decoded *decoded, QString *error)
{
    QByteArray bytes;
    if (!readBytes(path, &bytes, error))
        return false;
    *decoded = TextCoding::decode(bytes);
    return true;
}

bool TextFile::read(const QString &path, QString *text, QString *error)
{
    TextCoding::Decoded decoded;
    if (!read(path, &decoded, error))
        return false;
    *text = std::move(decoded.text);
    return true;
}

QByteArray TextFile::encodeName(const QString &path)
{
    return TextCoding::encodeUtf8(path);
}

QString TextFile::decodeName(const QByteArray &name)
{
    return TextCoding::decodeUtf8(name);
}

bool TextFile::exists(const QString &path)
{
    struct stat status;
    return ::stat(encodeName(path).constData(), &status) == 0;
}

QString TextFile::saveError(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \u201C%1\u201D could not be saved: %2.")
        .arg(fileName(path), reason);
}

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes, QString *error, Links links)
{
    // The toolkit would write under another name than the one read.
    if (encodeName(path) != QFile::encodeName(path)) {
        *error = saveError(path,
                           QStringLiteral("its name holds bytes that are no characters, so it is "
                                          "saved only under a new name (Save As...)"));
        return false;
    }
    if (links == Links::Refuse) {
        const QString problem = linkProblem(path);
        if (!problem.isEmpty()) {
            *error = saveError(path, problem);
            return false;
        }
    }
    // The toolkit's own in-place fallback empties the old file before it
    // knows the new one fits; ours reserves the room first.
    QSaveFile file(path);
    // Unbuffered, so a full disk shows at write() and not inside commit(),
    // which would otherwise rename a short file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (writableInReadOnlyFolder(path))
            return writeInPlace(path, bytes, links, error);
        *error = saveError(path, file.errorString());
        return false;
    }
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || file.error() != QFileDevice::NoError) {
        // The reason goes with cancelWriting(), which resets it.
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
                  .arg(qMax<qint64>(written, 0))
                  .arg(bytes.size());
        file.cancelWriting();
        *error = saveError(path, reason);
        return false;
    }
    if (!file.commit()) {
        *error = saveError(path, file.errorString());
        return false;
    }
    return true;
}

bool TextFile::write(
    const QString &path, const QString &text, QString *error, const TextFormat &format, Links links)
{
    bool complete = true;
    const QByteArray bytes = TextCoding::encode(text, format, &complete);
    if (!complete) {
        *error
            = saveError(path, QStringLiteral("some characters cannot be written in Windows-1252"));
        return false;
    }
    return writeBytes(path, bytes, error, links);
}
