#pragma once

#include "GridPartAccessible.h"

// The header of one column ("B") or one row ("17") of a grid's table, by
// 0-based table index, for readers that name a cell by its headers.
class GridHeaderAccessible : public GridPartAccessible
{
public:
    GridHeaderAccessible(spreadSheet *grid, Qt::Orientation orientation, int index);

    bool isValid() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    Qt::Orientation m_orientation;
    int m_index;
};
