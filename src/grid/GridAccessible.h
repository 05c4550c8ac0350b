#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

class spreadSheet;

// The hand-drawn grid as screen readers see it: a table of the visible
// lattice whose cells read the text that is shown, the current cell focused.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(spreadSheet *grid);
    ~GridAccessible() override;

    // Installed for every grid; answers for spreadSheet objects only.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    spreadSheet *grid() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override;
    int rowCount() const override;
    // Only the current cell counts as selected; rows and columns never do.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    QAccessibleInterface *currentCell() const;

    // Cells are made on demand and kept, so a reader sees stable objects.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells;
};
