/*
 * Lays out a question from top to bottom at a fixed width of 380: the wrapped text's height places
 * the buttons, and the buttons place the bottom edge.
 */
#include "QuestionDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

QuestionDialog::QuestionDialog(const QString &title,
                               const QString &text,
                               const QString &defaultCaption,
                               const QString &cancelCaption,
                               QWidget *parent)
    : AnswerDialog(title, QSize(380, 112), parent)
{
    addIcon(QStyle::SP_MessageBoxQuestion, QStringLiteral("Question"), { 13, 13, 32, 32 });
    QLabel *label = addText(text, { 60, 13, 307, 20 });
    // Room for as many lines as the sentence takes.
    const int height = label->heightForWidth(307);
    // A text 48 high puts the buttons at 13 + 48 + 14 = 75 and makes the dialog 75 + 22 + 13 = 110
    // high.
    label->setFixedHeight(qMax(20, height));
    const int buttonsTop = 13 + label->height() + 14;
    // Grows leftwards from 367: a caption 100 wide gives 124, so this button starts at 243 and the
    // cancel button spans 150 to 235, keeping a gap of 8.
    const int buttonWidth = qMax(85, QFontMetrics(font()).horizontalAdvance(defaultCaption) + 24);
    QPushButton *yes = addButton("PushButton1",
                                 defaultCaption,
                                 { 367 - buttonWidth, buttonsTop, buttonWidth, 22 },
                                 [defaultCaption] { return defaultCaption; });
    addButton("PushButton2",
              cancelCaption,
              { 367 - buttonWidth - 93, buttonsTop, 85, 22 },
              [cancelCaption] { return cancelCaption; });
    setCancelAnswer(cancelCaption);
    yes->setDefault(true);
    yes->setFocus();
    setFixedSize(380, buttonsTop + 22 + 13);
}
