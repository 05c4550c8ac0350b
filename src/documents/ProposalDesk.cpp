/*
 * Keeps one proposal open at a time and carries out the commands that make, edit, rename, delete
 * and switch proposals. The open one is a pair, m_current and m_details, which a switch replaces
 * together before the signal goes out. Changes to the open proposal's details go through
 * setDetails, which writes the file first and memory after. Each command asks through a modal
 * dialog and reads the answer from Globals straight after runModal. The Open menu is rebuilt from
 * the list after a change, and m_keysByElement leads from a chosen menu element back to its
 * proposal. The constructor reads silently; started tells of damage later.
 */
#include "ProposalDesk.h"

#include "PaletteStep.h"
#include "ProposalDetailsDialog.h"
#include "ProposalOverview.h"
#include "ProposalTitleDialog.h"
#include "QuestionDialog.h"
#include "documents/core/Deadline.h"
#include "kit/Window.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/Globals.h"
#include "kit/core/MenuModel.h"
#include "kit/core/UserSettings.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The menu's element array. Its handler gets only an element index, which m_keysByElement turns
// into a proposal's key.
const QString openArray = QStringLiteral("ProposalOpen");

} // namespace

// Members are initialised in the order the header declares them, so m_list and m_memory are ready
// when m_current is looked up; declaring m_current before them would read unbuilt objects. The
// context is kept by reference and must outlive the desk.
ProposalDesk::ProposalDesk(const WindowContext &context, std::function<void(Window *)> adopt)
    : m_context(context)
    , m_adopt(std::move(adopt))
    , m_list(context.folders.userFolder())
    , m_memory(UserSettings::fileName(), context.folders.userFolder())
    , m_current(m_list.find(m_memory.currentKey()))
{
    // Damage is told once the program has a window to tell it in.
    m_details = load(m_current, false);
    // Needs m_details loaded, since the open proposal's menu text comes from it and not from the
    // file.
    fillOpenMenu();
    addHandler(u"ProposalOverview"_s, [this] {
        showOverview();
        return true;
    });
    // These four return true after a cancel or a failure as well; what went wrong has been told by
    // then.
    addHandler(u"ProposalNew"_s, [this] { return newProposal(); });
    addHandler(u"ProposalEditDetails"_s, [this] { return editDetails(); });
    addHandler(u"ProposalRename"_s, [this] { return rename(); });
    addHandler(u"ProposalDelete"_s, [this] { return remove(); });
    addArrayHandler(openArray, [this](int index) {
        switchTo(m_keysByElement.value(index));
        return true;
    });
}

ProposalDesk::~ProposalDesk() = default;

// A failed read is not returned: the caller gets details as the read left them, and tell only
// decides whether the user hears of it. It is false where no window is up yet and where allDetails
// reads many proposals in a row.
ProposalDetails ProposalDesk::load(const ProposalList::Proposal &proposal, bool tell) const
{
    ProposalDetails details;
    QString error;
    if (!ProposalDetails::load(proposal.detailsFile(), &details, &error) && tell)
        m_context.desktop.message(m_context.windows.dialogParent(),
                                  error
                                      + QStringLiteral(" The proposal opens all the same; its "
                                                       "palette is as it was."));
    return details;
}

// A proposal without a title still needs a name in menus and questions: the first is called
// "Palette", another goes by its key.
QString ProposalDesk::titleOf(const ProposalList::Proposal &proposal,
                              const ProposalDetails &details) const
{
    if (!details.title.isEmpty())
        return details.title;
    return proposal.isFirst() ? QStringLiteral("Palette") : proposal.key;
}

// The result runs parallel to the argument: all[i] belongs to proposals[i], and callers index both
// lists with the same number. The open proposal comes from memory, so its file is not read again.
QList<ProposalDetails>
ProposalDesk::allDetails(const QList<ProposalList::Proposal> &proposals) const
{
    QList<ProposalDetails> all;
    for (const ProposalList::Proposal &proposal : proposals)
        all.append(proposal == m_current ? m_details : load(proposal, false));
    return all;
}

void ProposalDesk::fillOpenMenu()
{
    MenuModel &menu = m_context.menu;
    // Element 0 stays and only gets a new text below; the others are removed and made again.
    for (int index : menu.elementIndexes(openArray)) {
        if (index != 0)
            menu.removeElement(openArray, index);
    }
    m_keysByElement.clear();
    const QList<ProposalList::Proposal> proposals = m_list.all();
    const QList<ProposalDetails> details = allDetails(proposals);
    for (qsizetype i = 0; i < proposals.size(); ++i) {
        const QString text = titleOf(proposals[i], details[i]);
        // The first proposal is the design element that is always there.
        int index = 0;
        if (i == 0)
            menu.setElementText(openArray, 0, text);
        else
            index = menu.appendElement(openArray, text);
        // Kept under the index appendElement gave, which is what the handler will receive; it need
        // not equal i.
        m_keysByElement.insert(index, proposals[i].key);
        menu.setElementChecked(openArray, index, proposals[i] == m_current);
    }
}

