/*
 * Answers for a single header by asking the grid at each call, with the orientation choosing
 * between columns and rows. When the grid is gone or has shrunk past the index, the header reports
 * itself invalid and gives no name.
 */
#include "GridHeaderAccessible.h"

#include "spreadSheet.h"

GridHeaderAccessible::GridHeaderAccessible(spreadSheet *grid,
                                           Qt::Orientation orientation,
                                           int index)
    : GridPartAccessible(grid)
    , m_orientation(orientation)
    , m_index(index)
{
}

bool GridHeaderAccessible::isValid() const
{
    if (!m_grid)
        return false;
    // The highest stored index equals the number of headers, as stored column and row 0 have none:
    // a maxCellX of 6 allows indexes 0 to 5.
    const int count = m_orientation == Qt::Horizontal ? m_grid->maxCellX() : m_grid->maxCellY();
    return m_index < count;
}

QString GridHeaderAccessible::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name || !isValid())
        return QString();
    return m_orientation == Qt::Horizontal ? m_grid->columnName(m_index + 1)
                                           : spreadSheet::rowName(m_index + 1);
}

QAccessible::Role GridHeaderAccessible::role() const
{
    return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QAccessible::State GridHeaderAccessible::state() const
{
    QAccessible::State state;
    state.invalid = !isValid();
    state.readOnly = true;
    return state;
}
