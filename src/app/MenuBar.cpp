#include "MenuBar.h"

#include "app/core/MenuModel.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// "&" would mark a mnemonic; the menu texts mean the character itself.
QString actionText(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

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
    connect(&m_model, &MenuModel::elementAdded, this, &MenuBar::addElement);
    connect(&m_model, &MenuModel::elementRemoved, this, &MenuBar::removeElement);
    connect(&m_model, &MenuModel::textChanged, this, &MenuBar::updateText);
}

void MenuBar::build(int parentId, QWidget *container)
{
    for (int id : m_model.children(parentId))
        addEntry(id, container);
}

void MenuBar::addEntry(int id, QWidget *container)
{
    const MenuModel::Entry &entry = m_model.entry(id);
    if (entry.kind == MenuRow::Menu) {
        auto *menu = new QMenu(actionText(entry.text), container);
        menu->setObjectName(entry.name);
        menu->setAccessibleName(entry.text);
        // Donor Databases ends in its separator while no database is listed.
        menu->setSeparatorsCollapsible(false);
        menu->menuAction()->setObjectName(entry.name);
        connect(menu, &QMenu::aboutToShow, this, [this] { m_aboutToShow(); });
        container->addAction(menu->menuAction());
        m_menus.insert(id, menu);
        m_actions.insert(id, menu->menuAction());
        build(id, menu);
        return;
    }
    auto *action = new QAction(container);
    if (entry.kind == MenuRow::Separator || entry.text == QLatin1String("-")) {
        action->setSeparator(true);
    } else {
        action->setText(actionText(entry.text));
        action->setObjectName(entry.name);
        action->setFont(styledFont(entry.style, action->font()));
        if (!entry.shortcut.isEmpty()) {
            action->setShortcut(QKeySequence::fromString(entry.shortcut));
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
    QMenu *parent = m_menus.value(m_model.entry(id).parent);
    if (parent)
        addEntry(id, parent);
}

void MenuBar::removeElement(int id)
{
    delete m_actions.take(id);
}

void MenuBar::updateText(int id)
{
    if (QAction *action = m_actions.value(id)) {
        action->setText(actionText(m_model.entry(id).text));
        action->setSeparator(m_model.entry(id).text == QLatin1String("-"));
    }
}

void MenuBar::sync()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const MenuModel::Entry &entry = m_model.entry(it.key());
        QAction *action = it.value();
        if (entry.parent < 0) // the menus of the bar itself stay available
            continue;
        if (action->isSeparator())
            continue;
        action->setEnabled(entry.enabled);
        if (entry.checked && !action->isCheckable())
            action->setCheckable(true);
        if (action->isCheckable())
            action->setChecked(entry.checked);
    }
}
