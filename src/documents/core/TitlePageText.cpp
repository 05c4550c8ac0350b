/*
 * Turns a proposal's details into the lines of its title page, in a fixed order, leaving out each
 * line whose facts are blank.
 */
#include "TitlePageText.h"

QStringList TitlePageText::lines(const ProposalDetails &details)
{
    QStringList lines;
    const auto add = [&](const char *pattern, const QString &value) {
        if (!value.trimmed().isEmpty())
            lines.append(QString::fromLatin1(pattern).arg(value.trimmed()));
    };
    QStringList funder { details.funder.trimmed(), details.program.trimmed() };
    // Blank parts go before joining, so a program "Arts" without a funder gives "Submitted to
    // Arts", with no stray comma.
    funder.removeAll(QString());
    add("Submitted to %1", funder.join(QStringLiteral(", ")));
    add("by %1", details.applicant);
    // An amount of 0 gives an empty text, so add skips this line.
    add("Amount requested: %1", ProposalDetails::amountText(details.amount));
    add("Project period: %1", details.projectPeriod);
    QStringList contact { details.contactName.trimmed(),
                          details.contactTitle.trimmed(),
                          details.contactPhone.trimmed(),
                          details.contactEmail.trimmed() };
    contact.removeAll(QString());
    add("Contact: %1", contact.join(QStringLiteral(", ")));
    return lines;
}
