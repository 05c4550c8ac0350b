/*
 * Builds a whole application for a test and drives its menus by item name. Test mode for the
 * standard paths is set before the App exists. choose() and isEnabled() refresh the menus first,
 * so they answer for the current state.
 */
#include "AppFixture.h"

#include "app/MainFrame.h"
#include "app/MenuBar.h"

#include <QAction>
#include <QStandardPaths>

namespace {

// Settings go to a test folder, never to the user's own.
std::unique_ptr<App> makeApp(Desktop &desktop, const ContentFolders &folders)
{
    QStandardPaths::setTestModeEnabled(true);
    return std::make_unique<App>(desktop, folders);
}

} // namespace

// folders() reads m_folder, so the header must keep m_folder declared ahead of m_app.
AppFixture::AppFixture(Layout layout)
    : m_folder(m_dir.path())
    , m_app(makeApp(m_desktop, folders(layout)))
{
    m_app->mainFrame()->show();
}

AppFixture::AppFixture(const QString &folder)
    : m_dir(QString())
    , m_folder(folder)
    , m_app(makeApp(m_desktop, ContentFolders(folder)))
{
    m_app->mainFrame()->show();
}

AppFixture::~AppFixture() = default;

ContentFolders AppFixture::folders(Layout layout) const
{
    if (layout == Layout::Portable)
        return ContentFolders(m_folder);
    return ContentFolders(path(QStringLiteral("user")), path(QStringLiteral("shipped")));
}

bool AppFixture::choose(const QString &name, int index)
{
    m_app->refreshMenus();
    MenuModel &menu = m_app->context().menu;
    // A negative index looks the item up by name alone. A negative id leaves the action null,
    // which returns false just as a disabled item does.
    const int id = index < 0 ? menu.find(name) : menu.findElement(name, index);
    QAction *action = id >= 0 ? m_app->mainFrame()->menus()->action(id) : nullptr;
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool AppFixture::isEnabled(const QString &name)
{
    m_app->refreshMenus();
    return m_app->context().menu.isEnabled(name);
}
