#pragma once

#include "kit/core/CommandTarget.h"

#include <QObject>
#include <QStringList>

struct WindowContext;

// The donor databases: the Donor Databases menu, import, viewing and
// removal, and the number of menu entries added this run.
class DonorDatabases : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit DonorDatabases(const WindowContext &context);

    // Entries added to the Donor Databases array this run; never decreased.
    int databaseCount() const { return m_databaseCount; }
    void setDatabaseCount(int count) { m_databaseCount = count; }

    void fillDatabaseMenu();
    void DB_importTextFile();
    void showDBwindow(const QString &name);
    // Brings the open window of that database forward; false when none is open.
    bool raiseDatabaseWindow(const QString &name);
    void showDatabaseRows(const QString &name, QStringList rows);
    void databaseRemove();

    void enableMenuItems(MenuModel &menu) override;

private:
    const WindowContext &m_context;
    int m_databaseCount = 0;
};
