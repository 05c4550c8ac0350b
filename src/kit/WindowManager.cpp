#include "WindowManager.h"

#include "Window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>

WindowManager::WindowManager(QWidget &frame, QMdiArea &documents, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_documents(documents)
{
    connect(&m_documents, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (auto *window = sub ? qobject_cast<Window *>(sub->widget()) : nullptr)
            windowToFront(window);
    });
    // Activating the frame alone (a click on its menu bar) leaves the front
    // window as it is; work inside a document brings that one forward.
    m_documents.setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

void WindowManager::adopt(Window *window)
{
    if (window->placement() == Window::Document) {
        putInFrame(window);
    } else {
        window->setParent(&m_frame, window->windowFlags() | Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    connect(window, &Window::broughtToFront, this, &WindowManager::windowToFront);
    connect(window, &Window::windowClosed, this, &WindowManager::forget);
    m_windows.append(window);
    window->opened();
    Q_EMIT windowAdded(window);
}

void WindowManager::putInFrame(Window *window)
{
    window->setDesignSize(window->size());
    // A close box, and a zoom box where the window has one; no minimize.
    // Given when the frame is made, before it has a title to lay out again.
    Qt::WindowFlags controls = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
    if (window->hasZoomBox())
        controls |= Qt::WindowMaximizeButtonHint;
    QMdiSubWindow *sub = m_documents.addSubWindow(window, controls);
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
    sub->hide();
    window->setFrame(sub);
    sub->setWindowTitle(window->windowTitle());
    sub->setAccessibleName(window->windowTitle());
    sub->adjustSize();
}

QList<Window *> WindowManager::windows() const
{
    QList<Window *> live;
    for (const QPointer<Window> &window : m_windows) {
        if (window)
            live.append(window);
    }
    return live;
}

Window *WindowManager::frontWindow() const
{
    for (const QPointer<Window> &window : m_windows) {
        if (window && window->isOpen())
            return window;
    }
    return nullptr;
}

Window *WindowManager::findWindowByTitle(const QString &title)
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

void WindowManager::windowToFront(Window *window)
{
    // Every key and click meets the window it goes to; one already in front
    // changes nothing.
    const qsizetype at = m_windows.indexOf(window);
    if (at <= 0)
        return;
    m_windows.move(at, 0);
    lookAtFrontFile();
    Q_EMIT broughtToFront(window);
}

void WindowManager::lookAtFrontFile()
{
    // Not inside the click or key that brought it forward, nor under a dialog.
    QTimer::singleShot(0, this, [this] {
        Window *front = frontWindow();
        if (front && !m_quitting && !QApplication::activeModalWidget())
            front->cameForward();
    });
}

void WindowManager::forget(Window *window)
{
    // The document behind comes forward by itself: the document area
    // activates the one worked in before, in its activation history order.
    m_windows.removeAll(window);
    Q_EMIT windowClosed(window);
}

void WindowManager::placeNewWindow(Window *window)
{
    QWidget *frame = window->frame();
    const QSize room = m_documents.viewport()->size() - frame->size();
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

Window *WindowManager::windowOf(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (m_documents.isAncestorOf(widget)) {
        for (; widget; widget = widget->parentWidget()) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(widget))
                return qobject_cast<Window *>(sub->widget());
        }
        return nullptr;
    }
    auto *floating = qobject_cast<Window *>(widget->window());
    return floating && m_windows.contains(floating) ? floating : nullptr;
}

bool WindowManager::closeAll()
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
    return true;
}
