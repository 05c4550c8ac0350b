/*
 * Lets the user order and tick the parts, name the proposal and fill in the title page's facts.
 * The list widget itself holds the order and the ticks; parts() reads them back from it, and
 * moveCurrent() serves both the buttons and the keyboard. The fact fields follow the order of
 * factLabels, which factOf() and amountIndex must match. Either button ends in answer(), which
 * leaves the result in Globals for the caller before closing.
 */
#include "AssembleDialog.h"

#include "DetailCaptions.h"
#include "kit/AccessKeys.h"
#include "kit/TabOrder.h"
#include "kit/core/Globals.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The title page's facts, in the order the page gives them.
// Worded and keyed as in the details dialog, for the same fact under the same key.
const char *const factLabels[]
    = { DetailCaptions::applicant,    DetailCaptions::funder,        DetailCaptions::program,
        DetailCaptions::amount,       DetailCaptions::projectPeriod, DetailCaptions::contactName,
        DetailCaptions::contactTitle, DetailCaptions::contactPhone,  DetailCaptions::contactEmail };

// Gives the address of the text behind a fact field, so that one loop can fill the fields and
// another can read them. The entries stand in the order of factLabels, and index must lie from 0
// to 8. The amount is not a plain text and gives null, which tells callers to convert it. The
// pointer is good only as long as details is.
QString *factOf(ProposalDetails &details, int index)
{
    QString *fields[] = { &details.applicant,     &details.funder,
                          &details.program,       nullptr,
                          &details.projectPeriod, &details.contactName,
                          &details.contactTitle,  &details.contactPhone,
                          &details.contactEmail };
    return fields[index];
}

// The place of the null entry in factOf() and of the amount in factLabels, counted from 0; all
// three must move together.
constexpr int amountIndex = 3;

} // namespace

