/*
 * Paints a strip of column names or row numbers lined up with the grid's cells. Each repaint reads
 * the labels afresh from the scroll offset and takes the section positions from the grid's own
 * geometry, so the strip keeps no copy that could fall behind. The grid's scrolled signal asks for
 * the repaint.
 */
#include "GridHeader.h"

#include "spreadSheet.h"

#include <QPainter>

GridHeader::GridHeader(spreadSheet *grid, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_orientation(orientation)
{
    // Readers get the names from the grid's table headers; the strip itself
    // only shows them.
    setFocusPolicy(Qt::NoFocus);
    connect(grid, &spreadSheet::scrolled, this, qOverload<>(&QWidget::update));
}

QStringList GridHeader::shownLabels() const
{
    QStringList labels;
    if (!m_grid)
        return labels;
    if (m_orientation == Qt::Horizontal) {
        // x walks the stored columns and c the places in view, and the first to run out ends the
        // loop. With a scrollX of 3, 5 visible columns and a maxCellX of 6, the labels are those
        // of columns 4, 5 and 6.
        for (int x = m_grid->scrollX() + 1, c = 1;
             c <= m_grid->visibleColumns() && x <= m_grid->maxCellX();
             ++c, ++x)
            labels << m_grid->columnName(x);
    } else {
        for (int y = m_grid->scrollY() + 1, r = 1;
             r <= m_grid->visibleRows() && y <= m_grid->maxCellY();
             ++r, ++y)
            labels << spreadSheet::rowName(y);
    }
    return labels;
}

QRect GridHeader::sectionRect(int section) const
{
    // Sections count from 0 and view columns from 1. The grid's coordinates are used unchanged, so
    // the strip must start level with the grid to line up.
    if (m_orientation == Qt::Horizontal)
        return QRect(m_grid->getGridLeft(section + 1), 0, m_grid->gridWidth(), height());
    return QRect(0, m_grid->getGridTop(section + 1), width(), m_grid->gridHeight());
}

void GridHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    // The strip's edge toward the grid, and one line after every section.
    if (m_orientation == Qt::Horizontal)
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    const QStringList labels = shownLabels();
    // A grid that is gone gives no labels, so sectionRect, which reads the grid unchecked, is not
    // reached then.
    for (int i = 0; i < labels.size(); ++i) {
        const QRect section = sectionRect(i);
        painter.setPen(palette().color(QPalette::Mid));
        if (m_orientation == Qt::Horizontal)
            painter.drawLine(section.right(), 0, section.right(), height() - 1);
        else
            painter.drawLine(0, section.bottom(), width() - 1, section.bottom());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(section, Qt::AlignCenter, labels.at(i));
    }
}
