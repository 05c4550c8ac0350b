#include "ssField.h"

#include "platform/DesignFont.h"
#include "spreadSheet.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextOption>

namespace {

constexpr QChar leftArrow(28);
constexpr QChar rightArrow(29);
constexpr QChar upArrow(30);
constexpr QChar downArrow(31);
constexpr QChar tabKey(9);
constexpr QChar returnKey(13);

QChar namedKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return leftArrow;
    case Qt::Key_Right:
        return rightArrow;
    case Qt::Key_Up:
        return upArrow;
    case Qt::Key_Down:
        return downArrow;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return tabKey;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return returnKey;
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Delete:
        return QChar(127);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Home:
        return QChar(1);
    case Qt::Key_End:
        return QChar(4);
    case Qt::Key_PageUp:
        return QChar(11);
    case Qt::Key_PageDown:
        return QChar(12);
    default:
        return QChar();
    }
}

// Modifiers are never looked at: Shift+Tab is Tab, Shift+Return is Return.
bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

QFont fieldFont()
{
    // Points, as the grid draws its cells.
    return DesignFont::genevaPoints(9);
}

// Where the grid draws a one-line text inside its cell: 4 pixels from the
// column's left edge, or ending 4 pixels before its right edge, which is
// the column's grid line.
constexpr int textInsetLeft = 4;
constexpr int textInsetRight = 3;

} // namespace

ssField::ssField(QWidget *parent)
    : EditFieldPlus(parent)
{
    setAccessibleName(QStringLiteral("Cell"));
    setFont(fieldFont());
    // The current cell's mark: a frame in the highlight colour around it.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(frameThickness);
    QPalette framed = palette();
    framed.setColor(QPalette::WindowText, framed.color(QPalette::Highlight));
    setPalette(framed);
    // The text sits where the grid draws it, so nothing moves on entering.
    document()->setDocumentMargin(0);
    setViewportMargins(textInsetLeft, 0, textInsetRight, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, &ssField::textChange);
}

spreadSheet *ssField::grid() const
{
    return m_grid;
}

void ssField::setGrid(spreadSheet *grid)
{
    m_grid = grid;
}

QRect ssField::frameAround(const QRect &cell)
{
    const int f = frameThickness;
    return cell.adjusted(-f, -f, f - 1, f - 1);
}

void ssField::placeOver(const QRect &cell, const QString &text)
{
    setGeometry(frameAround(cell));
    m_loading = true;
    setModelText(text);
    m_loading = false;
    selectAll();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    m_arrowsMoveCell = true;
}

void ssField::setAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    if (option.alignment() == alignment)
        return;
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

Qt::Alignment ssField::alignment() const
{
    return document()->defaultTextOption().alignment();
}

ssField::EntryState ssField::entryState() const
{
    const QTextCursor cursor = textCursor();
    return { cursor.anchor(), cursor.position(), m_arrowsMoveCell };
}

