/*
 * Turns the system's font families into menu entries. Each name loses its bracketed suffix first,
 * and only then is it checked against the aliases and the names already seen, so variants of one
 * family fall together. The result goes into the FontName array of the menu.
 */
#include "FontFamilies.h"

#include "MenuModel.h"

#include <QSet>

QStringList FontFamilies::menuNames(const QStringList &families)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : families) {
        const QString name = plainName(family);
        if (name.isEmpty() || isGenericAlias(name))
            continue;
        // Menu names are compared without regard to case.
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        // The folded key serves only the comparison; the menu shows the first spelling met.
        seen.insert(key);
        names.append(name);
    }
    return names;
}

QString FontFamilies::plainName(const QString &family)
{
    QString name = family.trimmed();
    if (name.endsWith(QLatin1Char(']'))) {
        const qsizetype open = name.lastIndexOf(QLatin1Char('['));
        if (open >= 0)
            name.truncate(open);
    }
    // "C059 [UKWN]" is cut to "C059 " with its space, hence the second trim.
    return name.trimmed();
}

bool FontFamilies::isGenericAlias(const QString &family)
{
    // The names the font configuration resolves to whatever face it prefers.
    static const QStringList aliases { QStringLiteral("Serif"),      QStringLiteral("Sans Serif"),
                                       QStringLiteral("Sans-Serif"), QStringLiteral("Monospace"),
                                       QStringLiteral("System-UI"),  QStringLiteral("Cursive"),
                                       QStringLiteral("Fantasy") };
    return aliases.contains(family, Qt::CaseInsensitive);
}

void FontFamilies::fillMenu(MenuModel &menu, const QStringList &installed)
{
    const QString name = QStringLiteral("FontName");
    const QStringList families = menuNames(installed);
    if (families.isEmpty())
        return;
    // The first family takes over element 0 and the others are appended, so a second call would
    // append them again.
    menu.setElementText(name, 0, families.first());
    for (qsizetype i = 1; i < families.size(); ++i)
        menu.appendElement(name, families[i]);
}
