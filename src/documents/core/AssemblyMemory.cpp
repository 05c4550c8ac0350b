#include "AssemblyMemory.h"

#include "kit/core/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

QString AssemblyMemory::groupOf(const QString &paletteFolder)
{
    // A slash would open a subgroup; the whole path is one key.
    return QStringLiteral("Assembly/")
        + QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(paletteFolder)));
}

AssemblyMemory AssemblyMemory::load(const QString &paletteFolder)
{
    QSettings settings(UserSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(groupOf(paletteFolder));
    AssemblyMemory memory;
    memory.order = settings.value(QStringLiteral("order")).toStringList();
    memory.unchecked = settings.value(QStringLiteral("unchecked")).toStringList();
    memory.title = settings.value(QStringLiteral("title")).toString();
    memory.titlePage = settings.value(QStringLiteral("titlePage"), false).toBool();
    memory.tableOfContents = settings.value(QStringLiteral("tableOfContents"), false).toBool();
    return memory;
}

bool AssemblyMemory::save(const QString &paletteFolder) const
{
    QDir().mkpath(QFileInfo(UserSettings::fileName()).absolutePath());
    QSettings settings(UserSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(groupOf(paletteFolder));
    settings.setValue(QStringLiteral("order"), order);
    settings.setValue(QStringLiteral("unchecked"), unchecked);
    settings.setValue(QStringLiteral("title"), title);
    settings.setValue(QStringLiteral("titlePage"), titlePage);
    settings.setValue(QStringLiteral("tableOfContents"), tableOfContents);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
