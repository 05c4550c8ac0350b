/*
 * Maximizes the active window, or else the first QMainWindow among the top-level widgets, after
 * fitting it to its screen's available area. Returns 1, or 0 when neither is found.
 */
#include "MDImax.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int MDImax::maximizeMDI()
{
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *candidate : windows) {
            if (qobject_cast<QMainWindow *>(candidate)) {
                window = candidate;
                break;
            }
        }
    }
    if (!window)
        return 0;
    // Without a window manager a maximize request alone changes nothing.
    if (QScreen *screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    return 1;
}