// The file is written before memory changes. If the save fails, m_details and the menu stay as
// they were and no signal goes out, so what is shown still matches what was last kept.
bool ProposalDesk::setDetails(const ProposalDetails &details)
{
    // The proposal's own folder; a missing one is told by the save.
    QDir().mkpath(m_current.folder);
    QString error;
    if (!details.save(m_current.detailsFile(), &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), error);
        return false;
    }
    m_details = details;
    fillOpenMenu();
    Q_EMIT detailsChanged();
    return true;
}

void ProposalDesk::switchTo(const QString &key)
{
    const ProposalList::Proposal proposal = m_list.find(key);
    // Choosing the open proposal reads nothing and sends no signal; the menu is refilled so that
    // its texts and check mark follow m_current.
    if (proposal == m_current) {
        fillOpenMenu();
        return;
    }
    m_current = proposal;
    m_details = load(m_current, true);
    // A failure here does not stop the switch. The key is read only by the constructor, so what
    // suffers is which proposal the next start opens.
    if (!m_memory.setCurrentKey(m_current.key))
        m_context.desktop.message(m_context.windows.dialogParent(),
                                  UserSettings::writeFailure(UserSettings::fileName()));
    fillOpenMenu();
    Q_EMIT switched();
}

// Writes to *details only when the user answers OK and the amount can be read; a cancel leaves it
// untouched. The one dialog serves all rounds, so after a refused amount everything typed is still
// there.
bool ProposalDesk::askDetails(const QString &dialogTitle, ProposalDetails *details)
{
    ProposalDetailsDialog dialog(dialogTitle, *details, m_context.windows.dialogParent());
    for (;;) {
        m_context.desktop.runModal(&dialog);
        // The answer is shared by all dialogs, so it is read before another one runs.
        if (!Globals::answerIs("OK"_L1))
            return false;
        double amount = 0;
        if (ProposalDetails::readAmount(dialog.amountTyped(), &amount)) {
            *details = dialog.details();
            // dialog.details() carries the amount the dialog was opened with, so the typed one has
            // to be put over it.
            details->amount = amount;
            return true;
        }
        m_context.desktop.message(&dialog,
                                  QStringLiteral("\u201C%1\u201D is not an amount. Type the amount "
                                                 "requested as the budget reads one: 125155, "
                                                 "$125,155 or $1,500.50.")
                                      .arg(dialog.amountTyped().trimmed()));
    }
}

bool ProposalDesk::newProposal()
{
    ProposalDetails details;
    if (!askDetails(QStringLiteral("New Proposal"), &details))
        return true;
    ProposalList::Proposal made;
    QString error;
    // The list makes the proposal first, because details can only be saved once made tells where
    // its file is.
    if (!m_list.create(details.title, &made, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), error);
        return true;
    }
    // A failed save does not undo the creation: the proposal is on the list, so it is opened all
    // the same.
    if (!details.save(made.detailsFile(), &error))
        m_context.desktop.message(m_context.windows.dialogParent(), error);
    // Reads the details back from the file, so this has to follow the save.
    switchTo(made.key);
    return true;
}

bool ProposalDesk::editDetails()
{
    // Read afresh: a damaged file is told now, and edits start from the file.
    ProposalDetails details = load(m_current, true);
    // On Cancel the fresh copy is dropped and m_details stays. The result of setDetails needs no
    // check, as it has told the user itself.
    if (askDetails(QStringLiteral("Proposal Details"), &details))
        setDetails(details);
    return true;
}

// Changes the title alone; the key and the folder stay, so files shown in open windows keep their
// paths. An empty title counts as a cancel.
bool ProposalDesk::rename()
{
    ProposalTitleDialog dialog(QStringLiteral("Rename Proposal"),
                               titleOf(m_current, m_details),
                               m_context.windows.dialogParent());
    m_context.desktop.runModal(&dialog);
    if (!Globals::answerIs("OK"_L1) || dialog.title().isEmpty())
        return true;
    ProposalDetails details = m_details;
    details.title = dialog.title();
    setDetails(details);
    return true;
}

