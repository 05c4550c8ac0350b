#pragma once

#include "documents/DocumentServices.h"
#include "kit/ImplicitInstance.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/CommandTarget.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "kit/core/RecoveryFolder.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class AboutWindow;
class Desktop;
class FindWindow;
class HelpMenu;
class MainFrame;
class MenuBar;
class PaletteService;
class ProposalDesk;
class RecoveryKeeper;
class ProposalPalette;
class Spelling;
class TextFieldCommands;
class TextWindow;
class Window;
class WindowMenu;
class checkListWindow;
class spreadSheetWind;
class workgroupWind;
struct ContentItem;

// The application object: start-up, the commands that need no document, the
// list of open windows front to back, and the last stop of every command.
class App : public QObject, public CommandTarget, public WindowManager, public DocumentServices
{
    Q_OBJECT

public:
    App(Desktop &desktop, const ContentFolders &folders, QObject *parent = nullptr);
    ~App() override;

    // What every window is built with.
    const WindowContext &context() const { return m_context; }
    Desktop &desktop() const { return m_desktop; }
    // The spelling shared by every text field that is checked.
    Spelling &spelling() const { return *m_spelling; }
    MenuModel &menu() { return m_menu; }
    MainFrame *mainFrame() const { return m_frame.get(); }
    MenuBar *menuBar() const { return m_menuBar; }
    WindowMenu &windowMenu() const { return *m_windowMenu; }
    HelpMenu &helpMenu() const { return *m_helpMenu; }
    // Where "Data Files" is read and written.
    const ContentFolders &contentFolders() const { return m_folders; }
    // Where the windows keep their recovery copies.
    RecoveryFolder &recoveryFolder() { return m_recovery; }

    // Offers the recovery copies that a run which did not end cleanly left.
    void offerRecovery();
    // Opens a copy's window again, unsaved; its keeper, or null when the
    // window could not be opened.
    RecoveryKeeper *recover(const RecoveryCopy &copy);

    // Entries added to the Donor Databases array this run; never decreased.
    int databaseCount() const { return m_databaseCount; }
    void setDatabaseCount(int count) { m_databaseCount = count; }

    // Start-up: the hidden start-up document now, the Open handler once the
    // event loop runs.
    void start();
    void open();
    // The installed families, listed once each by their plain names.
    void fillFontMenu(const QStringList &installed);

    // Windows.
    void adopt(Window *window);
    QList<Window *> windows() const override;
    int windowCount() const override { return int(m_windows.size()); }
    Window *frontWindow() const override;
    Window *findWindowByTitle(const QString &title) override;
    void windowToFront(Window *window);
    // Once the events in hand are done, the front window looks at its file.
    void lookAtFrontFile();
    void placeNewWindow(Window *window) override;
    QWidget *dialogParent() const override;
    void windowClosed(Window *window);

    TextWindow *startupDocument();
    TextWindow *existingStartupDocument() const override;
    TextWindow *newDocument() override;
    TextWindow *openDocument(const QString &path, const QString &text, bool fromPalette);
    // Also tells where a byte that is no character was kept.
    void openDecoded(const QString &path,
                     const TextCoding::Decoded &decoded,
                     bool fromPalette,
                     bool asText = false) override;
    void openFile(const QString &path);
    Window *windowOnFile(const QString &path) const override;
    // The budget window of the Spreadsheet... command, created empty on
    // first use; files and palette entries open in new ones.
    spreadSheetWind *budgetSpreadsheet();
    spreadSheetWind *existingBudgetSpreadsheet() const;
    spreadSheetWind *newBudget();

    // The Find dialog of all documents; existingFindWindow() is null while it is closed.
    FindWindow *findWindow() override;
    FindWindow *existingFindWindow() const;

    // The implicit proposal palette, created (placed and filled) on first use.
    ProposalPalette *proposalPalette();
    ProposalPalette *existingProposalPalette() const;
    // The implicit tool windows; existing...() gives null when none is open.
    checkListWindow *finalCheckList();
    checkListWindow *existingCheckList() const;
    workgroupWind *workGroup();
    workgroupWind *existingWorkGroup() const;
    AboutWindow *aboutWindow();
    AboutWindow *existingAboutWindow() const;
    // The content library: paths inside "Data Files" (ContentFolders),
    // empty (after a beep) when the program's folder cannot be found.
    QString getTextFile(const QString &folder, const QString &name);
    QString putTextFile(const QString &folder, const QString &name);
    void showStaticWindow(const QString &kind, const QString &component);
    void showSplitTextWindow(const QString &group, const QString &topic);
    void showNotes();
    void showExampleTable(const ContentItem &item);

    // Donor databases.
    void fillDatabaseMenu();
    void DB_importTextFile();
    void showDBwindow(const QString &name);
    // Brings the open window of that database forward; false when none is open.
    bool raiseDatabaseWindow(const QString &name);
    void showDatabaseRows(const QString &name, QStringList rows);
    void databaseRemove();

    // The user's proposals and the one open.
    ProposalDesk *proposals() const override { return m_proposals.get(); }

    // Commands.
    QList<CommandTarget *> commandChain();
    bool dispatch(const QString &name, int index = -1);
    void refreshMenus();
    void enableMenuItems(MenuModel &menu) override;

    // Asks every window; true when all closed and the program ends.
    bool quit();
    bool isQuitting() const override { return m_quitting; }

Q_SIGNALS:
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isFirstReceiver(QObject *watched);
    void keepUp(QObject *watched);
    // The window a widget belongs to: its document window in the frame, or
    // the floating window it is part of.
    Window *windowOf(QObject *object) const;

private:
    bool fileNew();
    bool fileOpen();
    bool filePageSetup();
    void addContentHandlers();
    void addDatabaseHandlers();
    void enableDatabaseItems(MenuModel &menu);
    bool showCheckList();
    bool showBudgetSpreadsheet();
    bool showWorkGroup();
    bool showAbout();
    void showSplash();
    CommandTarget *focusedTarget();

    Desktop &m_desktop;
    ContentFolders m_folders;
    RecoveryFolder m_recovery;
    MenuModel m_menu;
    // Before the frame: the windows' fields use it until they are gone.
    std::unique_ptr<Spelling> m_spelling;
    std::unique_ptr<PaletteService> m_paletteService;
    WindowContext m_context;
    // Before the frame: the palette and the overview listen to it until they are gone.
    std::unique_ptr<ProposalDesk> m_proposals;
    std::unique_ptr<MainFrame> m_frame;
    std::unique_ptr<WindowMenu> m_windowMenu;
    std::unique_ptr<HelpMenu> m_helpMenu;
    MenuBar *m_menuBar = nullptr;
    int m_databaseCount = 0;
    bool m_quitting = false;
    QList<QPointer<Window>> m_windows; // front to back
    ImplicitInstance<TextWindow> m_startupDocument;
    ImplicitInstance<ProposalPalette> m_proposalPalette;
    ImplicitInstance<checkListWindow> m_checkList;
    ImplicitInstance<workgroupWind> m_workGroup;
    ImplicitInstance<AboutWindow> m_aboutWindow;
    ImplicitInstance<FindWindow> m_findWindow;
    ImplicitInstance<spreadSheetWind> m_budgetSpreadsheet;
    QIcon m_documentIcon;
    std::unique_ptr<TextFieldCommands> m_focusedField;
};
