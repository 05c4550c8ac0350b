#pragma once

#include "kit/EditFieldPlus.h"

#include <QPointer>
#include <functional>

class QKeyEvent;
class spreadSheet;

// The entry field a grid lays over its current cell. Every change of its
// text goes straight into the grid's store; arrows (until the user types),
// Tab and Return move the current cell and report the move one step
// further on, so that a window of several grids can pass the entry on.
class ssField : public EditFieldPlus
{
    Q_OBJECT

public:
    // Sees every key first, as a one-character text; true consumes it.
    using KeyDownHandler = std::function<bool(const QString &key)>;

    explicit ssField(QWidget *parent = nullptr);

    spreadSheet *grid() const;
    // Set by the grid's bind.
    void setGrid(spreadSheet *grid);

    bool arrowsMoveCell() const { return m_arrowsMoveCell; }
    void setArrowsMoveCell(bool on) { m_arrowsMoveCell = on; }
    bool returnStaysInCell() const { return m_returnStaysInCell; }
    void setReturnStaysInCell(bool on) { m_returnStaysInCell = on; }

    void setKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }

    // Lays the field over a cell (its rectangle in the field's parent, grid
    // lines included), the focus frame around the cell's inside; loads the
    // cell's text without counting it as a change, selected so that typing
    // replaces it; shows and focuses the field.
    void placeOver(const QRect &cell, const QString &text);
    static constexpr int frameThickness = 2;
    // The field's geometry over a cell: the frame covers the cell's grid
    // lines and one more pixel around, so the text keeps the whole inside.
    static QRect frameAround(const QRect &cell);
    // The text lies where the grid draws it: left-aligned or right-aligned.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    // The longest text the field takes; 0 for no limit.
    void setMaximumLength(int length) { m_maximumLength = length; }
    int maximumLength() const { return m_maximumLength; }
    // Where the caret and selection were and whether arrows moved cells, to
    // give back when the field returns to the same cell.
    struct EntryState
    {
        int anchor = 0;
        int position = 0;
        bool arrowsMoveCell = true;
    };
    EntryState entryState() const;
    void restoreEntryState(const EntryState &state);
    // Hides the field and gives up the keyboard focus, so that no key typed
    // after a move past an edge goes into a cell the user cannot see.
    void putAway();

    // The key as the toolkit names it: arrows 28 to 31, Tab 9, Return 13;
    // empty for a key that types nothing, such as a lone modifier.
    static QString keyText(const QKeyEvent &event);

Q_SIGNALS:
    void TextChange();
    void shiftLeft(int x, int y);
    void shiftUp(int x, int y);
    void shiftDown(int x, int y);
    void shiftRight(int x, int y);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A focus change that leaves the entry in place: a menu, the menu bar
    // or another window has the keyboard for a while.
    static bool isPassing(Qt::FocusReason reason);
    bool keyDown(const QKeyEvent &event);
    bool arrowMove(const QString &key);
    bool moveCell(int dx, int dy);
    void raiseShift(int dx, int dy, int nextX, int nextY);
    void startEditing();
    bool cutToMaximum();
    void textChange();

    QPointer<spreadSheet> m_grid;
    KeyDownHandler m_keyDown;
    bool m_arrowsMoveCell = false;
    bool m_returnStaysInCell = false;
    bool m_loading = false;
    int m_maximumLength = 0;
    bool m_clickStartsEditing = false;
};
