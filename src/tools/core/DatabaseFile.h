#pragma once

#include <QString>
#include <QStringList>

// The donor databases: one file per database in "Data Files/Database/",
// one entry per line. Every failure comes back as a sentence for the user.
class DatabaseFile
{
public:
    static QString folderPath(const QString &userFolder);
    static QString filePath(const QString &userFolder, const QString &name);

    // The database names in listing order; empty when the folder is missing.
    static QStringList names(const QString &userFolder);

    // CR, LF and CR LF each end a line. The first line is taken before the
    // end is tested, so an empty text is one empty line; a final line end
    // starts no further line.
    static QStringList lines(const QString &text);
    // The stored form: the source's bytes unchanged, except that every line,
    // the last one included, ends with CR LF.
    static QByteArray copyBytes(QByteArrayView source);

    // A name that stays inside the database folder.
    static bool isSafeName(const QString &name);

    // Copies the source into the database folder under the source's own
    // name, replacing a copy of that name; the name and the copy's rows are
    // returned, so the copy need not be read again.
    // The file step of an import: the source read, its copy written to the
    // target and kept in copy.
    static bool
    storeCopy(const QString &source, const QString &target, QByteArray *copy, QString *error);
    static bool import(const QString &userFolder,
                       const QString &source,
                       QString *name,
                       QStringList *rows,
                       QString *error);
    static bool
    load(const QString &userFolder, const QString &name, QStringList *rows, QString *error);
    // A database already gone counts as removed.
    static bool remove(const QString &userFolder, const QString &name, QString *error);
};
