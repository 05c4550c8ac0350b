/*
 * Puts one question to the user with a button for each answer. The buttons and reject() all end in
 * answer(), which stores the caption before done() closes the dialog, so a caller that continues
 * afterwards finds it in Globals::dialogResult.
 */
#include "ChoiceDialog.h"

#include "kit/core/Globals.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChoiceDialog::ChoiceDialog(const QString &title,
                           const QString &text,
                           const QStringList &answers,
                           QWidget *parent)
    : QDialog(parent)
    , m_text(new QLabel(text, this))
    , m_cancelAnswer(answers.value(answers.size() - 1))
{
    setWindowTitle(title);
    setAccessibleName(title);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setAccessibleName(text);
    m_text->setMinimumWidth(360);
    auto *buttons = new QDialogButtonBox(this);
    for (const QString &caption : answers) {
        QPushButton *button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        button->setAccessibleName(caption);
        connect(button, &QPushButton::clicked, this, [this, caption] { answer(caption); });
    }
    // An empty list of answers gives no buttons, and constFirst() must not be called on an empty
    // list.
    if (!buttons->buttons().isEmpty())
        qobject_cast<QPushButton *>(buttons->buttons().constFirst())->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

void ChoiceDialog::answer(const QString &result)
{
    Globals::dialogResult = result;
    // done() is called directly because reject() is overridden to come back here and would
    // recurse.
    done(result == m_cancelAnswer ? Rejected : Accepted);
}

void ChoiceDialog::reject()
{
    answer(m_cancelAnswer);
}
