/*
 * Locates a palette folder and gives access to its entries. Listing, deleting and checking
 * existing entries are passed on to FolderEntry, while refusal() holds the rules for a new name
 * and entryFile() applies them before building a path. m_path ends in a slash, because names are
 * appended to it directly.
 */
#include "PaletteFolder.h"

#include "kit/core/FolderEntry.h"

PaletteFolder::PaletteFolder(const QString &userFolder)
    : m_path(userFolder + QLatin1String("/Data Files/Palette/"))
{
}

PaletteFolder PaletteFolder::at(const QString &folder)
{
    // The constructor appends the standard subfolder, so the path is replaced right after. The
    // braces matter: with QString() instead, this line would declare a function.
    PaletteFolder palette(QString {});
    palette.m_path = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return palette;
}

QStringList PaletteFolder::entries() const
{
    // Listed as the desktop lists a folder, by name; the order the file
    // system happens to keep entries in means nothing to the user.
    return FolderEntry::list(m_path, true);
}

QString PaletteFolder::problem(const QString &name) const
{
    return FolderEntry::problem(m_path, name);
}

bool PaletteFolder::remove(const QString &name, QString *error) const
{
    return FolderEntry::remove(m_path, name, error);
}

QString PaletteFolder::entryFile(const QString &name) const
{
    // A refused name gives an empty path, which the caller has to test for before opening a file.
    if (!refusal(name).isEmpty())
        return {};
    return m_path + name;
}

QString PaletteFolder::refusal(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A palette entry needs a name.");
    // Only the whole name is compared, so "..notes" is still accepted.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\u201C%1\u201D cannot be the name of a palette entry, because it "
                              "names a folder.")
            .arg(name);
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("The name \u201C%1\u201D cannot be used: a palette entry's name "
                              "may not contain \u201C/\u201D, because the entry must stay in the "
                              "Palette folder.")
            .arg(name);
    if (name.contains(QChar(0)))
        return QStringLiteral("A palette entry's name may not contain a null character.");
    return {};
}
