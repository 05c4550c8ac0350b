/*
 * Stores two values for each user folder in the settings file, under a group named after the
 * folder's path. Setters and getters meet in key(), so both use the same place, and dates travel
 * as ISO text.
 */
#include "ProposalMemory.h"

#include "kit/core/UserSettings.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

// cleanPath lets "/home/a" and "/home/a/" share one memory.
ProposalMemory::ProposalMemory(const QString &settingsFile, const QString &userFolder)
    : m_settingsFile(settingsFile)
    // A slash would open a subgroup; the whole path is one key.
    , m_group(QStringLiteral("Proposals/")
              + QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(userFolder))))
{
}

QString ProposalMemory::key(const char *name) const
{
    return m_group + QLatin1Char('/') + QLatin1String(name);
}

bool ProposalMemory::write(const char *name, const QVariant &value) const
{
    // The reason for a failure is dropped; callers learn only that it failed.
    QString error;
    return UserSettings::change(
        m_settingsFile, [&](QSettings &settings) { settings.setValue(key(name), value); }, &error);
}

QString ProposalMemory::read(const char *name) const
{
    QString value;
    UserSettings::read(m_settingsFile, [&](const QSettings &settings) {
        value = settings.value(key(name)).toString();
    });
    return value;
}

QString ProposalMemory::currentKey() const
{
    return read("current");
}

bool ProposalMemory::setCurrentKey(const QString &key) const
{
    return write("current", key);
}

QDate ProposalMemory::remindedOn() const
{
    // With nothing stored the text is empty, which gives a null date.
    return QDate::fromString(read("remindedOn"), Qt::ISODate);
}

bool ProposalMemory::setRemindedOn(const QDate &day) const
{
    return write("remindedOn", day.toString(Qt::ISODate));
}
