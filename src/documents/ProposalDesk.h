#pragma once

#include "documents/core/PartCache.h"
#include "documents/core/ProposalDetails.h"
#include "documents/core/ProposalList.h"
#include "documents/core/ProposalMemory.h"
#include "kit/core/CommandTarget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class ProposalOverview;
class Window;
struct WindowContext;

// The proposals the user works on and the one now open: its palette folder
// is what the palette lists, what Save To Palette writes into and what
// Assemble Proposal reads. Serves the Proposal menu.
class ProposalDesk : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // adopt puts a new window among the program's windows.
    ProposalDesk(const WindowContext &context, std::function<void(Window *)> adopt);
    ~ProposalDesk() override;

    const ProposalList &list() const { return m_list; }
    ProposalList::Proposal current() const { return m_current; }
    // The open proposal's details, for the title page and the overview.
    const ProposalDetails &details() const { return m_details; }
    QString paletteFolder() const { return m_current.paletteFolder(); }
    // What the menu and the palette call a proposal.
    QString titleOf(const ProposalList::Proposal &proposal, const ProposalDetails &details) const;

    // Writes the open proposal's details; false after telling the user.
    bool setDetails(const ProposalDetails &details);
    // Every proposal's details, read without telling of damage.
    QList<ProposalDetails> allDetails(const QList<ProposalList::Proposal> &proposals) const;

    void switchTo(const QString &key);
    // Once the start-up windows show: what is wrong with the open
    // proposal's details, then the deadlines of the coming week.
    void started(const QDate &today);
    // The deadlines of the coming week, once a day.
    void remindOfDeadlines(const QDate &today);

    // A part of the open proposal changed: saved, added, removed, limited.
    void noteChange() { Q_EMIT partsChanged(); }

    ProposalOverview *overview() const;
    // What the overview knows of each part, kept while the program runs.
    PartCache &partCache() { return m_partCache; }
    void showOverview();

    void enableMenuItems(MenuModel &menu) override;

Q_SIGNALS:
    // Another proposal is open now.
    void switched();
    // The open proposal's details, or the list of proposals, changed.
    void detailsChanged();
    void partsChanged();

private:
    ProposalDetails load(const ProposalList::Proposal &proposal, bool tell) const;
    void fillOpenMenu();
    // Shows the dialog until the amount reads or the user cancels.
    bool askDetails(const QString &dialogTitle, ProposalDetails *details);
    bool newProposal();
    bool editDetails();
    bool rename();
    bool remove();
    // The proposal's entries that an open window shows or is linked to.
    QStringList openParts(const ProposalList::Proposal &proposal) const;

    const WindowContext &m_context;
    std::function<void(Window *)> m_adopt;
    ProposalList m_list;
    ProposalMemory m_memory;
    ProposalList::Proposal m_current;
    ProposalDetails m_details;
    QHash<int, QString> m_keysByElement; // Open Proposal element index to key
    QPointer<ProposalOverview> m_overview;
    PartCache m_partCache;
};
