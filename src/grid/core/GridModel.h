#pragma once

#include "CellStore.h"
#include "CellStyle.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Everything of the grid control that needs no display: its sizes and
// flags, the current cell, the scroll offsets, the text and style stores,
// and the geometry between pixels, view cells and stored cells.
//
// View cells count the visible columns and rows from 1; a stored cell is a
// view cell plus the scroll offsets; pixels are relative to the control.
class GridModel
{
public:
    GridModel() = default;
    virtual ~GridModel() = default;

    // The control's size; the widget answers with its own.
    virtual QSize controlSize() const { return m_size; }
    void setControlSize(const QSize &size) { m_size = size; }

    int gridWidth() const { return m_gridWidth; }
    int gridHeight() const { return m_gridHeight; }
    // Both stay positive: every pixel-to-cell step divides by them.
    void setGridWidth(int w);
    void setGridHeight(int h);

    int cellX() const { return m_cellX; }
    int cellY() const { return m_cellY; }
    void setCellX(int x) { m_cellX = x; }
    void setCellY(int y) { m_cellY = y; }
    int cellLeft() const { return m_cellLeft; }
    int cellTop() const { return m_cellTop; }
    void setCellLeft(int left) { m_cellLeft = left; }
    void setCellTop(int top) { m_cellTop = top; }
    int currentCellX() const { return m_cellX + m_scrollX; }
    int currentCellY() const { return m_cellY + m_scrollY; }
    bool currentCellInStore() const { return m_cells.contains(currentCellX(), currentCellY()); }

    int scrollX() const { return m_scrollX; }
    int scrollY() const { return m_scrollY; }
    bool editing() const { return m_editing; }
    void setEditing(bool on) { m_editing = on; }

    bool wrapText() const { return m_wrapText; }
    void setWrapText(bool on) { m_wrapText = on; }
    bool alignRight() const { return m_alignRight; }
    void setAlignRight(bool on) { m_alignRight = on; }

    QString defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QString &name) { m_defaultFont = name; }
    int defaultFontSize() const { return m_defaultFontSize; }
    void setDefaultFontSize(int size) { m_defaultFontSize = size; }
    bool defaultBold() const { return m_defaultBold; }
    void setDefaultBold(bool on) { m_defaultBold = on; }
    bool defaultItalic() const { return m_defaultItalic; }
    void setDefaultItalic(bool on) { m_defaultItalic = on; }
    bool defaultUnderline() const { return m_defaultUnderline; }
    void setDefaultUnderline(bool on) { m_defaultUnderline = on; }

    // The two stores, always of one shape; setCells sizes them.
    CellStore &cells() { return m_cells; }
    const CellStore &cells() const { return m_cells; }
    CellStore &cellStyles() { return m_cellStyles; }
    const CellStore &cellStyles() const { return m_cellStyles; }
    int maxCellX() const { return m_cells.maxX(); }
    int maxCellY() const { return m_cells.maxY(); }
    // Texts and styles already inside the new bounds are kept.
    void setCells(int x, int y);

    // The sizes and font that the grid's open step sets before its owner's.
    void applyOpenDefaults();

    // Geometry.
    int visibleColumns() const;
    int visibleRows() const;
    void getGridLoc(int x, int y);
    int getGridLeft(int x) const { return (x - 1) * m_gridWidth; }
    int getGridTop(int y) const { return (y - 1) * m_gridHeight; }
    QString getGridRect(int x, int y, int maxRight, int maxBottom) const;
    bool cornerInsideControl(int left, int top) const;
    // The current cell's rectangle cut at the control's right and bottom
    // edges, as a press lays the entry field.
    QRect pressFieldRect() const;
    // The model half of scrolling: the current cell keeps its stored place.
    void moveOffsets(int x, int y);
    // Columns and rows shown whole; a last row cut only by its bottom grid
    // line counts, as the budget's 24th row.
    int wholeColumns() const;
    int wholeRows() const;
    // The largest offsets that keep the visible lattice inside the store.
    int maxScrollX() const;
    int maxScrollY() const;
    // The offsets nearest the present ones that show stored cell (x, y)
    // whole, within 0 and the largest offsets.
    QPoint offsetsShowing(int x, int y) const;
    // Whether a stored cell lies in the part of the store that is ever
    // shown: column and row 0 never are.
    bool inShownStore(int x, int y) const;
    // The model half of setCellFocus: stored cell to current view cell.
    void focusStoredCell(int x, int y);

    // Drawing geometry.
    QList<int> verticalLines() const;
    QList<int> horizontalLines() const;
    // Where a one-line text of that width starts in view column c.
    int textLeft(int c, int textWidth) const;

    // Style accessors of a stored cell; outside the store the getters answer
    // the defaults and the setters change nothing.
    // False, leaving the record alone, for a name the record cannot hold.
    bool setCellFont(const QString &name, int x, int y);
    static bool isStorableFont(const QString &name);
    void setCellFontSize(int size, int x, int y);
    void setCellBold(bool on, int x, int y);
    void setCellUnderline(bool on, int x, int y);
    void setCellItalic(bool on, int x, int y);
    QString getCellFont(int x, int y) const;
    int getCellFontSize(int x, int y) const;
    bool getCellBold(int x, int y) const;
    bool getCellUnderLine(int x, int y) const;
    bool getCellItalic(int x, int y) const;

private:
    CellStyle styleOf(int x, int y) const { return CellStyle(m_cellStyles.text(x, y)); }
    void setStyleField(CellStyle::Field field, const QString &text, int x, int y);

    QSize m_size;
    int m_gridWidth = 32;
    int m_gridHeight = 32;
    int m_cellX = 0;
    int m_cellY = 0;
    int m_cellLeft = 0;
    int m_cellTop = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    bool m_editing = false;
    bool m_wrapText = false;
    bool m_alignRight = false;
    QString m_defaultFont = QStringLiteral("Geneva");
    int m_defaultFontSize = 9;
    bool m_defaultBold = false;
    bool m_defaultItalic = false;
    bool m_defaultUnderline = false;
    CellStore m_cells;
    CellStore m_cellStyles;
};
