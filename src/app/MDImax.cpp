#include "MDImax.h"

#include <QApplication>
#include <QMainWindow>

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
    window->showMaximized();
    return 1;
}
