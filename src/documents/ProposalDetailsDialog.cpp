/*
 * Builds a form from a proposal's details and turns what was typed back into details. Line fields
 * are made by addLine and found again by object name, through field, when the form is read;
 * deadline, status and notes have members of their own. details() starts from the copy taken at
 * construction, so whatever has no field here passes through unchanged. The amount leaves as raw
 * text through amountTyped, for the caller to read.
 */
#include "ProposalDetailsDialog.h"

#include "DetailCaptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colon is needed beyond its looks: addLine cuts the last character off a label to get the
// accessible name.
QString caption(const char *text)
{
    return QString::fromLatin1(text) + u':';
}

} // namespace

ProposalDetailsDialog::ProposalDetailsDialog(const QString &title,
                                             const ProposalDetails &details,
                                             QWidget *parent)
    : AnswerDialog(title, QSize(440, 560), parent)
    , m_original(details)
    , m_deadline(new QDateEdit(this))
    , m_hasDeadline(new QCheckBox(QStringLiteral("&Deadline:"), this))
    , m_status(new QComboBox(this))
    , m_notes(new QPlainTextEdit(this))
    , m_form(new QFormLayout)
{
    auto *outer = new QVBoxLayout(this);
    // The design's dialogs are fixed in size; this one is as large as its fields.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(m_form);

    QLineEdit *titleField = addLine("proposalTitle", QStringLiteral("&Title:"), details.title);
    addLine("proposalFunder", caption(DetailCaptions::funder), details.funder);
    addLine("proposalProgram", caption(DetailCaptions::program), details.program);
    addLine("proposalAmount",
            caption(DetailCaptions::amount),
            ProposalDetails::amountText(details.amount));

    m_deadline->setObjectName(QStringLiteral("proposalDeadline"));
    m_deadline->setAccessibleName(QStringLiteral("Deadline"));
    m_deadline->setCalendarPopup(true);
    m_deadline->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A date field cannot be empty, so the check box says whether there is a deadline. Without one
    // the field shows today but is disabled, and details() gives an invalid date.
    m_deadline->setDate(details.deadline.isValid() ? details.deadline : QDate::currentDate());
    m_deadline->setEnabled(details.deadline.isValid());
    m_hasDeadline->setObjectName(QStringLiteral("proposalHasDeadline"));
    m_hasDeadline->setChecked(details.deadline.isValid());
    // Handles later toggles only; the first state is set by hand above.
    connect(m_hasDeadline, &QCheckBox::toggled, m_deadline, &QWidget::setEnabled);
    m_form->addRow(m_hasDeadline, m_deadline);

    m_status->setObjectName(QStringLiteral("proposalStatus"));
    m_status->setAccessibleName(QStringLiteral("Status"));
    m_status->addItems(ProposalDetails::statusNames());
    // The list position serves as the status value, here and in the cast in details(), so
    // statusNames() must follow the order of the enum, counted from 0.
    m_status->setCurrentIndex(int(details.status));
    auto *statusLabel = new QLabel(QStringLiteral("&Status:"), this);
    statusLabel->setBuddy(m_status);
    m_form->addRow(statusLabel, m_status);

    addLine("proposalApplicant", caption(DetailCaptions::applicant), details.applicant);
    // The ampersands sit inside the words to give the two address labels different keys, E and R.
    addLine("proposalApplicantAddress",
            QStringLiteral("Applicant's addr&ess:"),
            details.applicantAddress);
    addLine("proposalFunderAddress", QStringLiteral("Funder's add&ress:"), details.funderAddress);
    addLine("proposalPeriod", caption(DetailCaptions::projectPeriod), details.projectPeriod);
    addLine("proposalContactName", caption(DetailCaptions::contactName), details.contactName);
    addLine("proposalContactTitle", caption(DetailCaptions::contactTitle), details.contactTitle);
    addLine("proposalContactPhone", caption(DetailCaptions::contactPhone), details.contactPhone);
    addLine("proposalContactEmail", caption(DetailCaptions::contactEmail), details.contactEmail);

    m_notes->setObjectName(QStringLiteral("proposalNotes"));
    m_notes->setAccessibleName(QStringLiteral("Notes"));
    // Without this Tab would type a tab into the notes and the keyboard could not go on to the
    // buttons.
    m_notes->setTabChangesFocus(true);
    m_notes->setPlainText(details.notes);
    m_notes->setFixedHeight(80);
    auto *notesLabel = new QLabel(QStringLiteral("&Notes:"), this);
    notesLabel->setBuddy(m_notes);
    m_form->addRow(notesLabel, m_notes);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = addButton(
        "PushButton2", QStringLiteral("Cancel"), {}, [] { return QStringLiteral("Cancel"); });
    // Callers compare the answer with this exact word, so it cannot change here alone.
    QPushButton *ok
        = addButton("PushButton1", QStringLiteral("OK"), {}, [] { return QStringLiteral("OK"); });
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    outer->addLayout(buttons);
    setCancelAnswer(QStringLiteral("Cancel"));
    ok->setDefault(true);
    // Tab goes as the form reads, down the rows, whatever was made first.
    const QList<QWidget *> order { titleField,
                                   field(QStringLiteral("proposalFunder")),
                                   field(QStringLiteral("proposalProgram")),
                                   field(QStringLiteral("proposalAmount")),
                                   m_hasDeadline,
                                   m_deadline,
                                   m_status,
                                   field(QStringLiteral("proposalApplicant")),
                                   field(QStringLiteral("proposalApplicantAddress")),
                                   field(QStringLiteral("proposalFunderAddress")),
                                   field(QStringLiteral("proposalPeriod")),
                                   field(QStringLiteral("proposalContactName")),
                                   field(QStringLiteral("proposalContactTitle")),
                                   field(QStringLiteral("proposalContactPhone")),
                                   field(QStringLiteral("proposalContactEmail")),
                                   m_notes,
                                   cancel,
                                   ok };
    // Links each widget to the one before it: 18 widgets make 17 links. The line fields are looked
    // up by name, so this has to come after every addLine call.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    titleField->setFocus();
}

