#include "StatusAccessible.h"

#include "StatusLabel.h"

StatusAccessible::StatusAccessible(StatusLabel *label)
    : QAccessibleWidget(label, QAccessible::StatusBar)
{
}

QAccessibleInterface *StatusAccessible::factory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<StatusLabel *>(object))
        return new StatusAccessible(label);
    return nullptr;
}

QString StatusAccessible::text(QAccessible::Text type) const
{
    // Named by what it shows, unless a name was given that says more.
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const StatusLabel *>(widget())->text();
    return QAccessibleWidget::text(type);
}
