#include "ProposalMemory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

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
    QDir().mkpath(QFileInfo(m_settingsFile).absolutePath());
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(key(name), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ProposalMemory::currentKey() const
{
    return QSettings(m_settingsFile, QSettings::IniFormat).value(key("current")).toString();
}

bool ProposalMemory::setCurrentKey(const QString &key) const
{
    return write("current", key);
}

QDate ProposalMemory::remindedOn() const
{
    const QString day
        = QSettings(m_settingsFile, QSettings::IniFormat).value(key("remindedOn")).toString();
    return QDate::fromString(day, Qt::ISODate);
}

bool ProposalMemory::setRemindedOn(const QDate &day) const
{
    return write("remindedOn", day.toString(Qt::ISODate));
}
