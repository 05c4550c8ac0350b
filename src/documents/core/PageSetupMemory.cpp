/*
 * Keeps the page setup as one string under a single settings key that load() and save() share; the
 * string is neither parsed nor checked here.
 */
#include "PageSetupMemory.h"

#include "kit/core/UserSettings.h"

#include <QSettings>

namespace {

const QString key = QStringLiteral("Printing/pageSetup");

} // namespace

QString PageSetupMemory::load()
{
    QString settings;
    UserSettings::read(UserSettings::fileName(),
                       [&](const QSettings &file) { settings = file.value(key).toString(); });
    return settings;
}

bool PageSetupMemory::save(const QString &settings, QString *error)
{
    return UserSettings::change(
        UserSettings::fileName(), [&](QSettings &file) { file.setValue(key, settings); }, error);
}
