#pragma once

#include "kit/AnswerDialog.h"

// "Replace existing file in palette?" when an entry of that name exists:
// "doReplace" for Replace, "dontReplace" for Cancel.
class replaceFileDialog : public AnswerDialog
{
    Q_OBJECT

public:
    explicit replaceFileDialog(QWidget *parent = nullptr);
};
