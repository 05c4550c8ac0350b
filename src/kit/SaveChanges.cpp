/*
 * Builds a modal question with three buttons at fixed places and reports the choice as a string.
 * Each button passes its caption to answer(), which stores it in Globals::dialogResult and ends
 * the dialog; Escape takes the same path as Cancel. Text height, tab order and access keys are
 * settled in showEvent(), once all the controls exist.
 */
#include "SaveChanges.h"

#include "kit/AccessKeys.h"
#include "kit/AnswerDialog.h"
#include "kit/TabOrder.h"
#include "kit/core/Globals.h"
#include "platform/DesignFont.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

SaveChanges::SaveChanges(const QString &documentTitle, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Changes Not Saved"));
    setAccessibleName(windowTitle());
    setFixedSize(344, 112);
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setAccessibleName(QStringLiteral("Caution"));
    icon->setGeometry(13, 13, 47, 46);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    // Quitting asks once per changed window: the question names the window.
    auto *text = new QLabel(
        QStringLiteral("Save changes to \u201C%1\u201D before closing?").arg(documentTitle), this);
    text->setObjectName(QStringLiteral("StaticText1"));
    text->setAccessibleName(text->text());
    text->setGeometry(72, 15, 255, 53);
    text->setWordWrap(true);
    text->setFont(DesignFont::systemPoints(12));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The caption is label, accessible name and answer in one. SaveSteps compares the answer with
    // "Save" and "Cancel", so rewording a button here means changing it there too.
    auto button = [this](const char *name, const QString &caption, QRect geometry) {
        auto *push = new QPushButton(caption, this);
        push->setObjectName(QString::fromLatin1(name));
        push->setAccessibleName(caption);
        push->setGeometry(geometry);
        connect(push, &QPushButton::clicked, this, [this, caption] { answer(caption); });
        return push;
    };
    m_save = button("PushButton1", QStringLiteral("Save"), { 251, 74, 78, 20 });
    m_cancel = button("PushButton2", QStringLiteral("Cancel"), { 159, 75, 85, 20 });
    m_dontSave = button("PushButton3", QStringLiteral("Don't Save"), { 13, 75, 104, 20 });
    // Enter saves, the choice that loses nothing.
    m_save->setDefault(true);
    m_save->setFocus();
}

void SaveChanges::showEvent(QShowEvent *event)
{
    // A long document title wraps onto more lines.
    AnswerDialog::fitText(this, findChild<QLabel *>(QStringLiteral("StaticText1")));
    // The buttons are made default first; Tab goes left to right.
    TabOrder::followReading(this);
    AccessKeys::give(this);
    QDialog::showEvent(event);
}

void SaveChanges::answer(const QString &result)
{
    // Stored before done() ends the dialog, so it is there when the caller goes on. The result
    // code is Accepted even for Cancel and does not tell the answers apart.
    Globals::dialogResult = result;
    done(Accepted);
}

void SaveChanges::reject()
{
    // Escape is the Cancel button.
    answer(QStringLiteral("Cancel"));
}
