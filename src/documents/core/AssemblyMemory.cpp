/*
 * Keeps the choices made while assembling a proposal in the settings, with one group for each
 * palette folder. load() and save() both take the group from groupOf() and spell the same five
 * keys, so a change to a key in one must be made in the other too, or the choice is not found
 * again.
 */
#include "AssemblyMemory.h"

#include "kit/core/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

// Cleaning the path first lets "/a/b/" and "/a/b" share one group; both become
// "Assembly/%2Fa%2Fb".
QString AssemblyMemory::groupOf(const QString &paletteFolder)
{
    // A slash would open a subgroup; the whole path is one key.
    return QStringLiteral("Assembly/")
        + QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(paletteFolder)));
}

AssemblyMemory AssemblyMemory::load(const QString &paletteFolder)
{
    AssemblyMemory memory;
    // If the reader is not run, the caller gets the defaults, just as for a folder with nothing
    // remembered.
    UserSettings::read(UserSettings::fileName(), [&](const QSettings &settings) {
        const QString group = groupOf(paletteFolder) + QLatin1Char('/');
        memory.order = settings.value(group + QStringLiteral("order")).toStringList();
        memory.unchecked = settings.value(group + QStringLiteral("unchecked")).toStringList();
        memory.title = settings.value(group + QStringLiteral("title")).toString();
        memory.titlePage = settings.value(group + QStringLiteral("titlePage"), false).toBool();
        memory.tableOfContents
            = settings.value(group + QStringLiteral("tableOfContents"), false).toBool();
    });
    return memory;
}

bool AssemblyMemory::save(const QString &paletteFolder, QString *error) const
{
    QString reason;
    const bool written = UserSettings::change(
        UserSettings::fileName(),
        [&](QSettings &settings) {
            settings.beginGroup(groupOf(paletteFolder));
            settings.setValue(QStringLiteral("order"), order);
            settings.setValue(QStringLiteral("unchecked"), unchecked);
            settings.setValue(QStringLiteral("title"), title);
            settings.setValue(QStringLiteral("titlePage"), titlePage);
            settings.setValue(QStringLiteral("tableOfContents"), tableOfContents);
            settings.endGroup();
        },
        &reason);
    // The caller may pass no error, so the reason is gathered in a local string first. A given
    // error is overwritten on success as well.
    if (error)
        *error = reason;
    return written;
}