AssembleDialog::AssembleDialog(const QList<AssemblyOrder::Part> &parts, QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_up(new QPushButton(QStringLiteral("Move Up"), this))
    , m_down(new QPushButton(QStringLiteral("Move Down"), this))
    , m_titlePage(new QCheckBox(QStringLiteral("Title page"), this))
    , m_contents(new QCheckBox(QStringLiteral("Table of contents"), this))
    , m_title(new QLineEdit(this))
    , m_assemble(new QPushButton(QStringLiteral("Assemble"), this))
{
    setWindowTitle(QStringLiteral("Assemble Proposal"));
    setAccessibleName(windowTitle());

    auto *label = new QLabel(QStringLiteral("Parts, in the order of the proposal:"), this);
    label->setBuddy(m_list);
    m_list->setAccessibleName(QStringLiteral("Parts"));
    for (const AssemblyOrder::Part &part : parts) {
        auto *item = new QListWidgetItem(part.name, m_list);
        // The flags leave out editing and dragging, so the names come back from parts() as they
        // were given, and rows move through moveCurrent().
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(part.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setCurrentRow(0);
    // Lets eventFilter() see the list's keys before the list does.
    m_list->installEventFilter(this);
    m_up->setToolTip(QStringLiteral("Ctrl+Up in the list"));
    m_down->setToolTip(QStringLiteral("Ctrl+Down in the list"));
    for (QPushButton *button : { m_up, m_down })
        button->setAccessibleName(button->text());

    m_title->setAccessibleName(QStringLiteral("Title"));
    m_titlePage->setAccessibleName(m_titlePage->text());
    m_contents->setAccessibleName(m_contents->text());

    auto *buttons = new QDialogButtonBox(this);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    buttons->addButton(m_assemble, QDialogButtonBox::AcceptRole);
    m_assemble->setDefault(true);
    cancel->setAccessibleName(cancel->text());
    m_assemble->setAccessibleName(m_assemble->text());

    auto *grid = new QGridLayout;
    grid->addWidget(m_list, 0, 0, 3, 1);
    grid->addWidget(m_up, 0, 1);
    grid->addWidget(m_down, 1, 1);
    grid->setRowStretch(2, 1);
    auto *options = new QFormLayout;
    options->addRow(QStringLiteral("Title:"), m_title);
    options->addRow(m_titlePage);
    // Filled from the proposal's details; what is typed here goes back into them.
    auto *facts = new QFormLayout;
    facts->setContentsMargins(20, 0, 0, 0);
    for (const char *label : factLabels) {
        auto *field = new QLineEdit(this);
        const QString caption = QString::fromLatin1(label);
        // The ampersand marks the access key and has no place in a spoken name. factField()
        // searches by this name, so a caption written &Phone is found as Phone, without the colon
        // of the visible label.
        field->setAccessibleName(QString(caption).remove(u'&'));
        facts->addRow(caption + u':', field);
        m_facts.append(field);
        connect(m_titlePage, &QCheckBox::toggled, field, &QLineEdit::setEnabled);
        // toggled reports changes only, so the first state is set by hand. The box starts
        // unchecked, which leaves the fields disabled until it is ticked.
        field->setEnabled(m_titlePage->isChecked());
    }
    options->addRow(facts);
    options->addRow(m_contents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addWidget(buttons);

    connect(m_up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    // Connected after the list is filled, so filling it does not call updateButtons() row by row;
    // the call further down sets the first state.
    connect(m_list, &QListWidget::currentRowChanged, this, &AssembleDialog::updateButtons);
    connect(m_list, &QListWidget::itemChanged, this, &AssembleDialog::updateButtons);
    connect(
        m_assemble, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Assemble")); });
    connect(cancel, &QPushButton::clicked, this, &AssembleDialog::reject);
    updateButtons();
    resize(420, 640);
}

void AssembleDialog::setTitleFacts(const ProposalDetails &details)
{
    // factOf() hands out pointers that can be written through, so it needs a details object that
    // is not const.
    ProposalDetails copy = details;
    for (int i = 0; i < m_facts.size(); ++i) {
        const QString *fact = factOf(copy, i);
        m_facts[i]->setText(fact ? *fact : ProposalDetails::amountText(details.amount));
    }
}

// The texts are written into details before the amount is checked, so on false the object is
// already partly changed. The caller should pass a copy, as AssembleCommand does, and drop it on
// failure.
bool AssembleDialog::titleFacts(ProposalDetails *details, QString *error) const
{
    for (int i = 0; i < m_facts.size(); ++i) {
        if (QString *fact = factOf(*details, i))
            *fact = m_facts[i]->text().trimmed();
    }
    const QString amount = m_facts[amountIndex]->text().trimmed();
    if (!ProposalDetails::readAmount(amount, &details->amount)) {
        *error = QStringLiteral("The amount requested \u201C%1\u201D is no amount: write it "
                                "as the budget does, for example $125,155.")
                     .arg(amount);
        return false;
    }
    return true;
}

QLineEdit *AssembleDialog::factField(const QString &label) const
{
    // The label must match in full, including case; no match gives null.
    for (QLineEdit *field : m_facts) {
        if (field->accessibleName() == label)
            return field;
    }
    return nullptr;
}

QList<AssemblyOrder::Part> AssembleDialog::parts() const
{
    QList<AssemblyOrder::Part> parts;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        parts.append({ item->text(), item->checkState() == Qt::Checked });
    }
    return parts;
}

bool AssembleDialog::moveCurrent(int step)
{
    const int row = m_list->currentRow();
    const int target = row + step;
    // With no current row, row is -1 and nothing moves. The first row has no target above it and
    // the last none below, so those moves return false and leave the list as it is.
    if (row < 0 || target < 0 || target >= m_list->count())
        return false;
    // takeItem() passes ownership to this method until insertItem() gives it back, and the same
    // item carries its tick along. The target needs no correction for the gap: moving A down in A,
    // B, C leaves B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem *item = m_list->takeItem(row);
    m_list->insertItem(target, item);
    // Taking the item out made another row current; this puts the selection back, so repeated
    // moves carry the same part on.
    m_list->setCurrentRow(target);
    return true;
}

void AssembleDialog::updateButtons()
{
    const int row = m_list->currentRow();
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_list->count() - 1);
    bool anyChecked = false;
    for (const AssemblyOrder::Part &part : parts())
        anyChecked = anyChecked || part.checked;
    // At least one part must be ticked, so an answer of Assemble comes with a part to put in the
    // document.
    m_assemble->setEnabled(anyChecked);
}

bool AssembleDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The buttons would take the keyboard away from the list; Ctrl+arrow moves in place.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            // The key is used up even when the part is at the end and cannot move, so the list
            // does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AssembleDialog::showEvent(QShowEvent *event)
{
    // Taken from the layout as it stands when shown, whatever fields it holds.
    TabOrder::followReading(this);
    AccessKeys::give(this);
    QDialog::showEvent(event);
}

void AssembleDialog::answer(const QString &result)
{
    // Stored before done(), because the caller reads it as soon as the modal run ends.
    Globals::dialogResult = result;
    done(result == QLatin1String("Assemble") ? Accepted : Rejected);
}

// QDialog calls this for Escape and for closing the window too, so those ways out leave the same
// Cancel answer as the button.
void AssembleDialog::reject()
{
    answer(QStringLiteral("Cancel"));
}
