#pragma once

#include "kit/Window.h"

#include <QList>
#include <QStringList>

class DBListModel;
class QTreeView;

// A list window: a donor database, one entry per row, or an example table.
class databaseWindow : public Window
{
    Q_OBJECT

public:
    explicit databaseWindow(const WindowContext &context);

    QTreeView *DBList() const { return m_list; }
    DBListModel *model() const { return m_model; }

    // A database: one column, rows can be dragged out as text.
    void setLines(QStringList lines);
    // An example table: column widths in percent of the list's width, no dragging.
    void setTable(const QList<QStringList> &rows, const QList<int> &percents);

    // The donor database shown; empty for an example table.
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }

    // The first cell of the selected row; empty with no selection.
    QString selectedText() const;

    // The arrow keys move through the rows from the start.
    QWidget *initialFocus() const override;
    void enableMenuItems(MenuModel &menu) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editCopy();
    void fitColumns();

    QTreeView *m_list;
    DBListModel *m_model;
    QList<int> m_percents;
    QString m_databaseName;
};
