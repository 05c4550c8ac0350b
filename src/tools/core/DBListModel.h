#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of a database or example list. Rows dragged out of the list carry
// the text of their first cell.
class DBListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DBListModel(QObject *parent = nullptr);

    void setColumnCount(int columns);
    void setRows(QList<QStringList> rows);
    // One column, one cell per line.
    void setLines(QStringList lines);

    bool dragEnabled() const { return m_dragEnabled; }
    void setDragEnabled(bool on) { m_dragEnabled = on; }

    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    // A one-column list keeps its lines as they are: a list per row would
    // cost an allocation per line.
    QStringList m_lines;
    QList<QStringList> m_rows;
    bool m_oneColumn = true;
    int m_columns = 1;
    bool m_dragEnabled = true;
};
