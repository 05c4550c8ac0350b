#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

class spreadSheet;

// The hand-drawn grid as screen readers see it: a table of every stored
// cell (row and column 0 aside) reading the text it shows, the current cell
// focused, with the column names and row numbers as its headers.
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
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    // The header cells of a column ("B") and of a row ("17"), 0-based.
    QAccessibleInterface *columnHeader(int column) const;
    QAccessibleInterface *rowHeader(int row) const;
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
    QAccessibleInterface *header(Qt::Orientation orientation, int index) const;

    // Cells and headers are made on demand and kept, so a reader sees
    // stable objects.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells;
    mutable QHash<QPair<int, int>, QAccessible::Id> m_headers;
};
