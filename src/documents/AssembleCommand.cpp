/*
 * Runs the whole of one assembly, from the palette's entries to a new document window. The dialog
 * starts from the choice remembered for the folder and the details on the proposal desk, and its
 * answers go back to both before any part is read. The checked parts then pass the unsaved check,
 * the reading and the length check in that order. The document is created after the last of these,
 * so stopping at any of them leaves no half-built window, though the choice and details are
 * already kept.
 */
#include "AssembleCommand.h"

#include "AssembleDialog.h"
#include "OutgoingCheck.h"
#include "PaletteService.h"
#include "PrintJob.h"
#include "ProposalAssembler.h"
#include "ProposalDesk.h"
#include "TextWindow.h"
#include "documents/DocumentServices.h"
#include "documents/core/AssemblyMemory.h"
#include "documents/core/LimitStore.h"
#include "documents/core/PaletteFolder.h"
#include "documents/core/PartSummary.h"
#include "documents/core/TitlePageText.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/Globals.h"
#include "kit/core/TextFile.h"
#include "kit/core/UserSettings.h"
#include "platform/Desktop.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextDocument>

using namespace Qt::StringLiterals;

AssembleCommand::AssembleCommand(const WindowContext &context)
    : m_context(context)
{
}

void AssembleCommand::run()
{
    QWidget *parent = m_context.windows.dialogParent();
    const PaletteFolder &folder = m_context.palette.folder();
    const QStringList entries = folder.entries();
    if (entries.isEmpty()) {
        m_context.desktop.message(
            parent,
            QStringLiteral("The palette has no parts to assemble. Save To Palette puts "
                           "a finished part there."));
        return;
    }
    // The loaded state is held unchanged beside the working copy, so that the two can be compared
    // before saving.
    const AssemblyMemory remembered = AssemblyMemory::load(folder.path());
    AssemblyMemory memory = remembered;
    AssembleDialog dialog(AssemblyOrder::restore(entries, memory.order, memory.unchecked), parent);
    // There may be no desk; the facts then start out empty, and what is typed serves this one
    // document.
    ProposalDesk *desk = m_context.documents.proposals();
    const ProposalDetails details = desk ? desk->details() : ProposalDetails();
    // The remembered title wins over the one in the details, and the default steps in when both
    // are empty.
    QString title = memory.title.isEmpty() ? details.title : memory.title;
    dialog.titleField()->setText(title.isEmpty() ? QString::fromLatin1(defaultTitle) : title);
    dialog.setTitleFacts(details);
    dialog.titlePageBox()->setChecked(memory.titlePage);
    dialog.contentsBox()->setChecked(memory.tableOfContents);
    m_context.desktop.runModal(&dialog);
    // The answer is read from Globals, where the dialog leaves it, not from the result of
    // runModal().
    if (!Globals::answerIs("Assemble"_L1))
        return;

    ProposalAssembler::Options options;
    // A title of nothing but spaces is trimmed to empty and replaced by the default.
    options.title = dialog.titleField()->text().trimmed();
    if (options.title.isEmpty())
        options.title = QString::fromLatin1(defaultTitle);
    options.titlePage = dialog.titlePageBox()->isChecked();
    if (options.titlePage) {
        // Starts as a copy of the details, so whatever the dialog has no field for passes through
        // unchanged.
        ProposalDetails edited = details;
        if (QString error; !dialog.titleFacts(&edited, &error)) {
            m_context.desktop.message(parent, error);
            return;
        }
        // Typed once, kept for the next proposal out and the overview.
        if (desk && edited != details && !desk->setDetails(edited))
            return;
        options.titleLines = TitlePageText::lines(edited);
    }
    options.tableOfContents = dialog.contentsBox()->isChecked();

    memory.order.clear();
    memory.unchecked.clear();
    QStringList names;
    QStringList files;
    // The order remembers unchecked parts too, so they keep their place next time. With A and C
    // checked and B not, the order is A, B, C, unchecked holds B, and names and files hold A and
    // C. Names and files grow together and share their index from here on.
    for (const AssemblyOrder::Part &part : dialog.parts()) {
        memory.order.append(part.name);
        if (!part.checked) {
            memory.unchecked.append(part.name);
            continue;
        }
        names.append(part.name);
        files.append(folder.entryFile(part.name));
    }
    memory.title = options.title;
    memory.titlePage = options.titlePage;
    memory.tableOfContents = options.tableOfContents;
    // The same choice again is kept already. The proposal is made all the
    // same; only the choice is not kept.
    if (QString error; memory != remembered && !memory.save(folder.path(), &error))
        m_context.desktop.message(parent, error);

    // Asked after the choice is saved, so stopping here does not lose the order just set.
    OutgoingCheck check(m_context, parent);
    if (!check.unsavedParts(names, files))
        return;
    QList<ProposalAssembler::Part> parts;
    QStringList overLimit;
    // One limit is expected for each file, in the same order: the loop below takes limits by the
    // index of the part.
    const QList<DocumentLimit> limits = LimitStore(UserSettings::fileName()).limitsFor(files);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString text;
        // A link or device on the palette is never read through.
        QString error = folder.problem(names[i]);
        // The palette's own check comes first, and a problem found there skips the read. Either
        // way the reason ends up in error for the one message.
        if (!error.isEmpty() || !TextFile::read(files[i], &text, &error)) {
            m_context.desktop.message(parent, error);
            return;
        }
        const DocumentLimit &limit = limits[i];
        const PartSummary counts = PartSummary::ofText(names[i], text, limit);
        const QString line
            = OutgoingCheck::overLimitLine(names[i], counts.words, counts.characters, limit);
        if (!line.isEmpty())
            overLimit.append(line);
        parts.append({ names[i], text, limit });
    }
    // Lines for the parts over their limit are gathered first, so the user gets one question
    // instead of one for each part.
    if (!check.overLimit(
            overLimit, QStringLiteral("Assemble Proposal"), QStringLiteral("Assemble Anyway")))
        return;

    TextWindow *document = m_context.documents.newDocument();
    // Built where it is shown, as one edit: a copy made elsewhere and moved
    // in through a fragment cost as much again as building it.
    QTextDocument *text = document->textField()->document();
    // The history starts at the assembled text, as at a file read in: an
    // Undo right after would empty the window.
    text->setUndoRedoEnabled(false);
    QTextCursor edit(text);
    edit.beginEditBlock();
    ProposalAssembler::assemble(*text, parts, options, PrintJob(m_context, parent).pageLayout());
    edit.endEditBlock();
    // Turned on again only after the edit block has ended, so the assembled text stays out of the
    // history.
    text->setUndoRedoEnabled(true);
    document->setTitle(options.title);
    document->showWindow();
}
