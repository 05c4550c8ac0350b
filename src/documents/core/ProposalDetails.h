#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What a grant writer keeps about one proposal beside its palette folder:
// the funder, the money, the deadline, where it stands, and the facts a
// title page asks for. Kept as a small JSON file outside the palette folder.
class ProposalDetails
{
public:
    enum Status { Planning, Writing, Submitted, Awarded, Declined };

    QString title;
    QString funder;
    QString program; // the funder's program or grant round
    double amount = 0; // requested; 0 when not given
    QDate deadline; // null when not given
    Status status = Planning;
    QString notes;

    // The title page's facts.
    QString applicant;
    QString applicantAddress;
    QString funderAddress;
    QString projectPeriod;
    QString contactName;
    QString contactTitle;
    QString contactPhone;
    QString contactEmail;

    // The palette entries the writer has marked final.
    QStringList finalParts;

    bool operator==(const ProposalDetails &other) const = default;

    // Planning or Writing: not sent yet, so its deadline still matters.
    bool isOpen() const { return status == Planning || status == Writing; }
    bool isFinal(const QString &entry) const { return finalParts.contains(entry); }
    void setFinal(const QString &entry, bool on);
    // A renamed entry keeps its mark.
    void renamePart(const QString &from, const QString &to);

    static QStringList statusNames();
    static QString statusName(Status status);

    // An amount as the budget reads one ("$125,155" is 125155); false when
    // the text holds more than an amount. An empty text is no amount, 0.
    static bool readAmount(const QString &text, double *amount);
    // 125155 as "$125,155", 1500.5 as "$1,500.50"; empty for 0.
    static QString amountText(double amount);

    QByteArray toJson() const;
    // Reads what it can; false, with the reasons, when the text is not a
    // details file or a field is damaged (that field keeps its default).
    static bool fromJson(const QByteArray &bytes, ProposalDetails *details, QString *error);

    // A missing file gives the defaults and no error.
    static bool load(const QString &file, ProposalDetails *details, QString *error);
    // Written with the checked save. A details file that cannot be read is
    // first kept aside as "<file>.damaged", so nothing the user wrote is lost.
    bool save(const QString &file, QString *error) const;
};
