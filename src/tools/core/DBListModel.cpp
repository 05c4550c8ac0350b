/*
 * Feeds a flat list of text cells to a view from one of two stores: plain lines for a single
 * column, or a list of cells per row for a table. Filling one store empties the other, and
 * m_oneColumn tells the readers which one counts. Both the display and the text of a drag go
 * through cell().
 */
#include "DBListModel.h"

#include <QMimeData>

DBListModel::DBListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Values below 1 become 1. Since setLines() puts the count back to 1, a table needs this call as
// well as setRows(), which leaves the count alone.
void DBListModel::setColumnCount(int columns)
{
    beginResetModel();
    m_columns = qMax(1, columns);
    endResetModel();
}

void DBListModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_lines.clear();
    m_oneColumn = false;
    endResetModel();
}

void DBListModel::setLines(QStringList lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_rows.clear();
    m_oneColumn = true;
    m_columns = 1;
    endResetModel();
}

QString DBListModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (m_oneColumn)
        return column == 0 ? m_lines[row] : QString();
    // value() gives an empty string where a row has fewer cells than the table has columns.
    return m_rows[row].value(column);
}

int DBListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    if (parent.isValid())
        return 0;
    return int(m_oneColumn ? m_lines.size() : m_rows.size());
}

int DBListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DBListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cell(index.row(), index.column());
}

Qt::ItemFlags DBListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_dragEnabled)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList DBListModel::mimeTypes() const
{
    return { QStringLiteral("text/plain") };
}

QMimeData *DBListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !m_dragEnabled)
        return nullptr;
    auto *mime = new QMimeData;
    // The text comes from column 0 of the first index, whichever column was dragged.
    mime->setText(cell(indexes.first().row(), 0));
    return mime;
}

Qt::DropActions DBListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
