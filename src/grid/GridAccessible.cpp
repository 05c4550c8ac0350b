/*
 * Presents the grid to assistive technology as a table whose cells and headers are separate
 * interfaces, created when first asked for. Lookups by child index, screen point or focus all end
 * in cellAt, which checks the position against the grid's present size before it fetches or makes
 * the cell. The stored ids come from Qt's accessibility registry, so a repeated request gives the
 * same interface until the destructor deletes it. The grid counts its shown cells from 1 and the
 * table from 0, hence the shifts by one.
 */
#include "GridAccessible.h"

#include "GridCellAccessible.h"
#include "GridHeaderAccessible.h"
#include "spreadSheet.h"

namespace {

// The interface kept under key, made on first asking.
template<typename Make>
QAccessibleInterface *
kept(QHash<QPair<int, int>, QAccessible::Id> &store, const QPair<int, int> &key, Make make)
{
    auto found = store.constFind(key);
    if (found == store.constEnd())
        found = store.insert(key, QAccessible::registerAccessibleInterface(make()));
    return QAccessible::accessibleInterface(*found);
}

} // namespace

GridAccessible::GridAccessible(spreadSheet *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

GridAccessible::~GridAccessible()
{
    // The registry owns the interfaces and the hashes hold only ids, so dropping the hashes alone
    // would free none of them.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    for (QAccessible::Id id : std::as_const(m_headers))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *GridAccessible::factory(const QString &className, QObject *object)
{
    // The match on the class name is what makes the cast valid. For other objects the null answer
    // lets Qt go on to its other factories.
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

// Row and column 0 of the stores are never shown, so table row r is stored
// row r + 1 whatever the scroll offsets.
int GridAccessible::rowCount() const
{
    return grid()->maxCellY();
}

int GridAccessible::columnCount() const
{
    return grid()->maxCellX();
}

QString GridAccessible::columnDescription(int column) const
{
    return column >= 0 && column < columnCount() ? grid()->columnName(column + 1) : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    return row >= 0 && row < rowCount() ? spreadSheet::rowName(row + 1) : QString();
}

QAccessibleInterface *GridAccessible::columnHeader(int column) const
{
    return column >= 0 && column < columnCount() ? header(Qt::Horizontal, column) : nullptr;
}

QAccessibleInterface *GridAccessible::rowHeader(int row) const
{
    return row >= 0 && row < rowCount() ? header(Qt::Vertical, row) : nullptr;
}

QAccessibleInterface *GridAccessible::header(Qt::Orientation orientation, int index) const
{
    return kept(m_headers, { orientation, index }, [&] {
        return new GridHeaderAccessible(grid(), orientation, index);
    });
}

int GridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface *GridAccessible::child(int index) const
{
    const int columns = columnCount();
    // Without columns the division below would be by zero; an index past the last cell is turned
    // away by cellAt. With 5 columns, index 12 is row 2, column 2.
    if (index < 0 || columns == 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *cell = dynamic_cast<const GridCellAccessible *>(child);
    // The inverse of child, so a cell of another grid, or one beyond a store that has shrunk, has
    // no index here.
    if (!cell || cell->grid() != grid() || !cell->isValid())
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    const QPoint point = grid()->mapFromGlobal(QPoint(x, y));
    if (!grid()->rect().contains(point))
        return nullptr;
    // The divisions give the place in view from 0, and the scroll offset turns it into a table
    // index: at a cell height of 20 and a scrollY of 10, a y of 45 is row 2 + 10 = 12.
    return cellAt(point.y() / grid()->gridHeight() + grid()->scrollY(),
                  point.x() / grid()->gridWidth() + grid()->scrollX());
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    return grid()->editing() ? currentCell() : nullptr;
}

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return kept(
        m_cells, { row, column }, [&] { return new GridCellAccessible(grid(), row, column); });
}

QAccessibleInterface *GridAccessible::currentCell() const
{
    // A current row or column of 0 becomes -1 here, which cellAt answers with null, so nothing
    // counts as selected.
    return cellAt(grid()->currentCellY() - 1, grid()->currentCellX() - 1);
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
