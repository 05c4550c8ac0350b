#pragma once

#include "documents/core/DocumentLimit.h"
#include "kit/AnswerDialog.h"

class QRadioButton;
class QSpinBox;

// Asks for the most words or characters a funder allows; 0 removes the
// limit. Answers "OK" or "Cancel".
class LimitDialog : public AnswerDialog
{
    Q_OBJECT

public:
    explicit LimitDialog(const DocumentLimit &limit, QWidget *parent = nullptr);

    DocumentLimit limit() const;
    QSpinBox *countField() const { return m_count; }
    QRadioButton *wordsButton() const { return m_words; }
    QRadioButton *charactersButton() const { return m_characters; }

private:
    QSpinBox *m_count;
    QRadioButton *m_words;
    QRadioButton *m_characters;
};
