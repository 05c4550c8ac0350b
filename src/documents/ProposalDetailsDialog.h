#pragma once

#include "documents/core/ProposalDetails.h"
#include "kit/AnswerDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// Asks for a proposal's details: the funder, the money, the deadline, where
// it stands, notes, and what the title page tells of applicant and contact.
// Answers "OK" or "Cancel". The amount is read by the caller, which says
// what is wrong with it and asks again.
class ProposalDetailsDialog : public AnswerDialog
{
    Q_OBJECT

public:
    ProposalDetailsDialog(const QString &title,
                          const ProposalDetails &details,
                          QWidget *parent = nullptr);

    // The details as typed; the amount and the final marks as they came in.
    ProposalDetails details() const;
    QString amountTyped() const;
    void setAmountTyped(const QString &text);

    QLineEdit *field(const QString &name) const;
    QDateEdit *deadlineField() const { return m_deadline; }
    QCheckBox *deadlineSet() const { return m_hasDeadline; }
    QComboBox *statusField() const { return m_status; }
    QPlainTextEdit *notesField() const { return m_notes; }

private:
    QLineEdit *addLine(const char *name, const QString &label, const QString &text);

    ProposalDetails m_original;
    QHash<QString, QLineEdit *> m_lines;
    QDateEdit *m_deadline;
    QCheckBox *m_hasDeadline;
    QComboBox *m_status;
    QPlainTextEdit *m_notes;
    class QFormLayout *m_form;
};
