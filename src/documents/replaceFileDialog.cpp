/*
 * Builds a fixed-size question with two buttons, each answering with a constant string that the
 * caller compares.
 */
#include "replaceFileDialog.h"

#include <QPushButton>

replaceFileDialog::replaceFileDialog(QWidget *parent)
    : AnswerDialog(QStringLiteral("File Exists"), QSize(344, 112), parent)
{
    addIcon(QStyle::SP_MessageBoxWarning, QStringLiteral("Caution"), { 13, 13, 47, 46 });
    addText(QStringLiteral("Replace existing file in palette?"), { 72, 15, 255, 53 });
    QPushButton *replace
        = addButton("PushButton1", QStringLiteral("Replace"), { 251, 74, 78, 20 }, [] {
              return QStringLiteral("doReplace");
          });
    addButton("PushButton2", QStringLiteral("Cancel"), { 159, 75, 85, 20 }, [] {
        return QStringLiteral("dontReplace");
    });
    // Must stay the same string as the Cancel button's, or callers would have to know two answers
    // for not replacing.
    setCancelAnswer(QStringLiteral("dontReplace"));
    replace->setDefault(true);
    replace->setFocus();
}
