/*
 * Lists the copies in the recovery folder in a dialog, then discards the chosen ones or opens each
 * again in a window of its kind. recover() gets the window, restores the copy into it and returns
 * its keeper. A null keeper leaves the old copy in the folder, so nothing is lost when a window
 * cannot be opened.
 */
#include "App.h"

#include "MainFrame.h"
#include "RecoverDialog.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "content/EditTextWin.h"
#include "content/SplitTextWindow.h"
#include "documents/TextWindow.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentMap.h"
#include "kit/core/Globals.h"
#include "platform/Desktop.h"

using namespace Qt::StringLiterals;

namespace {

// The show calls give no window back, so recover() takes the front one, and only if it has the
// right type and title.
template<class W> W *frontAs(WindowManager &windows, const QString &title)
{
    auto *window = qobject_cast<W *>(windows.frontWindow());
    return window && window->title().compare(title, Qt::CaseInsensitive) == 0 ? window : nullptr;
}

} // namespace

void App::offerRecovery()
{
    const QList<RecoveryFolder::Entry> entries = m_recovery.entries();
    if (entries.isEmpty())
        return;
    RecoverDialog dialog(entries, m_frame.get());
    m_desktop.runModal(&dialog);
    // The dialog leaves its answer in Globals. An answer other than these two, such as a cancel,
    // keeps all the copies.
    const bool recovering = Globals::answerIs("Recover"_L1);
    if (!recovering && !Globals::answerIs("Discard"_L1))
        return;
    for (const RecoveryFolder::Entry &entry : dialog.chosen()) {
        if (!recovering)
            m_recovery.remove(entry.name);
        else if (RecoveryKeeper *keeper = recover(entry.copy)) {
            // The window's own copy is written before the old one goes.
            keeper->keepNow();
            m_recovery.remove(entry.name);
        }
    }
}

RecoveryKeeper *App::recover(const RecoveryCopy &copy)
{
    switch (copy.kind) {
    case RecoveryCopy::Kind::Document: {
        // Documents and budgets get a new window that is filled before it is shown; the kinds
        // below are shown first and filled afterwards.
        TextWindow *document = m_documents.newDocument();
        document->restore(copy);
        document->showWindow();
        return &document->recovery();
    }
    case RecoveryCopy::Kind::Budget: {
        spreadSheetWind *budget = m_budgets.newBudget();
        budget->restore(copy);
        budget->showWindow();
        return &budget->recovery();
    }
    case RecoveryCopy::Kind::Worksheet:
        // The copy knows only its folder, while opening takes a group and a topic, so the content
        // table is searched for the item with that folder.
        for (const ContentItem &item : ContentMap::items()) {
            if (item.shape != ContentItem::Background
                || ContentMap::backgroundFolder(item.group, item.topic) != copy.folder)
                continue;
            m_content.showSplitTextWindow(item.group, item.topic);
            auto *window = frontAs<SplitTextWindow>(*m_windows, item.title());
            // A title alone does not prove the match: the copy must not land in a window that
            // belongs to another folder.
            if (!window || window->hidePath() != copy.folder)
                return nullptr;
            window->restore(copy);
            return &window->recovery();
        }
        return nullptr;
    case RecoveryCopy::Kind::Notes:
        m_content.showNotes();
        if (auto *notes = frontAs<EditTextWin>(*m_windows, QStringLiteral("Notes"))) {
            notes->restore(copy);
            return &notes->recovery();
        }
        return nullptr;
    case RecoveryCopy::Kind::WorkGroup:
        m_budgets.showWorkGroup();
        if (workgroupWind *table = m_budgets.existingWorkGroup(); table && table->isLoaded()) {
            table->restore(copy);
            return &table->recovery();
        }
        return nullptr;
    }
    // Reached only by a kind that has no case above.
    return nullptr;
}
