#pragma once

#include "MenuTable.h"

#include <QStringList>

// The keyboard shortcuts as the Help menu lists them, read from the menu
// table itself so the list cannot fall behind it: one line per item with a
// shortcut, "File > New<TAB>Ctrl+N", in the order of the menus.
class ShortcutSheet
{
public:
    static QStringList lines(const QList<MenuRow> &rows = MenuTable::rows());
};
