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
    // "B3, 1,750": the cell's name and what it shows; a formula, whose text
    // differs from what it shows, is the description.
    const int x = m_column + 1 + m_grid->scrollX();
    const int y = m_row + 1 + m_grid->scrollY();
    const QString shown = m_grid->shownText(m_column + 1, m_row + 1);
    if (type == QAccessible::Name) {
        const QString name = m_grid->cellName(x, y);
        return shown.isEmpty() ? name : name + QStringLiteral(", ") + shown;
    }
    if (type == QAccessible::Description) {
        const QString stored
            = m_grid->cells().contains(x, y) ? m_grid->cells().text(x, y) : QString();
        return stored == shown ? QString() : stored;
    }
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
