/*
 * Walks the flat menu rows once, keeping the path of open menus, and writes a line for each row
 * with a shortcut.
 */
#include "ShortcutSheet.h"

QStringList ShortcutSheet::lines(const QList<MenuRow> &rows)
{
    QStringList lines;
    QStringList path; // the open menus, one per level
    for (const MenuRow &row : rows) {
        // Closes the menus that ended: a level 1 row keeps just the first name.
        path.resize(row.level);
        if (row.kind == MenuRow::Menu) {
            path.append(row.text.trimmed());
            continue;
        }
        if (row.shortcut.isEmpty())
            continue;
        const QString keys
            = QString(row.shortcut).replace(QLatin1String("; "), QLatin1String(" or "));
        lines.append((path + QStringList { row.text.trimmed() }).join(QLatin1String(" > "))
                     + QLatin1Char('\t') + keys);
    }
    return lines;
}
