#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a file was like when the program last read or wrote it: its size,
// modification time and a hash of its bytes, to tell whether another
// program has changed it since.
struct FileStamp
{
    enum class Change { Same, Changed, Gone };

    bool isSet = false;
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;

    // The file as it is now, holding these bytes (just read or written).
    static FileStamp of(const QString &path, const QByteArray &bytes);
    // The file as it is now, read for its hash; unset when it is missing.
    static FileStamp read(const QString &path);

    // Only a file whose size or time moved is read again; the same bytes
    // under a new time are no change.
    Change compare(const QString &path) const;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
