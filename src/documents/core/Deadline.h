#pragma once

#include "ProposalDetails.h"

#include <QDate>
#include <QList>
#include <QString>

// Days left to a proposal's deadline, and what the writer is told of it.
class Deadline
{
public:
    // Deadlines this close come first in the list of all proposals.
    static constexpr int soonDays = 14;
    // An open proposal due this close is mentioned at start-up.
    static constexpr int reminderDays = 7;

    // Negative once the deadline has passed.
    static qint64 daysLeft(const QDate &deadline, const QDate &today)
    {
        return today.daysTo(deadline);
    }
    // "12 days", "1 day", "today", "passed 3 days ago"; empty without a date.
    static QString daysLeftText(const QDate &deadline, const QDate &today);
    // An open proposal whose deadline has passed.
    static bool isMissed(const ProposalDetails &details, const QDate &today);
    static bool needsReminder(const ProposalDetails &details, const QDate &today);
    // "“Title” for Funder is due in 3 days."
    static QString reminder(const ProposalDetails &details, const QDate &today);

    // The order of the list of all proposals, as indexes into proposals:
    // deadlines within soonDays first, then the others by date, then those
    // without a deadline; the given order among equals.
    static QList<int> order(const QList<ProposalDetails> &proposals, const QDate &today);
};
