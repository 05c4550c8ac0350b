/*
 * Turns the details of one proposal into JSON and back, and loads and saves them as a file.
 * Reading is tolerant: each field is judged by itself, the good ones are kept, and the complaints
 * are gathered into one message with a false result. Saving relies on the same reader to decide
 * whether the file about to be replaced must first be copied aside. Fields left empty are not
 * written, and a missing key reads back as the default.
 */
#include "ProposalDetails.h"

#include "budget/core/NumberText.h"
#include "kit/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace {

// Pairs a JSON key with the member that holds its text, so that writing and reading walk one table
// and cannot disagree on a key.
struct TextField
{
    const char *key;
    QString ProposalDetails::*member;
};

// A text field added here is both saved and loaded. Changing a key makes the value in existing
// files go unread without a complaint, since unknown keys are ignored.
const TextField textFields[] = {
    { "title", &ProposalDetails::title },
    { "funder", &ProposalDetails::funder },
    { "program", &ProposalDetails::program },
    { "notes", &ProposalDetails::notes },
    { "applicant", &ProposalDetails::applicant },
    { "applicantAddress", &ProposalDetails::applicantAddress },
    { "funderAddress", &ProposalDetails::funderAddress },
    { "projectPeriod", &ProposalDetails::projectPeriod },
    { "contactName", &ProposalDetails::contactName },
    { "contactTitle", &ProposalDetails::contactTitle },
    { "contactPhone", &ProposalDetails::contactPhone },
    { "contactEmail", &ProposalDetails::contactEmail },
};

QString fileName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void ProposalDetails::setFinal(const QString &entry, bool on)
{
    // Removing first keeps an entry in the list at most once, however often it is marked.
    finalParts.removeAll(entry);
    if (on)
        finalParts.append(entry);
}

void ProposalDetails::renamePart(const QString &from, const QString &to)
{
    // Without this check, renaming an unmarked entry would mark its new name as final.
    if (!isFinal(from))
        return;
    setFinal(from, false);
    setFinal(to, true);
}

QStringList ProposalDetails::statusNames()
{
    // The order must match the Status enum: statusName indexes this list by the enum's value and
    // fromJson casts an index back. The names are also what the file stores, so a reworded one
    // would make existing files report an unknown status.
    return { QStringLiteral("Planning"),
             QStringLiteral("Writing"),
             QStringLiteral("Submitted"),
             QStringLiteral("Awarded"),
             QStringLiteral("Declined") };
}

QString ProposalDetails::statusName(Status status)
{
    return statusNames().value(int(status));
}

bool ProposalDetails::readAmount(const QString &text, double *amount)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        *amount = 0;
        return true;
    }
    const NumberText::Leading leading = NumberText::scanAmount(typed);
    // The amount must take up the whole text, so "500 each" is refused rather than read as 500. On
    // a refusal the caller's amount is left unchanged.
    if (leading.length != typed.size() || !std::isfinite(leading.value) || leading.value < 0)
        return false;
    *amount = leading.value;
    return true;
}

