/*
 * Ties menu commands to the check list and the About window, and owns the databases object, which
 * has handlers of its own. Each window comes from a holder given a function that has the window
 * manager adopt a new one. The commands and the splash go through the same getters as outside
 * callers.
 */
#include "ToolsRegistrar.h"

#include "AboutWindow.h"
#include "checkListWindow.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/MenuModel.h"
#include "platform/Desktop.h"

#include <QTimer>

ToolsRegistrar::ToolsRegistrar(const WindowContext &context)
    : m_context(context)
    , m_databases(context)
    , m_checkList([this] { return m_context.windows.adoptNew<checkListWindow>(m_context); })
    , m_aboutWindow([this] { return m_context.windows.adoptNew<AboutWindow>(m_context); })
{
    addHandler(QStringLiteral("checkList"), [this] {
        // An ordinary show: the command does not wait for the answers.
        finalCheckList()->showWindow();
        return true;
    });
    // The Help menu's About is the same window.
    for (const char *name : { "AppleAboutTessaly", "HelpAbout" }) {
        // The window is fetched when the command runs, so registering the handler builds nothing.
        addHandler(QString::fromLatin1(name), [this] {
            m_context.desktop.runModal(aboutWindow()->dialog());
            return true;
        });
    }
}

void ToolsRegistrar::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("AppleAboutTessaly"));
    menu.setEnabled(QStringLiteral("HelpAbout"));
    menu.setEnabled(QStringLiteral("checkList"));
}

checkListWindow *ToolsRegistrar::finalCheckList()
{
    return m_checkList.get();
}

checkListWindow *ToolsRegistrar::existingCheckList() const
{
    return m_checkList.existing();
}

AboutWindow *ToolsRegistrar::aboutWindow()
{
    return m_aboutWindow.get();
}

AboutWindow *ToolsRegistrar::existingAboutWindow() const
{
    return m_aboutWindow.existing();
}

void ToolsRegistrar::showSplash()
{
    // The same window as About, but it closes itself after two seconds.
    AboutWindow *about = aboutWindow();
    // The timer must start before runModal(), which returns only once the dialog has closed. The
    // About commands do not start it, so there the window waits to be dismissed.
    about->splashTimer()->start();
    m_context.desktop.runModal(about->dialog());
}
