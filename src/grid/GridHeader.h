#pragma once

#include <QPointer>
#include <QWidget>

class spreadSheet;

// A thin strip beside a grid that names its columns in view (above it) or
// numbers its rows in view (beside it), following the grid's scrolling.
class GridHeader : public QWidget
{
    Q_OBJECT

public:
    GridHeader(spreadSheet *grid, Qt::Orientation orientation, QWidget *parent = nullptr);

    // The names of the columns, or the numbers of the rows, in view.
    QStringList shownLabels() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect sectionRect(int section) const;

    QPointer<spreadSheet> m_grid;
    Qt::Orientation m_orientation;
};
