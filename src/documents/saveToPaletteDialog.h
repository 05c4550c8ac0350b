#pragma once

#include "kit/AnswerDialog.h"

// "Would you also like to save this file to the palette?" after a save:
// "saveToPalette" for Yes, "dontSaveToPalette" for No.
class saveToPaletteDialog : public AnswerDialog
{
    Q_OBJECT

public:
    explicit saveToPaletteDialog(QWidget *parent = nullptr);
};
