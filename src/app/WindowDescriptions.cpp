/*
 * Tells windows of the same title apart for a screen reader by giving each a description, and
 * clears it from windows whose title is unique. The window manager's signals drive it: an added
 * window gets an opening number, a closed one loses its entry, and each of these, like a window
 * coming to the front, reruns the whole pass in update().
 */
#include "WindowDescriptions.h"

#include "kit/Window.h"
#include "kit/WindowManager.h"
#include "kit/core/WindowDescription.h"

WindowDescriptions::WindowDescriptions(WindowManager &windows, QObject *parent)
    : QObject(parent)
    , m_windows(windows)
{
    connect(&windows, &WindowManager::windowAdded, this, [this](Window *window) {
        // Numbers are not reused: after 1, 2 and 3, closing 2 leaves a gap and the next window
        // gets 4.
        m_order.insert(window, ++m_opened);
        update();
    });
    connect(&windows, &WindowManager::windowClosed, this, [this](Window *window) {
        m_order.remove(window);
        update();
    });
    connect(&windows, &WindowManager::broughtToFront, this, &WindowDescriptions::update);
}

void WindowDescriptions::update()
{
    QHash<QString, int> titles;
    const QList<Window *> windows = m_windows.windows();
    for (Window *window : windows) {
        if (window->isOpen())
            ++titles[window->title().toLower()];
    }
    // A second pass is needed, since a title's count is final only after the first.
    for (Window *window : windows) {
        const bool alike = titles.value(window->title().toLower()) > 1;
        describe(window,
                 alike ? WindowDescription::describe(m_order.value(window), window->openingText())
                       : QString());
    }
}

void WindowDescriptions::describe(Window *window, const QString &description)
{
    // The frame is what a reader meets of a document in the main frame.
    for (QWidget *widget : { static_cast<QWidget *>(window), window->frame() }) {
        if (widget->accessibleDescription() != description)
            widget->setAccessibleDescription(description);
    }
}
