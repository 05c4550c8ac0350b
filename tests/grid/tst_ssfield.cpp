/*
 * Drives a spreadSheet grid and the ssField entry bound to it with simulated keys and clicks, then
 * checks the current cell, the stored text, the scroll offsets and the signals raised. A test
 * waits until its window is active, calls setCellFocus, which lays the field over that cell, sends
 * keys to the field and reads back grid, store and spies. That order matters, because keyboard
 * focus exists only in an active window and a spy counts only what comes after its creation. Sheet
 * supplies the window with a scripted desktop that counts beeps, while the two-grid test wires its
 * own pair together through the move events.
 */
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "support/ScriptedDesktop.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// One window with a budget-like value grid (75 x 17 cells, 375 x 407, five
// columns by 80 rows) and its single-line entry field.
struct Sheet
{
    // The defaults show whole cells only: 5 * 75 = 375 pixels across, and 24 rows down, as 24 * 17
    // = 408 less the one pixel a cell leaves free at its edge gives 407. maxX is the number of
    // columns in the store, which may differ from the number in view; the store has 80 rows
    // whatever is passed.
    explicit Sheet(int maxX = 5, QSize size = QSize(375, 407), QSize cell = QSize(75, 17))
    {
        window.resize(700, 480);
        // Grid and field are siblings with the window as Qt parent, which deletes them, so the
        // plain pointers need no delete.
        grid = new spreadSheet(&window);
        field = new ssField(&window);
        field->setSingleLine(true);
        grid->setGeometry(170, 0, size.width(), size.height());
        grid->setGridWidth(cell.width());
        grid->setGridHeight(cell.height());
        grid->bind(field);
        grid->setCells(maxX, 80);
        // Refusals such as a move off the store or a character over the limit are read back as
        // desktop.beeps.
        grid->setDesktop(&desktop);
        // Opened here so that the sizes above are not reset on show.
        grid->open();
        // Given again after open(), so that the requested cell size holds whatever size open()
        // leaves behind.
        grid->setGridWidth(cell.width());
        grid->setGridHeight(cell.height());
        window.show();
        // Asks for activation only; it may arrive later, which is why tests call active() before
        // they rely on focus.
        QApplication::setActiveWindow(&window);
    }

    // Runs the event loop until the window is active or the wait times out. Wrap it in QVERIFY,
    // since without an active window hasFocus() stays false and the focus checks fail for the
    // wrong reason.
    bool active() { return QTest::qWaitForWindowActive(&window); }
    // The current cell in store coordinates. These differ from cellX() and cellY(), which count
    // from the first cell in view: at row offset 1, store row 25 is view row 24.
    QPoint current() const { return { grid->currentCellX(), grid->currentCellY() }; }

    // Declared before the window so that it is destroyed after it; the grid, a child of the
    // window, is given a pointer to this object.
    ScriptedDesktop desktop;
    QWidget window;
    spreadSheet *grid;
    ssField *field;
};

// Spies on the four move events, by name.
struct Moves
{
    // Create this after the cell focus is set and just before the keys under test, so that earlier
    // events are not counted.
    explicit Moves(ssField *field)
        : left(field, &ssField::shiftLeft)
        , right(field, &ssField::shiftRight)
        , up(field, &ssField::shiftUp)
        , down(field, &ssField::shiftDown)
    {
    }

    // The one move raised, as "name x y"; empty when none or several were.
    QString only() const
    {
        QStringList raised;
        // Held by pointer because a QSignalSpy cannot be copied. The list fixes the order of the
        // result as left, right, up, down, whatever order the events came in.
        const QList<QPair<QString, const QSignalSpy *>> spies { { QStringLiteral("left"), &left },
                                                                { QStringLiteral("right"), &right },
                                                                { QStringLiteral("up"), &up },
                                                                { QStringLiteral("down"), &down } };
        for (const auto &[name, spy] : spies) {
            for (const QList<QVariant> &args : *spy)
                raised << QStringLiteral("%1 %2 %3")
                              .arg(name)
                              .arg(args.at(0).toInt())
                              .arg(args.at(1).toInt());
        }
        // Two events come back joined, as in "right 4 2 + down 2 4", so a failed comparison shows
        // what was raised. Such a text, like the empty one for no event, never equals the single
        // move a row expects.
        return raised.size() == 1 ? raised.first() : raised.join(QLatin1String(" + "));
    }

