/*
 * Exercises the spreadsheet grid and its companion widgets with Qt Test, from mouse and wheel
 * input to the rendered picture and the accessibility tree. Most tests build a Sheet, whose
 * constructor shows a window so that the grid emits Open and is configured there. They then send
 * events or call the grid, and read getters, signal spies or pixel counts. Store coordinates, used
 * by cells() and setCellFocus, count from 1; view coordinates, seen in cellX, cellY and
 * cellChanged, are the store ones less the scroll offset. The accessible table counts from 0.
 */
#include "grid/GridHeader.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "support/ScriptedDesktop.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

// A window holding one grid at (10, 20) and its entry field beside it, as
// the program's windows hold them.
struct Sheet
{
    // Everything is set up before window.show(), because showing is what makes the grid emit Open.
    // The Open handler captures this, so a Sheet has to stay where it was built; the tests keep it
    // as a local variable.
    Sheet(QSize size, QSize cell, int maxX, int maxY)
    {
        window.resize(640, 480);
        grid = new spreadSheet(&window);
        field = new ssField(&window);
        field->setSingleLine(true);
        grid->setGeometry(10, 20, size.width(), size.height());
        // Cell sizes have to be set inside Open: the grid puts its own defaults in place just
        // before the signal, so a width set earlier would be lost.
        // openSetsDefaultsThenAsksTheOwner checks that order.
        QObject::connect(grid, &spreadSheet::Open, grid, [this, cell, maxX, maxY] {
            grid->setGridWidth(cell.width());
            grid->setGridHeight(cell.height());
            grid->bind(field);
            grid->setCells(maxX, maxY);
        });
        // Somewhere else for the keyboard to go; scrollWhileEditingMovesTheField uses it to take
        // the focus from the grid's field.
        other = new EditFieldPlus(&window);
        other->setGeometry(10, 440, 100, 20);
        window.show();
        // This only asks for activation. Tests that depend on keyboard focus wait for it through
        // active() before they go on.
        QApplication::setActiveWindow(&window);
    }

    bool active() { return QTest::qWaitForWindowActive(&window); }

    // Parent of the three widgets below, which are therefore deleted along with it; the plain
    // pointers own nothing.
    QWidget window;
    spreadSheet *grid;
    ssField *field;
    EditFieldPlus *other;
};

// The event goes out through sendEvent, so the widget has handled it by the time this returns and
// callers can check results at once. As Qt expects, a move names no button of its own, and held is
// the state after the event: the left button for a press or a drag, none for a release.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(
        type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sends no release, so a test that wants the whole gesture adds the moves and the release itself
// with sendMouse.
void press(QWidget *widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton);
}

// Pixels in the rectangle that are not white: lines and text.
int ink(const QImage &image, const QRect &area)
{
    int count = 0;
    // Clipping lets callers pass a rectangle larger than the picture. QRect(2, 2, 56, 64) on a
    // picture 34 pixels high is read from y = 2 to y = 33 only. A null rectangle gives a count of
    // 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++count;
        }
    }
    return count;
}

// Turns one recorded cellChanged into a list of column and row, so that a test can compare both in
// one step. The index must be below spy.count().
QList<int> cellArgs(const QSignalSpy &spy, int index)
{
    return { spy.at(index).at(0).toInt(), spy.at(index).at(1).toInt() };
}

} // namespace

