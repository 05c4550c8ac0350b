#pragma once

#include "kit/Window.h"

#include <QList>

class ProposalDesk;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTimer;

// Where the open proposal stands, part by part, and where every proposal
// stands against its deadline. Follows saves, new entries, limits and
// switches while it is open.
class ProposalOverview : public Window
{
    Q_OBJECT

public:
    enum PartColumn { PartName, PartKind, PartLength, PartChanged, PartFinal, PartColumns };
    enum ProposalColumn {
        ProposalTitle,
        ProposalFunder,
        ProposalAmount,
        ProposalDeadline,
        ProposalDaysLeft,
        ProposalStatus,
        ProposalColumns
    };
    // The item data that holds an entry's name or a proposal's key.
    static constexpr int keyRole = Qt::UserRole + 1;

    ProposalOverview(const WindowContext &context, ProposalDesk &desk);

    QTableView *partsTable() const { return m_parts; }
    QTableView *proposalsTable() const { return m_proposals; }
    QStandardItemModel *partsModel() const { return m_partsModel; }
    QStandardItemModel *proposalsModel() const { return m_proposalsModel; }

    // Refills both tables now; changes ask for it through refreshSoon().
    void refresh();
    void refreshSoon();

    void opened() override;
    void enableMenuItems(MenuModel &menu) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillParts();
    void fillProposals();
    // Column widths and the current rows, once the tables are filled.
    void showFilled();
    void openPart(const QModelIndex &index);
    void openProposal(const QModelIndex &index);
    void finalChanged(QStandardItem *item);

    ProposalDesk &m_desk;
    QLabel *m_partsLabel;
    QTableView *m_parts;
    QTableView *m_proposals;
    QStandardItemModel *m_partsModel;
    QStandardItemModel *m_proposalsModel;
    QTimer *m_refresh;
    bool m_filling = false;
    int m_currentPart = -1;
    int m_currentProposal = -1;
};
