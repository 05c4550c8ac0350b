#include "AssembleCommand.h"

#include "AssembleDialog.h"
#include "PaletteService.h"
#include "PrintJob.h"
#include "ProposalAssembler.h"
#include "TextWindow.h"
#include "documents/DocumentServices.h"
#include "documents/core/AssemblyMemory.h"
#include "documents/core/PaletteFolder.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/Globals.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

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
    AssemblyMemory memory = AssemblyMemory::load(folder.path());
    AssembleDialog dialog(AssemblyOrder::restore(entries, memory.order, memory.unchecked), parent);
    dialog.titleField()->setText(memory.title.isEmpty() ? QString::fromLatin1(defaultTitle)
                                                        : memory.title);
    dialog.titlePageBox()->setChecked(memory.titlePage);
    dialog.contentsBox()->setChecked(memory.tableOfContents);
    m_context.desktop.runModal(&dialog);
    if (!Globals::answerIs("Assemble"_L1))
        return;

    ProposalAssembler::Options options;
    options.title = dialog.titleField()->text().trimmed();
    if (options.title.isEmpty())
        options.title = QString::fromLatin1(defaultTitle);
    options.titlePage = dialog.titlePageBox()->isChecked();
    options.tableOfContents = dialog.contentsBox()->isChecked();

    memory.order.clear();
    memory.unchecked.clear();
    QList<ProposalAssembler::Part> parts;
    for (const AssemblyOrder::Part &part : dialog.parts()) {
        memory.order.append(part.name);
        if (!part.checked) {
            memory.unchecked.append(part.name);
            continue;
        }
        QString text;
        // A link or device on the palette is never read through.
        QString error = folder.problem(part.name);
        if (!error.isEmpty() || !TextFile::read(folder.entryFile(part.name), &text, &error)) {
            m_context.desktop.message(parent, error);
            return;
        }
        parts.append({ part.name, text });
    }
    memory.title = options.title;
    memory.titlePage = options.titlePage;
    memory.tableOfContents = options.tableOfContents;
    // The proposal is made all the same; only the choice is not kept.
    if (QString error; !memory.save(folder.path(), &error))
        m_context.desktop.message(parent, error);

    TextWindow *document = m_context.documents.newDocument();
    QTextDocument built;
    built.setDefaultFont(document->textField()->document()->defaultFont());
    ProposalAssembler::assemble(built, parts, options, PrintJob(m_context, parent).pageLayout());
    QTextCursor cursor(document->textField()->document());
    cursor.insertFragment(QTextDocumentFragment(&built));
    // The fragment does not carry the first block's own format.
    cursor.movePosition(QTextCursor::Start);
    cursor.setBlockFormat(built.firstBlock().blockFormat());
    document->setTitle(options.title);
    document->showWindow();
}
