/*
 * Builds small dialogs from an icon, texts and buttons placed at given rectangles, and turns a
 * button press into a string answer. Derived classes add the controls before the dialog is shown;
 * showEvent() then fits the texts and sets Tab order and access keys. Buttons and reject() both
 * end in answer(), so callers read the outcome from Globals::dialogResult.
 */
#include "AnswerDialog.h"

#include "kit/AccessKeys.h"
#include "kit/TabOrder.h"
#include "kit/core/Globals.h"
#include "platform/DesignFont.h"

#include <QLabel>
#include <QPushButton>

AnswerDialog::AnswerDialog(const QString &title, QSize size, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // A movable modal dialog: a title bar and its buttons, nothing else. A
    // close from the window manager all the same gives the cancel answer.
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setFixedSize(size);
}

QLabel *
AnswerDialog::addIcon(QStyle::StandardPixmap icon, const QString &role, const QRect &geometry)
{
    auto *canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setAccessibleName(role);
    canvas->setGeometry(geometry);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Never above 32 and never beyond the canvas: a 40 by 20 rectangle gives 20.
    const int side = qMin(32, qMin(geometry.width(), geometry.height()));
    canvas->setPixmap(style()->standardIcon(icon).pixmap(side, side));
    return canvas;
}

QLabel *AnswerDialog::addText(const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setAccessibleName(text);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(DesignFont::systemPoints(12));
    m_texts.append(label);
    return label;
}

QPushButton *AnswerDialog::addButton(const char *name,
                                     const QString &caption,
                                     const QRect &geometry,
                                     std::function<QString()> answer)
{
    auto *push = new QPushButton(caption, this);
    push->setObjectName(QString::fromLatin1(name));
    // The spoken name keeps the plain caption when AccessKeys::give() later marks the button's
    // text.
    push->setAccessibleName(caption);
    push->setGeometry(geometry);
    // The callback runs at the click, so it can read the controls' state at that moment.
    connect(push, &QPushButton::clicked, this, [this, answer = std::move(answer)] {
        this->answer(answer());
    });
    return push;
}

void AnswerDialog::fitText(QWidget *dialog, QLabel *text)
{
    const int needed = text->heightForWidth(text->width());
    const int extra = needed - text->height();
    if (extra <= 0)
        return;
    const int below = text->geometry().bottom();
    const QList<QWidget *> children = dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // A text at y 10, 40 high, has its bottom at 49; needing 64, it moves a child at y 50 to
        // 74, while one beside it stays.
        if (child != text && child->y() > below)
            child->move(child->x(), child->y() + extra);
    }
    text->resize(text->width(), needed);
    const QSize grown(dialog->width(), dialog->height() + extra);
    // A fixed size would hold resize() back, so the limits must grow too.
    if (dialog->minimumSize() == dialog->maximumSize())
        dialog->setFixedSize(grown);
    else
        dialog->resize(grown);
}

void AnswerDialog::showEvent(QShowEvent *event)
{
    // A repeated show adds nothing, since fitted texts already have their height.
    for (QLabel *text : std::as_const(m_texts))
        fitText(this, text);
    // Controls are made default button first; Tab follows what the eye sees.
    TabOrder::followReading(this);
    AccessKeys::give(this);
    QDialog::showEvent(event);
}

void AnswerDialog::answer(const QString &result)
{
    // Stored before done(), whose finished signal may lead to code reading it.
    Globals::dialogResult = result;
    done(Accepted);
}

void AnswerDialog::reject()
{
    // Cancelling also closes with Accepted, so the result code cannot tell it from another answer.
    answer(m_cancelAnswer);
}
