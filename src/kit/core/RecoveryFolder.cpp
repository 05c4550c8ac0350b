/*
 * Keeps recovery copies as single files in one folder and reads them back. A caller takes a name
 * from newName(), writes under it again and again, and removes it when the copy is no longer
 * needed; entries() later reads what is left and compares each copy with the user's file. An empty
 * path means there is no folder: write() then fails with a message, while remove() and entries()
 * do nothing.
 */
#include "RecoveryFolder.h"

#include "FolderEntry.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

RecoveryFolder::RecoveryFolder(const QString &userFolder)
    : m_path(userFolder.isEmpty() ? QString() : userFolder + QStringLiteral("/Data Files/Recovery"))
{
}

QString RecoveryFolder::newName()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool RecoveryFolder::write(const QString &name, const RecoveryCopy &copy, QString *error) const
{
    if (m_path.isEmpty()) {
        *error = QStringLiteral("The program\u2019s folder cannot be found.");
        return false;
    }
    if (!QDir().mkpath(m_path)) {
        *error = QStringLiteral("The folder \u201C%1\u201D could not be made.").arg(m_path);
        return false;
    }
    // The name is checked after the folder is made and before the copy is encoded, so a refused
    // name costs no encoding.
    const QString problem = FolderEntry::problem(m_path, name);
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    copy.toBytes(&m_bytes);
    return TextFile::writeBytes(
        QDir(m_path).filePath(name), m_bytes, error, TextFile::Links::Refuse);
}

void RecoveryFolder::remove(const QString &name) const
{
    // Comes before the early return, so the buffer is freed even when there is no file to remove.
    m_bytes = QByteArray();
    if (m_path.isEmpty() || !QFileInfo::exists(QDir(m_path).filePath(name)))
        return;
    QString ignored;
    FolderEntry::remove(m_path, name, &ignored);
}

QList<RecoveryFolder::Entry> RecoveryFolder::entries() const
{
    QList<Entry> found;
    if (m_path.isEmpty())
        return found;
    for (const QString &name : FolderEntry::list(m_path)) {
        const QString file = QDir(m_path).filePath(name);
        QByteArray bytes;
        QString error;
        Entry entry;
        entry.name = name;
        if (!TextFile::readBytes(file, &bytes, &error)
            || !RecoveryCopy::fromBytes(bytes, &entry.copy))
            continue;
        // A copy of an untitled text names no file and keeps the state None.
        if (!entry.copy.file.isEmpty()) {
            const QFileInfo info(entry.copy.file);
            if (!info.exists())
                entry.state = FileState::Gone;
            else if (info.lastModified() > entry.copy.time)
                entry.state = FileState::ChangedSince;
            else
                entry.state = FileState::Current;
        }
        found.append(entry);
    }
    // Copies with equal times stay in the order in which the folder listed them.
    std::stable_sort(found.begin(), found.end(), [](const Entry &a, const Entry &b) {
        return a.copy.time < b.copy.time;
    });
    return found;
}

// Call it after each write with its outcome. Failure, failure, success, failure gives true, false,
// false, true.
bool RecoveryFolder::shouldTell(bool failed)
{
    if (!failed) {
        m_told = false;
        return false;
    }
    if (m_told)
        return false;
    m_told = true;
    return true;
}

QString RecoveryFolder::stateNote(FileState state)
{
    switch (state) {
    case FileState::ChangedSince:
        return QStringLiteral("The file was changed after this copy was made.");
    case FileState::Gone:
        return QStringLiteral("The file is gone; saving writes it anew.");
    case FileState::Current:
    case FileState::None:
        break;
    }
    return {};
}
