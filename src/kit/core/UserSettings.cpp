#include "UserSettings.h"

#include <QDir>
#include <QStandardPaths>

QString UserSettings::fileName()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Settings.ini"));
}

QString UserSettings::writeFailure(const QString &fileName)
{
    return QStringLiteral("The settings file \u201C%1\u201D could not be written: the folder is "
                          "missing or read-only, or the disk is full.")
        .arg(QDir::toNativeSeparators(fileName));
}
