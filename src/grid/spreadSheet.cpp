#include "spreadSheet.h"

#include "GridAccessible.h"
#include "platform/Desktop.h"
#include "ssField.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Sizes beyond this come only from damaged records and would take the
// glyph rasterizer a long time; the text is drawn at this size instead.
constexpr int largestDrawnSize = 400;

constexpr qreal inchInMetres = 0.0254;

QString columnLetters(int x)
{
    QString letters;
    for (; x > 0; x = (x - 1) / 26)
        letters.prepend(QChar(u'A' + (x - 1) % 26));
    return letters;
}

QString withLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

spreadSheet::spreadSheet(QWidget *parent)
    : QWidget(parent)
{
    QAccessible::installFactory(&GridAccessible::factory);
    setAccessibleName(QStringLiteral("Spreadsheet grid"));
    // The entry field takes the keys; the grid itself never holds the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

spreadSheet::~spreadSheet()
{
    if (m_field)
        m_field->setGrid(nullptr);
}

void spreadSheet::open()
{
    if (m_opened)
        return;
    m_opened = true;
    applyOpenDefaults();
    Q_EMIT Open();
}

ssField *spreadSheet::boundField() const
{
    return m_field;
}

void spreadSheet::bind(ssField *field)
{
    m_field = field;
    if (field)
        field->setGrid(this);
}

void spreadSheet::gridRect(int left, int top, int width, int height)
{
    if (m_field) {
        if (currentCellInStore() && cornerInsideControl(left, top)) {
            m_entryAway = false;
            const QString text = cells().text(currentCellX(), currentCellY());
            m_field->setAccessibleName(currentCellAnnouncement());
            // A cell that shows other than its text (a formula's value) has
            // that text as its description.
            const QString shown = shownText(currentCellX() - scrollX(), currentCellY() - scrollY());
            m_field->setAccessibleDescription(shown == text ? QString() : text);
            styleField();
            m_field->placeOver(fieldGeometry(QRect(left, top, width, height)), text);
            announceCell();
        } else {
            m_field->putAway();
        }
    }
    Q_EMIT cellChanged(cellX(), cellY());
    notifyAccessibleCell();
}

void spreadSheet::scroll(int x, int y)
{
    const bool entered = editing() || (m_entryAway && keyboardFree());
    moveOffsets(x, y);
    Q_EMIT scrolled();
    if (!entered || !m_field) {
        m_entryAway = false;
        return;
    }
    // Scrolling leaves the typing where it was: caret, selection and all.
    const ssField::EntryState state = m_entryAway ? m_awayState : m_field->entryState();
    const int left = getGridLeft(cellX());
    const int top = getGridTop(cellY());
    if (currentCellInStore() && cornerInsideControl(left, top)) {
        gridRect(left, top, gridWidth(), gridHeight());
        m_field->restoreEntryState(state);
    } else {
        m_awayState = state;
        putEntryAway();
    }
}

void spreadSheet::putEntryAway()
{
    const bool focused = m_field && m_field->hasFocus();
    m_entryAway = true;
    if (m_field)
        m_field->putAway();
    // Keys typed now reach the window, which can bring the entry back.
    if (focused && m_focusScope)
        m_focusScope->setFocus(Qt::OtherFocusReason);
    Q_EMIT cellChanged(cellX(), cellY());
}

bool spreadSheet::keyboardFree() const
{
    // The entry comes back only if nothing else has taken the keyboard.
    const QWidget *focused = QApplication::focusWidget();
    return !focused || focused == m_focusScope || focused == m_field;
}

void spreadSheet::bringEntryBack()
{
    if (!m_entryAway)
        return;
    scrollToShow(currentCellX(), currentCellY());
    if (m_entryAway && m_field) {
        setCellFocus(currentCellX(), currentCellY());
        m_field->restoreEntryState(m_awayState);
    }
}

void spreadSheet::scrollToShow(int x, int y)
{
    const QPoint offsets = offsetsShowing(x, y);
    if (offsets != QPoint(scrollX(), scrollY()))
        requestScroll(offsets.x(), offsets.y());
}

void spreadSheet::requestScroll(int x, int y)
{
    if (m_scrollHandler) {
        m_scrollHandler(x, y);
        return;
    }
    scroll(x, y);
    redraw();
}

void spreadSheet::styleField()
{
    const int x = currentCellX();
    const int y = currentCellY();
    if (!m_field || !cellStyles().contains(x, y))
        return;
    m_field->setFont(cellFont(x, y));
    m_field->setAlignment(alignRight() ? Qt::AlignRight : Qt::AlignLeft);
}

void spreadSheet::beep() const
{
    if (m_desktop)
        m_desktop->beep();
    else
        QApplication::beep();
}

void spreadSheet::setCellFocus(int x, int y)
{
    focusStoredCell(x, y);
    gridRect(getGridLeft(cellX()), getGridTop(cellY()), gridWidth(), gridHeight());
}

bool spreadSheet::enterOnKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        enterFirstCell();
        return true;
    default:
        return false;
    }
}

