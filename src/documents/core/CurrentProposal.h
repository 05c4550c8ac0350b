#pragma once

#include "ProposalDetails.h"

// The details of the proposal the writer has open: the first one until
// another is chosen. Exports put them on the title page and into the
// document's properties.
class CurrentProposal
{
public:
    // userFolder holds "Data Files". Unreadable details give the defaults.
    static ProposalDetails details(const QString &settingsFile, const QString &userFolder);
    // The applicant, else the contact; empty when neither is given.
    static QString author(const ProposalDetails &details);
};
