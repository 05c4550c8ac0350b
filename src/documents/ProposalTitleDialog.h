#pragma once

#include "kit/AnswerDialog.h"

class QLineEdit;

// Asks for a proposal's title. Answers "OK" or "Cancel".
class ProposalTitleDialog : public AnswerDialog
{
    Q_OBJECT

public:
    ProposalTitleDialog(const QString &dialogTitle,
                        const QString &title,
                        QWidget *parent = nullptr);

    QLineEdit *titleField() const { return m_title; }
    QString title() const;

private:
    QLineEdit *m_title;
};
