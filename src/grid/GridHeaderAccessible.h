#pragma once

#include <QAccessible>
#include <QPointer>

class spreadSheet;

// The header of one column ("B") or one row ("17") of a grid's table, by
// 0-based table index, for readers that name a cell by its headers.
class GridHeaderAccessible : public QAccessibleInterface
{
public:
    GridHeaderAccessible(spreadSheet *grid, Qt::Orientation orientation, int index);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<spreadSheet> m_grid;
    Qt::Orientation m_orientation;
    int m_index;
};
