#pragma once

#include "kit/core/MenuMnemonics.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class MenuModel;
class QAction;
class QMenu;
class QMenuBar;

// Builds the framework's menu bar from the menu model and keeps the two in
// step: enabling, check marks and the item arrays. Every item gets an access
// key of its menu; F10 opens the menu bar. A menu without shortcuts gets its
// items when it first opens (or when one of them is asked for), which spares
// start-up building the Font menu's hundreds of items and the dozens of
// Components items.
class MenuBar : public QObject
{
    Q_OBJECT

public:
    using Chosen = std::function<void(const QString &name, int index)>;
    using AboutToShow = std::function<void()>;

    MenuBar(MenuModel &model, QMenuBar *bar, Chosen chosen, AboutToShow aboutToShow);

    // Pushes the model's enabling and check marks into the actions.
    void sync();

    // Build what holds the item first.
    QAction *action(int id);
    QMenu *menu(int id);
    // Whether the widget is the bar or one of its menus, and the control
    // that had the keyboard before they took it.
    bool holdsKeyboard(const QWidget *widget) const;
    QWidget *keyboardOwner() const { return m_keyboardOwner; }

private:
    void build(int parentId, QWidget *container);
    void populate(int menuId);
    void populateAncestors(int id);
    bool buildsLater(int menuId) const;
    bool hasShortcutBelow(int id) const;
    void showState(int id, QAction *action) const;
    void addEntry(int id, QWidget *container);
    void addElement(int id);
    void removeElement(int id);
    void updateText(int id);
    QString label(int id);
    void addMenuBarKey();
    void openFirstMenu();
    static void selectFirstItem(QMenu *menu);
    void menuOpening();
    void announceActiveItem(QMenu *menu);
    void menuClosed();

    MenuModel &m_model;
    QMenuBar *m_bar;
    Chosen m_chosen;
    AboutToShow m_aboutToShow;
    QHash<int, QAction *> m_actions;
    QHash<int, QMenu *> m_menus;
    QSet<int> m_populated; // the menus whose items are built
    QHash<int, MenuMnemonics> m_mnemonics; // by the id of the menu holding the items
    QPointer<QWidget> m_keyboardOwner;
};