void spreadSheet::enterFirstCell()
{
    setCellFocus(scrollX() + 1, scrollY() + 1);
}

void spreadSheet::loseFocus()
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *scope = m_focusScope ? m_focusScope.data() : window();
    if (focused && (focused == scope || scope->isAncestorOf(focused)))
        focused->clearFocus();
}

void spreadSheet::redraw()
{
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString spreadSheet::cellName(int x, int y) const
{
    if (m_cellName)
        return m_cellName(x, y);
    return columnName(x) + rowName(y);
}

QString spreadSheet::columnName(int x) const
{
    return m_columnName ? m_columnName(x) : columnLetters(x);
}

QString spreadSheet::currentCellAnnouncement() const
{
    const int x = currentCellX();
    const int y = currentCellY();
    const QString shown = shownText(x - scrollX(), y - scrollY()).simplified();
    const QString name = cellName(x, y);
    return shown.isEmpty() ? name : name + QStringLiteral(", ") + shown;
}

void spreadSheet::About()
{
    const QString credit = QStringLiteral("spreadSheet: the Tessaly grid of styled text cells.");
    if (m_desktop)
        m_desktop->message(this, credit);
    else
        QApplication::beep();
}

QString spreadSheet::shownText(int column, int row) const
{
    const int x = column + scrollX();
    const int y = row + scrollY();
    if (!cells().contains(x, y))
        return QString();
    const QString stored = cells().text(x, y);
    const QString shown = m_drawCell ? m_drawCell(column, row, stored) : QString();
    return shown.isEmpty() ? stored : shown;
}

QFont spreadSheet::cellFont(int x, int y) const
{
    QFont font;
    font.setFamily(getCellFont(x, y));
    // Where the named font is missing, a plain sans-serif stands in.
    font.setStyleHint(QFont::SansSerif);
    // Sizes are points, as in a document: the same size looks the same in
    // both at the screen's resolution.
    const int size = getCellFontSize(x, y);
    if (size > 0)
        font.setPointSize(std::min(size, largestDrawnSize));
    font.setBold(getCellBold(x, y));
    font.setUnderline(getCellUnderLine(x, y));
    font.setItalic(getCellItalic(x, y));
    return font;
}

QImage spreadSheet::picture() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    // Points become pixels at this grid's screen resolution, not the first screen's.
    image.setDotsPerMeterX(qRound(logicalDpiX() / inchInMetres));
    image.setDotsPerMeterY(qRound(logicalDpiY() / inchInMetres));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    drawGridLines(painter);
    drawCells(painter);
    return image;
}

void spreadSheet::drawGridLines(QPainter &painter) const
{
    for (int x : verticalLines())
        painter.drawLine(x, 0, x, height());
    for (int y : horizontalLines())
        painter.drawLine(0, y, width(), y);
}

void spreadSheet::drawCells(QPainter &painter) const
{
    const int columns = visibleColumns();
    const int rows = visibleRows();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (cells().contains(c + scrollX(), r + scrollY()))
                drawCellText(painter, c, r, shownText(c, r));
        }
    }
}

QString spreadSheet::visiblePart(const QString &text, const QFontMetrics &metrics) const
{
    // No glyph is narrower than a pixel (a little slack for marks that take
    // none), so more characters than this could never show. Laying out only
    // these keeps a cell holding megabytes of text from stalling every redraw.
    const qsizetype perLine = 2 * qsizetype(std::max(width(), 1)) + 16;
    if (!wrapText())
        return alignRight() ? text.right(perLine) : text.left(perLine);
    const qsizetype lines = std::max(height(), 1) / std::max(metrics.lineSpacing(), 1) + 2;
    return text.left(lines * perLine);
}

