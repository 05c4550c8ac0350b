#include "FocusAnnouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QMenu>
#include <QWidget>
#include <QWindow>

FocusAnnouncer::FocusAnnouncer(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    // The window system's focus comes back to a window after its menus
    // close without the window being activated anew; the bridge tells that
    // as an activation too.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (QAccessible::isActive())
            QMetaObject::invokeMethod(this, &FocusAnnouncer::announce, Qt::QueuedConnection);
    });
}

bool FocusAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    // A list taking the keyboard is heard as its current row, not as a
    // bare list, once the list's own handling has set that row.
    if (event->type() == QEvent::FocusIn && qobject_cast<QListView *>(watched)
        && QAccessible::isActive())
        QMetaObject::invokeMethod(this, &FocusAnnouncer::announce, Qt::QueuedConnection);
    if (event->type() == QEvent::WindowActivate && QAccessible::isActive()) {
        // The desktop's bridge tells of the activation as the window system's
        // window takes this event; the control is told after it.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (watched->isWindowType() || (widget && widget->isWindow()))
            QMetaObject::invokeMethod(this, &FocusAnnouncer::announce, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FocusAnnouncer::announce()
{
    // An open menu stands for the keyboard: the item it is on, or itself.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        QAccessibleEvent event(menu, QAccessible::Focus);
        if (QAction *item = menu->activeAction())
            event.setChild(int(menu->actions().indexOf(item)));
        QAccessible::updateAccessibility(&event);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    if (!focus || QApplication::activePopupWidget() || !focus->isActiveWindow())
        return;
    QAccessibleEvent event(focus, QAccessible::Focus);
    auto *list = qobject_cast<QListView *>(focus);
    if (list && list->currentIndex().isValid())
        event.setChild(list->currentIndex().row());
    QAccessible::updateAccessibility(&event);
}
