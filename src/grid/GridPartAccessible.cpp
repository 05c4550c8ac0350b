/*
 * Leads from a cell or header back to its grid through a guarded pointer, so these lookups give
 * null once the grid is destroyed.
 */
#include "GridPartAccessible.h"

#include "spreadSheet.h"

#include <QWindow>

GridPartAccessible::GridPartAccessible(spreadSheet *grid)
    : m_grid(grid)
{
}

spreadSheet *GridPartAccessible::grid() const
{
    return m_grid;
}

QWindow *GridPartAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *GridPartAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}
