#pragma once

#include <QString>
#include <QStringList>

// The files of a folder the program keeps its own lists in (palette,
// databases). An entry that is a link, or that is no ordinary file, is
// neither listed nor opened nor written through, so nothing outside the
// folder is ever touched by way of it.
class FolderEntry
{
public:
    // Ordinary files (and folders when asked), by name; links, devices and
    // pipes are left out.
    static QStringList list(const QString &folder, bool withFolders = false);
    // Why the entry may not be opened or replaced; empty when it may, or
    // when nothing of that name exists yet.
    static QString problem(const QString &folder, const QString &name);
    // Deletes the entry itself (a link, never what it points to); an entry
    // already gone is an error too, so the user learns why nothing happened.
    static bool remove(const QString &folder, const QString &name, QString *error);
};
