#include "AppFixture.h"

#include "app/MainFrame.h"
#include "app/MenuBar.h"

#include <QAction>

AppFixture::AppFixture()
    : m_app(std::make_unique<App>(m_desktop, m_dir.path()))
{
    m_app->mainFrame()->show();
}

AppFixture::~AppFixture() = default;

bool AppFixture::choose(const QString &name, int index)
{
    m_app->refreshMenus();
    MenuModel &menu = m_app->menu();
    const int id = index < 0 ? menu.find(name) : menu.findElement(name, index);
    QAction *action = id >= 0 ? m_app->menuBar()->action(id) : nullptr;
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool AppFixture::isEnabled(const QString &name)
{
    m_app->refreshMenus();
    return m_app->menu().isEnabled(name);
}
