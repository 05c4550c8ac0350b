#include "MenuBar.h"

#include "kit/core/MenuModel.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

QFont styledFont(MenuRow::Style style, QFont font)
{
    font.setBold(style == MenuRow::Bold);
    font.setItalic(style == MenuRow::Italic);
    font.setUnderline(style == MenuRow::Underline);
    return font;
}

} // namespace

MenuBar::MenuBar(MenuModel &model, QMenuBar *bar, Chosen chosen, AboutToShow aboutToShow)
    : QObject(bar)
    , m_model(model)
    , m_bar(bar)
    , m_chosen(std::move(chosen))
    , m_aboutToShow(std::move(aboutToShow))
{
    build(-1, bar);
    addMenuBarKey();
    connect(&m_model, &MenuModel::elementAdded, this, &MenuBar::addElement);
    connect(&m_model, &MenuModel::elementRemoved, this, &MenuBar::removeElement);
    connect(&m_model, &MenuModel::textChanged, this, &MenuBar::updateText);
}

void MenuBar::build(int parentId, QWidget *container)
{
    for (int id : m_model.children(parentId))
        addEntry(id, container);
}

QAction *MenuBar::action(int id)
{
    populateAncestors(id);
    return m_actions.value(id);
}

QMenu *MenuBar::menu(int id)
{
    populateAncestors(id);
    populate(id);
    return m_menus.value(id);
}

void MenuBar::populate(int menuId)
{
    QMenu *menu = m_menus.value(menuId);
    if (!menu || m_populated.contains(menuId))
        return;
    m_populated.insert(menuId);
    const QList<int> children = m_model.children(menuId);
    build(menuId, menu);
    // Built after the last refresh: they show the enabling it left.
    for (int id : children) {
        if (QAction *action = m_actions.value(id))
            showState(id, action);
    }
}

void MenuBar::populateAncestors(int id)
{
    QList<int> ancestors;
    for (int parent = id >= 0 && id < m_model.size() ? m_model.entry(id).parent : -1; parent >= 0;
         parent = m_model.entry(parent).parent)
        ancestors.prepend(parent);
    for (int menuId : ancestors)
        populate(menuId);
}

bool MenuBar::buildsLater(int menuId) const
{
    // A shortcut must work before its menu was ever opened.
    return !hasShortcutBelow(menuId);
}

bool MenuBar::hasShortcutBelow(int id) const
{
    for (int child : m_model.children(id)) {
        if (!m_model.entry(child).shortcut.isEmpty() || hasShortcutBelow(child))
            return true;
    }
    return false;
}

