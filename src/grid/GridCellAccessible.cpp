#include "GridCellAccessible.h"

#include "spreadSheet.h"

#include <QWindow>

GridCellAccessible::GridCellAccessible(spreadSheet *grid, int row, int column)
    : m_grid(grid)
    , m_row(row)
    , m_column(column)
{
}

spreadSheet *GridCellAccessible::grid() const
{
    return m_grid;
}

bool GridCellAccessible::isValid() const
{
    // The lattice shrinks when the grid does; cells beyond it are gone.
    return m_grid && m_row < m_grid->visibleRows() && m_column < m_grid->visibleColumns();
}

QWindow *GridCellAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *GridCellAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString GridCellAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return QString();
    if (type == QAccessible::Name)
        return m_grid->shownText(m_column + 1, m_row + 1);
    if (type == QAccessible::Description)
        return m_grid->cellName(m_column + 1 + m_grid->scrollX(), m_row + 1 + m_grid->scrollY());
    return QString();
}

QRect GridCellAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect cell(m_grid->getGridLeft(m_column + 1),
                     m_grid->getGridTop(m_row + 1),
                     m_grid->gridWidth(),
                     m_grid->gridHeight());
    const QRect shown = cell.intersected(m_grid->rect());
    return QRect(m_grid->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.invisible = !m_grid->isVisible();
    state.selected = isCurrent();
    state.focused = isCurrent() && m_grid->editing();
    return state;
}

void *GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool GridCellAccessible::isCurrent() const
{
    return m_grid && m_grid->cellX() == m_column + 1 && m_grid->cellY() == m_row + 1;
}