void spreadSheet::drawCellText(QPainter &painter,
                               int column,
                               int row,
                               const QString &fullText) const
{
    painter.setFont(cellFont(column + scrollX(), row + scrollY()));
    const QColor colour = m_cellColour ? m_cellColour(column, row) : QColor();
    painter.setPen(colour.isValid() ? colour : QColor(Qt::black));
    const QString text = visiblePart(fullText, painter.fontMetrics());
    const int left = getGridLeft(column);
    const int top = getGridTop(row);
    if (wrapText()) {
        // A text longer than its row is cut at the row's bottom edge.
        const QRect box(left + 4, top, gridWidth() - 4, gridHeight() - 1);
        painter.save();
        painter.setClipRect(box);
        painter.drawText(
            box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, withLineBreaks(text));
        painter.restore();
        return;
    }
    // A 12-point line is taller than a row at most resolutions: the text is
    // lifted so that its descenders still end above the row's grid line.
    const QFontMetrics metrics = painter.fontMetrics();
    const int room = gridHeight() - 1;
    const int baseline = top + std::min(metrics.ascent(), room - metrics.descent());
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QPoint(textLeft(column, textWidth), baseline), text);
}

void spreadSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
    Q_EMIT Paint(&painter);
}

void spreadSheet::showEvent(QShowEvent *event)
{
    open();
    QWidget::showEvent(event);
}

void spreadSheet::wheelEvent(QWheelEvent *event)
{
    // A wheel notch is 120; touchpads send parts of one.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    event->accept();
    if (notches == 0)
        return;
    const int rows = notches * QApplication::wheelScrollLines();
    const int y = std::clamp(scrollY() - rows, 0, maxScrollY());
    if (y != scrollY())
        requestScroll(scrollX(), y);
}

void spreadSheet::placeFieldAtPointer(const QPoint &point)
{
    getGridLoc(point.x(), point.y());
    const QRect field = pressFieldRect();
    gridRect(field.left(), field.top(), field.width(), field.height());
}

void spreadSheet::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    placeFieldAtPointer(point);
    m_tracking = m_mouseDown && m_mouseDown(point.x(), point.y(), cellX(), cellY());
    event->accept();
}

void spreadSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    placeFieldAtPointer(point);
    Q_EMIT MouseDrag(point.x(), point.y(), cellX(), cellY());
}

void spreadSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    m_tracking = false;
    const QPoint point = event->position().toPoint();
    placeFieldAtPointer(point);
    Q_EMIT MouseUp(point.x(), point.y(), cellX(), cellY());
}

QRect spreadSheet::fieldGeometry(const QRect &cell) const
{
    // The field is a control of the window, not of the grid.
    QWidget *parent = m_field->parentWidget();
    QPoint corner = cell.topLeft();
    if (parent && parent->isAncestorOf(this))
        corner = mapTo(parent, corner);
    else if (parent)
        corner = parent->mapFromGlobal(mapToGlobal(corner));
    else
        corner = mapToGlobal(corner);
    return QRect(corner, cell.size());
}

void spreadSheet::announceCell() const
{
    // Readers hear a change of the focused object only: the entry field
    // stays focused from cell to cell, so the cell itself takes the focus
    // event, after the events of loading its text into the field.
    tellCurrentCell(QAccessible::Focus);
}

void spreadSheet::notifyAccessibleCell() const
{
    tellCurrentCell(QAccessible::Selection);
}

void spreadSheet::tellCurrentCell(QAccessible::Event type) const
{
    if (!QAccessible::isActive())
        return;
    if (cellX() < 1 || cellY() < 1 || cellX() > visibleColumns() || cellY() > visibleRows()
        || !inShownStore(currentCellX(), currentCellY()))
        return;
    QAccessibleEvent event(const_cast<spreadSheet *>(this), type);
    // The table holds the whole store, so the child counts stored cells.
    event.setChild((currentCellY() - 1) * maxCellX() + currentCellX() - 1);
    QAccessible::updateAccessibility(&event);
}
