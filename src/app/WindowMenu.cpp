/*
 * Runs the commands of the Window menu and keeps its numbered list in step with the open windows.
 * Windows are remembered in the order they were made, through pointers that turn null on deletion,
 * and the turn, the enabling of items and the list all start from that record with closed windows
 * filtered out. Updating the menu also stores which window each list element stands for, and
 * showListed() relies on those pairs when an element is chosen.
 */
#include "WindowMenu.h"

#include "documents/DocumentsRegistrar.h"
#include "documents/FindWindow.h"
#include "documents/ProposalPalette.h"
#include "kit/Window.h"
#include "kit/WindowManager.h"
#include "kit/core/MenuModel.h"

#include <QMdiArea>

namespace {

const QString listName = QStringLiteral("WindowName");

} // namespace

WindowMenu::WindowMenu(WindowManager &windows, DocumentsRegistrar &documents, QMdiArea &area)
    : m_windows(windows)
    , m_documents(documents)
    , m_area(area)
{
    QObject::connect(&windows, &WindowManager::windowAdded, &windows, [this](Window *window) {
        // Entries of deleted windows have become null; dropping them here keeps the record from
        // growing with every window ever made.
        m_made.removeAll(nullptr);
        m_made.append(window);
    });
    addHandler(QStringLiteral("WindowNext"), [this] { return turn(1); });
    addHandler(QStringLiteral("WindowPrevious"), [this] { return turn(-1); });
    addHandler(QStringLiteral("WindowCascade"), [this] { return arrange(false); });
    addHandler(QStringLiteral("WindowTile"), [this] { return arrange(true); });
    addHandler(QStringLiteral("WindowPalette"), [this] {
        m_documents.proposalPalette()->bringToFront();
        return true;
    });
    addHandler(QStringLiteral("WindowFind"), [this] {
        if (FindWindow *find = m_documents.existingFindWindow())
            find->bringToFront();
        return true;
    });
    addArrayHandler(listName, [this](int index) { return showListed(index); });
}

QList<Window *> WindowMenu::openWindows() const
{
    QList<Window *> open;
    for (const QPointer<Window> &window : m_made) {
        if (window && window->isOpen())
            open.append(window);
    }
    return open;
}

QList<Window *> WindowMenu::listedWindows() const
{
    QList<Window *> listed = openWindows();
    // Either pointer may be null, which removes nothing, because openWindows() returns no null
    // entries.
    listed.removeAll(m_documents.existingFindWindow());
    listed.removeAll(m_documents.existingProposalPalette());
    return listed;
}

void WindowMenu::enableMenuItems(MenuModel &menu)
{
    const QList<Window *> open = openWindows();
    // Cascade and Tile need at least one open window placed as a document; tool windows alone
    // leave them disabled.
    const bool documents = std::any_of(open.cbegin(), open.cend(), [](Window *window) {
        return window->placement() == Window::Document;
    });
    const FindWindow *find = m_documents.existingFindWindow();
    menu.setEnabled(QStringLiteral("WindowNext"), open.size() > 1);
    menu.setEnabled(QStringLiteral("WindowPrevious"), open.size() > 1);
    menu.setEnabled(QStringLiteral("WindowCascade"), documents);
    menu.setEnabled(QStringLiteral("WindowTile"), documents);
    menu.setEnabled(QStringLiteral("WindowPalette"));
    menu.setEnabled(QStringLiteral("WindowFind"), find && find->isOpen());
    updateList(menu);
}

void WindowMenu::updateList(MenuModel &menu)
{
    // The elements stay in place and change their texts; only the count of
    // open windows adds or removes one at the end.
    const QList<Window *> listed = listedWindows();
    while (m_listed.size() > listed.size())
        menu.removeElement(listName, m_listed.takeLast().first);
    // A new element starts with no text and no window; the loop below fills in both.
    while (m_listed.size() < listed.size())
        m_listed.append({ menu.appendElement(listName, QString()), nullptr });
    const Window *front = m_windows.frontWindow();
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const int index = m_listed[i].first;
        m_listed[i].second = listed[i];
        // The number is the place in the list plus one, so the third window, titled "Untitled",
        // reads "3 Untitled".
        const QString text = QStringLiteral("%1 %2").arg(i + 1).arg(listed[i]->title());
        if (menu.entry(menu.findElement(listName, index)).text != text)
            menu.setElementText(listName, index, text);
        menu.setElementEnabled(listName, index);
        menu.setElementChecked(listName, index, listed[i] == front);
    }
}

bool WindowMenu::showListed(int index)
{
    for (const auto &[element, window] : std::as_const(m_listed)) {
        // The window may have closed since the menu was last updated; its element then matches but
        // nothing is brought forward.
        if (element == index && window && window->isOpen()) {
            window->bringToFront();
            break;
        }
    }
    return true;
}

bool WindowMenu::turn(int step)
{
    const QList<Window *> open = openWindows();
    // This also keeps open[next] within range below, as an empty list has no element to turn to.
    if (open.size() < 2)
        return true;
    const qsizetype count = open.size();
    const qsizetype at = open.indexOf(m_windows.frontWindow());
    // With no front window in the list, a forward turn starts at the first and a backward turn at
    // the last. Otherwise adding count keeps the remainder from going negative: back from 0 of 3
    // is (0 - 1 + 3) % 3 = 2.
    const qsizetype next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    open[next]->bringToFront();
    return true;
}

bool WindowMenu::arrange(bool tile)
{
    if (tile)
        m_area.tileSubWindows();
    else
        m_area.cascadeSubWindows();
    return true;
}
