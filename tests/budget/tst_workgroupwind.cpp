/*
 * Checks the Work Group window inside a running application, from the menu command that opens it
 * to the bytes left on disk. The window shows its table as six grids of one column each, every
 * grid with an entry field of its own and all of them moved by one scroll bar. The file is read
 * when the window opens and written when it closes or the application quits, so a test prepares
 * the file before openWorkGroup() and looks at it after closing. Edits are made by mouse and keys
 * where focus matters, otherwise directly in a grid's cells.
 */
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "budget/workgroupWind.h"
#include "documents/TextWindow.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

// One record without text, five TABs and the NUL. The length is given because a C string would end
// before the NUL.
const QByteArray emptyRecord("\t\t\t\t\t\0", 6);

QString workGroupFile(AppFixture &f)
{
    return f.path(QStringLiteral("Data Files/Work Group/Work Group"));
}

// Opens the window the way a user does, by its command. The result is null when the command cannot
// be chosen or another kind of window is in front, so callers check it before use.
workgroupWind *openWorkGroup(AppFixture &f)
{
    if (!f.choose(QStringLiteral("WorkGroupCollaborators")))
        return nullptr;
    return qobject_cast<workgroupWind *>(f.app().windows().frontWindow());
}

// Keyboard focus exists only in an active window, so tests that type or ask for the focus call
// this first. It returns false if the window does not become active in time.
bool activate(AppFixture &f)
{
    QApplication::setActiveWindow(f.app().mainFrame());
    return QTest::qWaitForWindowActive(f.app().mainFrame());
}

// A widget's own position counts from its parent. Mapping to the window gives all controls one
// origin, wherever they are nested; the window must be an ancestor of the control.
QRect inWindow(const QWidget *control, const QWidget *window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// A press in the middle of view row `row` of column j.
void clickCell(workgroupWind *window, int j, int row)
{
    // Rows are 68 pixels high, so view row 2 is pressed at y = 68 + 34 = 102. View rows count from
    // the top of what is visible: scrolled by one, view row 2 is stored row 3.
    spreadSheet *grid = window->Canvas1(j);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() / 2, (row - 1) * 68 + 34));
}

// The column whose entry field is shown and has the focus; -1 for none.
int entryColumn(const workgroupWind *window)
{
    int found = -1;
    for (int j = 0; j < 6; ++j) {
        // Both conditions are needed, as a field may be visible without having the focus. A second
        // match gives -2, which is no column and so fails the comparison in the test.
        if (window->entryFld(j)->isVisible() && window->entryFld(j)->hasFocus())
            found = found < 0 ? j : -2;
    }
    return found;
}

} // namespace

