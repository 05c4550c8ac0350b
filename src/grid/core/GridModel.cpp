/*
 * Turns pixels into view cells and back, keeps the current cell steady under scrolling, and reads
 * and writes the style records kept beside the texts. A press goes through getGridLoc, which sets
 * the current cell and its corner, and then pressFieldRect, which reads them, so that order
 * matters. Scrolling asks offsetsShowing for a target and moveOffsets to apply it. Style setters
 * rewrite one field of a stored record, while getters fall back to the grid's defaults when that
 * field is empty.
 */
#include "GridModel.h"

#include <algorithm>

namespace {

// Number of cells of the given size that a length shows, a partly visible
// last one included.
int cellsShown(int length, int cellSize)
{
    // Rounds up: 100 pixels of 32-pixel cells give 131 / 32 = 4, the fourth showing only 4 pixels.
    return length <= 0 ? 0 : (length + cellSize - 1) / cellSize;
}

QList<int> gridLines(int count, int cellSize)
{
    QList<int> lines;
    lines.reserve(count);
    // Each line takes the last pixel before a cell starts: with size 32 they fall at -1, 31, 63,
    // so the first lies outside the control.
    for (int i = 1; i <= count; ++i)
        lines.append((i - 1) * cellSize - 1);
    return lines;
}

// The nearest offset at which position p (1-based) lies among the first
// `shown` places, kept within 0 and the largest offset.
int offsetShowing(int p, int offset, int shown, int largest)
{
    // With 24 places shown, position 30 at offset 0 moves the offset to 6, making it the last
    // place; a position already in view leaves the offset alone unless the clamp changes it.
    if (p - offset < 1)
        offset = p - 1;
    else if (p - offset > shown)
        offset = p - shown;
    return std::clamp(offset, 0, largest);
}

} // namespace

void GridModel::setGridWidth(int w)
{
    m_gridWidth = std::max(w, 1);
}

void GridModel::setGridHeight(int h)
{
    m_gridHeight = std::max(h, 1);
}

void GridModel::setCells(int x, int y)
{
    // Both stores are resized together, because a bounds check on one is relied on for the other.
    m_cells.resize(x, y);
    m_cellStyles.resize(x, y);
}

void GridModel::applyOpenDefaults()
{
    m_gridWidth = 32;
    m_gridHeight = 32;
    m_defaultFont = QStringLiteral("Geneva");
    m_defaultFontSize = 9;
}

int GridModel::visibleColumns() const
{
    return cellsShown(controlSize().width(), m_gridWidth);
}

int GridModel::visibleRows() const
{
    return cellsShown(controlSize().height(), m_gridHeight);
}

void GridModel::getGridLoc(int x, int y)
{
    const QSize size = controlSize();
    // A point outside changes nothing, so a drag that leaves the control keeps the last cell and
    // corner.
    if (x < 0 || x > size.width() || y < 0 || y > size.height())
        return;
    // A point on the far edge of an exact multiple belongs to the last cell.
    m_cellX = std::min(x / m_gridWidth + 1, visibleColumns());
    m_cellY = std::min(y / m_gridHeight + 1, visibleRows());
    m_cellLeft = getGridLeft(m_cellX);
    m_cellTop = getGridTop(m_cellY);
}

QString GridModel::getGridRect(int x, int y, int maxRight, int maxBottom) const
{
    const int right = x * m_gridWidth;
    const int bottom = y * m_gridHeight;
    // Only right and bottom are limited; cell (3, 2) of 32-pixel cells gives "64,32,96,64" when
    // the limits are larger.
    const QList<int> corners { right - m_gridWidth,
                               bottom - m_gridHeight,
                               std::min(right, maxRight),
                               std::min(bottom, maxBottom) };
    QStringList parts;
    for (int value : corners)
        parts.append(QString::number(value));
    return parts.join(QLatin1Char(','));
}

bool GridModel::cornerInsideControl(int left, int top) const
{
    const QSize size = controlSize();
    return left >= 0 && top >= 0 && left <= size.width() && top <= size.height();
}

QRect GridModel::pressFieldRect() const
{
    const QSize size = controlSize();
    int width = m_gridWidth;
    int height = m_gridHeight;
    // In a control 100 wide, column 4 starts at 96, so its field is 4 wide.
    if (m_cellLeft + m_gridWidth > size.width())
        width = size.width() - m_cellLeft;
    if (m_cellTop + m_gridHeight > size.height())
        height = size.height() - m_cellTop;
    return QRect(m_cellLeft, m_cellTop, width, height);
}

