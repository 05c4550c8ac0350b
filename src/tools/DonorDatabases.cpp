/*
 * Imports, opens and removes text databases through menu commands. Import and the menu filling
 * append one menu element per database and store the number that the append returns. The submenu
 * handler turns an element index back into the entry's text, which serves as the database name. An
 * open window of that name is raised rather than doubled; otherwise the rows go to a new window.
 */
#include "DonorDatabases.h"

#include "databaseWindow.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "platform/Desktop.h"
#include "removeDBwindow.h"
#include "tools/core/DatabaseFile.h"

namespace {

const QString databaseArray = QStringLiteral("databaseSubMenu");

} // namespace

DonorDatabases::DonorDatabases(const WindowContext &context)
    : m_context(context)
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
        const int id = m_context.menu.findElement(databaseArray, index);
        // A negative id means the index has no element: nothing opens, yet the handler still
        // returns true.
        if (id >= 0)
            showDBwindow(m_context.menu.entry(id).text);
        return true;
    });
}

void DonorDatabases::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("dbMenu"));
    menu.setEnabled(QStringLiteral("ImportTextFile"));
    int databases = 0;
    // Indices run from 1 to the count, and one whose lookup is negative is skipped. With a count
    // of 3 and no element 2, elements 1 and 3 are enabled and databases ends at 2, so removal is
    // enabled too.
    for (int i = 1; i <= m_databaseCount; ++i) {
        if (menu.findElement(databaseArray, i) >= 0) {
            menu.setElementEnabled(databaseArray, i);
            ++databases;
        }
    }
    if (databases > 0)
        menu.setEnabled(QStringLiteral("DatabaseRemove"));
}

void DonorDatabases::fillDatabaseMenu()
{
    // Without a user folder no names are read and the count stays as it was.
    if (m_context.folders.userFolder().isEmpty())
        return;
    for (const QString &name : DatabaseFile::names(m_context.folders.userFolder()))
        m_databaseCount = m_context.menu.appendElement(databaseArray, name);
}

void DonorDatabases::DB_importTextFile()
{
    const QString source = m_context.desktop.openFileName(m_context.windows.dialogParent());
    // An empty path means the dialog was cancelled, which ends the import without a message.
    if (source.isEmpty())
        return;
    QString name;
    QStringList rows;
    QString error;
    if (!DatabaseFile::import(m_context.folders.userFolder(), source, &name, &rows, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), error);
        return;
    }
    m_databaseCount = m_context.menu.appendElement(databaseArray, name);
    // The rows of the copy just written: reading it back would find the same.
    if (!raiseDatabaseWindow(name))
        showDatabaseRows(name, std::move(rows));
}

bool DonorDatabases::raiseDatabaseWindow(const QString &name)
{
    // Only a window of this very database: not one that shares its title,
    // not one of a name that differs in case.
    for (Window *window : m_context.windows.windows()) {
        auto *open = qobject_cast<databaseWindow *>(window);
        if (open && open->isOpen() && open->databaseName() == name) {
            open->bringToFront();
            return true;
        }
    }
    return false;
}

void DonorDatabases::showDBwindow(const QString &name)
{
    if (raiseDatabaseWindow(name))
        return;
    QStringList lines;
    QString error;
    if (!DatabaseFile::load(m_context.folders.userFolder(), name, &lines, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), error);
        return;
    }
    showDatabaseRows(name, std::move(lines));
}

void DonorDatabases::showDatabaseRows(const QString &name, QStringList rows)
{
    auto *window = m_context.windows.adoptNew<databaseWindow>(m_context);
    window->setTitle(name);
    window->setDatabaseName(name);
    window->setLines(std::move(rows));
    window->showWindow();
}

void DonorDatabases::databaseRemove()
{
    // The dialog can live on the stack because runModal() returns only after it has closed.
    removeDBwindow dialog(m_context, m_databaseCount, m_context.windows.dialogParent());
    m_context.desktop.runModal(&dialog);
}
