#pragma once

#include "kit/AnswerDialog.h"

// Asked when another program changed a window's file. Before a save:
// Overwrite ("overwrite"), Save As... ("saveAs") or Cancel ("cancel"). When a
// window with unsaved changes comes to the front: Reload ("reload") or Keep
// My Changes ("keep").
class ChangedFileQuestion : public AnswerDialog
{
    Q_OBJECT

public:
    enum Moment { BeforeSave, Reload };

    ChangedFileQuestion(Moment moment, const QString &fileName, QWidget *parent = nullptr);

    static QString changedText(const QString &fileName);
};