// A window counts through the file it shows or the palette entry it is linked to. Only files
// directly in the palette folder match, and a name is listed once even if two windows hold it.
QStringList ProposalDesk::openParts(const ProposalList::Proposal &proposal) const
{
    const QDir palette(proposal.paletteFolder());
    QStringList open;
    for (Window *window : m_context.windows.windows()) {
        const PaletteStep *link = window->paletteLink();
        for (const QString &file : { window->documentFile(), link ? link->file() : QString() }) {
            const QFileInfo info(file);
            if (!file.isEmpty() && info.dir() == palette && !open.contains(info.fileName()))
                open.append(info.fileName());
        }
    }
    return open;
}

bool ProposalDesk::remove()
{
    // The first proposal's menu item is disabled too; this check holds however the command
    // arrives.
    if (m_current.isFirst())
        return true;
    // A window would write its part back into a folder that is gone.
    const QStringList open = openParts(m_current);
    if (!open.isEmpty()) {
        m_context.desktop.message(
            m_context.windows.dialogParent(),
            QStringLiteral("The proposal \u201C%1\u201D was not deleted: "
                           "close the windows of its parts first (%2).")
                .arg(titleOf(m_current, m_details), open.join(QStringLiteral(", "))));
        return true;
    }
    const QStringList entries = m_list.entries(m_current);
    const QString what = entries.isEmpty()
        ? QStringLiteral("Its palette is empty; its details go with it.")
        : QStringLiteral("Its palette entries go with it: %1.")
              .arg(entries.join(QStringLiteral(", ")));
    QuestionDialog dialog(QStringLiteral("Delete Proposal"),
                          QStringLiteral("Delete the proposal \u201C%1\u201D? %2 This cannot be "
                                         "undone.")
                              .arg(titleOf(m_current, m_details), what),
                          QStringLiteral("Delete"),
                          QStringLiteral("Cancel"),
                          m_context.windows.dialogParent());
    m_context.desktop.runModal(&dialog);
    if (!Globals::answerIs("Delete"_L1))
        return true;
    QString error;
    // If the removal fails the proposal stays open, and the menu is refilled from what the list
    // now holds.
    if (!m_list.remove(m_current, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), error);
        fillOpenMenu();
        return true;
    }
    // m_current still names the deleted proposal here, so the switch has to follow at once.
    switchTo(QString());
    return true;
}

// Loading comes first, so word of a damaged file precedes the reminders, and these use the details
// just read.
void ProposalDesk::started(const QDate &today)
{
    // Read again to tell what is wrong; the proposal stays open all the same.
    m_details = load(m_current, true);
    remindOfDeadlines(today);
}

void ProposalDesk::remindOfDeadlines(const QDate &today)
{
    if (m_memory.remindedOn() == today)
        return;
    const QList<ProposalList::Proposal> proposals = m_list.all();
    const QList<ProposalDetails> details = allDetails(proposals);
    QStringList reminders;
    // order gives indexes into details, not the details themselves. The day is marked only when
    // there is something to tell, so a deadline entered later on a quiet day can still be told
    // that day.
    for (int index : Deadline::order(details, today)) {
        if (Deadline::needsReminder(details[index], today))
            reminders.append(Deadline::reminder(details[index], today));
    }
    if (reminders.isEmpty())
        return;
    // Told once a day, however often the program starts.
    m_memory.setRemindedOn(today);
    QuestionDialog dialog(QStringLiteral("Deadlines"),
                          reminders.join(QLatin1Char('\n')),
                          QStringLiteral("Open Overview"),
                          QStringLiteral("OK"),
                          m_context.windows.dialogParent());
    m_context.desktop.runModal(&dialog);
    if (Globals::answerIs("Open Overview"_L1))
        showOverview();
}

// Null until the overview is first shown, and again once that window has been destroyed, as
// m_overview is a QPointer.
ProposalOverview *ProposalDesk::overview() const
{
    return m_overview;
}

// Reuses the window while it exists; once it is destroyed the pointer is null and a new one is
// made and adopted before it shows.
void ProposalDesk::showOverview()
{
    if (!m_overview) {
        m_overview = new ProposalOverview(m_context, *this);
        m_adopt(m_overview);
    }
    m_overview->showWindow();
}

void ProposalDesk::enableMenuItems(MenuModel &menu)
{
    for (const char *name : { "ProposalMenu",
                              "ProposalOverview",
                              "ProposalNew",
                              "ProposalEditDetails",
                              "ProposalOpenMenu",
                              "ProposalOpen",
                              "ProposalRename" })
        menu.setEnabled(QString::fromLatin1(name));
    menu.setEnabled(u"ProposalDelete"_s, !m_current.isFirst());
}