// The name becomes both the object name and the key in m_lines, so it must be unique in the form.
// The label has to end in a colon.
QLineEdit *
ProposalDetailsDialog::addLine(const char *name, const QString &label, const QString &text)
{
    auto *line = new QLineEdit(text, this);
    line->setObjectName(QString::fromLatin1(name));
    QString plain = label;
    // Takes out the key marker and the colon: "&Title:" becomes "Title:" and then "Title". A label
    // without a colon would lose its last letter.
    plain.remove(QLatin1Char('&')).chop(1);
    line->setAccessibleName(plain);
    line->setMinimumWidth(280);
    auto *caption = new QLabel(label, this);
    // The buddy is what the label's ampersand key moves the focus to.
    caption->setBuddy(line);
    m_form->addRow(caption, line);
    m_lines.insert(QString::fromLatin1(name), line);
    return line;
}

// Gives null for a name addLine was never called with. The callers here use the result unchecked,
// so their names must match those in the constructor letter for letter.
QLineEdit *ProposalDetailsDialog::field(const QString &name) const
{
    return m_lines.value(name);
}

// The text just as typed, spaces included, so that the caller can quote it when it cannot be read.
QString ProposalDetailsDialog::amountTyped() const
{
    return field(QStringLiteral("proposalAmount"))->text();
}

void ProposalDetailsDialog::setAmountTyped(const QString &text)
{
    field(QStringLiteral("proposalAmount"))->setText(text);
}

ProposalDetails ProposalDetailsDialog::details() const
{
    // Starting from the original keeps the final marks and the amount, which are not read from the
    // form here; a blank ProposalDetails would lose them on each edit.
    ProposalDetails details = m_original;
    // Trimmed, so a title of spaces alone comes out empty and the proposal counts as untitled. The
    // notes are taken as they stand.
    auto text
        = [this](const char *name) { return field(QString::fromLatin1(name))->text().trimmed(); };
    details.title = text("proposalTitle");
    details.funder = text("proposalFunder");
    details.program = text("proposalProgram");
    // The date field still holds a date when the box is off, so the box decides.
    details.deadline = m_hasDeadline->isChecked() ? m_deadline->date() : QDate();
    details.status = ProposalDetails::Status(m_status->currentIndex());
    details.notes = m_notes->toPlainText();
    details.applicant = text("proposalApplicant");
    details.applicantAddress = text("proposalApplicantAddress");
    details.funderAddress = text("proposalFunderAddress");
    details.projectPeriod = text("proposalPeriod");
    details.contactName = text("proposalContactName");
    details.contactTitle = text("proposalContactTitle");
    details.contactPhone = text("proposalContactPhone");
    details.contactEmail = text("proposalContactEmail");
    return details;
}