void ssField::restoreEntryState(const EntryState &state)
{
    QTextCursor cursor = textCursor();
    const int end = document()->characterCount() - 1;
    cursor.setPosition(std::clamp(state.anchor, 0, end));
    cursor.setPosition(std::clamp(state.position, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_arrowsMoveCell = state.arrowsMoveCell;
}

void ssField::putAway()
{
    if (hasFocus())
        clearFocus();
    if (!isHidden())
        hide();
}

QString ssField::keyText(const QKeyEvent &event)
{
    if (isModifierOnly(event.key()))
        return QString();
    const QChar named = namedKey(event.key());
    if (!named.isNull())
        return QString(named);
    return event.text().left(1);
}

bool ssField::event(QEvent *event)
{
    // Before the framework's own handling, which would take Tab for focus.
    if (event->type() == QEvent::KeyPress && keyDown(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return EditFieldPlus::event(event);
}

bool ssField::keyDown(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        startEditing();
        return true;
    }
    const QString key = keyText(event);
    if (key.isEmpty())
        return false;
    const bool answer = m_keyDown && m_keyDown(key);
    if (!m_grid)
        return answer;
    const bool arriving = m_arrowsMoveCell;
    if (m_arrowsMoveCell) {
        if (arrowMove(key))
            return true;
        m_arrowsMoveCell = false;
    }
    // A refused move leaves the entry as it was.
    if (key == tabKey) {
        if (!moveCell(1, 0))
            m_arrowsMoveCell = arriving;
        return true;
    }
    if (key == returnKey && !m_returnStaysInCell) {
        if (!moveCell(0, 1))
            m_arrowsMoveCell = arriving;
        return true;
    }
    return answer;
}

bool ssField::arrowMove(const QString &key)
{
    if (key == leftArrow)
        moveCell(-1, 0);
    else if (key == rightArrow)
        moveCell(1, 0);
    else if (key == upArrow)
        moveCell(0, -1);
    else if (key == downArrow)
        moveCell(0, 1);
    else
        return false;
    return true;
}

bool ssField::moveCell(int dx, int dy)
{
    const int x = m_grid->currentCellX();
    const int y = m_grid->currentCellY();
    // One step beyond the new cell: a window of several grids reads it as
    // the cell its neighbour grid should take over.
    const int nextX = x + 2 * dx;
    const int nextY = y + 2 * dy;
    if (!m_grid->inShownStore(x + dx, y + dy)) {
        // The edge of this grid: a neighbour may take the entry over;
        // where none does, the move is refused.
        raiseShift(dx, dy, nextX, nextY);
        if (window()->focusWidget() != this)
            return true;
        m_grid->beep();
        return false;
    }
    m_grid->scrollToShow(x + dx, y + dy);
    m_grid->setCellFocus(x + dx, y + dy);
    raiseShift(dx, dy, nextX, nextY);
    return true;
}

void ssField::raiseShift(int dx, int dy, int nextX, int nextY)
{
    if (dx < 0)
        Q_EMIT shiftLeft(nextX, nextY);
    else if (dx > 0)
        Q_EMIT shiftRight(nextX, nextY);
    else if (dy < 0)
        Q_EMIT shiftUp(nextX, nextY);
    else
        Q_EMIT shiftDown(nextX, nextY);
}

void ssField::startEditing()
{
    moveCursor(QTextCursor::End);
    m_arrowsMoveCell = false;
}

void ssField::mousePressEvent(QMouseEvent *event)
{
    // The first click into a cell just entered starts editing at the end,
    // rather than dropping the caret into the middle of a number.
    m_clickStartsEditing = m_arrowsMoveCell && textCursor().hasSelection();
    EditFieldPlus::mousePressEvent(event);
    if (m_clickStartsEditing)
        startEditing();
}

void ssField::mouseReleaseEvent(QMouseEvent *event)
{
    EditFieldPlus::mouseReleaseEvent(event);
    if (m_clickStartsEditing)
        startEditing();
    m_clickStartsEditing = false;
}

bool ssField::isPassing(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason
        || reason == Qt::ActiveWindowFocusReason;
}

void ssField::focusInEvent(QFocusEvent *event)
{
    EditFieldPlus::focusInEvent(event);
    if (m_grid)
        m_grid->setEditing(true);
    // Coming back from a menu or another window is no new arrival.
    if (!isPassing(event->reason()))
        m_arrowsMoveCell = true;
}

void ssField::focusOutEvent(QFocusEvent *event)
{
    EditFieldPlus::focusOutEvent(event);
    // A menu, the menu bar or another window takes the focus only for a
    // while; the window still has its cell entry, and style commands depend
    // on it.
    if (isPassing(event->reason()))
        return;
    if (m_grid)
        m_grid->setEditing(false);
    if (!isHidden())
        hide();
}

bool ssField::cutToMaximum()
{
    const int excess = document()->characterCount() - 1 - m_maximumLength;
    if (m_maximumLength <= 0 || excess <= 0)
        return false;
    // What was just typed or pasted lies before the caret.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    const int from = std::max(cursor.position() - excess, 0);
    cursor.setPosition(from, QTextCursor::KeepAnchor);
    if (cursor.selectionEnd() - cursor.selectionStart() < excess) {
        cursor.setPosition(document()->characterCount() - 1);
        cursor.setPosition(document()->characterCount() - 1 - excess, QTextCursor::KeepAnchor);
    }
    m_loading = true;
    cursor.removeSelectedText();
    m_loading = false;
    setTextCursor(cursor);
    return true;
}

void ssField::textChange()
{
    if (m_loading)
        return;
    if (cutToMaximum() && m_grid)
        m_grid->beep();
    if (m_grid && m_grid->currentCellInStore())
        m_grid->cells().setText(m_grid->currentCellX(), m_grid->currentCellY(), modelText());
    Q_EMIT TextChange();
}
