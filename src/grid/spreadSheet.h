#pragma once

#include "grid/core/GridModel.h"
#include "grid/ssField.h"

#include <QAccessible>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QPainter;
class Desktop;

// The program's grid control: a hand-drawn lattice of equal text cells with
// one current cell, over which its entry field is laid for typing. The
// owning window configures it in its Open event, answers drawCell and
// MouseDown through handlers and listens to the other events as signals.
class spreadSheet : public QWidget, public GridModel
{
    Q_OBJECT

public:
    // What to show for view cell (column, row); empty shows the stored text.
    using DrawCellHandler = std::function<QString(int column, int row, const QString &text)>;
    // True asks for MouseDrag and MouseUp of this press.
    using MouseDownHandler = std::function<bool(int x, int y, int column, int row)>;
    // The name of stored cell (x, y) that screen readers announce, such as "B17".
    using CellNameHandler = std::function<QString(int x, int y)>;
    // The heading of stored column x, such as "B".
    using ColumnNameHandler = std::function<QString(int x)>;
    // The colour of view cell (column, row)'s text; invalid draws it black.
    using CellColourHandler = std::function<QColor(int column, int row)>;
    // Scrolls to offsets (x, y): an owner whose grids scroll together moves
    // them all. Without one the grid scrolls and redraws itself.
    using ScrollHandler = std::function<void(int x, int y)>;

    explicit spreadSheet(QWidget *parent = nullptr);
    ~spreadSheet() override;

    QSize controlSize() const override { return size(); }

    void setDrawCellHandler(DrawCellHandler handler) { m_drawCell = std::move(handler); }
    void setMouseDownHandler(MouseDownHandler handler) { m_mouseDown = std::move(handler); }
    void setCellNameHandler(CellNameHandler handler) { m_cellName = std::move(handler); }
    void setColumnNameHandler(ColumnNameHandler handler) { m_columnName = std::move(handler); }
    void setCellColourHandler(CellColourHandler handler) { m_cellColour = std::move(handler); }
    void setScrollHandler(ScrollHandler handler) { m_scrollHandler = std::move(handler); }

    // The open step: defaults, then the Open event. Runs once, on the first
    // show at the latest; an owner that fills cells before showing calls it.
    void open();

    ssField *boundField() const;
    void bind(ssField *field);

    void gridRect(int left, int top, int width, int height);
    void scroll(int x, int y);
    void setCellFocus(int x, int y);
    // The keyboard's way in, for a window that holds the focus itself: Tab,
    // Return or an arrow puts the entry on the first cell in view, as a
    // click there would. False for any other key.
    bool enterOnKey(const QKeyEvent &event);
    void enterFirstCell();
    void loseFocus();
    void redraw();
    void About();

    // Scrolls, through the owner, as little as shows stored cell (x, y) whole.
    void scrollToShow(int x, int y);
    // The entry was scrolled out of view: the window holds the keyboard
    // until the cell comes back into view or a key brings it back.
    bool entryAway() const { return m_entryAway; }
    void bringEntryBack();
    // Gives the field the current cell's font, size, style and alignment,
    // so that the text being typed looks as the cell will show it.
    void styleField();
    void beep() const;

    // What the grid needs from its surroundings: the desktop for messages, and the
    // widget whose focus loseFocus() gives up (the window by default).
    void setDesktop(Desktop *desktop) { m_desktop = desktop; }
    void setFocusScope(QWidget *scope) { m_focusScope = scope; }

    // The text view cell (column, row) shows: the drawCell answer or the
    // stored text; empty for a cell outside the store.
    QString shownText(int column, int row) const;
    QFont cellFont(int x, int y) const;
    // The handler's name of stored cell (x, y); without one, the column's
    // name and the row number.
    QString cellName(int x, int y) const;
    // The handler's heading of stored column x; without one, letters from A.
    QString columnName(int x) const;
    static QString rowName(int y) { return QString::number(y); }
    // What a reader announces on reaching the current cell: "B17, 1500".
    QString currentCellAnnouncement() const;
    // The off-screen picture that one redraw copies onto the control.
    QImage picture() const;

Q_SIGNALS:
    void MouseUp(int x, int y, int column, int row);
    void MouseDrag(int x, int y, int column, int row);
    void Open();
    void cellChanged(int column, int row);
    void Paint(QPainter *g);
    // The offsets changed: what shows the cells in view follows.
    void scrolled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void placeFieldAtPointer(const QPoint &point);
    QRect fieldGeometry(const QRect &cell) const;
    void drawGridLines(QPainter &painter) const;
    void drawCells(QPainter &painter) const;
    QString visiblePart(const QString &text, const QFontMetrics &metrics) const;
    void drawCellText(QPainter &painter, int column, int row, const QString &text) const;
    void notifyAccessibleCell() const;
    void announceCell() const;
    // An event of the cell the entry stands on, when it is in view.
    void tellCurrentCell(QAccessible::Event type) const;
    void requestScroll(int x, int y);
    void putEntryAway();
    bool keyboardFree() const;

    QPointer<ssField> m_field;
    Desktop *m_desktop = nullptr;
    QPointer<QWidget> m_focusScope;
    DrawCellHandler m_drawCell;
    MouseDownHandler m_mouseDown;
    CellNameHandler m_cellName;
    ColumnNameHandler m_columnName;
    CellColourHandler m_cellColour;
    ScrollHandler m_scrollHandler;
    int m_wheelRest = 0;
    bool m_opened = false;
    bool m_tracking = false;
    bool m_entryAway = false;
    ssField::EntryState m_awayState;
};
