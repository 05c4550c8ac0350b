#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// A radio button or check box as screen readers see it. The framework's
// toggle action flips the button without the click that the program
// answers; here every action is a click, so a reader's choice is answered
// like the mouse's and the keyboard's.
class ChoiceAccessible : public QAccessibleWidget
{
public:
    explicit ChoiceAccessible(QAbstractButton *button);

    // Answers for radio buttons and check boxes.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    QAbstractButton *button() const;

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
};
