#include "AccessKeys.h"

#include "kit/TabOrder.h"
#include "kit/core/MenuMnemonics.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QWidget>

void AccessKeys::give(QWidget *dialog)
{
    MenuMnemonics keys;
    // What the dialog marks already stays with its control.
    const QList<QWidget *> all = dialog->findChildren<QWidget *>();
    for (QWidget *widget : all) {
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        const QChar key = MenuMnemonics::keyOf(text);
        if (!key.isNull())
            keys.take(QString(key));
    }
    const QList<QWidget *> order = TabOrder::readingOrder(dialog);
    for (QWidget *widget : order) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button || button->text().isEmpty() || !MenuMnemonics::keyOf(button->text()).isNull())
            continue;
        button->setText(keys.take(button->text()));
    }
    // Then a field takes its key through the label that names it: a button's
    // key presses it, so buttons keep the keys they had before labels had any.
    QHash<QWidget *, QLabel *> labelOf;
    for (QWidget *widget : all) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            labelOf.insert(label->buddy(), label);
    }
    for (QWidget *widget : order) {
        QLabel *label = labelOf.value(widget);
        if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText
            || !MenuMnemonics::keyOf(label->text()).isNull())
            continue;
        label->setText(keys.take(label->text()));
    }
}
