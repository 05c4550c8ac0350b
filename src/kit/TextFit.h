#pragma once

class QLabel;
class QWidget;

// A message dialog drawn for one font shows its whole text in any other:
// the label grows to the lines its text takes, and what stands below it
// moves down with the dialog's bottom edge.
class TextFit
{
public:
    static void growToText(QWidget *dialog, QLabel *label);
};
