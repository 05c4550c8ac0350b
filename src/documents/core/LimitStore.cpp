#include "LimitStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString group = QStringLiteral("Limits");

QString canonical(const QString &documentFile)
{
    const QFileInfo info(documentFile);
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : path;
}

bool written(QSettings &settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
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

DocumentLimit LimitStore::limitFor(const QString &documentFile) const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QString key = keyFor(documentFile);
    if (settings.value(key + QStringLiteral("/path")).toString() != canonical(documentFile))
        return {};
    DocumentLimit limit;
    limit.count = qMax(0, settings.value(key + QStringLiteral("/count")).toInt());
    limit.unit
        = settings.value(key + QStringLiteral("/unit")).toString() == QLatin1String("characters")
        ? DocumentLimit::Characters
        : DocumentLimit::Words;
    return limit;
}

bool LimitStore::setLimit(const QString &documentFile, const DocumentLimit &limit)
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QString key = keyFor(documentFile);
    if (!limit.isSet() && !settings.contains(key + QStringLiteral("/path")))
        return true;
    settings.remove(key);
    if (limit.isSet()) {
        settings.setValue(key + QStringLiteral("/path"), canonical(documentFile));
        settings.setValue(key + QStringLiteral("/count"), limit.count);
        settings.setValue(key + QStringLiteral("/unit"),
                          limit.unit == DocumentLimit::Characters ? QStringLiteral("characters")
                                                                  : QStringLiteral("words"));
    }
    return written(settings);
}

bool LimitStore::prune()
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.beginGroup(group);
    bool removed = false;
    for (const QString &entry : settings.childGroups()) {
        if (!QFileInfo::exists(settings.value(entry + QStringLiteral("/path")).toString())) {
            settings.remove(entry);
            removed = true;
        }
    }
    settings.endGroup();
    return !removed || written(settings);
}
