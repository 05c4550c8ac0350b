/*
 * Creates and opens the program's document windows and answers the File commands that need none
 * open. Files from the Open dialog, the command line or the palette meet in openDecoded(), which
 * picks a budget or a text window by their content. The start-up document, the palette window and
 * the Find dialog are made on first request, while the existing...() calls only look. setUp() must
 * run before proposals() gives anything but null.
 */
#include "DocumentsRegistrar.h"

#include "AssembleCommand.h"
#include "FindWindow.h"
#include "PaletteService.h"
#include "PrintJob.h"
#include "ProposalDesk.h"
#include "ProposalPalette.h"
#include "TextWindow.h"
#include "documents/core/PageSetupMemory.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/DocumentKind.h"
#include "kit/core/MenuModel.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

// The lambdas only capture this and read m_context when they run, so nothing here touches the
// context while it may still be unbuilt.
DocumentsRegistrar::DocumentsRegistrar(const WindowContext &context)
    : m_context(context)
    , m_startupDocument([this] {
        auto *document = new TextWindow(m_context);
        // Shown while the document is empty; never part of its text, so never saved or counted.
        EditFieldPlus *field = document->textField();
        field->setPlaceholderText(tr("Begin with Components > Needs Statement."));
        // Readers do not read a placeholder: while it shows, it is the field's description.
        const auto describe = [field] {
            const QString hint
                = field->document()->isEmpty() ? field->placeholderText() : QString();
            // Sets the description only when it differs, since this runs at every text change,
            // while the hint changes only when the text becomes empty or stops being so.
            if (field->accessibleDescription() != hint)
                field->setAccessibleDescription(hint);
        };
        // The first call is made by hand because textChanged has not fired yet for the new, empty
        // field.
        describe();
        QObject::connect(field, &QPlainTextEdit::textChanged, field, describe);
        m_context.windows.adopt(document);
        return document;
    })
    , m_proposalPalette([this] { return m_context.windows.adoptNew<ProposalPalette>(m_context); })
    , m_findWindow([this] { return m_context.windows.adoptNew<FindWindow>(m_context); })
{
    addHandler(QStringLiteral("FileNew"), [this] {
        newDocument()->showWindow();
        return true;
    });
    addHandler(QStringLiteral("FileOpen"), [this] { return fileOpen(); });
    addHandler(QStringLiteral("FilePageSetup"), [this] { return filePageSetup(); });
    addHandler(QStringLiteral("FileAssemble"), [this] {
        AssembleCommand(m_context).run();
        return true;
    });
}

// Defined here, where ProposalDesk is a complete type; the header only declares it, and the
// unique_ptr needs its destructor.
DocumentsRegistrar::~DocumentsRegistrar() = default;

void DocumentsRegistrar::setUp()
{
    m_proposals = std::make_unique<ProposalDesk>(
        m_context, [this](Window *window) { m_context.windows.adopt(window); });
    // The palette is the open proposal's, and its changes are the proposal's.
    PaletteService &palette = m_context.palette;
    // The connection below covers only later switches, so the folder of the proposal already open
    // is set once here.
    palette.setFolder(m_proposals->paletteFolder());
    connect(m_proposals.get(), &ProposalDesk::switched, &palette, [this] {
        m_context.palette.setFolder(m_proposals->paletteFolder());
    });
    connect(
        &palette, &PaletteService::entriesChanged, m_proposals.get(), &ProposalDesk::noteChange);
}

void DocumentsRegistrar::enableMenuItems(MenuModel &menu)
{
    for (const char *name : { "FileNew", "FileOpen", "FilePageSetup", "FileAssemble" })
        menu.setEnabled(QString::fromLatin1(name));
}

TextWindow *DocumentsRegistrar::startupDocument()
{
    return m_startupDocument.get();
}

TextWindow *DocumentsRegistrar::existingStartupDocument() const
{
    return m_startupDocument.existing();
}

FindWindow *DocumentsRegistrar::findWindow()
{
    return m_findWindow.get();
}

FindWindow *DocumentsRegistrar::existingFindWindow() const
{
    return m_findWindow.existing();
}

