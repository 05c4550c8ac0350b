/*
 * Reads whole files up to a size limit and saves them through QSaveFile, turning each failure into
 * a sentence that names the file. Reading checks that the path is a regular file, collects its
 * bytes in chunks and lets TextCoding decode them; saving encodes the whole text before the disk
 * is touched. Results are handed over only on success, and the error pointer must not be null,
 * since a failure writes through it.
 */
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    // strerror() answers in the encoding of the current locale, not necessarily in UTF-8.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens without blocking, so a pipe cannot hang the program, and keeps the
// descriptor only when it is a regular file.
int openRegularFile(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // device from becoming the controlling terminal.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = openError(path, systemReason(errno));
        return -1;
    }
    struct stat status;
    // The open descriptor is tested, not the path, so what is checked is the very thing that will
    // be read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        *error = openError(path,
                           folder ? QStringLiteral("it is a folder")
                                  : QStringLiteral("it is not an ordinary file"));
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString tooLarge(const QString &path)
{
    return QStringLiteral("The file \u201C%1\u201D is too large to open (more than %2 MB).")
        .arg(fileName(path))
        .arg(TextFile::maximumSize / (1024 * 1024));
}

} // namespace

bool TextFile::readBytes(const QString &path, QByteArray *bytes, QString *error)
{
    const int fd = openRegularFile(path, error);
    if (fd < 0)
        return false;
    QByteArray data;
    qint64 total = 0;
    const qint64 chunk = 1 << 20;
    // One byte past the limit tells a file that is too large.
    while (total <= maximumSize) {
        // The limit is 67108864 bytes and a chunk 1048576. After 64 full chunks total equals the
        // limit, so want is 1; if that byte arrives, total passes the limit and the loop ends.
        const qint64 want = qMin(chunk, maximumSize + 1 - total);
        data.resize(total + want);
        const ssize_t got = ::read(fd, data.data() + total, size_t(want));
        // A signal interrupted the read before any byte came, so the same stretch is asked for
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // The reason is taken before close(), which may change errno.
            const QString reason = systemReason(errno);
            ::close(fd);
            *error = QStringLiteral("The file \u201C%1\u201D could not be read: %2.")
                         .arg(fileName(path), reason);
            return false;
        }
        if (got == 0)
            break;
        total += got;
    }
    ::close(fd);
    if (total > maximumSize) {
        *error = tooLarge(path);
        return false;
    }
    // A read may return less than was asked for, so the buffer can be longer than total; the
    // unused tail is cut off.
    data.resize(total);
    *bytes = std::move(data);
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

QString TextFile::saveError(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \u201C%1\u201D could not be saved: %2.")
        .arg(fileName(path), reason);
}

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // A writable file in a read-only folder is written in place.
    file.setDirectWriteFallback(true);
    // Unbuffered, so a full disk shows at write() and not inside commit(),
    // which would otherwise rename a short file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = saveError(path, file.errorString());
        return false;
    }
    const qint64 written = file.write(bytes);
    // A short count is a failure even when the device reports no error, so both are tested.
    if (written != bytes.size() || file.error() != QFileDevice::NoError) {
        // The reason goes with cancelWriting(), which resets it.
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
                  .arg(qMax<qint64>(written, 0))
                  .arg(bytes.size());
        // Drops the temporary file, so an old file that was to be replaced stays as it was.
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

bool TextFile::write(const QString &path,
                     const QString &text,
                     QString *error,
                     const TextFormat &format)
{
    bool complete = true;
    const QByteArray bytes = TextCoding::encode(text, format, &complete);
    // Text that does not fit the format is refused as a whole before the file is opened, so no
    // character is lost silently and the old file remains.
    if (!complete) {
        *error
            = saveError(path, QStringLiteral("some characters cannot be written in Windows-1252"));
        return false;
    }
    return writeBytes(path, bytes, error);
}
