#pragma once

#include "GridPartAccessible.h"

// One stored cell, by 0-based table row and column (stored row and column
// less one). It keeps no text of its own: it reads what the grid shows there.
class GridCellAccessible : public GridPartAccessible, public QAccessibleTableCellInterface
{
public:
    GridCellAccessible(spreadSheet *grid, int row, int column);

    bool isValid() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return isCurrent(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isCurrent() const;
    // The view column and row, 1-based; outside 1 to visible when scrolled away.
    int viewColumn() const;
    int viewRow() const;
    bool inView() const;

    int m_row;
    int m_column;
};
