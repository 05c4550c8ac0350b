/*
 * Answers questions about one cell by reading the grid at each call, holding only the cell's table
 * position. Three ways of counting meet here: the table position from 0, the stored position one
 * higher, and the view position, which is the stored one less the scroll offset. The object may
 * outlive its grid or the cell's place in the store, so validity is checked before the grid is
 * read.
 */
#include "GridCellAccessible.h"

#include "GridAccessible.h"
#include "spreadSheet.h"

GridCellAccessible::GridCellAccessible(spreadSheet *grid, int row, int column)
    : GridPartAccessible(grid)
    , m_row(row)
    , m_column(column)
{
}

bool GridCellAccessible::isValid() const
{
    // A smaller store leaves the cells beyond it gone.
    return m_grid && m_row < m_grid->maxCellY() && m_column < m_grid->maxCellX();
}

QString GridCellAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return QString();
    // "B3, 1,750": the cell's name and what it shows; a formula, whose text
    // differs from what it shows, is the description.
    const int x = m_column + 1;
    const int y = m_row + 1;
    // shownText takes view positions, while cellName and the store take stored ones. With a
    // scrollX of 3, table column 4 is stored column 5 and view column 2.
    const QString shown = m_grid->shownText(viewColumn(), viewRow());
    if (type == QAccessible::Name) {
        const QString name = m_grid->cellName(x, y);
        return shown.isEmpty() ? name : name + QStringLiteral(", ") + shown;
    }
    if (type == QAccessible::Description) {
        const QString stored
            = m_grid->cells().contains(x, y) ? m_grid->cells().text(x, y) : QString();
        // Plain text that is shown as stored gets no description, since the name already holds it.
        return stored == shown ? QString() : stored;
    }
    return QString();
}

QRect GridCellAccessible::rect() const
{
    if (!isValid() || !inView())
        return QRect();
    const QRect cell(m_grid->getGridLeft(viewColumn()),
                     m_grid->getGridTop(viewRow()),
                     m_grid->gridWidth(),
                     m_grid->gridHeight());
    // A cell cut off by the widget's edge reports only the part that shows.
    const QRect shown = cell.intersected(m_grid->rect());
    return QRect(m_grid->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    // Returns early because the flags below read the grid, which may be gone.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.invisible = !m_grid->isVisible();
    state.offscreen = !inView();
    state.selected = isCurrent();
    // Agrees with the table's focusChild, which gives the current cell only while the grid is
    // editing.
    state.focused = isCurrent() && m_grid->editing();
    return state;
}

void *GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QList<QAccessibleInterface *> GridCellAccessible::columnHeaderCells() const
{
    // The parent is null once the grid is gone; the cast then gives null too, and the list stays
    // empty.
    auto *table = dynamic_cast<GridAccessible *>(parent());
    QAccessibleInterface *header = isValid() && table ? table->columnHeader(m_column) : nullptr;
    return header ? QList<QAccessibleInterface *> { header } : QList<QAccessibleInterface *> {};
}

QList<QAccessibleInterface *> GridCellAccessible::rowHeaderCells() const
{
    auto *table = dynamic_cast<GridAccessible *>(parent());
    QAccessibleInterface *header = isValid() && table ? table->rowHeader(m_row) : nullptr;
    return header ? QList<QAccessibleInterface *> { header } : QList<QAccessibleInterface *> {};
}

bool GridCellAccessible::isCurrent() const
{
    return m_grid && m_grid->currentCellX() == m_column + 1 && m_grid->currentCellY() == m_row + 1;
}

int GridCellAccessible::viewColumn() const
{
    // Needs a live grid: callers test isValid or m_grid first. The same holds for viewRow.
    return m_column + 1 - m_grid->scrollX();
}

int GridCellAccessible::viewRow() const
{
    return m_row + 1 - m_grid->scrollY();
}

bool GridCellAccessible::inView() const
{
    return m_grid && viewColumn() >= 1 && viewRow() >= 1 && viewColumn() <= m_grid->visibleColumns()
        && viewRow() <= m_grid->visibleRows();
}
