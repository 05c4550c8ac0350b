#pragma once

#include "kit/core/RecoveryFolder.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;

// "Recover Unsaved Work": the recovery copies left by a run that did not end
// cleanly, each with a check box. Recover and Discard act on the checked
// ones and leave "Recover" or "Discard" in Globals::dialogResult; closing
// the dialog leaves "Later" and keeps every copy.
class RecoverDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecoverDialog(const QList<RecoveryFolder::Entry> &entries, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    // The entries whose check box is on.
    QList<RecoveryFolder::Entry> chosen() const;

public Q_SLOTS:
    void reject() override;

private:
    void answer(const QString &result);

    QList<RecoveryFolder::Entry> m_entries;
    QTreeWidget *m_list;
};
