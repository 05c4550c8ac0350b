#include "CurrentProposal.h"

#include "ProposalList.h"
#include "ProposalMemory.h"

ProposalDetails CurrentProposal::details(const QString &settingsFile, const QString &userFolder)
{
    const QString key = ProposalMemory(settingsFile, userFolder).currentKey();
    const ProposalList::Proposal proposal = ProposalList(userFolder).find(key);
    ProposalDetails details;
    QString error;
    // A damaged file is the proposal window's to report; an export goes on without it.
    if (!ProposalDetails::load(proposal.detailsFile(), &details, &error))
        details = ProposalDetails();
    return details;
}

QString CurrentProposal::author(const ProposalDetails &details)
{
    const QString applicant = details.applicant.trimmed();
    return applicant.isEmpty() ? details.contactName.trimmed() : applicant;
}