QString ProposalDetails::amountText(double amount)
{
    if (amount <= 0)
        return {};
    // Rounding to whole cents before splitting carries over correctly: 1.999 becomes 200 cents and
    // "$2", while 1500.5 becomes 150050 cents, giving "1,500" and the remainder 50.
    const qint64 cents = qRound64(amount * 100);
    QString text = QLatin1Char('$') + QLocale(QLocale::English).toString(cents / 100);
    if (cents % 100 != 0)
        text += QStringLiteral(".%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return text;
}

QByteArray ProposalDetails::toJson() const
{
    QJsonObject object;
    for (const TextField &field : textFields) {
        if (!(this->*field.member).isEmpty())
            object.insert(QLatin1String(field.key), this->*field.member);
    }
    if (amount > 0)
        object.insert(QLatin1String("amount"), amount);
    if (deadline.isValid())
        object.insert(QLatin1String("deadline"), deadline.toString(Qt::ISODate));
    // Written even when it is the default, unlike the fields above.
    object.insert(QLatin1String("status"), statusName(status));
    if (!finalParts.isEmpty())
        object.insert(QLatin1String("final"), QJsonArray::fromStringList(finalParts));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool ProposalDetails::fromJson(const QByteArray &bytes, ProposalDetails *details, QString *error)
{
    *details = ProposalDetails();
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    // Valid JSON that is not an object, such as a list, is refused too; the details then hold only
    // defaults.
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        *error = parse.error != QJsonParseError::NoError
            ? QStringLiteral("it is damaged (%1 at byte %2)")
                  .arg(parse.errorString())
                  .arg(parse.offset)
            : QStringLiteral("it holds no details");
        return false;
    }
    const QJsonObject object = document.object();
    QStringList problems;
    for (const TextField &field : textFields) {
        // A missing key is undefined and no fault; a value of another type, null included, is
        // reported and the field stays empty.
        const QJsonValue value = object.value(QLatin1String(field.key));
        if (value.isString())
            details->*field.member = value.toString();
        else if (!value.isUndefined())
            problems.append(QStringLiteral("the %1 is not a text").arg(QLatin1String(field.key)));
    }
    const QJsonValue amount = object.value(QLatin1String("amount"));
    // A negative amount is refused like a value of the wrong type, and 0 stays in place.
    if (amount.isDouble() && amount.toDouble() >= 0)
        details->amount = amount.toDouble();
    else if (!amount.isUndefined())
        problems.append(QStringLiteral("the amount is not a number"));
    const QJsonValue deadline = object.value(QLatin1String("deadline"));
    if (!deadline.isUndefined()) {
        // A value that is not a string gives an empty text here, hence a null date and a
        // complaint.
        details->deadline = QDate::fromString(deadline.toString(), Qt::ISODate);
        if (!details->deadline.isValid())
            problems.append(QStringLiteral("the deadline is not a date"));
    }
    const QJsonValue status = object.value(QLatin1String("status"));
    // A missing status gives an empty text, which matches no name, so Planning stays without a
    // complaint.
    const qsizetype statusIndex = statusNames().indexOf(status.toString());
    if (statusIndex >= 0)
        details->status = Status(statusIndex);
    else if (!status.isUndefined())
        problems.append(
            QStringLiteral("the status \u201C%1\u201D is unknown").arg(status.toString()));
    for (const QJsonValue &part : object.value(QLatin1String("final")).toArray()) {
        if (part.isString())
            details->finalParts.append(part.toString());
    }
    if (problems.isEmpty())
        return true;
    *error = problems.join(QStringLiteral("; "));
    return false;
}

bool ProposalDetails::load(const QString &file, ProposalDetails *details, QString *error)
{
    *details = ProposalDetails();
    const QFileInfo info(file);
    // exists() follows links and is false for a broken one; the second test keeps such a link from
    // passing as a missing file.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink()) {
        *error = QStringLiteral("The proposal details “%1” are a link to another place; "
                                "only a file kept in the proposal's folder is read.")
                     .arg(fileName(file));
        return false;
    }
    QByteArray bytes;
    QString reason;
    if (!TextFile::readBytes(file, &bytes, &reason)) {
        *error = reason;
        return false;
    }
    // Even on false, details holds the fields that could be read, so a caller can show them beside
    // the error.
    if (fromJson(bytes, details, &reason))
        return true;
    *error = QStringLiteral("The proposal details in \u201C%1\u201D could not all be read: %2.")
                 .arg(fileName(file), reason);
    return false;
}

bool ProposalDetails::save(const QString &file, QString *error) const
{
    QByteArray old;
    QString ignored;
    ProposalDetails readable;
    // One damaged field is enough to make fromJson fail here, because the new text would overwrite
    // what that field held.
    if (QFileInfo(file).isFile() && TextFile::readBytes(file, &old, &ignored)
        && !fromJson(old, &readable, &ignored)) {
        const QString aside = file + QStringLiteral(".damaged");
        // If the copy cannot be written the save stops, leaving the damaged file as it was.
        if (!TextFile::writeBytes(aside, old, error, TextFile::Links::Refuse))
            return false;
    }
    return TextFile::writeBytes(file, toJson(), error, TextFile::Links::Refuse);
}
