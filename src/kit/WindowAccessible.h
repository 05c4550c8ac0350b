#pragma once

#include <QAccessibleWidget>

// A window of the program as screen readers see it. The floating ones are
// plain widgets to the framework, which would report them as panels; they
// report themselves as windows or dialogs, named by their titles.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window);

    // Answers for the program's Window objects only.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text type) const override;
};
