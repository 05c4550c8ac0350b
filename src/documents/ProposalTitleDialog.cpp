/*
 * Builds a small form around one line edit, prefilled with the title passed in, whose two buttons
 * answer fixed strings; the typed text is read separately through title().
 */
#include "ProposalTitleDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ProposalTitleDialog::ProposalTitleDialog(const QString &dialogTitle,
                                         const QString &title,
                                         QWidget *parent)
    : AnswerDialog(dialogTitle, QSize(340, 82), parent)
    , m_title(new QLineEdit(title, this))
{
    auto *label = new QLabel(QStringLiteral("&Title:"), this);
    label->setGeometry(13, 15, 50, 20);
    // The ampersand shortcut in the label needs this buddy to have a field to move the focus to.
    label->setBuddy(m_title);
    m_title->setObjectName(QStringLiteral("proposalTitle"));
    m_title->setAccessibleName(QStringLiteral("Title"));
    m_title->setGeometry(66, 13, 261, 22);
    m_title->selectAll();
    QPushButton *ok = addButton("PushButton1", QStringLiteral("OK"), { 262, 48, 65, 22 }, [] {
        return QStringLiteral("OK");
    });
    addButton("PushButton2", QStringLiteral("Cancel"), { 188, 48, 65, 22 }, [] {
        return QStringLiteral("Cancel");
    });
    setCancelAnswer(QStringLiteral("Cancel"));
    ok->setDefault(true);
    m_title->setFocus();
}

QString ProposalTitleDialog::title() const
{
    // A title of nothing but spaces comes back empty, even when the answer was OK.
    return m_title->text().trimmed();
}
