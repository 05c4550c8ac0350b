#include "ssField.h"

#include "platform/DesignFont.h"
#include "spreadSheet.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextCursor>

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
    return DesignFont::genevaPoints(9);
}

} // namespace

ssField::ssField(QWidget *parent)
    : EditFieldPlus(parent)
{
    setAccessibleName(QStringLiteral("Cell"));
    setFont(fieldFont());
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A cell is only a few text lines high; the usual margin would hide them.
    document()->setDocumentMargin(1);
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

void ssField::placeOver(const QRect &geometry, const QString &text)
{
    setGeometry(geometry);
    m_loading = true;
    setModelText(text);
    m_loading = false;
    moveCursor(QTextCursor::End);
    show();
    raise();
    const bool hadFocus = hasFocus();
    setFocus(Qt::OtherFocusReason);
    m_arrowsMoveCell = true;
    // A move within the grid keeps the focus here, so readers are told of
    // the new cell as of a new focus.
    if (hadFocus) {
        QAccessibleEvent arrived(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&arrived);
    }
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
    const QString key = keyText(event);
    if (key.isEmpty())
        return false;
    const bool answer = m_keyDown && m_keyDown(key);
    if (!m_grid)
        return answer;
    if (m_arrowsMoveCell) {
        if (arrowMove(key))
            return true;
        m_arrowsMoveCell = false;
    }
    if (key == tabKey) {
        moveCell(1, 0);
        return true;
    }
    if (key == returnKey && !m_returnStaysInCell) {
        moveCell(0, 1);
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

void ssField::moveCell(int dx, int dy)
{
    const int x = m_grid->currentCellX();
    const int y = m_grid->currentCellY();
    m_grid->setCellFocus(x + dx, y + dy);
    // One step beyond the new cell: a window of several grids reads it as
    // the cell its neighbour grid should take over.
    const int nextX = x + 2 * dx;
    const int nextY = y + 2 * dy;
    if (dx < 0)
        Q_EMIT shiftLeft(nextX, nextY);
    else if (dx > 0)
        Q_EMIT shiftRight(nextX, nextY);
    else if (dy < 0)
        Q_EMIT shiftUp(nextX, nextY);
    else
        Q_EMIT shiftDown(nextX, nextY);
}

void ssField::focusInEvent(QFocusEvent *event)
{
    EditFieldPlus::focusInEvent(event);
    if (m_grid)
        m_grid->setEditing(true);
    // Coming back from a menu or another window is no new arrival.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_arrowsMoveCell = true;
}

void ssField::focusOutEvent(QFocusEvent *event)
{
    EditFieldPlus::focusOutEvent(event);
    // A menu or another window takes the focus only for a while; the window
    // still has its cell entry, and style commands depend on it.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_grid)
        m_grid->setEditing(false);
    if (!isHidden())
        hide();
}

void ssField::textChange()
{
    if (m_loading)
        return;
    if (m_grid && m_grid->currentCellInStore())
        m_grid->cells().setText(m_grid->currentCellX(), m_grid->currentCellY(), modelText());
    Q_EMIT TextChange();
}
