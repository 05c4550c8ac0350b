#pragma once

#include "ProposalDetails.h"

#include <QStringList>

// The lines a title page gives under the proposal's title, from the details
// its Title Page outline asks for: funder, applicant, amount requested,
// project period and contact. A fact not given leaves its line out.
class TitlePageText
{
public:
    static QStringList lines(const ProposalDetails &details);
};
