/*
 * Asks whether to save as UTF-8, giving one answer word for each of its two buttons.
 */
#include "EncodingQuestion.h"

#include <QPushButton>

EncodingQuestion::EncodingQuestion(const QString &fileName, QWidget *parent)
    : AnswerDialog(QStringLiteral("Save as UTF-8"), QSize(344, 112), parent)
{
    addIcon(QStyle::SP_MessageBoxWarning, QStringLiteral("Caution"), { 13, 13, 47, 46 });
    addText(QStringLiteral("\u201C%1\u201D was read as Windows-1252, which cannot hold every "
                           "character of the text. Save it as UTF-8?")
                .arg(fileName),
            { 72, 15, 255, 53 });
    QPushButton *save
        = addButton("PushButton1", QStringLiteral("Save as UTF-8"), { 221, 74, 108, 20 }, [] {
              return QStringLiteral("saveAsUtf8");
          });
    addButton("PushButton2", QStringLiteral("Cancel"), { 129, 75, 85, 20 }, [] {
        return QStringLiteral("dontSave");
    });
    // Shares the Cancel button's word, so a caller has only two answers to tell apart.
    setCancelAnswer(QStringLiteral("dontSave"));
    // Return accepts the save here, because UTF-8 can hold the characters that Windows-1252
    // cannot.
    save->setDefault(true);
    save->setFocus();
}
