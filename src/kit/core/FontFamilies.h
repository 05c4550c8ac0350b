#pragma once

#include <QStringList>

class MenuModel;

class FontFamilies
{
public:
    // The installed families as the Font menu lists them, in the system's
    // order: each once, by its plain name (a family the system lists for
    // two foundries, "Nimbus Sans [URW ]", is one face to the user), and
    // without the generic aliases, which name no face of their own.
    static QStringList menuNames(const QStringList &families);
    // Fills the Font menu's array with menuNames(installed).
    static void fillMenu(MenuModel &menu, const QStringList &installed);

    // "C059 [UKWN]" is the family "C059".
    static QString plainName(const QString &family);
    static bool isGenericAlias(const QString &family);
};
