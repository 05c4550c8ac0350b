#pragma once

#include "DonorDatabases.h"
#include "kit/ImplicitInstance.h"
#include "kit/core/CommandTarget.h"

#include <QObject>

class AboutWindow;
class checkListWindow;
struct WindowContext;

// The reference tools as the program sees them: the final check list, the
// About window and its splash, the donor databases, and their commands.
class ToolsRegistrar : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit ToolsRegistrar(const WindowContext &context);

    DonorDatabases &databases() { return m_databases; }

    // The implicit tool windows; existing...() gives null when none is open.
    checkListWindow *finalCheckList();
    checkListWindow *existingCheckList() const;
    AboutWindow *aboutWindow();
    AboutWindow *existingAboutWindow() const;
    // The About window, closing itself after two seconds.
    void showSplash();

    void enableMenuItems(MenuModel &menu) override;

private:
    const WindowContext &m_context;
    DonorDatabases m_databases;
    ImplicitInstance<checkListWindow> m_checkList;
    ImplicitInstance<AboutWindow> m_aboutWindow;
};
