#pragma once

#include "AnswerDialog.h"

// Asked before saving a text that the encoding its file was read in cannot
// hold: "saveAsUtf8" for Save as UTF-8, "dontSave" for Cancel.
class EncodingQuestion : public AnswerDialog
{
    Q_OBJECT

public:
    explicit EncodingQuestion(const QString &fileName, QWidget *parent = nullptr);
};