// Keeps no members: each test builds its own widgets, so none depends on what another left behind.
// A slot whose name ends in _data is not a test itself but supplies the rows for the test of the
// same name.
class tst_spreadSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openSetsDefaultsThenAsksTheOwner()
    {
        QWidget window;
        auto *grid = new spreadSheet(&window);
        // Both values are set too early on purpose. Opening replaces the width 50 with the default
        // 32 before the signal goes out, while the height 17 and font size 10 set inside the
        // handler are kept.
        grid->setGridWidth(50);
        grid->setDefaultFontSize(14);
        int widthSeenInOpen = 0;
        QSignalSpy opened(grid, &spreadSheet::Open);
        connect(grid, &spreadSheet::Open, grid, [&] {
            widthSeenInOpen = grid->gridWidth();
            grid->setGridHeight(17);
            grid->setDefaultFontSize(10);
        });
        QCOMPARE(opened.count(), 0);
        window.show();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(widthSeenInOpen, 32);
        QCOMPARE(grid->gridWidth(), 32);
        QCOMPARE(grid->gridHeight(), 17);
        QCOMPARE(grid->defaultFontSize(), 10);
        QCOMPARE(grid->defaultFont(), QStringLiteral("Geneva"));

        // Open comes once in a grid's life: neither showing it again nor calling open() directly
        // repeats it, so an owner's setup is not run over a grid already in use.
        grid->hide();
        grid->show();
        grid->open();
        QCOMPARE(opened.count(), 1);
    }

    void bindPairsBothWays()
    {
        QWidget window;
        // Declared after the window, the field is destroyed first and takes itself out of the
        // window's children, so the window does not try to delete an object on the stack.
        ssField field(&window);
        auto *grid = new spreadSheet(&window);
        QCOMPARE(grid->boundField(), nullptr);
        grid->bind(&field);
        QCOMPARE(grid->boundField(), &field);
        QCOMPARE(field.grid(), grid);
        QVERIFY(field.isHidden());
        // The grid goes first while the field lives on, which shows that the field's pointer back
        // to it is cleared and not left dangling.
        delete grid;
        QCOMPARE(field.grid(), nullptr);
    }

    void pressLaysTheFieldOverTheCell()
    {
        // At 170 pixels wide, five 32-pixel columns fill 0 to 159 and column 6 keeps only 160 to
        // 169. That cut column is what the test presses.
        Sheet sheet(QSize(170, 160), QSize(32, 32), 8, 8);
        QVERIFY(sheet.active());
        sheet.grid->cells().setText(6, 1, QStringLiteral("Travel"));
        QSignalSpy changed(sheet.grid, &spreadSheet::cellChanged);

        // 165 / 32 is 5, which makes column 6 when counting from 1, and 5 / 32 is 0, which makes
        // row 1.
        press(sheet.grid, QPoint(165, 5));
        QCOMPARE(sheet.grid->cellX(), 6);
        QCOMPARE(sheet.grid->cellY(), 1);
        QCOMPARE(sheet.grid->cellLeft(), 160);
        // Cut at the control's right edge, in the window's coordinates; the
        // focus frame lies around it.
        QCOMPARE(sheet.field->geometry(), ssField::frameAround(QRect(170, 20, 10, 32)));
        // Spells out what frameAround adds: two pixels to the left and above, one to the right and
        // below. From (170, 20, 10, 32) that gives a left of 168, a top of 18, a width of 13 and a
        // height of 35.
        QCOMPARE(sheet.field->geometry(), QRect(168, 18, 13, 35));
        QVERIFY(sheet.field->isVisible());
        QVERIFY(sheet.field->hasFocus());
        QVERIFY(sheet.grid->editing());
        QVERIFY(sheet.field->arrowsMoveCell());
        QCOMPARE(sheet.field->modelText(), QStringLiteral("Travel"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cellArgs(changed, 0), (QList<int> { 6, 1 }));

        // The same cell by setCellFocus gets the whole cell size.
        sheet.grid->setCellFocus(6, 1);
        QCOMPARE(sheet.field->geometry(), ssField::frameAround(QRect(170, 20, 32, 32)));
        QCOMPARE(sheet.grid->cellLeft(), 160);
        QCOMPARE(changed.count(), 2);

        // A second press on the same cell still reports it.
        press(sheet.grid, QPoint(161, 31));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(cellArgs(changed, 2), (QList<int> { 6, 1 }));
    }

    void pressOnAnotherGridMovesTheEntry()
    {
        // The Sheet's window is already on screen, so a grid added afterwards has to be shown
        // explicitly. It needs no Open handler here, since it is bound and given its store
        // directly.
        Sheet sheet(QSize(160, 160), QSize(32, 32), 8, 8);
        auto *second = new spreadSheet(&sheet.window);
        auto *secondField = new ssField(&sheet.window);
        second->setGeometry(300, 20, 160, 160);
        second->bind(secondField);
        second->setCells(8, 8);
        second->show();
        QVERIFY(sheet.active());

        press(sheet.grid, QPoint(5, 5));
        QVERIFY(sheet.grid->editing());
        bool firstEditingAtChange = true;
        bool secondEditingAtChange = false;
        // The flags are taken inside the signal because the order matters: by the time an owner
        // hears of the new cell, the first grid must have ended its entry and the second must have
        // begun its own. They start with the opposite values, so a signal that never came would
        // fail the test.
        connect(second, &spreadSheet::cellChanged, this, [&] {
            firstEditingAtChange = sheet.grid->editing();
            secondEditingAtChange = second->editing();
        });
        bool changedBeforeMouseDown = false;
        QSignalSpy changed(second, &spreadSheet::cellChanged);
        // An owner's mouse-down handler may rely on the current cell being up to date, so
        // cellChanged has to come before it.
        second->setMouseDownHandler([&](int, int, int, int) {
            changedBeforeMouseDown = changed.count() == 1;
            return false;
        });
        press(second, QPoint(40, 40));
        QVERIFY(!firstEditingAtChange);
        QVERIFY(secondEditingAtChange);
        QVERIFY(changedBeforeMouseDown);
        QVERIFY(sheet.field->isHidden());
        QVERIFY(secondField->hasFocus());
    }

    void mouseDownDecidesAboutTracking_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("owner declines") << false;
        QTest::newRow("owner asks for tracking") << true;
    }

    // The handler's return value decides whether the grid goes on reporting the mouse until the
    // release. Without it, the moves and the release pass unnoticed and the cell from the press
    // stays current.
    void mouseDownDecidesAboutTracking()
    {
        QFETCH(bool, answer);
        Sheet sheet(QSize(160, 160), QSize(32, 32), 8, 8);
        QVERIFY(sheet.active());
        QList<int> downArgs;
        sheet.grid->setMouseDownHandler([&](int x, int y, int column, int row) {
            downArgs = { x, y, column, row };
            return answer;
        });
        QSignalSpy dragged(sheet.grid, &spreadSheet::MouseDrag);
        QSignalSpy released(sheet.grid, &spreadSheet::MouseUp);
        QSignalSpy changed(sheet.grid, &spreadSheet::cellChanged);

        // 40 / 32 gives column 2 and 70 / 32 gives row 3. The handler receives the pixel position
        // as well as the cell.
        press(sheet.grid, QPoint(40, 70));
        QCOMPARE(downArgs, (QList<int> { 40, 70, 2, 3 }));
        sendMouse(sheet.grid, QEvent::MouseMove, QPoint(100, 70), Qt::LeftButton);
        // Outside the control the current cell stays where it was.
        sendMouse(sheet.grid, QEvent::MouseMove, QPoint(400, 70), Qt::LeftButton);
        sendMouse(sheet.grid, QEvent::MouseButtonRelease, QPoint(140, 10), Qt::NoButton);

        QCOMPARE(dragged.count(), answer ? 2 : 0);
        QCOMPARE(released.count(), answer ? 1 : 0);
        // With tracking, the press, two moves and the release make four reports, and the move to x
        // = 400, which leaves the cell at (4, 3), counts among them. Without tracking only the
        // press reports.
        QCOMPARE(changed.count(), answer ? 4 : 1);
        if (answer) {
            QCOMPARE(dragged.at(0), (QVariantList { 100, 70, 4, 3 }));
            QCOMPARE(dragged.at(1), (QVariantList { 400, 70, 4, 3 }));
            QCOMPARE(released.at(0), (QVariantList { 140, 10, 5, 1 }));
            QCOMPARE(QPoint(sheet.grid->cellX(), sheet.grid->cellY()), QPoint(5, 1));
        } else {
            QCOMPARE(QPoint(sheet.grid->cellX(), sheet.grid->cellY()), QPoint(2, 3));
        }

        // The next press starts afresh.
        sheet.grid->setMouseDownHandler(nullptr);
        press(sheet.grid, QPoint(5, 5));
        sendMouse(sheet.grid, QEvent::MouseMove, QPoint(40, 5), Qt::LeftButton);
        sendMouse(sheet.grid, QEvent::MouseButtonRelease, QPoint(40, 5), Qt::NoButton);
        QCOMPARE(dragged.count(), answer ? 2 : 0);
        QCOMPARE(released.count(), answer ? 1 : 0);
    }

    void scrollWhileEditingMovesTheField()
    {
        Sheet sheet(QSize(160, 160), QSize(32, 32), 5, 80);
        QVERIFY(sheet.active());
        sheet.grid->cells().setText(2, 13, QStringLiteral("Postage"));
        // setCellFocus takes the stored row, so with an offset of 10 row 13 is the third in view.
        sheet.grid->scroll(0, 10);
        sheet.grid->setCellFocus(2, 13);
        QCOMPARE(sheet.grid->cellY(), 3);
        QVERIFY(sheet.grid->editing());
        QSignalSpy changed(sheet.grid, &spreadSheet::cellChanged);

        // Typed text that is not yet in the store, which still holds "Postage". Finding it again
        // after each scroll shows that the field was moved and not filled afresh from the cell.
        sheet.field->setModelText(QStringLiteral("changed"));
        sheet.grid->scroll(0, 12);
        QCOMPARE(sheet.grid->cellY(), 1);
        // Stored row 13 at offset 12 is view row 1, at the top of the grid. In the window that is
        // x = 10 + 32 for column 2 and y = 20.
        QCOMPARE(sheet.field->geometry(), ssField::frameAround(QRect(10 + 32, 20, 32, 32)));
        QVERIFY(sheet.field->isVisible());
        QCOMPARE(sheet.field->modelText(), QStringLiteral("changed"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cellArgs(changed, 0), (QList<int> { 2, 1 }));

        // 13 - 14 is -1, above the view. The field hides, but currentCellY keeps the stored row
        // and entryAway records that an entry is waiting to come back.
        sheet.grid->scroll(0, 14);
        QCOMPARE(sheet.grid->cellY(), -1);
        QCOMPARE(sheet.grid->currentCellY(), 13);
        QVERIFY(sheet.field->isHidden());
        QVERIFY(sheet.grid->entryAway());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cellArgs(changed, 1), (QList<int> { 2, -1 }));

        // Scrolled back into view, the cell has its entry again.
        sheet.grid->scroll(0, 11);
        QVERIFY(sheet.field->isVisible());
        QVERIFY(sheet.field->hasFocus());
        QVERIFY(sheet.grid->editing());
        QVERIFY(!sheet.grid->entryAway());
        QCOMPARE(sheet.field->modelText(), QStringLiteral("changed"));
        QCOMPARE(cellArgs(changed, 2), (QList<int> { 2, 2 }));

        // Not once the keyboard went elsewhere in between.
        sheet.grid->scroll(0, 14);
        sheet.other->setFocus();
        // At offset 0 view row 13 lies below the five visible rows, so the field would be hidden
        // either way. That entryAway is false tells that the entry was given up, and the count of
        // 4 that this last scroll reported no cell.
        sheet.grid->scroll(0, 0);
        QVERIFY(sheet.field->isHidden());
        QVERIFY(!sheet.grid->entryAway());
        QCOMPARE(changed.count(), 4);
        QCOMPARE(sheet.grid->cellY(), 13);
    }

    void wheelScrollsWithinTheStore()
    {
        Sheet sheet(QSize(160, 160), QSize(32, 32), 5, 20);
        QVERIFY(sheet.active());
        // Sends one wheel event and returns the resulting offset. An angle of 120 is a full notch,
        // positive when turned away from the user, which scrolls up. The pixel delta is null, so
        // the angle is all the grid has to go by.
        const auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(5, 5),
                              sheet.grid->mapToGlobal(QPointF(5, 5)),
                              QPoint(),
                              QPoint(0, delta),
                              Qt::NoButton,
                              Qt::NoModifier,
                              Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(sheet.grid, &event);
            return sheet.grid->scrollY();
        };
        // The number of lines per notch is a setting of the desktop, so the expected offsets are
        // built from it and not written as fixed numbers.
        const int step = QApplication::wheelScrollLines();
        // Already at the top, so turning up leaves the offset at 0.
        QCOMPARE(wheel(120), 0);
        QCOMPARE(wheel(-120), step);
        // Half notches add up to one.
        QCOMPARE(wheel(-60), step);
        QCOMPARE(wheel(-60), 2 * step);
        // Five rows show; 20 stored rows allow an offset of 15 at most.
        for (int i = 0; i < 10; ++i)
            wheel(-120);
        QCOMPARE(sheet.grid->scrollY(), 15);
        QCOMPARE(sheet.grid->maxScrollY(), 15);

        // An owner whose grids scroll together is asked instead.
        QList<QPoint> asked;
        sheet.grid->setScrollHandler([&](int x, int y) { asked << QPoint(x, y); });
        // With a scroll handler set, the grid does not move by itself: the offset stays at 15 and
        // the handler gets the wanted position. At three lines per notch that would be (0, 12).
        QCOMPARE(wheel(120), 15);
        QCOMPARE(asked, QList<QPoint> { QPoint(0, 15 - step) });
    }

    void cellOutsideStoreHidesTheField_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("column past the store") << QPoint(9, 2);
        QTest::newRow("row above the store") << QPoint(2, -1);
        QTest::newRow("corner left of the control") << QPoint(0, 2);
    }

    // The control is 320 pixels wide and shows ten columns, so column 9 is in view but has no
    // stored cell. Such a cell ends the entry and is still reported with the coordinates asked
    // for, and the store does not grow to hold it.
    void cellOutsideStoreHidesTheField()
    {
        QFETCH(QPoint, cell);
        Sheet sheet(QSize(320, 320), QSize(32, 32), 8, 8);
        QVERIFY(sheet.active());
        // Starts from a running entry, so that the hidden field afterwards is a change and not
        // merely the state the grid began in.
        sheet.grid->setCellFocus(1, 1);
        QVERIFY(sheet.field->isVisible());
        QSignalSpy changed(sheet.grid, &spreadSheet::cellChanged);

        sheet.grid->setCellFocus(cell.x(), cell.y());
        QVERIFY(sheet.field->isHidden());
        QVERIFY(!sheet.grid->editing());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cellArgs(changed, 0), (QList<int> { cell.x(), cell.y() }));
        QCOMPARE(sheet.grid->maxCellX(), 8);
        QCOMPARE(sheet.grid->maxCellY(), 8);
    }

    void loseFocusEndsTheEntry()
    {
        Sheet sheet(QSize(160, 160), QSize(32, 32), 8, 8);
        QVERIFY(sheet.active());
        sheet.grid->setCellFocus(1, 1);
        QVERIFY(sheet.field->hasFocus());
        sheet.grid->loseFocus();
        // The focus is cleared altogether and not handed to the next widget in the window.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QVERIFY(sheet.field->isHidden());
        QVERIFY(!sheet.grid->editing());
    }

    void drawCellIsAskedOncePerVisibleCell()
    {
        Sheet sheet(QSize(75, 40), QSize(32, 17), 2, 3);
        sheet.grid->scroll(0, 1);
        sheet.grid->cells().setText(1, 2, QStringLiteral("=B3"));
        QList<QVariantList> asked;
        // Records what is asked and answers with a null string, which leaves the stored text to be
        // shown. The row passed is the view row: at offset 1 the text "=B3" of stored row 2
        // arrives with row 1.
        sheet.grid->setDrawCellHandler([&](int column, int row, const QString &text) {
            asked.append({ column, row, text });
            return QString();
        });
        sheet.grid->picture();
        // 3 columns by 3 rows are visible; stored column 3 and row 4 do not
        // exist, so only view columns 1 and 2 of rows 1 and 2 are asked.
        const QList<QVariantList> expected { { 1, 1, QStringLiteral("=B3") },
                                             { 2, 1, QString() },
                                             { 1, 2, QString() },
                                             { 2, 2, QString() } };
        QCOMPARE(asked, expected);
    }

    // Compares whole pictures between grids of the same size. A null answer must draw just what a
    // grid without a handler draws, and an answer of "1250" just what a grid storing "1250" draws.
    void drawCellAnswerIsWhatIsShown()
    {
        Sheet plain(QSize(150, 34), QSize(75, 17), 2, 2);
        Sheet formula(QSize(150, 34), QSize(75, 17), 2, 2);
        Sheet value(QSize(150, 34), QSize(75, 17), 2, 2);
        plain.grid->cells().setText(1, 1, QStringLiteral("=A1+A2"));
        formula.grid->cells().setText(1, 1, QStringLiteral("=A1+A2"));
        value.grid->cells().setText(1, 1, QStringLiteral("1250"));
        formula.grid->setDrawCellHandler([](int, int, const QString &) { return QString(); });
        value.grid->setDrawCellHandler([](int, int, const QString &) { return QString(); });
        QCOMPARE(formula.grid->picture(), plain.grid->picture());

        // From here on plain has a handler too, and its cell shows the value while formula still
        // shows the stored formula.
        plain.grid->setDrawCellHandler([](int column, int row, const QString &) {
            return column == 1 && row == 1 ? QStringLiteral("1250") : QString();
        });
        QCOMPARE(plain.grid->picture(), value.grid->picture());
        QVERIFY(plain.grid->picture() != formula.grid->picture());
        QCOMPARE(plain.grid->shownText(1, 1), QStringLiteral("1250"));
        QCOMPARE(formula.grid->shownText(1, 1), QStringLiteral("=A1+A2"));
    }

    void longTextsDrawAsTheirVisiblePart_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("left") << false << false;
        QTest::newRow("right") << true << false;
        QTest::newRow("wrapped") << false << true;
    }

    // Only what can show is laid out; the picture must not change for it.
    void longTextsDrawAsTheirVisiblePart()
    {
        QFETCH(bool, right);
        QFETCH(bool, wrap);
        QString text;
        // Numbered items make each stretch of the text different, so laying out the wrong part
        // would change the picture. Identical words could hide that.
        for (int i = 0; text.size() < 200000; ++i)
            text += QStringLiteral("item%1 ").arg(i);
        Sheet whole(QSize(150, 60), QSize(75, 17), 2, 3);
        Sheet visible(QSize(150, 60), QSize(75, 17), 2, 3);
        for (Sheet *sheet : { &whole, &visible }) {
            sheet->grid->open();
            sheet->grid->setAlignRight(right);
            sheet->grid->setWrapText(wrap);
        }
        whole.grid->cells().setText(1, 1, text);
        // Right-aligned text shows its end and left-aligned text its beginning, so that end is the
        // one kept. 4000 characters are far more than fit in 150 by 60 pixels.
        visible.grid->cells().setText(1, 1, right ? text.right(4000) : text.left(4000));
        QCOMPARE(whole.grid->picture(), visible.grid->picture());
    }

    void gridLinesOfTheValueGrid()
    {
        Sheet sheet(QSize(375, 34), QSize(75, 17), 5, 2);
        const QImage picture = sheet.grid->picture();
        QCOMPARE(picture.size(), QSize(375, 34));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        // Each line takes the last pixel of its column: 75 - 1 = 74, 150 - 1 = 149 and so on. The
        // fifth column ends at 374, the picture's own edge, where no line is expected.
        const QList<int> linesAt { 74, 149, 224, 299 };
        for (int x = 0; x < 375; ++x) {
            const bool line = linesAt.contains(x);
            // Read at y = 8, between the horizontal lines. The loop after this one reads at x =
            // 30, between the vertical ones, and expects a line at 16 but none at the bottom edge,
            // 33.
            QCOMPARE(picture.pixel(x, 8) == qRgb(0, 0, 0), line);
        }
        for (int y = 0; y < 34; ++y)
            QCOMPARE(picture.pixel(30, y) == qRgb(0, 0, 0), y == 16);
    }

    void oneLineTextsRunOverTheirNeighbours_data()
    {
        QTest::addColumn<bool>("alignRight");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("inked");
        QTest::addColumn<QRect>("clean");

        const QString wide = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
        // 74 by 16 pixels in a cell of 75 by 17, which leaves out the grid lines at the right and
        // the bottom. Only text can then change the count.
        const QRect firstColumn(0, 0, 74, 16);
        const QRect secondColumn(75, 0, 74, 16);
        const QRect thirdColumn(150, 0, 74, 16);
        QTest::newRow("right aligned, wider than its column")
            << true << 2 << wide << firstColumn << thirdColumn;
        QTest::newRow("right aligned, short") << true << 2 << "12" << secondColumn << firstColumn;
        // The null rectangle tells the test that there is no area to check for staying empty.
        QTest::newRow("left aligned, wider than its column")
            << false << 1 << wide << secondColumn << QRect();
        QTest::newRow("left aligned, short") << false << 2 << "12" << secondColumn << thirdColumn;
    }

    // Text that is too wide runs on away from the side it is aligned to: right-aligned text in
    // column 2 enters column 1, left-aligned text in column 1 enters column 2. Counts are compared
    // with a picture of the empty grid, so the lines in both cancel out.
    void oneLineTextsRunOverTheirNeighbours()
    {
        QFETCH(bool, alignRight);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QRect, inked);
        QFETCH(QRect, clean);

        Sheet sheet(QSize(225, 34), QSize(75, 17), 3, 2);
        sheet.grid->setAlignRight(alignRight);
        const QImage empty = sheet.grid->picture();
        sheet.grid->cells().setText(column, 1, text);
        const QImage drawn = sheet.grid->picture();
        QVERIFY(ink(drawn, inked) > ink(empty, inked));
        if (!clean.isNull())
            QCOMPARE(ink(drawn, clean), ink(empty, clean));
    }

    void wrappedTextStaysInsideItsColumn()
    {
        Sheet sheet(QSize(120, 136), QSize(60, 68), 2, 2);
        sheet.grid->setWrapText(true);
        const QImage empty = sheet.grid->picture();
        sheet.grid->cells().setText(1, 1, QStringLiteral("one two three four\r\nfive"));
        sheet.grid->cells().setText(1, 2, QStringLiteral("Wwwwwwwwwwwwwwwwwwww & co"));
        const QImage drawn = sheet.grid->picture();
        // The line height comes from the font the grid really uses, since it differs from one
        // machine to another.
        const int lineHeight = QFontMetrics(sheet.grid->cellFont(1, 1)).height();
        // Later lines run below the first one...
        const QRect belowFirstLine(4, lineHeight + 1, 55, 68 - lineHeight - 2);
        QVERIFY(ink(drawn, belowFirstLine) > ink(empty, belowFirstLine));
        // ...and a word wider than the box is cut at the column's edge.
        const QRect secondColumn(60, 0, 60, 136);
        QCOMPARE(ink(drawn, secondColumn), ink(empty, secondColumn));
        // Nothing is drawn in the 4-pixel margin before the box.
        QCOMPARE(ink(drawn, QRect(0, 0, 3, 67)), ink(empty, QRect(0, 0, 3, 67)));
    }

    void wrappedTextStaysInItsRow()
    {
        Sheet sheet(QSize(60, 136), QSize(60, 68), 1, 2);
        sheet.grid->setWrapText(true);
        const QImage empty = sheet.grid->picture();
        QString longText;
        for (int i = 0; i < 40; ++i)
            longText += QStringLiteral("word ");
        sheet.grid->cells().setText(1, 1, longText);
        const QImage drawn = sheet.grid->picture();
        QVERIFY(ink(drawn, QRect(4, 0, 56, 67)) > ink(empty, QRect(4, 0, 56, 67)));
        // The second row, grid line included, is left as it was.
        QCOMPARE(ink(drawn, QRect(0, 67, 60, 69)), ink(empty, QRect(0, 67, 60, 69)));
    }

    // Descenders of 12-point text stay above the row's grid line.
    void twelvePointTextFitsItsRow()
    {
        // A row of 17 pixels leaves y = 0 to 15 for the text and 16 for its line. The second
        // comparison starts at 16, so one descender pixel reaching below the line, or text drawn
        // over it in another colour such as white, would show.
        Sheet sheet(QSize(150, 34), QSize(150, 17), 1, 2);
        const QImage empty = sheet.grid->picture();
        sheet.grid->cells().setText(1, 1, QStringLiteral("Wgjpqy Equipment"));
        sheet.grid->setCellFontSize(12, 1, 1);
        const QImage drawn = sheet.grid->picture();
        QVERIFY(ink(drawn, QRect(0, 0, 150, 16)) > 0);
        QCOMPARE(ink(drawn, QRect(0, 16, 150, 18)), ink(empty, QRect(0, 16, 150, 18)));
    }

    void ownerColoursCellTexts()
    {
        Sheet sheet(QSize(150, 34), QSize(150, 17), 1, 2);
        sheet.grid->cells().setText(1, 1, QStringLiteral("Total"));
        sheet.grid->cells().setText(1, 2, QStringLiteral("Total"));
        // An invalid QColor means the owner has no wish for this cell, and its text is drawn in
        // the usual colour.
        sheet.grid->setCellColourHandler(
            [](int, int row) { return row == 1 ? QColor(Qt::red) : QColor(); });
        const QImage drawn = sheet.grid->picture();
        const auto reddish = [&](const QRect &area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    // The wide limits let in the softened edges of antialiased text and still keep
                    // out black and white. The comparison adds 1 or 0.
                    count += c.red() > 150 && c.green() < 100 && c.blue() < 100;
                }
            }
            return count;
        };
        QVERIFY(reddish(QRect(0, 0, 150, 16)) > 0);
        QCOMPARE(reddish(QRect(0, 17, 150, 16)), 0);
        // Shows that the second row has its text at all; the absence of red alone would also hold
        // for an empty row.
        QVERIFY(ink(drawn, QRect(0, 17, 150, 16)) > 0);
    }

    void cellStylesReachTheDrawing()
    {
        Sheet sheet(QSize(150, 34), QSize(150, 17), 1, 2);
        sheet.grid->setDefaultFontSize(10);
        sheet.grid->cells().setText(1, 1, QStringLiteral("Personnel"));
        const QImage plain = sheet.grid->picture();
        sheet.grid->setCellBold(true, 1, 1);
        const QImage bold = sheet.grid->picture();
        QVERIFY(ink(bold, QRect(4, 0, 140, 16)) > ink(plain, QRect(4, 0, 140, 16)));

        // One comma-separated record holds the family, the size and the three style flags. The
        // cell below has no record and falls back to the grid's defaults, Geneva at the size 10
        // set above.
        sheet.grid->cellStyles().setText(1, 1, QStringLiteral("Courier,12,1,1,1"));
        const QFont font = sheet.grid->cellFont(1, 1);
        // QFont::family returns the family asked for, not the one found, so this holds on machines
        // without Courier or Geneva.
        QCOMPARE(font.family(), QStringLiteral("Courier"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(font.bold());
        QVERIFY(font.underline());
        QVERIFY(font.italic());
        const QFont unstyled = sheet.grid->cellFont(1, 2);
        QCOMPARE(unstyled.family(), QStringLiteral("Geneva"));
        QCOMPARE(unstyled.pointSize(), 10);
        QVERIFY(!unstyled.bold());

        // A damaged record cannot make drawing unbearably slow or warn.
        sheet.grid->cellStyles().setText(1, 1, QStringLiteral(",2000000000,,,"));
        QVERIFY(sheet.grid->cellFont(1, 1).pointSize() <= 400);
        sheet.grid->cellStyles().setText(1, 1, QStringLiteral(",0,,,"));
        // A size of 0 is no valid point size. The font then takes the application's default size
        // and not the grid's own default of 10.
        QCOMPARE(sheet.grid->cellFont(1, 1).pointSize(), QFont().pointSize());
        sheet.grid->cells().setText(1, 1, QStringLiteral("Rent"));
        QVERIFY(ink(sheet.grid->picture(), QRect(2, 2, 56, 64)) > 0);
    }

    void paintLetsTheOwnerDrawOnTop()
    {
        Sheet sheet(QSize(160, 64), QSize(32, 32), 8, 8);
        // Paint events come only once the window is exposed, so the test waits for that before
        // counting them.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet.window));
        QSignalSpy painted(sheet.grid, &spreadSheet::Paint);
        connect(sheet.grid, &spreadSheet::Paint, this, [](QPainter *g) {
            g->fillRect(QRect(100, 40, 10, 10), Qt::red);
        });
        sheet.grid->redraw();
        // The repaint may come later from the event loop, so the count is polled while events run.
        QTRY_VERIFY(painted.count() >= 1);
        // Grabbing paints the widget again with the owner's handler connected. (105, 45) lies in
        // the red square, (31, 10) on the line that ends column 1, and (20, 10) on bare paper.
        const QImage shown = sheet.grid->grab().toImage();
        QCOMPARE(shown.pixel(105, 45), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(31, 10), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(20, 10), qRgb(255, 255, 255));
    }

    void accessibleTableReadsTheShownText()
    {
        Sheet sheet(QSize(170, 160), QSize(32, 32), 8, 20);
        QVERIFY(sheet.active());
        sheet.grid->scroll(0, 2);
        sheet.grid->cells().setText(2, 3, QStringLiteral("=B1+B2"));
        sheet.grid->cells().setText(3, 3, QStringLiteral("Rent"));
        sheet.grid->cells().setText(2, 20, QStringLiteral("=B3"));
        // Stands for an owner that computes: anything beginning with "=" shows as 1250, other
        // texts as they are stored.
        sheet.grid->setDrawCellHandler([](int, int, const QString &text) {
            return text.startsWith(u'=') ? QStringLiteral("1250") : QString();
        });

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(sheet.grid);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Spreadsheet grid"));
        QAccessibleTableInterface *lattice = table->tableInterface();
        QVERIFY(lattice);
        // The whole store, not the 6 by 5 cells in view.
        QCOMPARE(lattice->columnCount(), 8);
        QCOMPARE(lattice->rowCount(), 20);
        QCOMPARE(table->childCount(), 160);

        // Table row 2 is stored row 3, wherever the grid is scrolled.
        QAccessibleInterface *formula = lattice->cellAt(2, 1);
        QVERIFY(formula);
        QCOMPARE(formula->role(), QAccessible::Cell);
        // Read as the cell's name and what it shows; the formula is told on asking.
        QCOMPARE(formula->text(QAccessible::Name), QStringLiteral("B3, 1250"));
        QCOMPARE(formula->text(QAccessible::Description), QStringLiteral("=B1+B2"));
        QCOMPARE(lattice->cellAt(2, 2)->text(QAccessible::Name), QStringLiteral("C3, Rent"));
        // An empty cell is read by its name alone, with no comma after it.
        QCOMPARE(lattice->cellAt(3, 1)->text(QAccessible::Name), QStringLiteral("B4"));
        QCOMPARE(formula->parent(), table);
        // Children are numbered row by row: 2 * 8 + 1 = 17.
        QCOMPARE(table->indexOfChild(formula), 17);
        QCOMPARE(table->child(17), formula);
        QCOMPARE(lattice->cellAt(20, 0), nullptr);
        QCOMPARE(lattice->cellAt(0, 8), nullptr);
        QCOMPARE(formula->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(formula->tableCellInterface()->columnIndex(), 1);
        // The point (40, 10) is in view column 2, row 1. At offset 2 that is stored row 3, so the
        // screen position leads back to the same cell object.
        const QPoint centre = sheet.grid->mapToGlobal(QPoint(40, 10));
        QCOMPARE(table->childAt(centre.x(), centre.y()), formula);
        QCOMPARE(formula->rect(), QRect(sheet.grid->mapToGlobal(QPoint(32, 0)), QSize(32, 32)));

        // Cells out of view are there too, read as they would show.
        QAccessibleInterface *last = lattice->cellAt(19, 1);
        QCOMPARE(last->text(QAccessible::Name), QStringLiteral("B20, 1250"));
        QVERIFY(last->state().offscreen);
        QVERIFY(!formula->state().offscreen);
        QVERIFY(last->rect().isEmpty());
        // Stored row 1 is scrolled off above the view, which counts as offscreen just as lying
        // below it does.
        QVERIFY(lattice->cellAt(0, 0)->state().offscreen);

        // The current cell is the focused and selected one.
        QVERIFY(!formula->state().focused);
        sheet.grid->setCellFocus(2, 3);
        // The interface obtained earlier reports the new state, so a cell object reads the grid
        // when asked and does not keep a copy.
        QVERIFY(formula->state().focused);
        QVERIFY(formula->tableCellInterface()->isSelected());
        QCOMPARE(table->focusChild(), formula);
        QCOMPARE(lattice->selectedCells(), QList<QAccessibleInterface *> { formula });
        QVERIFY(!lattice->cellAt(2, 2)->state().focused);
        // Scrolling keeps the stored cell current, not its view place.
        sheet.grid->scroll(0, 1);
        QCOMPARE(table->focusChild(), formula);
        // View row 1 held stored row 3 at offset 2 and holds stored row 2 now, which is table row
        // 1. Selection tied to the view place would wrongly have moved there.
        QVERIFY(!lattice->cellAt(1, 1)->state().selected);

        // A smaller store leaves the cells beyond it gone.
        sheet.grid->setCells(2, 4);
        QCOMPARE(lattice->columnCount(), 2);
        QCOMPARE(lattice->rowCount(), 4);
        // The object handed out for B20 can still be asked and then says it is no longer valid. A
        // screen reader may hold on to such a pointer after the store shrinks.
        QVERIFY(!last->isValid());
        QCOMPARE(lattice->cellAt(19, 1), nullptr);
    }

    void accessibleTableHasColumnAndRowHeaders_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::newRow("letters") << false << QStringLiteral("C") << QStringLiteral("C17");
        QTest::newRow("owner's names")
            << true << QStringLiteral("Col 3") << QStringLiteral("Col 317");
    }

    void accessibleTableHasColumnAndRowHeaders()
    {
        QFETCH(bool, named);
        QFETCH(QString, column);
        QFETCH(QString, cell);
        Sheet sheet(QSize(170, 160), QSize(32, 32), 8, 20);
        QVERIFY(sheet.active());
        if (named)
            sheet.grid->setColumnNameHandler([](int x) { return QStringLiteral("Col %1").arg(x); });
        sheet.grid->scroll(0, 10);

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(sheet.grid);
        QAccessibleTableInterface *lattice = table->tableInterface();
        QAccessibleTableCellInterface *c17 = lattice->cellAt(16, 2)->tableCellInterface();
        QCOMPARE(lattice->cellAt(16, 2)->text(QAccessible::Name), cell);
        const QList<QAccessibleInterface *> columnHeaders = c17->columnHeaderCells();
        const QList<QAccessibleInterface *> rowHeaders = c17->rowHeaderCells();
        QCOMPARE(columnHeaders.size(), 1);
        QCOMPARE(rowHeaders.size(), 1);
        QCOMPARE(columnHeaders.first()->role(), QAccessible::ColumnHeader);
        QCOMPARE(columnHeaders.first()->text(QAccessible::Name), column);
        QCOMPARE(rowHeaders.first()->role(), QAccessible::RowHeader);
        QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("17"));
        QCOMPARE(columnHeaders.first()->parent(), table);
        // The same header for every cell of the column, as a reader expects.
        QCOMPARE(lattice->cellAt(0, 2)->tableCellInterface()->columnHeaderCells(), columnHeaders);
        QCOMPARE(lattice->columnDescription(2), column);
        QCOMPARE(lattice->rowDescription(16), QStringLiteral("17"));
        // Row 20 counted from 0 would be the 21st of 20, so its description is empty.
        QCOMPARE(lattice->rowDescription(20), QString());
    }

    void headersFollowTheScrolling()
    {
        Sheet sheet(QSize(170, 160), QSize(32, 32), 8, 20);
        QVERIFY(sheet.active());
        // Declared after the sheet, both headers are destroyed before the window that is their
        // parent.
        GridHeader columns(sheet.grid, Qt::Horizontal, &sheet.window);
        GridHeader rows(sheet.grid, Qt::Vertical, &sheet.window);
        columns.setGeometry(10, 0, 170, 16);
        rows.setGeometry(0, 20, 10, 160);
        // Six columns and five rows in view, the last ones cut.
        QCOMPARE(columns.shownLabels(), QStringList({ "A", "B", "C", "D", "E", "F" }));
        QCOMPARE(rows.shownLabels(), QStringList({ "1", "2", "3", "4", "5" }));
        sheet.grid->scroll(3, 15);
        // Column D is the fourth, after an offset of 3. There is room for six labels, but the
        // store ends at column 8, so H is the last of five.
        QCOMPARE(columns.shownLabels(), QStringList({ "D", "E", "F", "G", "H" }));
        QCOMPARE(rows.shownLabels(), QStringList({ "16", "17", "18", "19", "20" }));
    }

    void loseFocusStaysInsideItsScope()
    {
        QWidget window;
        auto *scope = new QWidget(&window);
        auto *grid = new spreadSheet(scope);
        auto *inside = new QLineEdit(scope);
        auto *outside = new QLineEdit(&window);
        // Limits loseFocus to widgets inside the scope. A field elsewhere in the window keeps the
        // keyboard, while a line edit in the scope loses it even though it is not bound to the
        // grid.
        grid->setFocusScope(scope);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        outside->setFocus();
        grid->loseFocus();
        QVERIFY(outside->hasFocus());
        inside->setFocus();
        grid->loseFocus();
        QVERIFY(!inside->hasFocus());
    }

    void aboutShowsACredit()
    {
        // Takes the message in place of a dialog, which would hold up the test. It is declared
        // before the owner, so it outlives the grid that points to it.
        ScriptedDesktop desktop;
        QWidget owner;
        auto *grid = new spreadSheet(&owner);
        grid->setDesktop(&desktop);
        grid->About();
        QCOMPARE(desktop.messages.size(), 1);
        QVERIFY(!desktop.messages.first().isEmpty());
        QVERIFY(!desktop.messages.first().contains(u'\r'));
    }
};

// Supplies main() with an application object and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_spreadSheet)
#include "tst_spreadsheet.moc"
