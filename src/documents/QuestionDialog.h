#pragma once

#include "kit/AnswerDialog.h"

// A sentence and two buttons: the default one answers its own caption, the
// cancel one (Escape, the close box) its caption too.
class QuestionDialog : public AnswerDialog
{
    Q_OBJECT

public:
    QuestionDialog(const QString &title,
                   const QString &text,
                   const QString &defaultCaption,
                   const QString &cancelCaption,
                   QWidget *parent = nullptr);
};
