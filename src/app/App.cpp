#include "App.h"

#include "MDImax.h"
#include "MainFrame.h"
#include "MenuBar.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "documents/core/LimitStore.h"
#include "kit/ChoiceAccessible.h"
#include "kit/FocusAnnouncer.h"
#include "kit/ListAccessible.h"
#include "kit/SharedIconStyle.h"
#include "kit/Spelling.h"
#include "kit/StatusAccessible.h"
#include "kit/TextFieldCommands.h"
#include "kit/Window.h"
#include "kit/WindowAccessible.h"
#include "kit/WindowManager.h"
#include "kit/core/CommandRouter.h"
#include "kit/core/FontFamilies.h"
#include "kit/core/UserSettings.h"
#include "platform/Desktop.h"
#include "platform/HunspellChecker.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTimer>

#include <csignal>
#include <utility>

namespace {

// The frame is the first widget: the style is in place before it.
std::unique_ptr<MainFrame> styledFrame()
{
    SharedIconStyle::install();
    return std::make_unique<MainFrame>();
}

} // namespace

App::App(Desktop &desktop, const ContentFolders &folders, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_folders(folders)
    , m_recovery(folders.userFolder())
    , m_spelling(
          std::make_unique<Spelling>(std::make_unique<HunspellChecker>(), UserSettings::fileName()))
    , m_frame(styledFrame())
    , m_windows(std::make_unique<WindowManager>(*m_frame, *m_frame->mdiArea()))
    , m_documents(m_context)
    , m_context { m_desktop,  m_menu,      m_folders,  *m_spelling,
                  *m_windows, m_documents, m_recovery, m_palette }
    , m_palette(m_desktop, *m_windows, m_documents)
    , m_budgets(m_context, m_documents)
    , m_tools(m_context)
    , m_content(m_context)
    , m_windowMenu(*m_windows, m_documents, *m_frame->mdiArea())
    , m_helpMenu(m_context)
    , m_descriptions(*m_windows)
{
    // Past a file-size limit a write then fails like one on a full disk and
    // is told, instead of the signal ending the program with every window.
    std::signal(SIGXFSZ, SIG_IGN);
    QAccessible::installFactory(&WindowAccessible::factory);
    QAccessible::installFactory(&ChoiceAccessible::factory);
    QAccessible::installFactory(&ListAccessible::factory);
    QAccessible::installFactory(&StatusAccessible::factory);
    new FocusAnnouncer(this);
    m_spelling->setReporter(
        [this](const QString &text) { m_desktop.message(m_frame.get(), text); });
    m_documents.setUp();
    m_menuBar = new MenuBar(
        m_menu,
        m_frame->menuBar(),
        [this](const QString &name, int index) { dispatch(name, index); },
        [this] { refreshMenus(); });
    m_frame->setMenus(m_menuBar);
    connect(m_frame.get(), &MainFrame::closeRequested, this, [this] { quit(); });
    connect(&m_menu, &MenuModel::refreshRequested, this, &App::refreshMenus);
    // Back from another program, whose changes the front file may show.
    connect(
        qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                m_windows->lookAtFrontFile();
        });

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
    // The windows go before the services they were built with.
    m_frame.reset();
}

void App::start(const QStringList &files)
{
    m_startFiles = files;
    // The start-up document exists from the beginning, hidden.
    m_documents.startupDocument();
    QTimer::singleShot(0, this, &App::open);
}

void App::open()
{
    MDImax::maximizeMDI();
    FontFamilies::fillMenu(m_menu, QFontDatabase::families());
    QString folderError;
    const bool folderReady = m_folders.prepareUserFolder(&folderError);
    m_tools.databases().fillDatabaseMenu();
    m_tools.showSplash();
    // Activating the palette would only take effect once the window system
    // has mapped it, after the document's activation, and take the keyboard.
    m_documents.proposalPalette()->showWithoutActivating();
    m_documents.startupDocument()->showWindow();
    // The writer's unsaved work is more urgent than a deadline.
    offerRecovery();
    m_documents.proposals()->started(QDate::currentDate());
    if (!m_startFiles.isEmpty())
        m_documents.openFiles(std::exchange(m_startFiles, {}));
    // Said now rather than when the first note cannot be saved on closing.
    if (!folderReady) {
        m_desktop.message(m_frame.get(),
                          folderError
                              + QStringLiteral(" Notes, worksheets, palette entries, databases and "
                                               "the work group cannot be saved there."));
    }
}

CommandTarget *App::focusedTarget()
{
    QWidget *focus = QApplication::focusWidget();
    // Moving between open menus the bar holds the focus for a moment; the
    // items still serve the control the menus were opened from.
    if (focus && m_menuBar && m_menuBar->holdsKeyboard(focus))
        focus = m_menuBar->keyboardOwner();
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
    CommandTarget *front = m_windows->frontWindow();
    if (focused == front)
        focused = nullptr;
    // The features serve their commands at the application's level, the
    // application object last.
    return { focused,
             front,
             m_documents.proposals(),
             &m_documents,
             &m_budgets,
             &m_tools,
             &m_tools.databases(),
             &m_content,
             &m_windowMenu,
             &m_helpMenu,
             this };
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

bool App::quit()
{
    if (!m_windows->closeAll())
        return false;
    m_frame->allowClose();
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
    if (window->isModal() || window == m_documents.existingProposalPalette())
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
        if (Window *window = m_windows->windowOf(watched))
            m_windows->windowToFront(window);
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
