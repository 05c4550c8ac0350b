/*
 * Makes a content widget and the frame that may surround it behave as one window. Showing, moving,
 * raising and closing go through frame(), which is the widget itself when no frame is set. A close
 * request comes back through closeEvent, where cancelClose() can stop it; otherwise closed() runs
 * and windowClosed is emitted, once per window.
 */
#include "Window.h"

#include "WindowContext.h"
#include "WindowManager.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

Window::Window(const WindowContext &context, Placement placement, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_placement(placement)
{
    // Every window closes the same way; each enables the item where it applies.
    addHandler(QStringLiteral("FileClose"), [this] {
        requestClose();
        return true;
    });
}

QWidget *Window::frame() const
{
    return m_frame ? m_frame : const_cast<Window *>(this);
}

void Window::setWhiteBackground()
{
    // One palette for every such window: each made its own, a few
    // kilobytes apiece.
    static const QPalette white(Qt::white);
    setAutoFillBackground(true);
    setPalette(white);
}

void Window::setTitle(const QString &title)
{
    setWindowTitle(title);
    setAccessibleName(title);
    if (m_frame && m_frame != this) {
        m_frame->setWindowTitle(title);
        m_frame->setAccessibleName(title);
    }
}

void Window::moveTo(int left, int top)
{
    frame()->move(left, top);
}

void Window::resizeTo(int width, int height)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_frame)) {
        // The frame's border and title bar come on top of the content: 400 by 300 in a frame that
        // adds 8 by 30 needs 408 by 330.
        const QSize outer = sub->size() - sub->widget()->size();
        sub->resize(QSize(width, height) + outer);
    } else {
        resize(width, height);
    }
}

bool Window::isOpen() const
{
    return !m_closed && !frame()->isHidden();
}

void Window::showWindow()
{
    // Only the first showing asks for a place, so a document window shown again stays where it
    // was.
    if (m_placement == Document && !m_placed) {
        m_placed = true;
        m_context.windows.placeNewWindow(this);
    }
    frame()->show();
    show();
    bringToFront();
    if (QWidget *field = initialFocus())
        field->setFocus();
}

void Window::showWithoutActivating()
{
    frame()->setAttribute(Qt::WA_ShowWithoutActivating);
    // Makes event() pass over the next activation of a floating window; the one after it counts as
    // the user's.
    m_activationUnasked = true;
    frame()->show();
    show();
    frame()->raise();
    Q_EMIT broughtToFront(this);
}

void Window::bringToFront()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_frame)) {
        sub->show();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    }
    frame()->raise();
    frame()->activateWindow();
    Q_EMIT broughtToFront(this);
}

bool Window::requestClose()
{
    return frame()->close();
}

void Window::closeWithoutAsking()
{
    m_skipQuestion = true;
    frame()->close();
}

void Window::closeEvent(QCloseEvent *event)
{
    // A repeated close is accepted without asking or announcing it again.
    if (m_closed) {
        event->accept();
        return;
    }
    if (!m_skipQuestion && cancelClose()) {
        m_skipQuestion = false;
        event->ignore();
        return;
    }
    // Set before closed(), so that a close arriving while it runs takes the early way out above.
    m_closed = true;
    closed();
    event->accept();
    Q_EMIT windowClosed(this);
}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_placement == Floating) {
        // Some platforms activate a window shown without activation all the
        // same; that is not the user turning to it.
        if (m_activationUnasked)
            m_activationUnasked = false;
        else
            Q_EMIT broughtToFront(this);
    }
    return QWidget::event(event);
}
