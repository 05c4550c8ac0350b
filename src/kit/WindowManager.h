#pragma once

#include <QList>

class QString;
class QWidget;
class Window;

// The open windows, front to back, as the windows themselves see them.
class WindowManager
{
public:
    virtual ~WindowManager() = default;

    virtual QList<Window *> windows() const = 0;
    virtual int windowCount() const = 0;
    virtual Window *frontWindow() const = 0;
    // The title lookup: only with more than one window open; the window
    // found is brought to the front.
    virtual Window *findWindowByTitle(const QString &title) = 0;
    // Moves a document window, about to be shown the first time, off any
    // open window's place and wholly into the frame.
    virtual void placeNewWindow(Window *window) = 0;
    // The parent of messages and dialogs that belong to no one window.
    virtual QWidget *dialogParent() const = 0;
    // True while Quit closes every window.
    virtual bool isQuitting() const = 0;
};
