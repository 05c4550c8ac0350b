/*
 * Finds the path an export is written to. It makes a name from the document's title, offers it in
 * the save dialog, and checks the name the writer picks against what portals accept. A doubtful
 * name brings up a question, whose answer keeps the name, reopens the dialog with a better one or
 * gives up. Nothing is written to disk here; the caller gets a path, or an empty string.
 */
#include "ExportFile.h"

#include "ChoiceDialog.h"
#include "ProposalDesk.h"
#include "documents/DocumentServices.h"
#include "documents/core/PortalFileName.h"
#include "kit/WindowContext.h"
#include "kit/core/Globals.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// The command titles both the save dialog and the question about a doubtful name.
const ExportFile::Format ExportFile::pdf { "Export as PDF", "PDF files (*.pdf)", ".pdf" };
const ExportFile::Format ExportFile::word { "Export as Word", "Word documents (*.docx)", ".docx" };
const ExportFile::Format ExportFile::openDocument { "Export as OpenDocument",
                                                    "OpenDocument text (*.odt)",
                                                    ".odt" };

// Keeps a reference to the context, which has to outlive this object.
ExportFile::ExportFile(const WindowContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{
}

QString ExportFile::proposedName(const QString &title,
                                 const QString &documentFile,
                                 const QString &paletteFolder,
                                 const QString &suffix)
{
    QString name = title;
    // "Budget.txt" becomes "Budget.pdf", not "Budget.txt.pdf".
    for (const char *text : { ".txt", ".text" }) {
        // The length test leaves a title that is nothing but ".txt" as it is.
        if (name.endsWith(QLatin1String(text), Qt::CaseInsensitive) && name.size() > 4)
            name.chop(int(qstrlen(text)));
    }
    name = PortalFileName::proposed(name, suffix);
    // Without a usable folder the bare name is returned, and where the dialog opens is left to it.
    if (documentFile.isEmpty() || QFileInfo(documentFile).dir() == QDir(paletteFolder))
        return name;
    return QFileInfo(documentFile).dir().filePath(name);
}

QString ExportFile::choose(const Format &format, const QString &title, const QString &documentFile)
{
    // A file among the palette's entries would be taken for one of them.
    const ProposalDesk *desk = m_context.documents.proposals();
    const QString palette = desk ? desk->paletteFolder() : QString();
    QString suggested
        = proposedName(title, documentFile, palette, QString::fromLatin1(format.suffix));
    // Runs until a name is settled or the writer cancels. After Rename, keepName has put the new
    // name into suggested, and the dialog opens again with it, so the writer still confirms it
    // there.
    for (;;) {
        const QString path = m_context.desktop.exportFileName(m_parent,
                                                              QString::fromLatin1(format.command),
                                                              QString::fromLatin1(format.filter),
                                                              suggested);
        // A cancelled dialog gives an empty path, which is returned without being checked.
        if (path.isEmpty() || keepName(format, path, &suggested))
            return path;
        // An empty suggestion is keepName's sign for Cancel.
        if (suggested.isEmpty())
            return {};
    }
}

// False has two meanings, told apart by renamed: a path to propose next, or empty to give up.
bool ExportFile::keepName(const Format &format, const QString &path, QString *renamed)
{
    const QFileInfo file(path);
    // The file's own name is judged, not the folders above it.
    const QString problem = PortalFileName::problem(file.fileName());
    if (problem.isEmpty())
        return true;
    ChoiceDialog question(
        QString::fromLatin1(format.command),
        QStringLiteral("A funder\u2019s portal may refuse the file name \u201C%1\u201D: %2. "
                       "Portals take names of at most %3 letters, digits, spaces and "
                       "_ - . ( ) { } [ ] & ~ ! , ; ' @ # $ % + =.")
            .arg(file.fileName(), problem)
            .arg(PortalFileName::maxLength),
        { QStringLiteral("Rename"), QStringLiteral("Keep Name"), QStringLiteral("Cancel") },
        m_parent);
    m_context.desktop.runModal(&question);
    // The answer is read from Globals and not from the dialog, so it must be read after runModal
    // and before another question is put.
    if (Globals::answerIs("Keep Name"_L1))
        return true;
    // Cleared first, so that an answer other than Rename counts as cancelling.
    renamed->clear();
    // Stays in the chosen folder. completeBaseName() drops just the last suffix: "Budget 2.1.pdf"
    // gives "Budget 2.1".
    if (Globals::answerIs("Rename"_L1))
        *renamed = file.dir().filePath(
            PortalFileName::proposed(file.completeBaseName(), QString::fromLatin1(format.suffix)));
    return false;
}
