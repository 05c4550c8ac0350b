#include "App.h"

#include "HelpMenu.h"
#include "MDImax.h"
#include "MainFrame.h"
#include "MenuBar.h"
#include "WindowMenu.h"
#include "budget/BudgetPrinter.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "documents/AssembleCommand.h"
#include "documents/FindWindow.h"
#include "documents/PaletteService.h"
#include "documents/PrintJob.h"
#include "documents/ProposalAssembler.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "documents/core/LimitStore.h"
#include "documents/core/PageSetupMemory.h"
#include "kit/ChoiceAccessible.h"
#include "kit/EditFieldPlus.h"
#include "kit/ListAccessible.h"
#include "kit/Spelling.h"
#include "kit/TextFieldCommands.h"
#include "kit/Window.h"
#include "kit/WindowAccessible.h"
#include "kit/core/CommandRouter.h"
#include "kit/core/ContentMap.h"
#include "kit/core/DocumentKind.h"
#include "kit/core/FontFamilies.h"
#include "kit/core/TextFile.h"
#include "kit/core/UserSettings.h"
#include "platform/Desktop.h"
#include "platform/HunspellChecker.h"
#include "tools/AboutWindow.h"
#include "tools/checkListWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <csignal>

App::App(Desktop &desktop, const ContentFolders &folders, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_folders(folders)
    , m_recovery(folders.userFolder())
    , m_spelling(
          std::make_unique<Spelling>(std::make_unique<HunspellChecker>(), UserSettings::fileName()))
    , m_paletteService(std::make_unique<PaletteService>(m_desktop, *this, *this))
    , m_context { m_desktop, m_menu, m_folders,  *m_spelling,
                  *this,     *this,  m_recovery, *m_paletteService }
    , m_frame(std::make_unique<MainFrame>())
    , m_windowMenu(std::make_unique<WindowMenu>(*this))
    , m_helpMenu(std::make_unique<HelpMenu>(*this))
    , m_startupDocument([this] {
        auto *document = new TextWindow(m_context);
        // Shown while the document is empty; never part of its text, so never saved or counted.
        document->textField()->setPlaceholderText(tr("Begin with Components > Needs Statement."));
        adopt(document);
        return document;
    })
    , m_proposalPalette([this] {
        auto *palette = new ProposalPalette(m_context);
        adopt(palette);
        return palette;
    })
    , m_checkList([this] {
        auto *window = new checkListWindow(m_context);
        adopt(window);
        return window;
    })
    , m_workGroup([this] {
        auto *window = new workgroupWind(m_context);
        adopt(window);
        return window;
    })
    , m_aboutWindow([this] {
        auto *window = new AboutWindow(m_context);
        adopt(window);
        return window;
    })
    , m_findWindow([this] {
        auto *window = new FindWindow(m_context);
        adopt(window);
        return window;
    })
    , m_budgetSpreadsheet([this] { return newBudget(); })
{
    // Past a file-size limit a write then fails like one on a full disk and
    // is told, instead of the signal ending the program with every window.
    std::signal(SIGXFSZ, SIG_IGN);
    QAccessible::installFactory(&WindowAccessible::factory);
    QAccessible::installFactory(&ChoiceAccessible::factory);
    QAccessible::installFactory(&ListAccessible::factory);
    m_spelling->setReporter(
        [this](const QString &text) { m_desktop.message(m_frame.get(), text); });
    m_proposals
        = std::make_unique<ProposalDesk>(m_context, [this](Window *window) { adopt(window); });
    ProposalAssembler::setBudgetWriter(&BudgetPrinter::insertFileRows);
    // The palette is the open proposal's, and its changes are the proposal's.
    m_paletteService->setFolder(m_proposals->paletteFolder());
    connect(m_proposals.get(), &ProposalDesk::switched, m_paletteService.get(), [this] {
        m_paletteService->setFolder(m_proposals->paletteFolder());
    });
    connect(m_paletteService.get(),
            &PaletteService::entriesChanged,
            m_proposals.get(),
            &ProposalDesk::noteChange);
    m_menuBar = new MenuBar(
        m_menu,
        m_frame->menuBar(),
        [this](const QString &name, int index) { dispatch(name, index); },
        [this] { refreshMenus(); });

    connect(m_frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (auto *window = sub ? qobject_cast<Window *>(sub->widget()) : nullptr)
            windowToFront(window);
    });
    // Activating the frame alone (a click on its menu bar) leaves the front
    // window as it is; work inside a document brings that one forward.
    m_frame->mdiArea()->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(m_frame.get(), &MainFrame::closeRequested, this, [this] { quit(); });
    connect(&m_menu, &MenuModel::refreshRequested, this, &App::refreshMenus);
    // Back from another program, whose changes the front file may show.
    connect(
        qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                lookAtFrontFile();
        });

    addHandler(QStringLiteral("FileNew"), [this] { return fileNew(); });
    addHandler(QStringLiteral("FileOpen"), [this] { return fileOpen(); });
    addHandler(QStringLiteral("FilePageSetup"), [this] { return filePageSetup(); });
    addHandler(QStringLiteral("FileAssemble"), [this] {
        AssembleCommand(m_context).run();
        return true;
    });
    addContentHandlers();
    addDatabaseHandlers();
    addHandler(QStringLiteral("checkList"), [this] { return showCheckList(); });
    addHandler(QStringLiteral("BudgetSpreadsheet"), [this] { return showBudgetSpreadsheet(); });
    addHandler(QStringLiteral("WorkGroupCollaborators"), [this] { return showWorkGroup(); });
    addHandler(QStringLiteral("AppleAboutTessaly"), [this] { return showAbout(); });
    // The Help menu's About is the same window.
    addHandler(QStringLiteral("HelpAbout"), [this] { return showAbout(); });
    // The framework's Quit item: the application object stands for it.
    addHandler(QStringLiteral("FileQuit"), [this] {
        quit();
        return true;
    });

    // Limits of documents that are gone would only pass to a new file
    // of the same name.
    LimitStore(UserSettings::fileName()).prune();

    qApp->installEventFilter(this);
}

