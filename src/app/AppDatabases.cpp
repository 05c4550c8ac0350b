/*
 * Keeps the donor databases reachable from a menu array: names found in the user folder become its
 * elements, and choosing one opens that database. Importing adds an element as well as a window.
 * Both ways look for an open window of the same database first and share showDatabaseRows() to
 * build a new one. m_databaseCount takes what appendElement() last returned and is the upper bound
 * when the items are enabled.
 */
#include "App.h"

#include "MainFrame.h"
#include "platform/Desktop.h"
#include "tools/core/DatabaseFile.h"
#include "tools/databaseWindow.h"
#include "tools/removeDBwindow.h"

// The donor databases: the Donor Databases menu, import, viewing and removal.

namespace {

const QString databaseArray = QStringLiteral("databaseSubMenu");

} // namespace

void App::addDatabaseHandlers()
{
    addHandler(QStringLiteral("ImportTextFile"), [this] {
        DB_importTextFile();
        return true;
    });
    addHandler(QStringLiteral("DatabaseRemove"), [this] {
        databaseRemove();
        return true;
    });
    addArrayHandler(databaseArray, [this](int index) {
        // The index is turned into an entry id, negative when there is no such element; the
        // entry's text is the database name.
        const int id = m_menu.findElement(databaseArray, index);
        if (id >= 0)
            showDBwindow(m_menu.entry(id).text);
        return true;
    });
}

void App::enableDatabaseItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("dbMenu"));
    menu.setEnabled(QStringLiteral("ImportTextFile"));
    int databases = 0;
    // Indexes start at 1 and may have gaps: with a count of 3 and no element 2, items 1 and 3 are
    // enabled and databases ends at 2.
    for (int i = 1; i <= m_databaseCount; ++i) {
        if (menu.findElement(databaseArray, i) >= 0) {
            menu.setElementEnabled(databaseArray, i);
            ++databases;
        }
    }
    if (databases > 0)
        menu.setEnabled(QStringLiteral("DatabaseRemove"));
}

void App::fillDatabaseMenu()
{
    if (m_folders.userFolder().isEmpty())
        return;
    for (const QString &name : DatabaseFile::names(m_folders.userFolder()))
        m_databaseCount = m_menu.appendElement(databaseArray, name);
}

void App::DB_importTextFile()
{
    const QString source = m_desktop.openFileName(m_frame.get());
    // An empty name means that no file was chosen, so nothing is reported.
    if (source.isEmpty())
        return;
    QString name;
    QStringList rows;
    QString error;
    if (!DatabaseFile::import(m_folders.userFolder(), source, &name, &rows, &error)) {
        m_desktop.message(m_frame.get(), error);
        return;
    }
    m_databaseCount = m_menu.appendElement(databaseArray, name);
    // The rows of the copy just written: reading it back would find the same.
    if (!raiseDatabaseWindow(name))
        showDatabaseRows(name, std::move(rows));
}

bool App::raiseDatabaseWindow(const QString &name)
{
    // Only a window of this very database: not one that shares its title,
    // not one of a name that differs in case.
    for (Window *window : windows()) {
        auto *open = qobject_cast<databaseWindow *>(window);
        // The cast gives null for other kinds of window, and a closed window still in the list
        // does not count.
        if (open && open->isOpen() && open->databaseName() == name) {
            open->bringToFront();
            return true;
        }
    }
    return false;
}

void App::showDBwindow(const QString &name)
{
    if (raiseDatabaseWindow(name))
        return;
    QStringList lines;
    QString error;
    if (!DatabaseFile::load(m_folders.userFolder(), name, &lines, &error)) {
        m_desktop.message(m_frame.get(), error);
        return;
    }
    showDatabaseRows(name, std::move(lines));
}

void App::showDatabaseRows(const QString &name, QStringList rows)
{
    auto *window = new databaseWindow(m_context);
    adopt(window);
    window->setTitle(name);
    // Kept apart from the title because raiseDatabaseWindow() finds the window by this name.
    window->setDatabaseName(name);
    window->setLines(std::move(rows));
    window->showWindow();
}

void App::databaseRemove()
{
    removeDBwindow dialog(m_context, m_databaseCount, m_frame.get());
    m_desktop.runModal(&dialog);
}
