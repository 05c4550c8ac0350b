/*
 * Carries out what the user does with palette entries and emits entriesChanged() when they may
 * have changed. Opening and removing go from a name to its file through m_folder, and stop if that
 * file has been deleted meanwhile. getPaletteFolderItem() checks a name and gives back a path, but
 * leaves the writing to its caller. The three dialogs are made on first use and then kept, and
 * their answers are read from Globals.
 */
#include "PaletteService.h"

#include "PaletteStep.h"
#include "documents/DocumentServices.h"
#include "kit/Window.h"
#include "kit/WindowManager.h"
#include "kit/core/Globals.h"
#include "kit/core/TextFile.h"
#include "paletteNameWind.h"
#include "platform/Desktop.h"
#include "replaceFileDialog.h"
#include "saveToPaletteDialog.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The slot is a QPointer, which turns null when the parent deletes the dialog, so the next call
// makes a new one. The parent matters only when a dialog is made.
template<class D> D *sharedDialog(QPointer<D> &slot, QWidget *parent)
{
    // Created on first use and kept for the next one.
    if (!slot)
        slot = new D(parent);
    return slot;
}

} // namespace

PaletteService::PaletteService(Desktop &desktop,
                               WindowManager &windows,
                               DocumentServices &documents,
                               QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_windows(windows)
    , m_documents(documents)
    , m_folder(PaletteFolder::at({}))
{
}

PaletteService::~PaletteService()
{
    // The dialogs belong to the main frame, which may outlive the service.
    delete m_saveDialog.data();
    // If the frame went first, it deleted its dialogs and these pointers are null, and deleting
    // null does nothing.
    delete m_nameDialog.data();
    delete m_replaceDialog.data();
}

void PaletteService::setFolder(const QString &path)
{
    // The folder is changed before the signal goes out, so listeners read the new entries.
    m_folder = PaletteFolder::at(path);
    updatePalette();
}

bool PaletteService::entryIsGone(const QString &file)
{
    if (TextFile::exists(file))
        return false;
    m_desktop.message(m_windows.dialogParent(),
                      QStringLiteral("\u201C%1\u201D is no longer in the palette folder.")
                          .arg(QFileInfo(file).fileName()));
    // The list is refreshed here because callers return at once on true.
    updatePalette();
    return true;
}

void PaletteService::openEntry(const QString &name, bool asText)
{
    const QString file = m_folder.entryFile(name);
    if (file.isEmpty() || entryIsGone(file))
        return;
    if (Window *open = windowShowing(file)) {
        open->bringToFront();
    } else {
        QString error = m_folder.problem(name);
        TextCoding::Decoded decoded;
        // The file is read only when the folder reports no problem, so error holds the reason from
        // whichever step failed and one message is shown.
        if (!error.isEmpty() || !TextFile::read(file, &decoded, &error))
            m_desktop.message(m_windows.dialogParent(), error);
        else
            m_documents.openDecoded(file, decoded, true, asText);
    }
    updatePalette();
}

Window *PaletteService::windowShowing(const QString &file) const
{
    if (Window *open = m_documents.windowOnFile(file))
        return open;
    // A second window on the copy would drift apart from the document.
    for (Window *window : m_windows.windows()) {
        // Paths are compared as plain strings here, so the file has to be spelt as the link holds
        // it.
        const PaletteStep *link = window->paletteLink();
        if (window->isOpen() && link && link->file() == file)
            return window;
    }
    return nullptr;
}

void PaletteService::removeEntry(const QString &name)
{
    const QString file = m_folder.entryFile(name);
    if (file.isEmpty() || entryIsGone(file))
        return;
    QString error;
    if (!m_folder.remove(name, &error))
        m_desktop.message(m_windows.dialogParent(),
                          QStringLiteral("The palette entry %1").arg(error));
    updatePalette();
}

void PaletteService::showSaveToPaletteDialog()
{
    m_desktop.runModal(sharedDialog(m_saveDialog, m_windows.dialogParent()));
}

void PaletteService::showPaletteNameWind(const QString &name)
{
    paletteNameWind *dialog = sharedDialog(m_nameDialog, m_windows.dialogParent());
    dialog->setName(name);
    m_desktop.runModal(dialog);
}

QString PaletteService::getPaletteFolderItem(const QString &name)
{
    QWidget *parent = m_windows.dialogParent();
    // The name is checked first and the folder's own problems next, so the question about
    // replacing comes up only for a name that passed both.
    const QString refusal = PaletteFolder::refusal(name);
    if (!refusal.isEmpty()) {
        m_desktop.message(parent, refusal);
        return {};
    }
    const QString problem = m_folder.problem(name);
    if (!problem.isEmpty()) {
        m_desktop.message(parent, problem);
        return {};
    }
    const QString file = m_folder.entryFile(name);
    if (TextFile::exists(file)) {
        m_desktop.runModal(sharedDialog(m_replaceDialog, parent));
        if (!Globals::answerIs("doReplace"_L1))
            return {};
        // Other windows lose their link before the path is handed back, and so before the caller
        // can write there.
        unlinkFrom(file);
    }
    return file;
}

void PaletteService::unlinkFrom(const QString &file)
{
    // The replaced entry now holds another window's text: a window that
    // wrote there asks again at its next palette step.
    for (Window *window : m_windows.windows()) {
        PaletteStep *link = window->paletteLink();
        // A window that has the entry itself open as its document keeps its link.
        if (link && link->file() == file && window->documentFile() != file)
            link->unlink();
    }
}
