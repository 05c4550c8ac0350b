/*
 * Gives screen readers a role, state, name and actions for radio buttons and check boxes. Qt calls
 * the factory with a class name and an object; the role is settled on construction, while the rest
 * is read from the button at each request. Toggle and press both end in a click on the button, and
 * other requests go on to QAccessibleWidget.
 */
#include "ChoiceAccessible.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

namespace {

QAccessible::Role roleOf(const QAbstractButton *button)
{
    return qobject_cast<const QRadioButton *>(button) ? QAccessible::RadioButton
                                                      : QAccessible::CheckBox;
}

// The caption as shown: "&" marks the access key, "&&" is the character.
QString shownCaption(const QString &caption)
{
    // "Save && E&xit" becomes "Save & Exit": each "&" is skipped and the character after it taken
    // unseen, so the second of a pair survives. An "&" at the very end has nothing to mark and is
    // kept.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

} // namespace

ChoiceAccessible::ChoiceAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, roleOf(button))
{
}

QAccessibleInterface *ChoiceAccessible::factory(const QString &className, QObject *object)
{
    // Qt also asks with the names of base classes, so a subclass of either button is served too.
    // Null leaves the object to other factories.
    if (className != QLatin1String("QRadioButton") && className != QLatin1String("QCheckBox"))
        return nullptr;
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return new ChoiceAccessible(button);
    return nullptr;
}

QAbstractButton *ChoiceAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::State ChoiceAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}

QString ChoiceAccessible::text(QAccessible::Text type) const
{
    // An accessible name set on the button wins over its caption.
    if (type == QAccessible::Name && button()->accessibleName().isEmpty())
        return shownCaption(button()->text());
    return QAccessibleWidget::text(type);
}

QStringList ChoiceAccessible::actionNames() const
{
    QStringList names;
    // A disabled button offers no toggle; doAction() tests again, as the button may have been
    // disabled since the names were read.
    if (button()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void ChoiceAccessible::doAction(const QString &actionName)
{
    if (actionName == toggleAction() || actionName == pressAction()) {
        // Later, as the framework's press does: the answer may be a modal
        // message, and the reader waits for the action to return.
        if (button()->isEnabled())
            button()->animateClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList ChoiceAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == toggleAction())
        return { QStringLiteral("Space") };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
