#pragma once

#include "kit/AnswerDialog.h"

class QLineEdit;

// Asks for the name of a palette entry: "1" followed by the typed name for
// Save, "0" for Cancel.
class paletteNameWind : public AnswerDialog
{
    Q_OBJECT

public:
    explicit paletteNameWind(QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    // Fills the name field; the caller does this before every showing.
    void setName(const QString &name);

private:
    QLineEdit *m_name;
};