ProposalPalette *DocumentsRegistrar::proposalPalette()
{
    return m_proposalPalette.get();
}

ProposalPalette *DocumentsRegistrar::existingProposalPalette() const
{
    return m_proposalPalette.existing();
}

TextWindow *DocumentsRegistrar::newDocument()
{
    return m_context.windows.adoptNew<TextWindow>(m_context);
}

TextWindow *
DocumentsRegistrar::openDocument(const QString &path, const QString &text, bool fromPalette)
{
    TextWindow *document = newDocument();
    document->loadFile(path, text, fromPalette);
    document->showWindow();
    return document;
}

void DocumentsRegistrar::openFile(const QString &path)
{
    TextCoding::Decoded decoded;
    QString error;
    if (!TextFile::read(path, &decoded, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), error);
        return;
    }
    openDecoded(path, decoded, false);
}

void DocumentsRegistrar::openDecoded(const QString &path,
                                     const TextCoding::Decoded &decoded,
                                     bool fromPalette,
                                     bool asText)
{
    Window *window = nullptr;
    // A budget window needs all three: the caller did not ask for text, an opener has been set,
    // and the content reads as a spreadsheet. Otherwise the file opens as a document, so budget
    // files still open as text when no opener is set.
    if (!asText && m_openBudget && DocumentKind::isSpreadsheetText(decoded.text)) {
        // The opener has to return the window it opened, because the notice below uses that
        // window's frame as its parent.
        window = m_openBudget(path, decoded, fromPalette);
    } else {
        TextWindow *document = newDocument();
        document->loadFile(path, decoded, fromPalette);
        document->showWindow();
        window = document;
    }
    // Comes last so that the message stands over the window already showing the file. An empty
    // notice means there is nothing to tell.
    const QString notice = TextCoding::strayNotice(QFileInfo(path).fileName(), decoded);
    if (!notice.isEmpty())
        m_context.desktop.message(window->frame(), notice);
}

void DocumentsRegistrar::openFiles(const QStringList &paths)
{
    // Not under a dialog the user is answering: once it has closed.
    if (QApplication::activeModalWidget()) {
        // Tries again every 200 ms for as long as a modal dialog is up. The lambda holds its own
        // copy of the paths, and with this as the timer's context the call is dropped if the
        // registrar is destroyed first.
        QTimer::singleShot(200, this, [this, paths] { openFiles(paths); });
        return;
    }
    for (const QString &path : paths) {
        if (Window *open = windowOnFile(path))
            open->bringToFront();
        else
            openFile(path);
    }
    // Runs even with no paths, so a later start without files still brings the program to the
    // front.
    QWidget *frame = m_context.windows.dialogParent();
    frame->show();
    frame->raise();
    frame->activateWindow();
}

Window *DocumentsRegistrar::windowOnFile(const QString &path) const
{
    for (Window *window : m_context.windows.windows()) {
        // Paths are compared as plain strings, so the same file written another way, such as a
        // relative path, does not match. Windows that are not open are passed over.
        if (window->isOpen() && window->documentFile() == path)
            return window;
    }
    return nullptr;
}

bool DocumentsRegistrar::fileOpen()
{
    const QString path = m_context.desktop.openFileName(m_context.windows.dialogParent());
    if (!path.isEmpty())
        openFile(path);
    // Cancelling gives an empty path and still counts as handled, as does a file that could not be
    // read, which openFile() has already reported.
    return true;
}

bool DocumentsRegistrar::filePageSetup()
{
    // Creates the start-up document if there is none yet, so that there is one to take the
    // settings.
    TextWindow *document = startupDocument();
    QWidget *parent = m_context.windows.dialogParent();
    QString settings;
    // When the dialog is cancelled, neither the document nor the saved settings change.
    if (!m_context.desktop.pageSetup(parent, PrintJob::pageSetup(*this), &settings))
        return true;
    document->setPageSetup(settings);
    // Printing goes on with the new settings; only the next run would not have them.
    QString error;
    if (!PageSetupMemory::save(settings, &error))
        m_context.desktop.message(parent, error);
    return true;
}