App::~App()
{
    qApp->removeEventFilter(this);
}

void App::start()
{
    // The start-up document exists from the beginning, hidden.
    startupDocument();
    QTimer::singleShot(0, this, &App::open);
}

void App::open()
{
    MDImax::maximizeMDI();
    fillFontMenu(QFontDatabase::families());
    QString folderError;
    const bool folderReady = m_folders.prepareUserFolder(&folderError);
    fillDatabaseMenu();
    showSplash();
    // Activating the palette would only take effect once the window system
    // has mapped it, after the document's activation, and take the keyboard.
    proposalPalette()->showWithoutActivating();
    startupDocument()->showWindow();
    m_proposals->remindOfDeadlines(QDate::currentDate());
    offerRecovery();
    // Said now rather than when the first note cannot be saved on closing.
    if (!folderReady) {
        m_desktop.message(m_frame.get(),
                          folderError
                              + QStringLiteral(" Notes, worksheets, palette entries, databases and "
                                               "the work group cannot be saved there."));
    }
}

void App::fillFontMenu(const QStringList &installed)
{
    const QString name = QStringLiteral("FontName");
    const QStringList families = FontFamilies::menuNames(installed);
    if (families.isEmpty())
        return;
    m_menu.setElementText(name, 0, families.first());
    for (qsizetype i = 1; i < families.size(); ++i)
        m_menu.appendElement(name, families[i]);
}

