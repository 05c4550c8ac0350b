/*
 * Puts together a question in one of two forms, chosen by the moment, with the pieces AnswerDialog
 * offers. Each button carries a function that gives its answer word. FileWatch compares those
 * words through Globals::answerIs(), so a word changed here must change there too.
 */
#include "ChangedFileQuestion.h"

#include <QPushButton>

ChangedFileQuestion::ChangedFileQuestion(Moment moment, const QString &fileName, QWidget *parent)
    : AnswerDialog(QStringLiteral("File Changed"), QSize(384, 124), parent)
{
    addIcon(QStyle::SP_MessageBoxWarning, QStringLiteral("Caution"), { 13, 13, 47, 46 });
    // Both branches must set this, since it is used unchecked at the end.
    QPushButton *first = nullptr;
    if (moment == BeforeSave) {
        addText(changedText(fileName), { 72, 15, 295, 65 });
        first = addButton("PushButton1", QStringLiteral("Cancel"), { 291, 88, 78, 20 }, [] {
            return QStringLiteral("cancel");
        });
        addButton("PushButton2", QStringLiteral("Save As..."), { 199, 88, 85, 20 }, [] {
            return QStringLiteral("saveAs");
        });
        addButton("PushButton3", QStringLiteral("Overwrite"), { 13, 88, 90, 20 }, [] {
            return QStringLiteral("overwrite");
        });
        // The Cancel button's own word: FileWatch::beforeSave() matches it with neither
        // "overwrite" nor "saveAs" and writes nothing.
        setCancelAnswer(QStringLiteral("cancel"));
    } else {
        addText(changedText(fileName)
                    + QStringLiteral(" Read it again and lose the changes you have not saved?"),
                { 72, 15, 295, 65 });
        first
            = addButton("PushButton1", QStringLiteral("Keep My Changes"), { 239, 88, 130, 20 }, [] {
                  return QStringLiteral("keep");
              });
        addButton("PushButton2", QStringLiteral("Reload"), { 13, 88, 90, 20 }, [] {
            return QStringLiteral("reload");
        });
        setCancelAnswer(QStringLiteral("keep"));
    }
    // The safe answer is the default: nothing is lost by Return.
    first->setDefault(true);
    first->setFocus();
}

QString ChangedFileQuestion::changedText(const QString &fileName)
{
    // A single arg() call, so a file name that itself contains "%1" is shown unchanged.
    return QStringLiteral("\u201C%1\u201D was changed by another program since you opened it.")
        .arg(fileName);
}
