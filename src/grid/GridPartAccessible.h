#pragma once

#include <QAccessible>
#include <QPointer>

class spreadSheet;

// What a cell and a header of a grid's table share: a leaf without an
// object of its own, inside the grid's table and window.
class GridPartAccessible : public QAccessibleInterface
{
public:
    explicit GridPartAccessible(spreadSheet *grid);

    spreadSheet *grid() const;

    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    QPointer<spreadSheet> m_grid;
};
