#pragma once

#include <QList>
#include <QString>

// One row of the menu tree. The rows are listed top to bottom; `level` gives
// the depth (0 for the menus of the menu bar).
struct MenuRow
{
    enum Kind { Menu, Item, Separator, ArrayElement };
    enum Style { Plain, Bold, Italic, Underline };

    int level;
    Kind kind;
    QString text;
    QString name;
    // Portable text such as "Ctrl+N", empty for none; alternatives are
    // separated by "; ".
    QString shortcut;
    Style style = Plain;
    bool checkable = false; // shows a check mark when checked
};

class MenuTable
{
public:
    static const QList<MenuRow> &rows();
    // The component submenus and items, which the application enables as one.
    static QStringList componentNames();
    // The parts of a proposal in the Components menu's order: each submenu's
    // text and each part that is an item of its own ("Determination letter").
    static QStringList componentParts();
    // The Font, Style and Size menus with all their items, enabled as one by
    // the windows that take formatting.
    static QStringList formatNames();
};
