/*
 * Files a word or character limit for each document in the settings. An entry is a group under
 * "Limits", named by a digest of the document's path, with the keys path, count and unit. Saving
 * and reading both go through canonical() and keyFor(), so a document is found again only while it
 * resolves to the same path. Each call opens the settings through UserSettings and keeps nothing
 * in memory.
 */
#include "LimitStore.h"

#include "kit/core/UserSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString group = QStringLiteral("Limits");

QString canonical(const QString &documentFile)
{
    // canonicalFilePath() resolves links but is empty for a file that does not exist. The cleaned
    // absolute path then stands in, with links left as they are.
    const QFileInfo info(documentFile);
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : path;
}

// These words are stored in the settings. If "characters" were renamed, character limits saved
// earlier would be read back as word limits.
QString unitName(DocumentLimit::Unit unit)
{
    return unit == DocumentLimit::Characters ? QStringLiteral("characters")
                                             : QStringLiteral("words");
}

// A file is gone for good only when its folder is still there: a folder
// that is missing may be on a disk that is not mounted now.
bool isGone(const QString &path)
{
    const QFileInfo file(path);
    return !file.exists() && file.dir().exists();
}

} // namespace

LimitStore::LimitStore(const QString &settingsFile)
    : m_settingsFile(settingsFile)
{
}

QString LimitStore::keyFor(const QString &documentFile)
{
    // Paths hold characters a settings key cannot: each entry is filed
    // under a digest and names its path inside.
    const QByteArray digest
        = QCryptographicHash::hash(canonical(documentFile).toUtf8(), QCryptographicHash::Sha1);
    return group + QLatin1Char('/') + QString::fromLatin1(digest.toHex());
}

DocumentLimit LimitStore::limitIn(const QSettings &settings, const QString &documentFile)
{
    const QString key = keyFor(documentFile);
    DocumentLimit limit;
    // An entry that is missing has no path and ends here too, with the default of no limit.
    if (settings.value(key + QStringLiteral("/path")).toString() != canonical(documentFile))
        return limit;
    // A negative or unreadable count becomes 0, which means no limit. A unit other than
    // "characters" is taken as words.
    limit.count = qMax(0, settings.value(key + QStringLiteral("/count")).toInt());
    limit.unit = settings.value(key + QStringLiteral("/unit")).toString()
            == unitName(DocumentLimit::Characters)
        ? DocumentLimit::Characters
        : DocumentLimit::Words;
    return limit;
}

DocumentLimit LimitStore::limitFor(const QString &documentFile) const
{
    // limitsFor() returns one limit for each file given, even when the settings were not read, so
    // first() has an element to return.
    return limitsFor({ documentFile }).first();
}

QList<DocumentLimit> LimitStore::limitsFor(const QStringList &documentFiles) const
{
    QList<DocumentLimit> limits;
    UserSettings::read(m_settingsFile, [&](const QSettings &settings) {
        for (const QString &file : documentFiles)
            limits.append(limitIn(settings, file));
    });
    // A reader that never ran leaves every file without a limit.
    while (limits.size() < documentFiles.size())
        limits.append(DocumentLimit());
    return limits;
}

bool LimitStore::setLimit(const QString &documentFile, const DocumentLimit &limit, QString *error)
{
    const QString key = keyFor(documentFile);
    bool stored = false;
    // Looking first avoids a write to the settings when there is no limit to set and none to
    // remove.
    UserSettings::read(m_settingsFile, [&](const QSettings &settings) {
        stored = settings.contains(key + QStringLiteral("/path"));
    });
    if (!limit.isSet() && !stored)
        return true;
    QString reason;
    const bool written = UserSettings::change(
        m_settingsFile,
        [&](QSettings &settings) {
            // Removing the key takes the whole entry with it, path, count and unit. For a limit of
            // 0 that is all; the return leaves only this lambda, and change() still finishes its
            // work.
            settings.remove(key);
            if (!limit.isSet())
                return;
            settings.setValue(key + QStringLiteral("/path"), canonical(documentFile));
            settings.setValue(key + QStringLiteral("/count"), limit.count);
            settings.setValue(key + QStringLiteral("/unit"), unitName(limit.unit));
        },
        &reason);
    if (error)
        *error = reason;
    return written;
}

bool LimitStore::prune()
{
    // The entries are gathered in a reading pass, and the settings are written only if some are to
    // go.
    QStringList gone;
    UserSettings::read(m_settingsFile, [&](const QSettings &settings) {
        for (const QString &key : settings.allKeys()) {
            // Each entry is judged by its path key alone. Cutting the five characters of "/path"
            // leaves the entry's own key, so the later remove() drops its count and unit as well.
            if (key.startsWith(group + QLatin1Char('/')) && key.endsWith(QStringLiteral("/path"))
                && isGone(settings.value(key).toString()))
                gone.append(key.chopped(int(QStringLiteral("/path").size())));
        }
    });
    if (gone.isEmpty())
        return true;
    QString error;
    return UserSettings::change(
        m_settingsFile,
        [&gone](QSettings &settings) {
            for (const QString &entry : gone)
                settings.remove(entry);
        },
        &error);
}