void GridModel::moveOffsets(int x, int y)
{
    // The cell must shift before the old offset is overwritten: view column 3 at offset 0 becomes
    // column 1 at offset 2. The result can fall outside the view, and the stored corner is not
    // updated.
    m_cellX += m_scrollX - x;
    m_cellY += m_scrollY - y;
    m_scrollX = x;
    m_scrollY = y;
}

int GridModel::wholeColumns() const
{
    // At least 1, so offsetShowing always has a place to aim for, even in a tiny control.
    return std::max((controlSize().width() + 1) / m_gridWidth, 1);
}

int GridModel::wholeRows() const
{
    return std::max((controlSize().height() + 1) / m_gridHeight, 1);
}

int GridModel::maxScrollX() const
{
    return std::max(maxCellX() - wholeColumns(), 0);
}

int GridModel::maxScrollY() const
{
    // With 100 rows and 24 whole ones the limit is 76, which puts row 100 in view row 24.
    return std::max(maxCellY() - wholeRows(), 0);
}

QPoint GridModel::offsetsShowing(int x, int y) const
{
    return { offsetShowing(x, m_scrollX, wholeColumns(), maxScrollX()),
             offsetShowing(y, m_scrollY, wholeRows(), maxScrollY()) };
}

bool GridModel::inShownStore(int x, int y) const
{
    return x >= 1 && y >= 1 && x <= maxCellX() && y <= maxCellY();
}

void GridModel::focusStoredCell(int x, int y)
{
    m_cellX = x - m_scrollX;
    m_cellY = y - m_scrollY;
}

QList<int> GridModel::verticalLines() const
{
    return gridLines(visibleColumns(), m_gridWidth);
}

QList<int> GridModel::horizontalLines() const
{
    return gridLines(visibleRows(), m_gridHeight);
}

int GridModel::textLeft(int c, int textWidth) const
{
    const int left = getGridLeft(c);
    // Four pixels separate the text from the cell's edge: in column 2 of 32-pixel cells, a
    // 10-pixel text starts at 50 right-aligned, or 36 left-aligned.
    return m_alignRight ? left + m_gridWidth - textWidth - 4 : left + 4;
}

void GridModel::setStyleField(CellStyle::Field field, const QString &text, int x, int y)
{
    if (!m_cellStyles.contains(x, y))
        return;
    // The whole record is read and written back, so the other four fields survive.
    CellStyle style = styleOf(x, y);
    style.setField(field, text);
    m_cellStyles.setText(x, y, style.record());
}

bool GridModel::isStorableFont(const QString &name)
{
    // A comma would split the record and shift every later field; a colon
    // would end the record where the budget file puts the cell's text.
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char(':'));
}

bool GridModel::setCellFont(const QString &name, int x, int y)
{
    if (!isStorableFont(name) || !m_cellStyles.contains(x, y))
        return false;
    setStyleField(CellStyle::Font, name, x, y);
    return true;
}

void GridModel::setCellFontSize(int size, int x, int y)
{
    setStyleField(CellStyle::Size, QString::number(size), x, y);
}

void GridModel::setCellBold(bool on, int x, int y)
{
    setStyleField(CellStyle::Bold, CellStyle::flagText(on), x, y);
}

void GridModel::setCellUnderline(bool on, int x, int y)
{
    setStyleField(CellStyle::Underline, CellStyle::flagText(on), x, y);
}

void GridModel::setCellItalic(bool on, int x, int y)
{
    setStyleField(CellStyle::Italic, CellStyle::flagText(on), x, y);
}

QString GridModel::getCellFont(int x, int y) const
{
    const QString name = styleOf(x, y).field(CellStyle::Font);
    // The default is looked up on each read, so changing it also changes cells without a font of
    // their own.
    return name.isEmpty() ? m_defaultFont : name;
}

int GridModel::getCellFontSize(int x, int y) const
{
    return CellStyle::readSize(styleOf(x, y).field(CellStyle::Size), m_defaultFontSize);
}

bool GridModel::getCellBold(int x, int y) const
{
    return CellStyle::readFlag(styleOf(x, y).field(CellStyle::Bold), m_defaultBold);
}

bool GridModel::getCellUnderLine(int x, int y) const
{
    return CellStyle::readFlag(styleOf(x, y).field(CellStyle::Underline), m_defaultUnderline);
}

bool GridModel::getCellItalic(int x, int y) const
{
    return CellStyle::readFlag(styleOf(x, y).field(CellStyle::Italic), m_defaultItalic);
}
