#include "PaletteService.h"

#include "PaletteStep.h"
#include "kit/Window.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/Globals.h"
#include "paletteNameWind.h"
#include "platform/Desktop.h"
#include "replaceFileDialog.h"
#include "saveToPaletteDialog.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

template<class D> D *sharedDialog(QPointer<D> &slot, QWidget *parent)
{
    // Created on first use and kept for the next one.
    if (!slot)
        slot = new D(parent);
    return slot;
}

} // namespace

PaletteService::PaletteService(Desktop &desktop,
                               const ContentFolders &folders,
                               WindowManager &windows,
                               QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_windows(windows)
    , m_folder(folders.userFolder())
{
}

PaletteService::~PaletteService()
{
    // The dialogs belong to the main frame, which may outlive the service.
    delete m_saveDialog.data();
    delete m_nameDialog.data();
    delete m_replaceDialog.data();
}

bool PaletteService::remove(const QString &name, QString *error)
{
    const bool removed = m_folder.remove(name, error);
    updatePalette();
    return removed;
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
    if (QFileInfo::exists(file)) {
        m_desktop.runModal(sharedDialog(m_replaceDialog, parent));
        if (!Globals::answerIs("doReplace"_L1))
            return {};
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
        if (link && link->file() == file && window->documentFile() != file)
            link->unlink();
    }
}
