#include "GridAccessible.h"

#include "GridCellAccessible.h"
#include "spreadSheet.h"

GridAccessible::GridAccessible(spreadSheet *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

GridAccessible::~GridAccessible()
{
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *GridAccessible::factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("spreadSheet") && object && object->isWidgetType())
        return new GridAccessible(static_cast<spreadSheet *>(object));
    return nullptr;
}

spreadSheet *GridAccessible::grid() const
{
    return static_cast<spreadSheet *>(widget());
}

void *GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::rowCount() const
{
    return grid()->visibleRows();
}

int GridAccessible::columnCount() const
{
    return grid()->visibleColumns();
}

int GridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface *GridAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *cell = dynamic_cast<const GridCellAccessible *>(child);
    if (!cell || cell->grid() != grid() || !cell->isValid())
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    const QPoint point = grid()->mapFromGlobal(QPoint(x, y));
    if (!grid()->rect().contains(point))
        return nullptr;
    return cellAt(point.y() / grid()->gridHeight(), point.x() / grid()->gridWidth());
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    return grid()->editing() ? currentCell() : nullptr;
}

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const QPair<int, int> key(row, column);
    auto found = m_cells.constFind(key);
    if (found == m_cells.constEnd()) {
        auto *cell = new GridCellAccessible(grid(), row, column);
        found = m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    }
    return QAccessible::accessibleInterface(*found);
}

QAccessibleInterface *GridAccessible::currentCell() const
{
    return cellAt(grid()->cellY() - 1, grid()->cellX() - 1);
}

int GridAccessible::selectedCellCount() const
{
    return currentCell() ? 1 : 0;
}

QList<QAccessibleInterface *> GridAccessible::selectedCells() const
{
    if (QAccessibleInterface *cell = currentCell())
        return { cell };
    return {};
}