void App::adopt(Window *window)
{
    if (window->placement() == Window::Document) {
        window->setDesignSize(window->size());
        QMdiSubWindow *sub = m_frame->mdiArea()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The frame's own menu claims Ctrl+W and friends, which would make the
        // menu bar's shortcuts ambiguous; the menu bar's items serve them.
        if (QMenu *systemMenu = sub->systemMenu()) {
            for (QAction *action : systemMenu->actions())
                action->setShortcut(QKeySequence());
        }
        // One icon for all: the style decodes its pictures afresh for each
        // icon it makes, megabytes once every content window is open.
        if (m_documentIcon.isNull())
            m_documentIcon = sub->style()->standardIcon(QStyle::SP_FileIcon);
        sub->setWindowIcon(m_documentIcon);
        // A close box, and a zoom box where the window has one; no minimize.
        Qt::WindowFlags controls = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint;
        if (window->hasZoomBox())
            controls |= Qt::WindowMaximizeButtonHint;
        sub->setWindowFlags(controls);
        sub->hide();
        window->setFrame(sub);
        sub->setWindowTitle(window->windowTitle());
        sub->setAccessibleName(window->windowTitle());
        sub->adjustSize();
    } else {
        window->setParent(m_frame.get(), window->windowFlags() | Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    connect(window, &Window::broughtToFront, this, &App::windowToFront);
    connect(window, &Window::windowClosed, this, &App::windowClosed);
    m_windows.append(window);
    m_windowMenu->adopted(window);
    window->opened();
}

QList<Window *> App::windows() const
{
    QList<Window *> live;
    for (const QPointer<Window> &window : m_windows) {
        if (window)
            live.append(window);
    }
    return live;
}

Window *App::frontWindow() const
{
    for (const QPointer<Window> &window : m_windows) {
        if (window && window->isOpen())
            return window;
    }
    return nullptr;
}

Window *App::findWindowByTitle(const QString &title)
{
    QList<Window *> open;
    for (Window *window : windows()) {
        if (window->isOpen())
            open.append(window);
    }
    if (open.size() <= 1)
        return nullptr;
    for (Window *window : open) {
        if (window->title().compare(title, Qt::CaseInsensitive) == 0) {
            window->bringToFront();
            return window;
        }
    }
    return nullptr;
}

void App::windowToFront(Window *window)
{
    const qsizetype at = m_windows.indexOf(window);
    if (at > 0) {
        m_windows.move(at, 0);
        lookAtFrontFile();
    }
}

void App::lookAtFrontFile()
{
    // Not inside the click or key that brought it forward, nor under a dialog.
    QTimer::singleShot(0, this, [this] {
        Window *front = frontWindow();
        if (front && !m_quitting && !QApplication::activeModalWidget())
            front->cameForward();
    });
}

void App::windowClosed(Window *window)
{
    const bool wasFront = frontWindow() == window;
    m_windows.removeAll(window);
    if (!wasFront || window->placement() != Window::Document || m_quitting)
        return;
    // The document behind comes forward, not the oldest one.
    for (Window *next : windows()) {
        if (next->isOpen() && next->placement() == Window::Document) {
            next->bringToFront();
            return;
        }
    }
}

void App::placeNewWindow(Window *window)
{
    QWidget *frame = window->frame();
    const QSize room = m_frame->mdiArea()->viewport()->size() - frame->size();
    const auto fits = [&room](QPoint at) {
        return at.x() >= 0 && at.y() >= 0 && at.x() <= room.width() && at.y() <= room.height();
    };
    const auto taken = [this, window](QPoint at) {
        for (Window *other : windows()) {
            if (other != window && other->placement() == Window::Document && other->isOpen()
                && other->frame()->pos() == at)
                return true;
        }
        return false;
    };
    // Down the diagonal from where the window asks to be, then from the
    // frame's corner; where nothing is free, as close as fits.
    const QPoint step(10, 10);
    for (QPoint start : { frame->pos(), QPoint(0, 0) }) {
        for (QPoint at = start; fits(at); at += step) {
            if (!taken(at)) {
                frame->move(at);
                return;
            }
        }
    }
    frame->move(qBound(0, frame->x(), qMax(0, room.width())),
                qBound(0, frame->y(), qMax(0, room.height())));
}

QWidget *App::dialogParent() const
{
    return m_frame.get();
}

Window *App::windowOf(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (m_frame->mdiArea()->isAncestorOf(widget)) {
        for (; widget; widget = widget->parentWidget()) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(widget))
                return qobject_cast<Window *>(sub->widget());
        }
        return nullptr;
    }
    auto *floating = qobject_cast<Window *>(widget->window());
    return floating && m_windows.contains(floating) ? floating : nullptr;
}

