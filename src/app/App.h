#pragma once

#include "HelpMenu.h"
#include "WindowDescriptions.h"
#include "WindowMenu.h"
#include "budget/BudgetRegistrar.h"
#include "content/ContentLibrary.h"
#include "documents/DocumentsRegistrar.h"
#include "documents/PaletteService.h"
#include "kit/WindowContext.h"
#include "kit/core/CommandTarget.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "kit/core/RecoveryFolder.h"
#include "tools/ToolsRegistrar.h"

#include <QObject>
#include <memory>

class Desktop;
class MainFrame;
class MenuBar;
struct RecoveryCopy;
class RecoveryKeeper;
class Spelling;
class TextFieldCommands;
class WindowManager;

// The application object puts the program together: it builds the services
// every window is given and the feature registrars, runs the start-up
// sequence and Quit, and stands last in the chain of every command.
class App : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    App(Desktop &desktop, const ContentFolders &folders, QObject *parent = nullptr);
    ~App() override;

    // What every window is built with.
    const WindowContext &context() const { return m_context; }
    MainFrame *mainFrame() const { return m_frame.get(); }
    WindowManager &windows() { return *m_windows; }
    // The features: each owns its single windows and its commands.
    DocumentsRegistrar &documents() { return m_documents; }
    BudgetRegistrar &budgets() { return m_budgets; }
    ToolsRegistrar &tools() { return m_tools; }
    ContentLibrary &content() { return m_content; }
    WindowMenu &windowMenu() { return m_windowMenu; }
    HelpMenu &helpMenu() { return m_helpMenu; }

    // Start-up: the hidden start-up document now, the Open handler once the
    // event loop runs; the command line's files open once it is done.
    void start(const QStringList &files = {});
    // Offers the recovery copies that a run which did not end cleanly left.
    void offerRecovery();

    // The command goes to the focused control, the front window, the
    // features and last to the application object.
    bool dispatch(const QString &name, int index = -1);
    void refreshMenus();
    // Asks every window; true when all closed and the program ends.
    bool quit();

Q_SIGNALS:
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    // Opens a copy's window again, unsaved; its keeper, or null when the
    // window could not be opened.
    RecoveryKeeper *recover(const RecoveryCopy &copy);
    QList<CommandTarget *> commandChain();
    CommandTarget *focusedTarget();
    static bool isFirstReceiver(QObject *watched);
    // Restores minimized windows that would have no way back.
    void keepUp(QObject *watched);

    Desktop &m_desktop;
    ContentFolders m_folders;
    RecoveryFolder m_recovery;
    MenuModel m_menu;
    // The windows go first, with the frame (see ~App): their fields use
    // spelling and the services until then.
    std::unique_ptr<Spelling> m_spelling;
    std::unique_ptr<MainFrame> m_frame;
    std::unique_ptr<WindowManager> m_windows;
    // Built before the context it keeps, which it uses from setUp() on.
    DocumentsRegistrar m_documents;
    // Names the palette service before it is built; nothing uses it before.
    WindowContext m_context;
    PaletteService m_palette;
    BudgetRegistrar m_budgets;
    ToolsRegistrar m_tools;
    ContentLibrary m_content;
    WindowMenu m_windowMenu;
    HelpMenu m_helpMenu;
    WindowDescriptions m_descriptions;
    MenuBar *m_menuBar = nullptr;
    QStringList m_startFiles;
    std::unique_ptr<TextFieldCommands> m_focusedField;
};
