#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QString;
class QWidget;
class Window;
struct WindowContext;

// The open windows, front to back. It takes each new window in (a document
// into the frame's document area, a floating one beside the frame), places
// it, keeps the order as the user turns from window to window, and closes
// them all when the program quits.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    WindowManager(QWidget &frame, QMdiArea &documents, QObject *parent = nullptr);

    // Takes the window in and runs its Open event.
    void adopt(Window *window);
    // A new window of that class, built on the context and taken in.
    template<class W> W *adoptNew(const WindowContext &context)
    {
        auto *window = new W(context);
        adopt(window);
        return window;
    }
    QList<Window *> windows() const;
    int windowCount() const { return int(m_windows.size()); }
    Window *frontWindow() const;
    // The title lookup: only with more than one window open; the window
    // found is brought to the front.
    Window *findWindowByTitle(const QString &title);
    void windowToFront(Window *window);
    // Once the events in hand are done, the front window looks at its file.
    void lookAtFrontFile();
    // Moves a document window, about to be shown the first time, off any
    // open window's place and wholly into the frame.
    void placeNewWindow(Window *window);
    // The window a widget belongs to: its document window in the frame, or
    // the floating window it is part of.
    Window *windowOf(QObject *object) const;
    // The parent of messages and dialogs that belong to no one window.
    QWidget *dialogParent() const { return &m_frame; }

    // Asks every window front to back; when none refuses, closes them all
    // without asking again and returns true.
    bool closeAll();
    // True once closeAll has begun closing.
    bool isQuitting() const { return m_quitting; }

Q_SIGNALS:
    void windowAdded(Window *window);
    void windowClosed(Window *window);
    void broughtToFront(Window *window);

private:
    void putInFrame(Window *window);
    void forget(Window *window);

    QWidget &m_frame;
    QMdiArea &m_documents;
    QList<QPointer<Window>> m_windows; // front to back
    QIcon m_documentIcon;
    bool m_quitting = false;
};