TextWindow *App::startupDocument()
{
    return m_startupDocument.get();
}

FindWindow *App::findWindow()
{
    return m_findWindow.get();
}

ProposalPalette *App::proposalPalette()
{
    return m_proposalPalette.get();
}

ProposalPalette *App::existingProposalPalette() const
{
    return m_proposalPalette.existing();
}

checkListWindow *App::finalCheckList()
{
    return m_checkList.get();
}

workgroupWind *App::workGroup()
{
    return m_workGroup.get();
}

AboutWindow *App::aboutWindow()
{
    return m_aboutWindow.get();
}

TextWindow *App::existingStartupDocument() const
{
    return m_startupDocument.existing();
}

spreadSheetWind *App::existingBudgetSpreadsheet() const
{
    return m_budgetSpreadsheet.existing();
}

FindWindow *App::existingFindWindow() const
{
    return m_findWindow.existing();
}

checkListWindow *App::existingCheckList() const
{
    return m_checkList.existing();
}

workgroupWind *App::existingWorkGroup() const
{
    return m_workGroup.existing();
}

AboutWindow *App::existingAboutWindow() const
{
    return m_aboutWindow.existing();
}

TextWindow *App::newDocument()
{
    auto *document = new TextWindow(m_context);
    adopt(document);
    return document;
}

TextWindow *App::openDocument(const QString &path, const QString &text, bool fromPalette)
{
    TextWindow *document = newDocument();
    document->loadFile(path, text, fromPalette);
    document->showWindow();
    return document;
}

void App::openFile(const QString &path)
{
    TextCoding::Decoded decoded;
    QString error;
    if (!TextFile::read(path, &decoded, &error)) {
        m_desktop.message(m_frame.get(), error);
        return;
    }
    openDecoded(path, decoded, false);
}

void App::openDecoded(const QString &path,
                      const TextCoding::Decoded &decoded,
                      bool fromPalette,
                      bool asText)
{
    Window *window = nullptr;
    if (!asText && DocumentKind::isSpreadsheetText(decoded.text)) {
        spreadSheetWind *budget = newBudget();
        budget->loadFile(path, decoded.text, fromPalette);
        budget->setTextFormat(decoded.format);
        budget->fileWatch().remember(path, decoded.bytes);
        budget->showWindow();
        window = budget;
    } else {
        TextWindow *document = newDocument();
        document->loadFile(path, decoded, fromPalette);
        document->showWindow();
        window = document;
    }
    const QString notice = TextCoding::strayNotice(QFileInfo(path).fileName(), decoded);
    if (!notice.isEmpty())
        m_desktop.message(window->frame(), notice);
}

Window *App::windowOnFile(const QString &path) const
{
    for (Window *window : windows()) {
        if (window->isOpen() && window->documentFile() == path)
            return window;
    }
    return nullptr;
}

spreadSheetWind *App::budgetSpreadsheet()
{
    return m_budgetSpreadsheet.get();
}

spreadSheetWind *App::newBudget()
{
    auto *budget = new spreadSheetWind(m_context);
    adopt(budget);
    return budget;
}

bool App::showBudgetSpreadsheet()
{
    budgetSpreadsheet()->showWindow();
    return true;
}

bool App::fileNew()
{
    newDocument()->showWindow();
    return true;
}

bool App::fileOpen()
{
    const QString path = m_desktop.openFileName(m_frame.get());
    if (!path.isEmpty())
        openFile(path);
    return true;
}

bool App::filePageSetup()
{
    TextWindow *document = startupDocument();
    QString settings;
    if (!m_desktop.pageSetup(m_frame.get(), PrintJob::pageSetup(*this), &settings))
        return true;
    document->setPageSetup(settings);
    // Printing goes on with the new settings; only the next run would not have them.
    QString error;
    if (!PageSetupMemory::save(settings, &error))
        m_desktop.message(m_frame.get(), error);
    return true;
}

