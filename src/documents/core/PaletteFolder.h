#pragma once

#include <QString>
#include <QStringList>

// The folder of the proposal palette, "Data Files/Palette/" in the user's
// folder: one file per entry, named exactly as stored.
class PaletteFolder
{
public:
    explicit PaletteFolder(const QString &userFolder);
    // Another proposal's palette folder, given by its own path.
    static PaletteFolder at(const QString &folder);

    // With the trailing slash.
    QString path() const { return m_path; }

    // The folder's files and folders, in the order the listing gives them; a
    // missing folder is an empty palette. Links, devices and pipes are left
    // out.
    QStringList entries() const;
    // Why an existing entry may not be opened or replaced (a link, a file
    // outside the folder, a device); empty when it may.
    QString problem(const QString &name) const;
    // Deletes the entry; one already gone or a link is reported, not skipped.
    bool remove(const QString &name, QString *error) const;

    // The entry's file, or empty for a name that refusal() rejects.
    QString entryFile(const QString &name) const;

    // Why a typed name cannot become an entry; empty when it can. Only a
    // plain file name inside the folder is accepted.
    static QString refusal(const QString &name);

private:
    QString m_path;
};
