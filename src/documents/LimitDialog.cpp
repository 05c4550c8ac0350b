/*
 * Lays out a small dialog for editing a DocumentLimit: a number field and two radio buttons for
 * its unit. The constructor fills them from the limit it is given, and limit() reads them back as
 * they stand, whatever the answer was. So the caller looks at the answer first and asks for the
 * limit after that.
 */
#include "LimitDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

LimitDialog::LimitDialog(const DocumentLimit &limit, QWidget *parent)
    : AnswerDialog(QStringLiteral("Set Limit"), QSize(300, 124), parent)
    , m_count(new QSpinBox(this))
    , m_words(new QRadioButton(QStringLiteral("&Words"), this))
    , m_characters(new QRadioButton(QStringLiteral("&Characters (spaces included)"), this))
{
    addIcon(QStyle::SP_MessageBoxInformation, QStringLiteral("Note"), { 13, 13, 32, 32 });

    auto *label = new QLabel(QStringLiteral("&Limit:"), this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setGeometry(56, 15, 40, 20);
    label->setBuddy(m_count);

    m_count->setObjectName(QStringLiteral("limitCount"));
    m_count->setAccessibleName(QStringLiteral("Limit"));
    // The range has to come before the value: a QSpinBox stops at 99 until told otherwise, so a
    // limit of 500 set first would be cut to 99.
    m_count->setRange(0, 9999999);
    m_count->setGroupSeparatorShown(true);
    m_count->setValue(limit.count);
    m_count->setGeometry(100, 13, 100, 22);
    m_count->selectAll();

    m_words->setObjectName(QStringLiteral("limitWords"));
    m_words->setGeometry(56, 42, 230, 18);
    m_characters->setObjectName(QStringLiteral("limitCharacters"));
    m_characters->setGeometry(56, 62, 230, 18);
    (limit.unit == DocumentLimit::Characters ? m_characters : m_words)->setChecked(true);

    auto *note = new QLabel(QStringLiteral("0 removes the limit."), this);
    note->setObjectName(QStringLiteral("StaticText2"));
    note->setGeometry(13, 96, 130, 18);

    QPushButton *ok = addButton("PushButton1", QStringLiteral("OK"), { 222, 94, 65, 20 }, [] {
        return QStringLiteral("OK");
    });
    addButton("PushButton2", QStringLiteral("Cancel"), { 148, 94, 65, 20 }, [] {
        return QStringLiteral("Cancel");
    });
    setCancelAnswer(QStringLiteral("Cancel"));
    ok->setDefault(true);
    m_count->setFocus();
}

DocumentLimit LimitDialog::limit() const
{
    // The two radio buttons share a parent, which makes them exclusive, so asking one is enough:
    // when it is off, the unit is words.
    return { m_count->value(),
             m_characters->isChecked() ? DocumentLimit::Characters : DocumentLimit::Words };
}