bool App::showCheckList()
{
    // An ordinary show: the command does not wait for the answers.
    finalCheckList()->showWindow();
    return true;
}

bool App::showWorkGroup()
{
    workgroupWind *window = workGroup();
    // A file that could not be read stays as it is: no window to write it.
    if (!window->isLoaded())
        window->requestClose();
    else
        window->showWindow();
    return true;
}

bool App::showAbout()
{
    AboutWindow *about = aboutWindow();
    m_desktop.runModal(about->dialog());
    return true;
}

void App::showSplash()
{
    // The same window as About, but it closes itself after two seconds.
    AboutWindow *about = aboutWindow();
    about->splashTimer()->start();
    m_desktop.runModal(about->dialog());
}

CommandTarget *App::focusedTarget()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    if (auto *target = dynamic_cast<CommandTarget *>(focus))
        return target;
    if (TextFieldCommands::isTextField(focus)) {
        m_focusedField = std::make_unique<TextFieldCommands>(focus);
        return m_focusedField.get();
    }
    return nullptr;
}

QList<CommandTarget *> App::commandChain()
{
    CommandTarget *focused = focusedTarget();
    CommandTarget *front = frontWindow();
    if (focused == front)
        focused = nullptr;
    // The proposals, windows and help serve their menus at the application's level.
    return { focused, front, m_proposals.get(), m_windowMenu.get(), m_helpMenu.get(), this };
}

bool App::dispatch(const QString &name, int index)
{
    return CommandRouter::dispatch(commandChain(), name, index);
}

void App::refreshMenus()
{
    CommandRouter::refresh(m_menu, commandChain());
    m_menuBar->sync();
}

void App::enableMenuItems(MenuModel &menu)
{
    for (const char *name : { "AppleAboutTessaly",
                              "HelpAbout",
                              "FileNew",
                              "FileOpen",
                              "FilePageSetup",
                              "FileAssemble",
                              "ComponentsMenu",
                              "BackgroundOrganization",
                              "BackgroundProject",
                              "WorkGroupCollaborators",
                              "checkList",
                              "BudgetSpreadsheet" })
        menu.setEnabled(QString::fromLatin1(name));
    for (const QString &name : MenuTable::componentNames())
        menu.setEnabled(name);
    for (const ContentItem &item : ContentMap::items()) {
        if (item.shape == ContentItem::Background || item.shape == ContentItem::Notes)
            menu.setEnabled(item.command);
    }
    enableDatabaseItems(menu);
}

bool App::quit()
{
    // Front to back: each changed window comes forward when it asks.
    const QList<Window *> open = windows();
    for (Window *window : open) {
        if (window->cancelClose())
            return false;
    }
    m_quitting = true;
    for (Window *window : open)
        window->closeWithoutAsking();
    m_frame->m_quitting = true;
    Q_EMIT quitRequested();
    return true;
}

bool App::isFirstReceiver(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    QWidget *focus = QApplication::focusWidget();
    return focus ? widget == focus : widget->isWindow();
}

void App::keepUp(QObject *watched)
{
    // A minimized modal dialog would leave the program blocked with nothing
    // to answer, and a minimized palette has no way back.
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow() || !window->isMinimized())
        return;
    if (window->isModal() || window == m_proposalPalette.existing())
        QTimer::singleShot(0, window, [window] { window->showNormal(); });
}

bool App::eventFilter(QObject *watched, QEvent *event)
{
    // The window the user clicks or types into is the front one. A key is
    // taken at its shortcut check, before the key itself may open a window.
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange)
        keepUp(watched);
    if (type == QEvent::MouseButtonPress
        || (type == QEvent::ShortcutOverride && isFirstReceiver(watched))) {
        if (Window *window = windowOf(watched))
            windowToFront(window);
    }
    // Shortcuts fire only for enabled items, so enabling is brought up to
    // date before the shortcut map looks at the key.
    // The event travels up from the focus widget; refresh once, where it starts.
    if (event->type() == QEvent::ShortcutOverride && isFirstReceiver(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            refreshMenus();
    }
    return QObject::eventFilter(watched, event);
}