    QSignalSpy left;
    QSignalSpy right;
    QSignalSpy up;
    QSignalSpy down;
};

} // namespace

// Qt Test runs the private slots as tests and feeds a test once per row of the slot with the same
// name plus _data. Tests build their own window, so no cell, scroll offset or beep carries over
// from one to the next.
class tst_ssField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The event reports the cell two steps from the starting one, whether or not the move
    // succeeds. From column 2, Right lands on 3 and reports 4; from column 5 of 5 it stays and
    // reports 7; from column 1, Left stays and reports -1.
    void keyMoves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("raised");
        QTest::addColumn<int>("scroll"); // the row offset after the move
        QTest::addColumn<int>("changes"); // cellChanged before the move's event

        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        // Has a neighbour on all four sides, so none of the plain moves is refused or scrolls.
        const QPoint start(2, 2);
        QTest::newRow("right") << int(Qt::Key_Right) << none << start << QPoint(3, 2) << "right 4 2"
                               << 0 << 1;
        QTest::newRow("left") << int(Qt::Key_Left) << none << start << QPoint(1, 2) << "left 0 2"
                              << 0 << 1;
        QTest::newRow("up") << int(Qt::Key_Up) << none << start << QPoint(2, 1) << "up 2 0" << 0
                            << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << none << start << QPoint(2, 3) << "down 2 4"
                              << 0 << 1;
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << start << QPoint(3, 2) << "right 4 2"
                             << 0 << 1;
        // Qt delivers Shift+Tab as its own key, Key_Backtab, so it needs a row apart from Tab.
        QTest::newRow("shift+tab moves right")
            << int(Qt::Key_Backtab) << shift << start << QPoint(3, 2) << "right 4 2" << 0 << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << none << start << QPoint(2, 3)
                                << "down 2 4" << 0 << 1;
        QTest::newRow("shift+return moves down")
            << int(Qt::Key_Return) << shift << start << QPoint(2, 3) << "down 2 4" << 0 << 1;
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << none << start << QPoint(2, 3) << "down 2 4" << 0 << 1;
        // Past the last row in view the grid scrolls: first the entry
        // follows its cell, then it moves on.
        QTest::newRow("down from view row 24 scrolls")
            << int(Qt::Key_Down) << none << QPoint(1, 24) << QPoint(1, 25) << "down 1 26" << 1 << 2;
        QTest::newRow("return from view row 24 scrolls")
            << int(Qt::Key_Return) << none << QPoint(4, 24) << QPoint(4, 25) << "down 4 26" << 1
            << 2;
        // At the edges of the store the move is refused with a beep; the
        // event still reports one step further on, for a neighbour grid.
        QTest::newRow("up from the top row")
            << int(Qt::Key_Up) << none << QPoint(2, 1) << QPoint(2, 1) << "up 2 -1" << 0 << 0;
        QTest::newRow("left from column 1")
            << int(Qt::Key_Left) << none << QPoint(1, 5) << QPoint(1, 5) << "left -1 5" << 0 << 0;
        QTest::newRow("right out of the store")
            << int(Qt::Key_Right) << none << QPoint(5, 3) << QPoint(5, 3) << "right 7 3" << 0 << 0;
        QTest::newRow("tab out of the store")
            << int(Qt::Key_Tab) << none << QPoint(5, 3) << QPoint(5, 3) << "right 7 3" << 0 << 0;
    }

    void keyMoves()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, raised);
        QFETCH(int, scroll);
        QFETCH(int, changes);

        Sheet sheet;
        QVERIFY(sheet.active());
        // Marks the target cell, so that the field showing "next" afterwards proves it was loaded
        // from there. In the refused rows the target is the starting cell itself.
        sheet.grid->cells().setText(to.x(), to.y(), QStringLiteral("next"));
        sheet.grid->setCellFocus(from.x(), from.y());
        QVERIFY(sheet.field->hasFocus());
        QSignalSpy changed(sheet.grid, &spreadSheet::cellChanged);
        // Stays at -1 if no move event is raised, which cannot be mistaken for the 0 changes of a
        // refused move.
        int changesBeforeMove = -1;
        for (auto shift : { &ssField::shiftRight,
                            &ssField::shiftDown,
                            &ssField::shiftUp,
                            &ssField::shiftLeft }) {
            // Takes the count at the moment of the event. Comparing changed.count() after the key
            // instead would not show whether cellChanged came before or after it.
            connect(sheet.field, shift, this, [&] { changesBeforeMove = int(changed.count()); });
        }
        Moves moves(sheet.field);

        QTest::keyClick(sheet.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(sheet.current(), to);
        QCOMPARE(moves.only(), raised);
        // The grid reports the new cell before the field reports the move.
        QCOMPARE(changesBeforeMove, changes);
        QCOMPARE(sheet.grid->scrollY(), scroll);
        // The view row is the store row less the offset: after the move from row 24 to 25 at
        // offset 1 it is 24 again.
        QCOMPARE(sheet.grid->cellY(), to.y() - scroll);
        // A refused move beeps exactly once and a successful one not at all; the rows mark a
        // refusal by giving the same cell as from and to.
        QCOMPARE(sheet.desktop.beeps, to == from ? 1 : 0);
        QVERIFY(sheet.field->isVisible());
        QVERIFY(sheet.grid->editing());
        QCOMPARE(sheet.field->modelText(), QStringLiteral("next"));
        QVERIFY(sheet.field->arrowsMoveCell());
        // The key was consumed, not typed into any cell.
        if (to != from)
            QCOMPARE(sheet.grid->cells().text(from.x(), from.y()), QString());
    }

    // The offset changes by the least that brings the new cell into view. With offset 55, rows 56
    // to 79 show, so going down to row 80 needs 80 - 24 = 56; with offset 10, rows 11 to 34 show
    // and row 21 needs no scroll.
    void movesPastTheViewScroll_data()
    {
        QTest::addColumn<QPoint>("scrolled"); // offsets before the move
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("offsets");
        // Two whole columns of 75 pixels show, and 24 rows.
        QTest::newRow("tab past the last column")
            << QPoint(0, 0) << QPoint(2, 5) << int(Qt::Key_Tab) << QPoint(1, 0);
        QTest::newRow("left past the first column")
            << QPoint(2, 0) << QPoint(3, 5) << int(Qt::Key_Left) << QPoint(1, 0);
        QTest::newRow("up past the first row")
            << QPoint(0, 10) << QPoint(1, 11) << int(Qt::Key_Up) << QPoint(0, 9);
        QTest::newRow("down in view scrolls nothing")
            << QPoint(0, 10) << QPoint(1, 20) << int(Qt::Key_Down) << QPoint(0, 10);
        QTest::newRow("down to the last row")
            << QPoint(0, 55) << QPoint(1, 79) << int(Qt::Key_Down) << QPoint(0, 56);
    }

    void movesPastTheViewScroll()
    {
        QFETCH(QPoint, scrolled);
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(QPoint, offsets);
        // At 160 pixels the third column starts at 150 and is cut off, so it does not count as in
        // view although a strip of it shows.
        Sheet sheet(5, QSize(160, 407));
        QVERIFY(sheet.active());
        // Scroll first, then focus: the starting cell is then already in view and the only scroll
        // left to check is the one the key causes.
        sheet.grid->scroll(scrolled.x(), scrolled.y());
        sheet.grid->setCellFocus(from.x(), from.y());
        sheet.grid->cells().setText(3, 5, QStringLiteral("x"));
        QTest::keyClick(sheet.field, Qt::Key(key));
        QCOMPARE(QPoint(sheet.grid->scrollX(), sheet.grid->scrollY()), offsets);
        QVERIFY(sheet.field->isVisible());
        QVERIFY(sheet.field->hasFocus());
        // The new current cell lies whole inside the control.
        const QRect inside(QPoint(0, 0), sheet.grid->size());
        // Built from view coordinates, as getGridLeft and getGridTop expect, and one pixel smaller
        // than the cell pitch. Without that, view row 24 would end at 408 and not fit a height of
        // 407.
        const QRect cell(sheet.grid->getGridLeft(sheet.grid->cellX()),
                         sheet.grid->getGridTop(sheet.grid->cellY()),
                         sheet.grid->gridWidth() - 1,
                         sheet.grid->gridHeight() - 1);
        QVERIFY(inside.contains(cell));
        QCOMPARE(sheet.desktop.beeps, 0);
    }

    void enteringSelectsTheCellsText()
    {
        Sheet sheet;
        QVERIFY(sheet.active());
        sheet.grid->cells().setText(2, 3, QStringLiteral("1500"));
        sheet.grid->setCellFocus(2, 2);
        QTest::keyClick(sheet.field, Qt::Key_Down);
        QCOMPARE(sheet.field->textCursor().selectedText(), QStringLiteral("1500"));
        // Typing replaces the whole text, and the arrows then move the caret.
        QTest::keyClicks(sheet.field, QStringLiteral("1600"));
        QCOMPARE(sheet.grid->cells().text(2, 3), QStringLiteral("1600"));
        // The caret stood at 4 after "1600", so it goes to 3 while the current cell stays.
        QTest::keyClick(sheet.field, Qt::Key_Left);
        QCOMPARE(sheet.current(), QPoint(2, 3));
        QCOMPARE(sheet.field->textCursor().position(), 3);

        // F2 puts the caret at the end for editing.
        QTest::keyClick(sheet.field, Qt::Key_Return);
        // Leaving with Return and coming back with Up enters the cell afresh. Up can move the cell
        // here because entering row 4 turned the arrow moves on again.
        QTest::keyClick(sheet.field, Qt::Key_Up);
        QCOMPARE(sheet.current(), QPoint(2, 3));
        QVERIFY(sheet.field->textCursor().hasSelection());
        QTest::keyClick(sheet.field, Qt::Key_F2);
        QVERIFY(!sheet.field->textCursor().hasSelection());
        QCOMPARE(sheet.field->textCursor().position(), 4);
        QVERIFY(!sheet.field->arrowsMoveCell());
        QTest::keyClick(sheet.field, Qt::Key_Left);
        QCOMPARE(sheet.current(), QPoint(2, 3));
        // The caret is at 3, between "160" and "0", so the 5 gives "16050"; had the text still
        // been selected, only "5" would remain.
        QTest::keyClicks(sheet.field, QStringLiteral("5"));
        QCOMPARE(sheet.grid->cells().text(2, 3), QStringLiteral("16050"));

        // So does a click into the entry just laid over a cell.
        QTest::keyClick(sheet.field, Qt::Key_Tab);
        QTest::keyClick(sheet.field, Qt::Key_Left);
        QVERIFY(sheet.field->textCursor().hasSelection());
        // The click is near the left edge but the caret must land at 5, the length of "16050". The
        // first click on a selected entry thus starts editing at the end and does not place the
        // caret by pixel.
        QTest::mouseClick(sheet.field->viewport(), Qt::LeftButton, {}, QPoint(3, 5));
        QVERIFY(!sheet.field->textCursor().hasSelection());
        QCOMPARE(sheet.field->textCursor().position(), 5);
        QVERIFY(!sheet.field->arrowsMoveCell());
    }

    void entryTakesNoMoreThanItsLimit()
    {
        Sheet sheet;
        sheet.field->setMaximumLength(6);
        QVERIFY(sheet.active());
        sheet.grid->setCellFocus(1, 1);
        QTest::keyClicks(sheet.field, QStringLiteral("12345678"));
        QCOMPARE(sheet.grid->cells().text(1, 1), QStringLiteral("123456"));
        // One beep for each refused character, here the 7 and the 8.
        QCOMPARE(sheet.desktop.beeps, 2);
        // Pasted text is cut where it was put in.
        sheet.field->moveCursor(QTextCursor::Start);
        // The field is full, so nothing of "ab" fits and the text is unchanged. Cutting from the
        // end instead would have given "ab1234".
        sheet.field->insertPlainText(QStringLiteral("ab"));
        QCOMPARE(sheet.grid->cells().text(1, 1), QStringLiteral("123456"));
        sheet.field->selectAll();
        // The selection is replaced before the limit applies, which leaves room for all 6
        // characters. The two insertions together raise the beeps from 2 to 4.
        sheet.field->insertPlainText(QStringLiteral("abcdefgh"));
        QCOMPARE(sheet.grid->cells().text(1, 1), QStringLiteral("abcdef"));
        QCOMPARE(sheet.desktop.beeps, 4);
    }

    void entryShowsTheCellAsItIsDrawn_data()
    {
        QTest::addColumn<bool>("alignRight");
        QTest::addColumn<QString>("style");
        QTest::newRow("value, right-aligned") << true << "";
        QTest::newRow("label, styled") << false << "Courier,12,1,0,1";
    }

    void entryShowsTheCellAsItIsDrawn()
    {
        QFETCH(bool, alignRight);
        QFETCH(QString, style);
        Sheet sheet;
        // Font size, alignment, style and text are all set before the focus, so that the field has
        // them to take over when it is laid on the cell.
        sheet.grid->setDefaultFontSize(10);
        sheet.grid->setAlignRight(alignRight);
        sheet.grid->cellStyles().setText(2, 3, style);
        sheet.grid->cells().setText(2, 3, QStringLiteral("1500"));
        QVERIFY(sheet.active());
        sheet.grid->setCellFocus(2, 3);
        const QFont cellFont = sheet.grid->cellFont(2, 3);
        QCOMPARE(sheet.field->font(), cellFont);
        QCOMPARE(sheet.field->alignment(), alignRight ? Qt::AlignRight : Qt::AlignLeft);

        // The text starts (or ends) where the grid draws it, on its top.
        QTextCursor edge = sheet.field->textCursor();
        // Position 4 is the end of "1500", the edge that is fixed when the text is aligned right;
        // aligned left, the fixed edge is the start.
        edge.setPosition(alignRight ? 4 : 0);
        const QRect caret = sheet.field->cursorRect(edge);
        // Field and grid are siblings, so the caret point goes up to the window they share and
        // from there down into the grid.
        const QPoint inGrid = sheet.grid->mapFrom(
            &sheet.window, sheet.field->viewport()->mapTo(&sheet.window, caret.topLeft()));
        const int textWidth = QFontMetrics(cellFont).horizontalAdvance(QStringLiteral("1500"));
        // textLeft gives the left end in both alignments, so the right-aligned case adds the text
        // width to reach the caret at the end.
        const int expectedLeft = sheet.grid->textLeft(sheet.grid->cellX(), textWidth);
        QCOMPARE(inGrid.x(), alignRight ? expectedLeft + textWidth : expectedLeft);
        QCOMPARE(inGrid.y(), sheet.grid->getGridTop(sheet.grid->cellY()));
        // The frame marks the cell and keeps its inside whole.
        QCOMPARE(sheet.field->frameWidth(), 2);
        QVERIFY(sheet.field->viewport()->height() >= sheet.grid->gridHeight() - 1);
    }

    void typingTurnsArrowsIntoCaretKeys()
    {
        Sheet sheet;
        QVERIFY(sheet.active());
        sheet.grid->setCellFocus(1, 1);
        Moves moves(sheet.field);

        QTest::keyClick(sheet.field, Qt::Key_Right);
        QCOMPARE(sheet.current(), QPoint(2, 1));
        QCOMPARE(moves.only(), QStringLiteral("right 3 1"));

        QTest::keyClicks(sheet.field, QStringLiteral("ab"));
        QVERIFY(!sheet.field->arrowsMoveCell());
        QTest::keyClick(sheet.field, Qt::Key_Left);
        QCOMPARE(sheet.field->textCursor().position(), 1);
        QTest::keyClick(sheet.field, Qt::Key_Right);
        QCOMPARE(sheet.field->textCursor().position(), 2);
        QCOMPARE(sheet.current(), QPoint(2, 1));
        // The count is still 1 from the first move: an arrow that moves the caret raises no move
        // event.
        QCOMPARE(moves.right.count(), 1);
        QCOMPARE(moves.left.count(), 0);

        // Tab leaves the cell even while the arrows serve the caret. Entering column 3 then turns
        // the arrow moves back on, as the next Right shows.
        QTest::keyClick(sheet.field, Qt::Key_Tab);
        QCOMPARE(sheet.current(), QPoint(3, 1));
        QCOMPARE(moves.right.count(), 2);
        QCOMPARE(moves.right.last(), (QVariantList { 4, 1 }));
        QVERIFY(sheet.field->arrowsMoveCell());
        QTest::keyClick(sheet.field, Qt::Key_Right);
        QCOMPARE(sheet.current(), QPoint(4, 1));
        QCOMPARE(sheet.grid->cells().text(2, 1), QStringLiteral("ab"));
    }

    void everyKeystrokeStoresTheWholeText()
    {
        Sheet sheet;
        QVERIFY(sheet.active());
        sheet.grid->cells().setText(3, 4, QStringLiteral("12"));
        QStringList storedAtChange;
        // Reads the store inside the handler, which proves that the text is stored before
        // TextChange goes out. Listeners may therefore read the cell and find the new text.
        connect(sheet.field, &ssField::TextChange, this, [&] {
            storedAtChange << sheet.grid->cells().text(3, 4);
        });
        sheet.grid->setCellFocus(3, 4);
        // Loading the cell's own text is no change.
        QCOMPARE(storedAtChange, QStringList());
        // Drops the selection and puts the caret after "12"; without it the typed 5 would replace
        // the text.
        QTest::keyClick(sheet.field, Qt::Key_F2);
        QCOMPARE(sheet.field->textCursor().position(), 2);

        QTest::keyClicks(sheet.field, QStringLiteral("50"));
        QCOMPARE(storedAtChange, (QStringList { "125", "1250" }));
        QTest::keyClick(sheet.field, Qt::Key_Backspace);
        QCOMPARE(sheet.grid->cells().text(3, 4), QStringLiteral("125"));
        QCOMPARE(storedAtChange.size(), 3);
    }

    // The current cell may lie outside the store, for example column 2 of a one-column grid. The
    // field is then hidden and still raises TextChange, but its text goes nowhere and the store
    // does not grow.
    void textOutsideTheStoreIsNotStored()
    {
        Sheet sheet(1, QSize(170, 407), QSize(170, 17));
        QVERIFY(sheet.active());
        // Places the field on a real cell first, so that the check below would catch text written
        // to the cell it was on before.
        sheet.grid->setCellFocus(1, 3);
        sheet.grid->setCellFocus(2, 3);
        QCOMPARE(sheet.current(), QPoint(2, 3));
        QVERIFY(sheet.field->isHidden());
        QSignalSpy changes(sheet.field, &ssField::TextChange);
        sheet.field->setPlainText(QStringLiteral("stray"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(sheet.grid->maxCellX(), 1);
        QCOMPARE(sheet.grid->cells().text(1, 3), QString());
        QCOMPARE(sheet.grid->cells().text(2, 3), QString());
    }

    void returnInAMultiLineField_data()
    {
        QTest::addColumn<bool>("staysInCell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("current");

        // When Return stays in the cell, the line break is stored as carriage return plus line
        // feed; otherwise Return moves down and leaves the text as typed.
        QTest::newRow("work group field") << true << "Dana\r\nLee" << QPoint(1, 1);
        QTest::newRow("budget-like field") << false << "Dana" << QPoint(1, 2);
    }

    void returnInAMultiLineField()
    {
        QFETCH(bool, staysInCell);
        Sheet sheet(1, QSize(109, 340), QSize(109, 68));
        sheet.field->setSingleLine(false);
        sheet.field->setReturnStaysInCell(staysInCell);
        QVERIFY(sheet.active());
        sheet.grid->setCellFocus(1, 1);
        QTest::keyClicks(sheet.field, QStringLiteral("Dana"));
        QTest::keyClick(sheet.field, Qt::Key_Return);
        if (staysInCell)
            QTest::keyClicks(sheet.field, QStringLiteral("Lee"));
        // QTEST compares with the column of that name in the current data row, so these two
        // columns need no QFETCH.
        QTEST(sheet.grid->cells().text(1, 1), "text");
        QTEST(sheet.current(), "current");
    }

    void ownerSeesKeysFirst()
    {
        Sheet sheet;
        QVERIFY(sheet.active());
        QStringList keys;
        // The handler sees the key before the field acts on it. Returning true only suppresses
        // typing; moving between cells goes on regardless.
        sheet.field->setKeyDownHandler([&](const QString &key) {
            keys << key;
            return true;
        });
        sheet.grid->setCellFocus(1, 1);
        // A consuming owner does not stop the moves...
        QTest::keyClick(sheet.field, Qt::Key_Right);
        QTest::keyClick(sheet.field, Qt::Key_Down);
        QCOMPARE(sheet.current(), QPoint(2, 2));
        // ...but a character it consumes is not typed, though it ends the
        // arrow moves.
        QTest::keyClick(sheet.field, Qt::Key_X);
        QCOMPARE(sheet.field->modelText(), QString());
        QVERIFY(!sheet.field->arrowsMoveCell());
        QTest::keyClick(sheet.field, Qt::Key_Tab);
        QTest::keyClick(sheet.field, Qt::Key_Return);
        QCOMPARE(sheet.current(), QPoint(3, 3));
        // Modifier presses alone are no keys.
        QTest::keyClick(sheet.field, Qt::Key_Shift);
        // The handler gets one string per key: character 29 for Right, 31 for Down, then the
        // letter, tab and carriage return. Shift alone adds no entry, and it leaves the arrow
        // moves that Return restored switched on.
        QCOMPARE(keys, (QStringList { QString(QChar(29)), QString(QChar(31)), "x", "\t", "\r" }));
        QVERIFY(sheet.field->arrowsMoveCell());
    }

    void focusSetsTheGridsEditingFlag()
    {
        Sheet sheet;
        auto *elsewhere = new EditFieldPlus(&sheet.window);
        elsewhere->setGeometry(0, 420, 100, 20);
        elsewhere->show();
        QVERIFY(sheet.active());
        QVERIFY(!sheet.grid->editing());
        QVERIFY(sheet.field->isHidden());

        sheet.grid->setCellFocus(1, 1);
        QVERIFY(sheet.grid->editing());
        // Switched off by hand so that finding it on again at the end must come from the focus.
        sheet.field->setArrowsMoveCell(false);
        elsewhere->setFocus();
        QVERIFY(!sheet.grid->editing());
        QVERIFY(sheet.field->isHidden());

        // Gaining the focus by other means re-enables the arrow moves.
        sheet.field->show();
        // The field was hidden when it lost the focus, and a hidden widget cannot take focus,
        // hence the show() before this.
        sheet.field->setFocus();
        QVERIFY(sheet.grid->editing());
        QVERIFY(sheet.field->arrowsMoveCell());
    }

    void moveAcrossGridsAsTheBudgetDoes()
    {
        QWidget window;
        window.resize(600, 420);
        auto *labels = new spreadSheet(&window);
        auto *values = new spreadSheet(&window);
        auto *labelField = new ssField(&window);
        auto *valueField = new ssField(&window);
        labels->setGeometry(0, 0, 170, 407);
        values->setGeometry(170, 0, 375, 407);
        labels->open();
        values->open();
        labels->setGridWidth(170);
        labels->setGridHeight(17);
        values->setGridWidth(75);
        values->setGridHeight(17);
        labels->bind(labelField);
        values->bind(valueField);
        labels->setCells(1, 80);
        values->setCells(5, 80);
        // The label grid has a single column, so Right from it is always refused and the event can
        // mean only a step to the value grid. The reported column is ignored and the row is kept.
        connect(labelField, &ssField::shiftRight, values, [values](int, int y) {
            values->setCellFocus(1, y);
        });
        connect(valueField, &ssField::shiftLeft, labels, [labels](int x, int y) {
            // Only a refused Left from column 1 reports -1. Left from column 2 succeeds and
            // reports 0, so testing for x < 1 would jump to the labels one column too early.
            if (x == -1)
                labels->setCellFocus(1, y);
        });
        QSignalSpy labelChanges(labels, &spreadSheet::cellChanged);
        QSignalSpy valueChanges(values, &spreadSheet::cellChanged);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        labels->setCellFocus(1, 4);
        // Forgets changes made by placing the focus, so that an empty spy later means Right
        // changed nothing in the label grid.
        labelChanges.clear();
        QTest::keyClick(labelField, Qt::Key_Right);
        // The label grid stays on its only column; the value grid takes over.
        QVERIFY(labelChanges.isEmpty());
        QCOMPARE(labels->currentCellX(), 1);
        QCOMPARE(valueChanges.last(), (QVariantList { 1, 4 }));
        QVERIFY(labelField->isHidden());
        QVERIFY(valueField->hasFocus());
        QVERIFY(!labels->editing());
        QVERIFY(values->editing());
        // The field belongs to the window, so its geometry is in window coordinates: the value
        // grid starts at x = 170, and row 4 has its top at 3 * 17 = 51.
        QCOMPARE(valueField->geometry(), ssField::frameAround(QRect(170, 51, 75, 17)));

        // The value field was just entered, so Left is still a cell move; after typing it would
        // only move the caret and the labels would not get the focus.
        QTest::keyClick(valueField, Qt::Key_Left);
        QCOMPARE(values->currentCellX(), 1);
        QVERIFY(labelField->hasFocus());
        QVERIFY(labels->editing());
        QVERIFY(!values->editing());
        QCOMPARE(labels->currentCellX(), 1);
        QCOMPARE(labels->currentCellY(), 4);
    }
};

// Widgets need a QApplication, which this macro creates. The moc output is included after the
// class because Q_OBJECT is used in a source file and the generated code needs the full class
// definition.
QTEST_MAIN(tst_ssField)
#include "tst_ssfield.moc"
