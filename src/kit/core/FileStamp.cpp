/*
 * Records a file's size, time and SHA-1 hash, and later sets that record against the disk. The
 * cheap size and time come first; the bytes are read and hashed only when one of them differs.
 */
#include "FileStamp.h"

#include "TextFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

} // namespace

FileStamp FileStamp::of(const QString &path, const QByteArray &bytes)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.isSet = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    stamp.hash = hashOf(bytes);
    return stamp;
}

FileStamp FileStamp::read(const QString &path)
{
    QByteArray bytes;
    QString error;
    if (!TextFile::readBytes(path, &bytes, &error))
        return {};
    return of(path, bytes);
}

FileStamp::Change FileStamp::compare(const QString &path) const
{
    const QFileInfo info(path);
    // exists() follows links, so a link with a missing target is told apart from a missing file
    // here.
    if (!info.exists() && !info.isSymLink())
        return Change::Gone;
    // A link or a folder in the file's place is the save's to refuse.
    if (info.isSymLink() || !info.isFile())
        return Change::Same;
    if (info.size() == size && info.lastModified() == modified)
        return Change::Same;
    const FileStamp now = read(path);
    // A failed read gives an unset stamp, which counts as changed.
    return now.isSet && now.hash == hash ? Change::Same : Change::Changed;
}
