#pragma once

#include "RecoveryCopy.h"

#include <QList>
#include <QString>

// The folder "Recovery" of the user's "Data Files", where every window
// holding unsaved text keeps its recovery copy until it is saved or closed.
class RecoveryFolder
{
public:
    // How the copy stands to the file it was made for.
    enum class FileState { Current, ChangedSince, Gone, None };

    struct Entry
    {
        QString name; // the copy's file name in the folder
        RecoveryCopy copy;
        FileState state = FileState::None;
    };

    // userFolder holds "Data Files"; empty: nowhere to keep copies.
    explicit RecoveryFolder(const QString &userFolder);

    QString path() const { return m_path; }
    // A name no other copy of this or an earlier run has.
    static QString newName();

    // Written with the checked save; the folder is made when missing.
    bool write(const QString &name, const RecoveryCopy &copy, QString *error) const;
    void remove(const QString &name) const;
    // The copies in the folder, oldest first; files that are no copies
    // (and links) are left alone.
    QList<Entry> entries() const;

    // A failure to write is told once, until a write succeeds again.
    bool shouldTell(bool failed);

    // What the offer says of the file: empty for a copy of an unchanged file.
    static QString stateNote(FileState state);

private:
    QString m_path;
    bool m_told = false;
    // A large text's copy is written every few seconds while the user types:
    // its buffer is kept for the next one, until a copy is removed.
    mutable QByteArray m_bytes;
};