// Each test makes an AppFixture of its own as a local object, so none depends on a window that
// another one opened.
class tst_WorkGroupWind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The entry follows its cell while the table scrolls, so a click on the
    // scroll bar must leave the keyboard with the cell being entered.
    void scrollBarClicksKeepTheEntry()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QVERIFY(activate(f));
        // Column and row count from 1, and each grid has just the one column, so this is row 2 of
        // the Background column.
        window->Canvas1(2)->setCellFocus(1, 2);
        QCOMPARE(QApplication::focusWidget(), window->entryFld(2));
        QScrollBar *bar = window->ScrollBar1();
        // Five pixels from the lower end the click meets the arrow, which moves the table by one
        // row; the area above it would move it by a page of 10.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 5));
        QCOMPARE(window->Canvas1(2)->scrollY(), 1);
        QCOMPARE(QApplication::focusWidget(), window->entryFld(2));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
        // Row 2 is now the first visible row, but cells() counts stored rows, so the typed text is
        // still found in row 2.
        QCOMPARE(window->Canvas1(2)->cells().text(1, 2), QStringLiteral("ok"));
    }

    void windowAsDesigned()
    {
        AppFixture f;
        QVERIFY(activate(f));
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QVERIFY(window->isOpen());
        QCOMPARE(window->title(), QStringLiteral("Work Group"));
        QCOMPARE(window->frame()->windowTitle(), QStringLiteral("Work Group"));
        QCOMPARE(window->size(), QSize(554, 399));
        // Equal limits mean that the window cannot be resized; the frame around it is held to the
        // same rule below.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!window->hasZoomBox());
        QCOMPARE(window->frame()->minimumSize(), window->frame()->maximumSize());
        // It stays the front window, though no entry field is out yet.
        QCOMPARE(QApplication::focusWidget(), window);
        // Only the window's direct children are visited, and the message names the control without
        // an accessible name.
        for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY(f.desktop().messages.isEmpty());

        QCOMPARE(inWindow(window->Rectangle1(), window), QRect(13, 32, 528, 8));
        QCOMPARE(inWindow(window->Rectangle2(), window), QRect(12, 44, 514, 342));
        QScrollBar *bar = window->ScrollBar1();
        QCOMPARE(inWindow(bar, window), QRect(525, 44, 16, 342));
        QCOMPARE(bar->orientation(), Qt::Vertical);
        QCOMPARE(bar->minimum(), 0);
        // Of 20 rows five are visible, so the last position is 20 - 5 = 15, with rows 16 to 20 in
        // view.
        QCOMPARE(bar->maximum(), 15);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->singleStep(), 1);
        QCOMPARE(bar->pageStep(), 10);
        // Without tracking the value changes when the thumb is released and not while it is
        // dragged, which scrollingMovesAllSixColumns() relies on.
        QVERIFY(!bar->hasTracking());

        // The dividers are not evenly placed, and the third starts two pixels lower than the
        // others, so every rectangle is written out.
        const QList<QRect> lines { { 122, 44, 1, 340 },
                                   { 230, 44, 1, 340 },
                                   { 339, 46, 1, 340 },
                                   { 401, 44, 1, 340 },
                                   { 462, 44, 1, 340 } };
        for (int j = 0; j < lines.size(); ++j)
            QCOMPARE(inWindow(window->Line1(j), window), lines[j]);

        // Only FileClose of the window's own; the rest is the application's.
        QVERIFY(f.isEnabled(QStringLiteral("FileClose")));
        // Commands for documents have to be off while this window is in front, as it saves by
        // closing and has no font choice.
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));
        QVERIFY(!f.isEnabled(QStringLiteral("FileSaveAs")));
        QVERIFY(!f.isEnabled(QStringLiteral("fontMenu")));
    }

    void columnsAsDesigned_data()
    {
        QTest::addColumn<int>("j");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("grid");
        // Label and grid of a column differ by a pixel or two in place and width, so neither can
        // be worked out from the other.
        QTest::newRow("0") << 0 << "Collaborator(s)" << QRect(13, 13, 109, 17)
                           << QRect(13, 45, 109, 340);
        QTest::newRow("1") << 1 << "Component(s)" << QRect(121, 13, 108, 17)
                           << QRect(122, 45, 108, 340);
        QTest::newRow("2") << 2 << "Background" << QRect(229, 13, 108, 17)
                           << QRect(230, 45, 109, 340);
        QTest::newRow("3") << 3 << "Sent" << QRect(337, 13, 64, 17) << QRect(339, 45, 62, 340);
        QTest::newRow("4") << 4 << "Revise" << QRect(399, 13, 64, 17) << QRect(401, 45, 62, 340);
        QTest::newRow("5") << 5 << "Final" << QRect(461, 13, 64, 17) << QRect(463, 45, 62, 340);
    }

    void columnsAsDesigned()
    {
        QFETCH(int, j);
        QFETCH(QString, caption);
        QFETCH(QRect, label);
        QFETCH(QRect, grid);
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);

        QLabel *text = window->StaticText1(j);
        QCOMPARE(text->text(), caption);
        QCOMPARE(text->accessibleName(), caption);
        QCOMPARE(inWindow(text, window), label);
        QCOMPARE(text->alignment(), Qt::AlignCenter);

        spreadSheet *canvas = window->Canvas1(j);
        QCOMPARE(inWindow(canvas, window), grid);
        QCOMPARE(canvas->gridWidth(), grid.width());
        QCOMPARE(canvas->gridHeight(), 68);
        // Five rows of 68 pixels fill the grid's height of 340 exactly.
        QCOMPARE(canvas->visibleRows(), 5);
        QCOMPARE(canvas->visibleColumns(), 1);
        QCOMPARE(canvas->maxCellX(), 1);
        QCOMPARE(canvas->maxCellY(), 20);
        QVERIFY(canvas->wrapText());
        QVERIFY(!canvas->alignRight());
        QCOMPARE(canvas->defaultFont(), QStringLiteral("Geneva"));
        QCOMPARE(canvas->defaultFontSize(), 9);
        // The accessible name may say more than the caption, so only its beginning is compared.
        QVERIFY(canvas->accessibleName().startsWith(caption));

        ssField *field = window->entryFld(j);
        QCOMPARE(canvas->boundField(), field);
        QCOMPARE(field->grid(), canvas);
        QVERIFY(field->returnStaysInCell());
        QVERIFY(!field->isSingleLine());
        QVERIFY(field->isHidden());
        // The field is a child of the window and not of its grid, since a grid would cut off the
        // part of the field's frame that lies outside it.
        QCOMPARE(field->parentWidget(), window);
    }

    void loadsTheFileAndWritesItBackOnClose()
    {
        AppFixture f;
        // The first record is empty, to show that later ones keep their rows, and one cell has a
        // line break. The lengths 44 and 14 include the closing NULs.
        const QByteArray bytes = emptyRecord
            + QByteArray("Ann Lee\r\nBo Chan\tNeeds\tGrant writer\tyes\t\tno\0", 44)
            + QByteArray("Cy\tBudget\t\t\t\t\0", 14);
        writeTestFile(workGroupFile(f), bytes);
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        // A list of six empty strings, the look of a row without text.
        QCOMPARE(window->rowTexts(1), QStringList(6));
        QCOMPARE(window->rowTexts(2),
                 QStringList({ "Ann Lee\r\nBo Chan", "Needs", "Grant writer", "yes", "", "no" }));
        QCOMPARE(window->rowTexts(3), QStringList({ "Cy", "Budget", "", "", "", "" }));
        QCOMPARE(window->Canvas1(2)->shownText(1, 2), QStringLiteral("Grant writer"));

        // Closed unchanged, it still rewrites the file: what was there is
        // replaced by the table as the window holds it.
        writeTestFile(workGroupFile(f), "changed behind its back");
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        // Closing also drops the window from the budgets, so the next command has to make a new
        // one and read the file again.
        QVERIFY(!f.app().budgets().existingWorkGroup());
        QCOMPARE(readTestFile(workGroupFile(f)), bytes);

        // The next command starts from the file again.
        writeTestFile(workGroupFile(f), QByteArray("Dee\0", 4));
        // The short record Dee fills one cell, and nothing of the earlier table may be left in row
        // 2.
        window = openWorkGroup(f);
        QVERIFY(window);
        QCOMPARE(window->rowTexts(1), QStringList({ "Dee", "", "", "", "", "" }));
        QCOMPARE(window->rowTexts(2), QStringList(6));
    }

    // Closed without a change, the file keeps its bytes, even those the
    // table cannot show; after a change these are still written.
    void whatTheTableCannotShowIsKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("edited"); // after "x" is typed at the start of row 1
        // After an edit the table is composed anew: both records are filled up to six fields, and
        // the second gets the NUL it lacked.
        QTest::newRow("last record without its NUL")
            << QByteArray("Ann\0Bob\tIntro", 13)
            << QByteArray("xAnn\t\t\t\t\t\0Bob\tIntro\t\t\t\t\0", 24);
        QTest::newRow("no NUL at all")
            << QByteArray("Ann\tIntro") << QByteArray("xAnn\tIntro\t\t\t\t\0", 15);
        QTest::newRow("fields past the sixth") << QByteArray("Ann\t2\t3\t4\t5\t6\t7\t8\0", 18)
                                               << QByteArray("xAnn\t2\t3\t4\t5\t6\t7\t8\0", 19);
        // The two empty records at the end have no text after them, so they are gone once the
        // table has been changed.
        QTest::newRow("short and empty records")
            << QByteArray("Ann\0\0\0", 6) << QByteArray("xAnn\t\t\t\t\t\0", 10);
    }

    void whatTheTableCannotShowIsKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, edited);
        AppFixture f;
        writeTestFile(workGroupFile(f), bytes);
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        // The first round changes nothing, so even an unusual file has to come back with its own
        // bytes and without padding.
        QVERIFY(window->requestClose());
        QCOMPARE(readTestFile(workGroupFile(f)), bytes);

        window = openWorkGroup(f);
        QVERIFY(window);
        // The text is put straight into the stored cells without the entry field, so the save must
        // notice changes made this way too.
        window->Canvas1(0)->cells().setText(
            1, 1, QStringLiteral("x") + window->rowTexts(1).first());
        QVERIFY(window->requestClose());
        QCOMPARE(readTestFile(workGroupFile(f)), edited);
    }

    void missingFileStartsEmptyAndIsCreatedOnClose()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        for (int row = 1; row <= 20; ++row)
            QCOMPARE(window->rowTexts(row), QStringList(6));
        QVERIFY(f.desktop().messages.isEmpty());
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        // A table without text is written as a file of no bytes, and doing so is no reason for a
        // message.
        QCOMPARE(readTestFile(workGroupFile(f)), QByteArray());
        QVERIFY(f.desktop().messages.isEmpty());
    }

    void recordsBeyondTheTableSurvive()
    {
        AppFixture f;
        QByteArray bytes;
        // Records 21 and 22 have no row in the table and must come through the window as overflow.
        for (int row = 1; row <= 22; ++row)
            bytes += QByteArray::number(row) + QByteArray("\t\t\t\t\t\0", 6);
        writeTestFile(workGroupFile(f), bytes);
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QCOMPARE(window->rowTexts(20).first(), QStringLiteral("20"));
        // Row 20 is the last one of the table, so the edit sits right next to the records that are
        // only carried along.
        window->Canvas1(1)->cells().setText(1, 20, QStringLiteral("x"));
        QVERIFY(window->requestClose());
        // The pattern occurs once, in record 20, so the expected bytes differ from the old ones by
        // a single x.
        bytes.replace(QByteArray("20\t\t"), QByteArray("20\tx\t"));
        QCOMPARE(readTestFile(workGroupFile(f)), bytes);
    }

    // A huge cell is drawn by its beginning only, so repainting stays
    // quick, and it is written back whole.
    void aHugeCellShowsItsBeginningAndIsKeptWhole()
    {
        AppFixture f;
        // Five characters a million times make a cell of 5,000,000 characters.
        const QByteArray big = QByteArray("word ").repeated(1'000'000);
        const QByteArray bytes = QByteArray("Big\t") + big + QByteArray("\t\t\t\t\0", 5);
        writeTestFile(workGroupFile(f), bytes);
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        // The stored cell has its full length; the limit tested below is for the shown text, which
        // must be a true beginning of it.
        QCOMPARE(window->rowTexts(1).at(1).size(), big.size());
        const QString shown = window->Canvas1(1)->shownText(1, 1);
        QVERIFY(shown.size() < 10000);
        QVERIFY(QString::fromLatin1(big).startsWith(shown));
        QCOMPARE(window->Canvas1(0)->shownText(1, 1), QStringLiteral("Big"));
        // The beginning is drawn in its cell, cut at the row's edge.
        spreadSheet *grid = window->Canvas1(1);
        const QImage picture = grid->picture();
        // Counts the pixels of a row's cell that are not white. Two pixels are left off on each
        // side, hence the 4 in width and height, so that grid lines are not taken for text.
        auto cellInk = [&](int row) {
            const QRect cell(grid->getGridLeft(1) + 2,
                             grid->getGridTop(row) + 2,
                             grid->gridWidth() - 4,
                             grid->gridHeight() - 4);
            int count = 0;
            // The bottom and right of a QRect are its last pixels and not one past them, so both
            // loops include them.
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x)
                    count += picture.pixel(x, y) != qRgb(255, 255, 255);
            }
            return count;
        };
        QVERIFY(cellInk(1) > 0);
        // Row 2 is empty, so a single dark pixel there would mean that the huge text of row 1 ran
        // over its lower edge.
        QCOMPARE(cellInk(2), 0);
        QVERIFY(window->requestClose());
        QCOMPARE(readTestFile(workGroupFile(f)), bytes);
    }

    // Return starts a new line in the cell; the text goes into the file as typed.
    void typedLinesSurviveClosingAndReopening()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QVERIFY(activate(f));
        // Nothing is scrolled yet, so view row 2 is also stored row 2.
        clickCell(window, 0, 2);
        QCOMPARE(entryColumn(window), 0);
        QTest::keyClicks(window->entryFld(0), QStringLiteral("Ann"));
        QTest::keyClick(window->entryFld(0), Qt::Key_Return);
        QTest::keyClicks(window->entryFld(0), QStringLiteral("Lee"));
        QCOMPARE(entryColumn(window), 0);
        QCOMPARE(window->Canvas1(0)->currentCellY(), 2);
        // Return is stored as CR and LF together, and the entry is still in row 2 after it.
        QCOMPARE(window->rowTexts(2).first(), QStringLiteral("Ann\r\nLee"));

        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QCOMPARE(readTestFile(workGroupFile(f)),
                 emptyRecord + QByteArray("Ann\r\nLee\t\t\t\t\t\0", 14));
        window = openWorkGroup(f);
        QVERIFY(window);
        QCOMPARE(window->rowTexts(2).first(), QStringLiteral("Ann\r\nLee"));
    }

    void keysCarryTheEntryAcrossColumns_data()
    {
        // The row column holds the stored row expected after the key; all moves start in stored
        // row 3.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("beeps");

        QTest::newRow("tab: collaborator to component") << 0 << int(Qt::Key_Tab) << 1 << 3 << 0;
        QTest::newRow("right arrow") << 2 << int(Qt::Key_Right) << 3 << 3 << 0;
        QTest::newRow("left arrow") << 4 << int(Qt::Key_Left) << 3 << 3 << 0;
        // At the table's edges the entry stays where it is, with a beep.
        QTest::newRow("tab in Final goes nowhere") << 5 << int(Qt::Key_Tab) << 5 << 3 << 1;
        QTest::newRow("right in Final goes nowhere") << 5 << int(Qt::Key_Right) << 5 << 3 << 1;
        QTest::newRow("left in the first column goes nowhere")
            << 0 << int(Qt::Key_Left) << 0 << 3 << 1;
        QTest::newRow("down stays in the column") << 3 << int(Qt::Key_Down) << 3 << 4 << 0;
        QTest::newRow("up stays in the column") << 1 << int(Qt::Key_Up) << 1 << 2 << 0;
    }

    void keysCarryTheEntryAcrossColumns()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QFETCH(int, row);
        QFETCH(int, beeps);
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QVERIFY(activate(f));
        // Scrolled by one, so that the stored row, not the view row, is carried.
        window->ScrollBar1()->setValue(1);
        // The text is planted in the cell where the entry should end, so the check on the field's
        // text proves that it took over that cell and not another.
        window->Canvas1(to)->cells().setText(1, row, QStringLiteral("there"));
        clickCell(window, from, 2);
        QCOMPARE(entryColumn(window), from);
        // View row 2 of a table scrolled by one is stored row 1 + 2 = 3.
        QCOMPARE(window->Canvas1(from)->currentCellY(), 3);

        QTest::keyClick(window->entryFld(from), Qt::Key(key));
        QCOMPARE(entryColumn(window), to);
        QCOMPARE(f.desktop().beeps, beeps);
        QCOMPARE(window->Canvas1(to)->currentCellY(), row);
        QCOMPARE(window->entryFld(to)->modelText(), QStringLiteral("there"));
        // The stored row is one more than the view row here, so its top is (row - 2) * 68 below
        // the grid's: 68 for row 3, 0 for row 2.
        const QRect cell(window->Canvas1(to)->geometry().topLeft() + QPoint(0, (row - 2) * 68),
                         QSize(window->Canvas1(to)->width(), 68));
        QCOMPARE(window->entryFld(to)->geometry(), ssField::frameAround(cell));
        // No key was typed into any cell.
        for (int r = 2; r <= 4; ++r) {
            // Rows 2 to 4 take in the start row and both neighbours, so a key that wrote its
            // character into a cell, or moved text along, would show.
            for (int j = 0; j < 6; ++j) {
                const bool target = j == to && r == row;
                QCOMPARE(window->rowTexts(r).at(j), target ? QStringLiteral("there") : QString());
            }
        }
    }

    // The six columns scroll as one, also when a key move needs it.
    void movingPastTheLastRowScrollsTheTable()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QVERIFY(activate(f));
        window->Canvas1(4)->cells().setText(1, 6, QStringLiteral("sixth"));
        // View row 5 is the last visible one, so Down to row 6 cannot be done without scrolling by
        // one.
        clickCell(window, 4, 5);
        QTest::keyClick(window->entryFld(4), Qt::Key_Down);
        QCOMPARE(window->ScrollBar1()->value(), 1);
        for (int j = 0; j < 6; ++j)
            QCOMPARE(window->Canvas1(j)->scrollY(), 1);
        QCOMPARE(entryColumn(window), 4);
        QCOMPARE(window->entryFld(4)->modelText(), QStringLiteral("sixth"));
        // currentCellY() gives the stored row and cellY() the view row: stored row 6, scrolled by
        // one, is view row 5.
        QCOMPARE(window->Canvas1(4)->cellY(), 5);
    }

    // The dividers are drawn over a field laid across their grid's edge.
    void linesStayOverTheEntryField()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        QVERIFY(activate(f));
        clickCell(window, 1, 1);
        QCOMPARE(entryColumn(window), 1);
        // Among sibling widgets the order of the children is the stacking order, so a later index
        // is drawn on top.
        const QObjectList stack = window->children();
        const qsizetype field = stack.indexOf(window->entryFld(1));
        // The field begins left of its grid by the thickness of its frame and thus covers the
        // divider at x = 122, unless that divider is stacked above it.
        QCOMPARE(window->entryFld(1)->geometry().left(), 122 - ssField::frameThickness);
        for (int j = 0; j < 5; ++j)
            QVERIFY(stack.indexOf(window->Line1(j)) > field);
    }

    void scrollingMovesAllSixColumns()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        // Each cell is given its row and column as text, so a column that lags behind or shows
        // another's rows is caught.
        for (int j = 0; j < 6; ++j) {
            for (int row = 1; row <= 20; ++row)
                window->Canvas1(j)->cells().setText(
                    1, row, QStringLiteral("%1/%2").arg(row).arg(j));
        }
        QVERIFY(activate(f));
        clickCell(window, 2, 1);
        QCOMPARE(entryColumn(window), 2);

        // Dragging the thumb scrolls nothing until it is released.
        QScrollBar *bar = window->ScrollBar1();
        // These calls stand for pressing the thumb, dragging it to 15 and, with the false further
        // down, letting go. The scroll bar takes the new position as its value at the release.
        bar->setSliderDown(true);
        bar->setSliderPosition(15);
        QCOMPARE(window->Canvas1(0)->scrollY(), 0);
        bar->setSliderDown(false);

        QCOMPARE(bar->value(), 15);
        for (int j = 0; j < 6; ++j) {
            spreadSheet *grid = window->Canvas1(j);
            QCOMPARE(grid->scrollY(), 15);
            QCOMPARE(grid->scrollX(), 0);
            // Scrolled by 15, view row 1 shows stored row 16 and view row 5 the last one, 20.
            for (int viewRow = 1; viewRow <= 5; ++viewRow)
                QCOMPARE(grid->shownText(1, viewRow),
                         QStringLiteral("%1/%2").arg(15 + viewRow).arg(j));
        }
        // The cell being edited, row 1, went out of view with its field.
        QCOMPARE(window->Canvas1(2)->currentCellY(), 1);
        // The grid still remembers its current cell, but a field left visible would lie over a row
        // it does not belong to.
        QVERIFY(window->entryFld(2)->isHidden());
    }

    void quitSavesTheTable()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        window->Canvas1(3)->cells().setText(1, 1, QStringLiteral("May 2"));
        // Quitting has to save the table just as closing does, without a close command first.
        QVERIFY(f.app().quit());
        // The Sent column is the fourth, so three TABs stand before its text.
        QCOMPARE(readTestFile(workGroupFile(f)), QByteArray("\t\t\tMay 2\t\t\0", 11));
        QVERIFY(f.desktop().messages.isEmpty());
    }

    // A table that cannot be written is not silently lost: the user is told
    // and the window stays open once; closing it again gives the table up.
    void aFailedSaveKeepsTheWindowOpenOnce_data()
    {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("close") << false;
        QTest::newRow("quit") << true;
    }

    void aFailedSaveKeepsTheWindowOpenOnce()
    {
        QFETCH(bool, byQuit);
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        window->Canvas1(0)->cells().setText(1, 1, QStringLiteral("Ann"));
        // A file where the folder should be: the folder cannot be made.
        writeTestFile(f.path(QStringLiteral("Data Files/Work Group")), "in the way");
        // Both ways return whether they succeeded, so one set of checks serves closing and
        // quitting alike.
        auto close = [&] { return byQuit ? f.app().quit() : window->requestClose(); };

        QVERIFY(!close());
        QVERIFY(window->isOpen());
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("could not be saved")));
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("stays open")));
        QCOMPARE(window->rowTexts(1).first(), QStringLiteral("Ann"));

        // The second try fails to save as well but is let through, without a second message, and
        // the file in the way keeps its content.
        QVERIFY(close());
        QVERIFY(!f.app().budgets().existingWorkGroup());
        QCOMPARE(f.desktop().messages.size(), 1);
        QCOMPARE(readTestFile(f.path(QStringLiteral("Data Files/Work Group"))),
                 QByteArray("in the way"));
    }

    void aSaveThatWorksOnTheSecondTryIsWritten()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        window->Canvas1(0)->cells().setText(1, 1, QStringLiteral("Ann"));
        const QString blocker = f.path(QStringLiteral("Data Files/Work Group"));
        writeTestFile(blocker, "in the way");
        QVERIFY(!window->requestClose());
        QVERIFY(QFile::remove(blocker));
        // A window that failed once must still try to save again; giving up the table at once
        // would lose it although the way is now free.
        QVERIFY(window->requestClose());
        QCOMPARE(readTestFile(workGroupFile(f)), QByteArray("Ann\t\t\t\t\t\0", 9));
        // The one message is from the first try, as the successful save adds none.
        QCOMPARE(f.desktop().messages.size(), 1);
    }

    void aFileThatCannotBeReadIsLeftAlone()
    {
        AppFixture f;
        // A folder in the file's place cannot be read as text.
        QVERIFY(QDir().mkpath(workGroupFile(f)));
        // The command is chosen directly, because openWorkGroup() returns null both when the
        // command fails and when no window appears, and here the command itself must work.
        QVERIFY(f.choose(QStringLiteral("WorkGroupCollaborators")));
        // No window may be kept after the failed read, since closing an empty table later would
        // try to write over what is there.
        QVERIFY(!f.app().budgets().existingWorkGroup());
        QVERIFY(!qobject_cast<workgroupWind *>(f.app().windows().frontWindow()));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("cannot be opened")));
        QVERIFY(QFileInfo(workGroupFile(f)).isDir());
    }

    void lostProgramFolderBeepsAtClose()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        // The whole folder goes, so WorkGroupFile::path() has no place to give and the save has
        // nowhere to write.
        QVERIFY(QDir(f.folder()).removeRecursively());
        QVERIFY(!window->requestClose());
        QCOMPARE(f.desktop().beeps, 1);
        QCOMPARE(f.desktop().messages.size(), 1);
        // The second close is let through like any other after a failed save, but the lost folder
        // is signalled with a beep once more.
        QVERIFY(window->requestClose());
        QCOMPARE(f.desktop().beeps, 2);
        // Saving makes missing folders inside the program folder, but must not bring back the
        // program folder itself.
        QVERIFY(!QFileInfo::exists(f.folder()));
    }

    void secondCommandBringsTheOpenWindowBack()
    {
        AppFixture f;
        workgroupWind *window = openWorkGroup(f);
        QVERIFY(window);
        // This text is in no file yet, so a window that was made anew or had read its file again
        // would not show it.
        window->Canvas1(0)->cells().setText(1, 1, QStringLiteral("kept"));
        f.app().documents().newDocument()->showWindow();
        QVERIFY(!qobject_cast<workgroupWind *>(f.app().windows().frontWindow()));
        // The same pointer means that the command brought the open window forward and made no
        // second one.
        QCOMPARE(openWorkGroup(f), window);
        QCOMPARE(window->rowTexts(1).first(), QStringLiteral("kept"));
    }
};

// Widgets need a full QApplication, which this main function creates before the tests run.
QTEST_MAIN(tst_WorkGroupWind)
#include "tst_workgroupwind.moc"
