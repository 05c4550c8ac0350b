#pragma once

#include <QString>

// Where the content folder "Data Files" is read and written. Portable: a
// writable "Data Files" beside the program serves for both, as it always has.
// Installed: the user's own folder is read first and takes every write; the
// content shipped with the program is read after it and never written, so an
// update of the program leaves the user's files alone.
class ContentFolders
{
public:
    // Portable, with "Data Files" in programFolder.
    explicit ContentFolders(const QString &programFolder);
    ContentFolders(const QString &userFolder, const QString &shippedFolder);

    // programFolder is the executable's folder, shippedRelative the installed
    // content's folder relative to it, userData the user's application data
    // folder (~/.local/share/Tessaly).
    static ContentFolders
    locate(const QString &programFolder, const QString &shippedRelative, const QString &userData);

    bool isPortable() const { return m_user == m_shipped; }
    // The folders that hold the user's and the shipped "Data Files".
    QString userFolder() const { return m_user; }
    QString shippedFolder() const { return m_shipped; }
    // False when neither folder can be found.
    bool exists() const;

    // The user's file when it exists, else the shipped one when that exists,
    // else the user's (where a later write would put it).
    QString readPath(const QString &folder, const QString &name) const;
    QString writePath(const QString &folder, const QString &name) const;
    // Whether a file lies in the user's "Data Files", where the program
    // keeps its entries and never writes through a link.
    bool holds(const QString &path) const;

    // Gives the user's "Data Files" every folder of the shipped one that it
    // lacks; files are never copied. False, with the reason, when one cannot
    // be made.
    bool prepareUserFolder(QString *error) const;

private:
    QString m_user;
    QString m_shipped;
};
