#pragma once

#include <QString>

// The last Page Setup the user confirmed, kept in the program's settings so
// that it outlasts the start-up document and the run.
class PageSetupMemory
{
public:
    // Empty when none was kept.
    static QString load();
    // False, with the reason, when the settings could not be written.
    static bool save(const QString &settings, QString *error);
};
