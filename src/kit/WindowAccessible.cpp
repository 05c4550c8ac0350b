#include "WindowAccessible.h"

#include "Window.h"

WindowAccessible::WindowAccessible(QWidget *window)
    : QAccessibleWidget(window, QAccessible::Client)
{
}

QAccessibleInterface *WindowAccessible::factory(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<Window *>(object))
        return new WindowAccessible(window);
    return nullptr;
}

QAccessible::Role WindowAccessible::role() const
{
    // A document window is the contents of its frame in the main frame,
    // which is the window there; a floating one stands on its own.
    const QWidget *window = widget();
    if (!window->isWindow())
        return QAccessible::Client;
    if (window->windowType() == Qt::Dialog || window->windowModality() != Qt::NonModal)
        return QAccessible::Dialog;
    return QAccessible::Window;
}

QString WindowAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && widget()->isWindow())
        return widget()->windowTitle();
    return QAccessibleWidget::text(type);
}
