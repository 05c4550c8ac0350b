#pragma once

#include "documents/core/AssemblyOrder.h"
#include "documents/core/ProposalDetails.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The choice of palette entries for one assembled proposal: each entry with a
// check box, moved up and down into the order the proposal takes. "Assemble"
// leaves "Assemble" in Globals::dialogResult, Cancel and Escape "Cancel".
class AssembleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AssembleDialog(const QList<AssemblyOrder::Part> &parts, QWidget *parent = nullptr);

    QList<AssemblyOrder::Part> parts() const;
    QListWidget *partList() const { return m_list; }
    QCheckBox *titlePageBox() const { return m_titlePage; }
    QCheckBox *contentsBox() const { return m_contents; }
    QLineEdit *titleField() const { return m_title; }

    // The title page's facts, from the proposal's details and back.
    void setTitleFacts(const ProposalDetails &details);
    // The details with the facts as edited; false, with the reason, when
    // the amount requested is no amount.
    bool titleFacts(ProposalDetails *details, QString *error) const;
    // The field of a fact, by its label without the colon ("Applicant").
    QLineEdit *factField(const QString &label) const;

    // Moves the current entry one place; false at the end of the list.
    bool moveCurrent(int step);

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateButtons();
    void answer(const QString &result);

    QListWidget *m_list;
    QPushButton *m_up;
    QPushButton *m_down;
    QCheckBox *m_titlePage;
    QCheckBox *m_contents;
    QLineEdit *m_title;
    QPushButton *m_assemble;
    QList<QLineEdit *> m_facts;
};
