#pragma once

#include "ScriptedDesktop.h"
#include "documents/DocumentsRegistrar.h"
#include "documents/PaletteService.h"
#include "kit/Spelling.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "kit/core/RecoveryFolder.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

// The services a window is built with, without the application object: a
// scripted desktop, a fresh program folder, the menu model, spelling, a
// frame with its document area, the window manager, the palette service and
// the documents feature. A suite builds its window straight on context().
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    const WindowContext &context() const { return m_context; }
    ScriptedDesktop &desktop() { return m_desktop; }
    WindowManager &windows() { return m_windows; }
    QMainWindow &frame() { return m_frame; }
    QString folder() const { return m_dir.path(); }

    // A new window of that class, taken in and shown as a command would.
    template<class W> W *show()
    {
        W *window = m_windows.adoptNew<W>(m_context);
        window->showWindow();
        return window;
    }

private:
    QTemporaryDir m_dir;
    ScriptedDesktop m_desktop;
    ContentFolders m_folders;
    RecoveryFolder m_recovery;
    MenuModel m_menu;
    Spelling m_spelling;
    QMainWindow m_frame;
    QMdiArea *m_area;
    WindowManager m_windows;
    DocumentsRegistrar m_documents;
    WindowContext m_context;
    PaletteService m_palette;
};
