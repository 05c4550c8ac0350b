#include "UserSettings.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Contents = QMap<QString, QString>;

// Read back from the file, a list of one is a plain value: compare texts.
Contents contentsOf(const QSettings &settings)
{
    Contents all;
    for (const QString &key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        all.insert(key,
                   value.typeId() == QMetaType::QStringList ? value.toStringList().join(QChar(0x1f))
                                                            : value.toString());
    }
    return all;
}

// The private working copy QSettings edits. It is thrown away afterwards,
// so it needs no flush to the disk: a synced copy made every change of the
// settings, Assemble's among them, wait for the disk once more.
bool writeScratch(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The settings read from bytes, under a name no settings object has seen,
// so that nothing cached stands in for the file.
bool contentsOf(const QByteArray &bytes, const QString &path, Contents *contents, QString *error)
{
    if (!writeScratch(path, bytes)) {
        *error = QStringLiteral("no working copy could be made");
        return false;
    }
    const QSettings settings(path, QSettings::IniFormat);
    *contents = contentsOf(settings);
    return settings.status() == QSettings::NoError;
}

// The file's bytes; none for a file that is not there yet.
bool currentBytes(const QString &fileName, QByteArray *bytes, QString *reason)
{
    return !QFileInfo::exists(fileName) || TextFile::readBytes(fileName, bytes, reason);
}

timespec modified(const QString &fileName)
{
    struct stat status;
    if (::stat(TextFile::encodeName(fileName).constData(), &status) != 0)
        return {};
    return status.st_mtim;
}

// The settings objects of one process keep what they read of a file until
// its size or its time (to the millisecond) changes. A file replaced within
// the same tick of the clock is given a later time, so none of them takes
// the new file for the old.
void keepNewer(const QString &fileName, const timespec &oldTime)
{
    const timespec now = modified(fileName);
    if (now.tv_sec > oldTime.tv_sec
        || (now.tv_sec == oldTime.tv_sec && now.tv_nsec / 1000000 > oldTime.tv_nsec / 1000000))
        return;
    timespec later = oldTime;
    later.tv_nsec = (later.tv_nsec / 1000000 + 1) * 1000000;
    if (later.tv_nsec >= 1000000000) {
        later.tv_nsec -= 1000000000;
        ++later.tv_sec;
    }
    const timespec times[2] = { { 0, UTIME_OMIT }, later };
    ::utimensat(AT_FDCWD, TextFile::encodeName(fileName).constData(), times, 0);
}

// The working copies are thrown away at once, so nothing needs them on the
// disk. Kept in memory where the system offers a folder for it, the flush
// of them to the disk that the settings make at every write costs nothing;
// the temporary folder follows, for a memory folder that is full.
QStringList scratchTemplates()
{
    static const QStringList folders = [] {
        QStringList candidates { QDir::tempPath() };
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        if (memory.isDir() && memory.isWritable())
            candidates.prepend(memory.filePath());
        for (QString &folder : candidates)
            folder += QStringLiteral("/tessaly-settings-XXXXXX");
        return candidates;
    }();
    return folders;
}

} // namespace

QString UserSettings::fileName()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Settings.ini"));
}

QString UserSettings::defaultReason()
{
    return QStringLiteral("the folder is missing or read-only, or the disk is full");
}

QString UserSettings::writeFailure(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The settings file \u201C%1\u201D could not be written: %2.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString UserSettings::saveFailure(const QString &fileName, const QString &sentence)
{
    return QStringLiteral("The settings file \u201C%1\u201D was not changed. %2")
        .arg(QDir::toNativeSeparators(fileName), sentence);
}

void UserSettings::read(const QString &fileName, const Reader &reader)
{
    reader(QSettings(fileName, QSettings::IniFormat));
}

bool UserSettings::editedCopy(const QByteArray &old,
                              const Edit &edit,
                              QByteArray *edited,
                              QString *reason)
{
    for (const QString &scratchTemplate : scratchTemplates()) {
        if (editedCopyIn(scratchTemplate, old, edit, edited, reason))
            return true;
    }
    return false;
}

bool UserSettings::editedCopyIn(const QString &scratchTemplate,
                                const QByteArray &old,
                                const Edit &edit,
                                QByteArray *edited,
                                QString *reason)
{
    const QTemporaryDir scratch(scratchTemplate);
    const QString copy = scratch.filePath(QStringLiteral("edited.ini"));
    QString ignored;
    if (!scratch.isValid() || !writeScratch(copy, old)) {
        *reason = QStringLiteral("no working copy could be made");
        return false;
    }
    Contents expected;
    {
        QSettings settings(copy, QSettings::IniFormat);
        edit(settings);
        // The file is read through only here, so only now are its faults known.
        settings.sync();
        expected = contentsOf(settings);
        if (settings.status() == QSettings::FormatError) {
            *reason = QStringLiteral("it holds lines that cannot be read, and rewriting it would "
                                     "drop them; it is left as it is");
            return false;
        }
        if (settings.status() != QSettings::NoError) {
            *reason = QStringLiteral("no working copy could be written");
            return false;
        }
    }
    // The settings do not tell a write cut short. A copy cut anywhere but
    // after its last line reads as other settings; one they rewrote ends
    // every line, so one without its closing line end is told here.
    Contents written;
    if (!TextFile::readBytes(copy, edited, &ignored)
        || (*edited != old && !edited->isEmpty() && !edited->endsWith('\n'))
        || !contentsOf(*edited, scratch.filePath(QStringLiteral("check.ini")), &written, &ignored)
        || written != expected) {
        *reason = QStringLiteral("the working copy came out incomplete");
        return false;
    }
    return true;
}

bool UserSettings::change(const QString &fileName, const Edit &edit, QString *error)
{
    QByteArray old;
    QString reason;
    if (!currentBytes(fileName, &old, &reason)) {
        *error = saveFailure(fileName, reason);
        return false;
    }
    QByteArray bytes;
    if (!editedCopy(old, edit, &bytes, &reason)) {
        *error = writeFailure(fileName, reason);
        return false;
    }
    // The file holds the change already: nothing to write, nothing to lose.
    if (bytes == old)
        return true;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const timespec oldTime = modified(fileName);
    if (!TextFile::writeBytes(fileName, bytes, &reason)) {
        *error = saveFailure(fileName, reason);
        return false;
    }
    keepNewer(fileName, oldTime);
    return true;
}