void MenuBar::addEntry(int id, QWidget *container)
{
    const MenuModel::Entry &entry = m_model.entry(id);
    if (entry.kind == MenuRow::Menu) {
        auto *menu = new QMenu(label(id), container);
        menu->setObjectName(entry.name);
        menu->setAccessibleName(entry.text);
        // Donor Databases ends in its separator while no database is listed.
        menu->setSeparatorsCollapsible(false);
        menu->menuAction()->setObjectName(entry.name);
        container->addAction(menu->menuAction());
        m_menus.insert(id, menu);
        m_actions.insert(id, menu->menuAction());
        // Built before the refresh that enables the items.
        if (buildsLater(id))
            connect(menu, &QMenu::aboutToShow, this, [this, id] { populate(id); });
        else
            populate(id);
        connect(menu, &QMenu::aboutToShow, this, [this] { m_aboutToShow(); });
        if (container == m_bar) {
            connect(menu, &QMenu::aboutToShow, this, &MenuBar::menuOpening);
            connect(menu, &QMenu::aboutToHide, this, &MenuBar::menuClosed, Qt::QueuedConnection);
        }
        return;
    }
    auto *action = new QAction(container);
    if (entry.kind == MenuRow::Separator || entry.text == QLatin1String("-")) {
        action->setSeparator(true);
    } else {
        action->setText(label(id));
        action->setObjectName(entry.name);
        action->setFont(styledFont(entry.style, action->font()));
        if (!entry.shortcut.isEmpty()) {
            action->setShortcuts(QKeySequence::listFromString(entry.shortcut));
            // Shortcuts work from floating windows too, not only the frame.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        action->setCheckable(entry.checkable);
        const QString name = entry.name;
        const int index = entry.index;
        connect(action, &QAction::triggered, this, [this, name, index] { m_chosen(name, index); });
    }
    container->addAction(action);
    m_actions.insert(id, action);
}

void MenuBar::addElement(int id)
{
    // A menu not built yet takes the element with the rest of its items.
    const int parentId = m_model.entry(id).parent;
    QMenu *parent = m_menus.value(parentId);
    if (parent && m_populated.contains(parentId))
        addEntry(id, parent);
}

void MenuBar::removeElement(int id)
{
    QAction *action = m_actions.take(id);
    if (action)
        m_mnemonics[m_model.entry(id).parent].release(action->text());
    delete action;
}

void MenuBar::updateText(int id)
{
    if (QAction *action = m_actions.value(id)) {
        m_mnemonics[m_model.entry(id).parent].release(action->text());
        const bool separator = m_model.entry(id).text == QLatin1String("-");
        action->setText(separator ? QString() : label(id));
        action->setSeparator(separator);
    }
}

QString MenuBar::label(int id)
{
    // The key is taken among the items of the same menu, in the order they
    // are added; the text itself stays the menu table's.
    const MenuModel::Entry &entry = m_model.entry(id);
    return m_mnemonics[entry.parent].take(entry.text);
}

void MenuBar::addMenuBarKey()
{
    // F10 opens the first menu, as on other desktops; it works from the
    // floating windows too, which have no menu bar of their own.
    auto *key = new QAction(this);
    key->setObjectName(QStringLiteral("openMenuBar"));
    key->setShortcut(Qt::Key_F10);
    key->setShortcutContext(Qt::ApplicationShortcut);
    connect(key, &QAction::triggered, this, &MenuBar::openFirstMenu);
    m_bar->window()->addAction(key);
}

void MenuBar::openFirstMenu()
{
    const QList<QAction *> menus = m_bar->actions();
    for (QAction *menu : menus) {
        if (menu->isVisible() && menu->isEnabled()) {
            m_bar->setActiveAction(menu);
            selectFirstItem(menu->menu());
            return;
        }
    }
}

void MenuBar::selectFirstItem(QMenu *menu)
{
    // As when a menu opens by its access key: the keyboard stands on the
    // first item it can choose (the items were enabled as the menu opened).
    if (!menu)
        return;
    const QList<QAction *> items = menu->actions();
    for (QAction *item : items) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            menu->setActiveAction(item);
            return;
        }
    }
}

void MenuBar::menuOpening()
{
    // Moving from one menu to the next keeps the first one's owner.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !holdsKeyboard(focus))
        m_keyboardOwner = focus;
    if (auto *menu = qobject_cast<QMenu *>(sender())) {
        QMetaObject::invokeMethod(
            this,
            [this, menu = QPointer<QMenu>(menu)] {
                if (menu)
                    announceActiveItem(menu);
            },
            Qt::QueuedConnection);
    }
}

void MenuBar::announceActiveItem(QMenu *menu)
{
    // Moving between menus, the toolkit hands the focus back to the window's
    // control once the next menu is open, and readers read the document.
    // The item the keyboard stands on is told last; a menu whose items are
    // all disabled, by its title.
    if (!QAccessible::isActive() || !menu->isVisible())
        return;
    if (QAction *item = menu->activeAction()) {
        QAccessibleEvent event(menu, QAccessible::Focus);
        event.setChild(int(menu->actions().indexOf(item)));
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleEvent event(m_bar, QAccessible::Focus);
        event.setChild(int(m_bar->actions().indexOf(menu->menuAction())));
        QAccessible::updateAccessibility(&event);
    }
}

bool MenuBar::holdsKeyboard(const QWidget *widget) const
{
    return widget == m_bar || qobject_cast<const QMenu *>(widget);
}

void MenuBar::menuClosed()
{
    // Escape from a menu leaves the bar holding the keyboard, its title
    // highlighted: typing would go nowhere. Give the keyboard back to the
    // control that had it, unless another menu of the bar opened meanwhile.
    QWidget *focus = QApplication::focusWidget();
    if (QApplication::activePopupWidget() || (focus && focus != m_bar))
        return;
    if (focus == m_bar) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(m_bar, &escape);
    }
    if (m_keyboardOwner)
        m_keyboardOwner->setFocus(Qt::PopupFocusReason);
}

void MenuBar::sync()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        showState(it.key(), it.value());
}

void MenuBar::showState(int id, QAction *action) const
{
    const MenuModel::Entry &entry = m_model.entry(id);
    if (entry.parent < 0) // the menus of the bar itself stay available
        return;
    if (action->isSeparator())
        return;
    action->setEnabled(entry.enabled);
    if (entry.checked && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(entry.checked);
}
