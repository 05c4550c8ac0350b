/*
 * Turns the days between today and a deadline into texts, yes-or-no checks and a list order. The
 * caller passes today in, so nothing here reads the clock, and daysLeft() is the measure they
 * share. A missing date is handled by each method except reminder(), which relies on
 * needsReminder() having been asked first.
 */
#include "Deadline.h"

#include <algorithm>
#include <numeric>

namespace {

QString days(qint64 count)
{
    return count == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(count);
}

} // namespace

QString Deadline::daysLeftText(const QDate &deadline, const QDate &today)
{
    if (!deadline.isValid())
        return {};
    const qint64 left = daysLeft(deadline, today);
    if (left == 0)
        return QStringLiteral("today");
    if (left < 0)
        return QStringLiteral("passed %1 ago").arg(days(-left));
    return days(left);
}

bool Deadline::isMissed(const ProposalDetails &details, const QDate &today)
{
    return details.isOpen() && details.deadline.isValid() && daysLeft(details.deadline, today) < 0;
}

bool Deadline::needsReminder(const ProposalDetails &details, const QDate &today)
{
    if (!details.isOpen() || !details.deadline.isValid())
        return false;
    const qint64 left = daysLeft(details.deadline, today);
    // Both ends count: a proposal due today and one due in exactly reminderDays days are
    // mentioned, a missed one is not.
    return left >= 0 && left <= reminderDays;
}

// Meant for proposals that needsReminder() accepts. A deadline passed two days ago would read "is
// due in -2 days."
QString Deadline::reminder(const ProposalDetails &details, const QDate &today)
{
    const QString title
        = details.title.isEmpty() ? QStringLiteral("Untitled proposal") : details.title;
    QString text = QStringLiteral("\u201C%1\u201D").arg(title);
    if (!details.funder.isEmpty())
        text += QStringLiteral(" for ") + details.funder;
    const qint64 left = daysLeft(details.deadline, today);
    if (left == 0)
        return text + QStringLiteral(" is due today.");
    return text + QStringLiteral(" is due in %1.").arg(days(left));
}

QList<int> Deadline::order(const QList<ProposalDetails> &proposals, const QDate &today)
{
    // Group 0 is due soon, group 1 has any other date, group 2 has none. With soonDays at 14, 14
    // days left gives 0, while 15 days left and a deadline passed yesterday both give 1.
    auto group = [&](const ProposalDetails &details) {
        if (!details.deadline.isValid())
            return 2;
        const qint64 left = daysLeft(details.deadline, today);
        return left >= 0 && left <= soonDays ? 0 : 1;
    };
    QList<int> indexes(proposals.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        const ProposalDetails &first = proposals[a];
        const ProposalDetails &second = proposals[b];
        const int groupA = group(first);
        const int groupB = group(second);
        if (groupA != groupB)
            return groupA < groupB;
        // Within group 1 the passed deadlines lead, their dates being earlier. Proposals without a
        // date compare as equal, so the stable sort keeps their given order.
        return groupA < 2 && first.deadline < second.deadline;
    });
    return indexes;
}
