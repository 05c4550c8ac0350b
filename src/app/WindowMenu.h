#pragma once

#include "kit/core/CommandTarget.h"

#include <QList>
#include <QPointer>

class DocumentsRegistrar;
class QMdiArea;
class Window;
class WindowManager;

// The Window menu: the turn to the next or previous open window (from any
// window, documents and tool windows alike), the frame's Cascade and Tile,
// and every open window by number, the front one checked. Windows are
// numbered in the order they were made.
class WindowMenu : public CommandTarget
{
public:
    WindowMenu(WindowManager &windows, DocumentsRegistrar &documents, QMdiArea &area);

    // The open windows in the order they were made: the order of the turn.
    QList<Window *> openWindows() const;

    void enableMenuItems(MenuModel &menu) override;

private:
    // The open windows the list names: all but the palette and the Find
    // window, which have items of their own.
    QList<Window *> listedWindows() const;
    void updateList(MenuModel &menu);
    bool turn(int step);
    bool showListed(int index);
    bool arrange(bool tile);

    WindowManager &m_windows;
    DocumentsRegistrar &m_documents;
    QMdiArea &m_area;
    QList<QPointer<Window>> m_made;
    // The window each element of the list stands for, by element index.
    QList<QPair<int, QPointer<Window>>> m_listed;
};
