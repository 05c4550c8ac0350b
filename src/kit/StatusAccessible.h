#pragma once

#include <QAccessibleWidget>

class StatusLabel;

// A status label as screen readers see it: a status bar that reads its text.
class StatusAccessible : public QAccessibleWidget
{
public:
    explicit StatusAccessible(StatusLabel *label);

    static QAccessibleInterface *factory(const QString &className, QObject *object);

    QString text(QAccessible::Text type) const override;
};
