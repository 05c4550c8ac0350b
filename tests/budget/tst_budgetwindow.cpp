/*
 * Drives the budget spreadsheet window of a running application through menu commands, key presses
 * and mouse clicks, and compares the outcome with cell texts, styles, geometry, menu marks and the
 * bytes of written files. The window shows one six-column sheet through two grids, so the tests
 * keep translating between sheet columns and grid columns. Answers to file and question dialogs
 * are queued in the fixture's desktop before the command that opens the dialog, and the dialogs
 * that came up are read back from the same object afterwards. Test slots with a matching _data
 * slot run once for each row of its table.
 */
#include "kit/core/FontFamilies.h"
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "budget/spreadSheetWind.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "grid/GridHeader.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"
#include "kit/core/MenuModel.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// The end of a saved row whose columns C to F are empty. A saved field is a style text, a colon
// and the cell text, with tabs between fields, so an empty cell still leaves its colon. Put behind
// the fields for A and B, these four make up the six columns.
const QString emptyFields = QStringLiteral("\t:\t:\t:\t:");

// The budget of the Spreadsheet... command, in the front of an active frame
// so that its entry fields can take the keyboard focus.
spreadSheetWind *showBudget(AppFixture &f)
{
    // The wait matters because activation can arrive later through the event loop, and without an
    // active window no entry field would get the focus. On a timeout the caller receives a null
    // pointer.
    QApplication::setActiveWindow(f.app().mainFrame());
    if (!QTest::qWaitForWindowActive(f.app().mainFrame()))
        return nullptr;
    // The result of the command is not looked at here. A command that opened nothing shows up as
    // whatever existingBudgetSpreadsheet() then returns, which is why several callers check the
    // pointer first.
    f.choose(QStringLiteral("BudgetSpreadsheet"));
    return f.app().budgets().existingBudgetSpreadsheet();
}

// Enters a cell of the sheet (column 1 to 6) and types into it.
void type(spreadSheetWind *budget, int column, int row, const QString &text)
{
    // Sheet column 1 is the single column of canvas1, and sheet columns 2 to 6 are columns 1 to 5
    // of canvas2. Column 3, which formulas call C, therefore becomes column 2 of canvas2. Rows
    // have the same number in both grids.
    spreadSheet *grid = column == 1 ? budget->canvas1() : budget->canvas2();
    grid->setCellFocus(column == 1 ? 1 : column - 1, row);
    // A failing QVERIFY returns from this helper but not from the test that called it. The test is
    // marked as failed and carries on without the typed text.
    QVERIFY(grid->editing());
    QTest::keyClicks(grid->boundField(), text);
}

// Callers append a file name directly to the result, so the slash at the end has to stay.
QString paletteDir(AppFixture &f)
{
    return f.path(QStringLiteral("Data Files/Palette/"));
}

// Creates the palette folder before asking for the palette. Some callers ignore the returned
// pointer and need just the folder and the palette to exist.
ProposalPalette *makePalette(AppFixture &f)
{
    QDir().mkpath(paletteDir(f));
    return f.app().documents().proposalPalette();
}

// Opens a palette entry as a user would. The name has to match exactly one row; with none or
// several the comparison fails and the helper returns before any click.
void doubleClickRow(ProposalPalette *palette, const QString &name)
{
    QListWidget *list = palette->paletteListbox();
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list->setCurrentItem(items.first());
    // visualItemRect() answers in viewport coordinates, so the mouse events go to the viewport and
    // not to the list widget itself.
    const QRect rect = list->visualItemRect(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Gives the positions of the marked entries in the size menu, not point sizes: 0 is 9 points, 1 is
// 10 and 2 is 12. Returning a list lets a comparison with one position also catch a second mark
// left behind.
QList<int> checkedSizes(AppFixture &f)
{
    // Marks are read from the menu model, so it is brought up to date with the current cell first.
    f.app().refreshMenus();
    QList<int> checked;
    const QString sizes = QStringLiteral("SizeM");
    for (int index : f.app().context().menu.elementIndexes(sizes)) {
        if (f.app().context().menu.isElementChecked(sizes, index))
            checked.append(index);
    }
    return checked;
}

// The rows of a picture that differ from another, as the height of what was drawn.
int drawnHeight(const QImage &before, const QImage &after)
{
    // Minus one means that no differing row has been met yet. Pixels are read from both pictures
    // at the same place, so the first picture must be at least as large as the second.
    int first = -1;
    int last = -1;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                // The first differing row is kept and the last one moves down with each new find.
                // One differing pixel settles a row, hence the break.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    // Both ends count: differences in rows 3 to 9 give 9 - 3 + 1 = 7. Equal pictures give 0.
    // Unchanged rows between the two ends are counted as well.
    return first < 0 ? 0 : last - first + 1;
}

// Refreshes the menus before reading the mark, as checkedSizes() does, so a test can change a cell
// and ask straight away.
bool checked(AppFixture &f, const char *name)
{
    f.app().refreshMenus();
    return f.app().context().menu.isChecked(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs the private slots as tests. Each test builds its own AppFixture on the stack, so
// windows, queued answers and recorded dialogs start afresh, and the order of the tests does not
// matter to them.
class tst_BudgetWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row. The dialog result is a global that
    // outlives the fixture, so it is emptied here to keep one test's answer from reaching the
    // next.
    void init() { Globals::dialogResult.clear(); }

    // Pins the window's geometry to the pixel. The numbers depend on each other: the grids start
    // at x 24 behind the row numbers, 24 + 170 = 194 is where the value grid starts, and 194 + 375
    // = 569 is where the scroll bar starts. Changing one width moves everything to its right.
    void designLayout()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        QVERIFY(budget);
        QVERIFY(budget->isOpen());
        QCOMPARE(budget->title(), QStringLiteral("Untitled"));
        // The formula line (20 pixels) and the column letters (16) above the
        // grids and the row numbers (24) beside them grow the window; the
        // grids keep their sizes.
        QCOMPARE(budget->size(), QSize(584, 443));
        // Equal minimum and maximum sizes keep the window from being resized, which goes with the
        // missing zoom box.
        QCOMPARE(budget->minimumSize(), QSize(584, 443));
        QCOMPARE(budget->maximumSize(), QSize(584, 443));
        QVERIFY(!budget->hasZoomBox());
        QCOMPARE(budget->formulaLine()->geometry(), QRect(0, 0, 584, 19));
        QCOMPARE(budget->columnHeader1()->geometry(), QRect(24, 20, 170, 16));
        QCOMPARE(budget->columnHeader2()->geometry(), QRect(194, 20, 375, 16));
        // The row numbers share top and height with both grids, 36 and 407, so that each number
        // stands beside its row. 36 + 407 gives the window height of 443.
        QCOMPARE(budget->rowHeader()->geometry(), QRect(0, 36, 24, 407));
        QCOMPARE(budget->canvas1()->geometry(), QRect(24, 36, 170, 407));
        QCOMPARE(budget->canvas2()->geometry(), QRect(194, 36, 375, 407));
        QCOMPARE(budget->line1()->geometry(), QRect(194, 36, 1, 407));
        // The bar begins one pixel above the grids and ends one pixel beyond the window at the
        // right and at the bottom: 569 + 16 = 585 and 35 + 409 = 444.
        QCOMPARE(budget->scrollBar1()->geometry(), QRect(569, 35, 16, 409));
        // The bar's value is the number of rows scrolled off the top. With 80 rows and 24 in view
        // the largest useful value is 80 - 24 = 56.
        QCOMPARE(budget->scrollBar1()->maximum(), 56);
        QCOMPARE(budget->scrollBar1()->pageStep(), 10);
        QVERIFY(budget->scrollBar1()->hasTracking());

        const spreadSheet *labels = budget->canvas1();
        const spreadSheet *values = budget->canvas2();
        QCOMPARE(
            QList<int>({ labels->gridWidth(), labels->gridHeight(), labels->defaultFontSize() }),
            QList<int>({ 170, 17, 10 }));
        // Five value columns of 75 pixels fill the 375 pixels of the grid exactly. The label grid
        // is one column as wide as itself.
        QCOMPARE(
            QList<int>({ values->gridWidth(), values->gridHeight(), values->defaultFontSize() }),
            QList<int>({ 75, 17, 10 }));
        QCOMPARE(QList<int>({ labels->maxCellX(), labels->maxCellY() }), QList<int>({ 1, 80 }));
        QCOMPARE(QList<int>({ values->maxCellX(), values->maxCellY() }), QList<int>({ 5, 80 }));
        QVERIFY(!labels->alignRight());
        QVERIFY(values->alignRight());
        // 24 rows of 17 pixels need 408 pixels and the grid has 407, so the last row counts as
        // visible although it lacks its bottom pixel.
        QCOMPARE(labels->visibleRows(), 24);
        // Each grid has an entry field of its own, which stays hidden until a cell is entered.
        // Tests reach it through boundField() or directly from the window.
        QCOMPARE(labels->boundField(), budget->entryField1());
        QCOMPARE(values->boundField(), budget->entryField2());
        QVERIFY(budget->entryField1()->isHidden());
        QVERIFY(budget->entryField2()->isSingleLine());
        // No cell is entered yet; the window holds the focus for its frame.
        QCOMPARE(QApplication::focusWidget(), budget);
        QVERIFY(!labels->editing() && !values->editing());

        // Horizontally centred in the frame.
        const QWidget *area = budget->frame()->parentWidget();
        QCOMPARE(budget->frame()->x(), (area->width() - budget->frame()->width()) / 2);
    }

    // The Spreadsheet command brings back the budget it opened before and makes a new one after
    // that has been closed.
    void spreadsheetCommandShowsOneWindowUntilItCloses()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        QVERIFY(f.choose(QStringLiteral("BudgetSpreadsheet")));
        QCOMPARE(f.app().budgets().existingBudgetSpreadsheet(), budget);
        QCOMPARE(f.app().windows().windowCount(), 1);

        // Writing through sheet() bypasses the entry field and does not mark the budget as
        // changed. Other tests use it to fill cells without causing a question on closing.
        budget->sheet().setText(1, 1, QStringLiteral("kept only in memory"));
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QVERIFY(!f.app().budgets().existingBudgetSpreadsheet());
        QVERIFY(f.desktop().modalTitles.isEmpty()); // no typing, nothing to save

        QVERIFY(f.choose(QStringLiteral("BudgetSpreadsheet")));
        spreadSheetWind *fresh = f.app().budgets().existingBudgetSpreadsheet();
        QVERIFY(fresh);
        QVERIFY(fresh->isOpen());
        // A last row of 0 means an empty sheet: the text of the closed budget has not come along
        // into the new one.
        QCOMPARE(fresh->sheet().lastRow(), 0);
    }

    // Text reaches the sheet with each key, without the cell being left first, and the menu
    // commands follow the changed state.
    void typingStoresTheTextAndMarksTheBudgetChanged()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        // A budget without changes has nothing to save, so Save starts out disabled.
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));
        budget->canvas1()->setCellFocus(1, 2);
        QVERIFY(!budget->isChanged()); // entering a cell is no change
        QTest::keyClicks(budget->entryField1(), QStringLiteral("Rent"));
        QCOMPARE(budget->sheet().text(1, 2), QStringLiteral("Rent"));
        QVERIFY(budget->isChanged());
        QVERIFY(f.isEnabled(QStringLiteral("FileSave")));
        for (const char *name : { "FileClose", "FileSaveAs", "FileSaveToPalette", "FileExport" })
            QVERIFY2(f.isEnabled(QString::fromLatin1(name)), name);
    }

    // Columns here are sheet columns, so 1 to 2 or back means a change of grid, while 3 to 2 and 2
    // to 3 stay inside the value grid.
    void entryCrossesBetweenTheGrids_data()
    {
        QTest::addColumn<int>("column"); // sheet column entered
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("endColumn");
        QTest::newRow("right from A") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("tab from A") << 1 << int(Qt::Key_Tab) << 2;
        QTest::newRow("left from B") << 2 << int(Qt::Key_Left) << 1;
        QTest::newRow("left from C stays in the values") << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("right from B") << 2 << int(Qt::Key_Right) << 3;
    }

    // Starts in row 7 of the given column, presses one key and looks for the entry in the expected
    // column of the same row.
    void entryCrossesBetweenTheGrids()
    {
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, endColumn);
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        spreadSheet *start = column == 1 ? budget->canvas1() : budget->canvas2();
        start->setCellFocus(column == 1 ? 1 : column - 1, 7);
        QTest::keyClick(start->boundField(), Qt::Key(key));
        spreadSheet *end = endColumn == 1 ? budget->canvas1() : budget->canvas2();
        QVERIFY(end->editing());
        // The grid that was left has to stop editing. Two open entries would leave it unclear
        // which cell the keyboard and the Format menu serve.
        QCOMPARE(end == budget->canvas1() ? budget->canvas2()->editing()
                                          : budget->canvas1()->editing(),
                 false);
        // The expected sheet column is turned back into a grid column: sheet column 3 is column 2
        // of the value grid.
        QCOMPARE(end->currentCellX(), endColumn == 1 ? 1 : endColumn - 1);
        QCOMPARE(end->currentCellY(), 7);
        QVERIFY(end->boundField()->isVisible());
    }

    // Formulas may refer to cells of the other grid and to other formulas. B1 * 12 = 1500 * 12 =
    // 18,000 appears in C1, and A2 in the label grid repeats it through =C1.
    void formulasShowTheirValues()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        BudgetSheet &sheet = budget->sheet();
        sheet.setText(1, 1, QStringLiteral("Salaries"));
        sheet.setText(2, 1, QStringLiteral("1500"));
        sheet.setText(3, 1, QStringLiteral("=B1*12"));
        sheet.setText(1, 2, QStringLiteral("=C1"));
        sheet.setText(2, 40, QStringLiteral("=B1+B1"));
        // D40 refers to itself. The sheet has to notice this and show its cycle text in place of a
        // number.
        sheet.setText(4, 40, QStringLiteral("=D40+1"));
        QCOMPARE(budget->canvas1()->shownText(1, 1), QStringLiteral("Salaries"));
        QCOMPARE(budget->canvas2()->shownText(1, 1), QStringLiteral("1500"));
        QCOMPARE(budget->canvas2()->shownText(2, 1), QStringLiteral("18,000"));
        QCOMPARE(budget->canvas1()->shownText(1, 2), QStringLiteral("18,000"));
        // Cell names are accepted in lower case, and the value comes back as a plain number
        // without the thousands separator.
        QCOMPARE(budget->getCellVal(QStringLiteral("a2")), 18000.0);

        // Scrolling by 30 makes row 31 the first one in view. One bar moves both grids, so labels
        // stay beside their values.
        budget->scrollBar1()->setValue(30);
        QCOMPARE(budget->canvas1()->scrollY(), 30);
        QCOMPARE(budget->canvas2()->scrollY(), 30);
        QCOMPARE(budget->canvas2()->scrollX(), 0);
        // shownText() counts rows from the top of the view, unlike setCellFocus(), which takes
        // sheet rows. Sheet row 40 is view row 40 - 30 = 10, and B40 is 1500 + 1500 = 3,000.
        QCOMPARE(budget->canvas2()->shownText(1, 10), QStringLiteral("3,000"));
        QCOMPARE(budget->canvas2()->shownText(3, 10), BudgetSheet::cycleText());

        // While the cell is entered its field holds the formula itself.
        budget->canvas2()->setCellFocus(1, 40);
        QCOMPARE(budget->entryField2()->modelText(), QStringLiteral("=B1+B1"));
        // View row 10 starts nine rows below the top of the grid, at 36 + 9 * 17 = 189. The
        // field's frame goes around that cell.
        QCOMPARE(budget->entryField2()->geometry(),
                 ssField::frameAround(QRect(194, 36 + 9 * 17, 75, 17)));
    }

    // Formulas name cells, so the sheet shows the names: letters above,
    // row numbers beside, following the scroll bar.
    void headersNameTheCellsInView()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        QVERIFY(budget);
        QCOMPARE(budget->columnHeader1()->shownLabels(), QStringList({ "A" }));
        QCOMPARE(budget->columnHeader2()->shownLabels(), QStringList({ "B", "C", "D", "E", "F" }));
        QStringList rows;
        for (int row = 1; row <= 24; ++row)
            rows << QString::number(row);
        QCOMPARE(budget->rowHeader()->shownLabels(), rows);

        // At the lower end of the bar the rows run from 56 + 1 = 57 to 56 + 24 = 80.
        budget->scrollBar1()->setValue(56);
        const QStringList last = budget->rowHeader()->shownLabels();
        QCOMPARE(last.size(), 24);
        QCOMPARE(last.first(), QStringLiteral("57"));
        QCOMPARE(last.last(), QStringLiteral("80"));
        // The strip shows it too: row 17 of the sheet is the first one in view.
        budget->scrollBar1()->setValue(16);
        QCOMPARE(budget->rowHeader()->shownLabels().first(), QStringLiteral("17"));
        // The labels could be right while the strip still shows the old picture, so the drawn
        // strip is compared before and after a scroll by one row.
        const QImage before = budget->rowHeader()->grab().toImage();
        budget->scrollBar1()->setValue(17);
        QVERIFY(budget->rowHeader()->grab().toImage() != before);

        // A reader gets all 80 rows and each cell's headers: B17 is under
        // "B" and in row "17", in view or not.
        QAccessibleTableInterface *table
            = QAccessible::queryAccessibleInterface(budget->canvas2())->tableInterface();
        // Accessibility is given the whole sheet, not the 24 rows in view, so a reader can move to
        // a cell without scrolling first.
        QCOMPARE(table->rowCount(), 80);
        QCOMPARE(table->columnCount(), 5);
        budget->scrollBar1()->setValue(0);
        // cellAt() counts from zero and stays within its grid, so row 16 and column 0 of the value
        // grid is B17. The interface is fetched before the text is set, so its name must be made
        // up when it is read.
        QAccessibleInterface *b17 = table->cellAt(16, 0);
        budget->sheet().setText(2, 17, QStringLiteral("1500"));
        QCOMPARE(b17->text(QAccessible::Name), QStringLiteral("B17, 1500"));
        QCOMPARE(b17->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QStringLiteral("B"));
        QCOMPARE(b17->tableCellInterface()->rowHeaderCells().value(0)->text(QAccessible::Name),
                 QStringLiteral("17"));
        QAccessibleTableInterface *labels
            = QAccessible::queryAccessibleInterface(budget->canvas1())->tableInterface();
        QCOMPARE(labels->rowCount(), 80);
        QCOMPARE(labels->columnDescription(0), QStringLiteral("A"));
        // Row 79 from zero is row 80. With the bar at 0 the view ends at row 24, so the cell
        // reports itself as offscreen and still gives its name. Being empty, it has no text behind
        // the name.
        QAccessibleInterface *a80 = labels->cellAt(79, 0);
        QVERIFY(a80->state().offscreen);
        QCOMPARE(a80->text(QAccessible::Name), QStringLiteral("A80"));
    }

    // The entry follows its cell while the sheet scrolls, so a click on the
    // scroll bar must leave the keyboard with the cell being entered.
    void scrollBarClicksKeepTheEntry()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        QVERIFY(budget);
        spreadSheet *values = budget->canvas2();
        values->setCellFocus(2, 10);
        QScrollBar *bar = budget->scrollBar1();
        // Five pixels above the lower end and in the middle of the width, the point lies on the
        // bar's down arrow. Each click there scrolls by one row.
        const QPoint downArrow(bar->width() / 2, bar->height() - 5);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
        QCOMPARE(values->scrollY(), 3);
        QVERIFY(values->editing());
        QCOMPARE(QApplication::focusWidget(), budget->entryField2());
        QVERIFY(budget->entryField2()->isVisible());
        // Column C is the second value column, at 194 + 75 = 269. Row 10 scrolled by 3 is the
        // seventh row in view, so it starts at 36 + 6 * 17 = 138.
        QCOMPARE(budget->entryField2()->geometry(),
                 ssField::frameAround(QRect(194 + 75, 36 + 6 * 17, 75, 17)));
        // The keys go to whichever widget has the focus and not straight to the field. Sent to the
        // field, they would arrive even if the scroll bar had taken the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ww"));
        QCOMPARE(budget->sheet().text(3, 10), QStringLiteral("ww"));
    }

    // A formula row of 0 stands for a sheet without formulas. Rows 24 and 25 lie on either side of
    // the lower edge at scroll 0. At scroll 30 rows 31 to 54 are in view, which takes in row 40
    // and leaves out row 5.
    void enteringACellRedrawsOnlyWithAFormulaInView_data()
    {
        QTest::addColumn<int>("formulaRow");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<bool>("redrawn");
        QTest::newRow("no formula") << 0 << 0 << false;
        QTest::newRow("formula in view") << 24 << 0 << true;
        QTest::newRow("formula below the view") << 25 << 0 << false;
        QTest::newRow("formula scrolled into view") << 40 << 30 << true;
        QTest::newRow("formula scrolled out of view") << 5 << 30 << false;
    }

    // The label grid lies beside the entry: only the formula refresh
    // repaints it when the entry moves between value cells.
    void enteringACellRedrawsOnlyWithAFormulaInView()
    {
        QFETCH(int, formulaRow);
        QFETCH(int, scroll);
        QFETCH(bool, redrawn);
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        // The formula stands in column F, away from the entry in column C, and refers to B2, which
        // is empty and stays so. A repaint can then come only from the move of the entry.
        if (formulaRow > 0)
            budget->sheet().setText(6, formulaRow, QStringLiteral("=B2"));
        budget->scrollBar1()->setValue(scroll);
        // The third row in view leaves room for the Down key to move without scrolling, since a
        // scroll would repaint the label grid for a different reason.
        budget->canvas2()->setCellFocus(2, scroll + 3);
        QSignalSpy paints(budget->canvas1(), &spreadSheet::Paint);
        // Lets the paints caused by the setup happen and then forgets them, so that the spy holds
        // just what the key press causes.
        QTest::qWait(50);
        paints.clear();
        QTest::keyClick(budget->entryField2(), Qt::Key_Down);
        // That no paint comes can be shown only by giving it time to come, so a fixed wait is used
        // here and not a wait for a condition.
        QTest::qWait(50);
        QCOMPARE(paints.isEmpty(), !redrawn);
    }

    // Format is available only while a cell is entered, and its marks describe that cell.
    void formatMenuFollowsTheCellFocus()
    {
        AppFixture f;
        // The font menu gets two known names, so that position 0 is Arial and position 1 is Geneva
        // whatever fonts the computer has.
        FontFamilies::fillMenu(f.app().context().menu,
                               { QStringLiteral("Arial"), QStringLiteral("Geneva") });
        spreadSheetWind *budget = showBudget(f);
        for (const char *name : { "fontMenu", "stylemenu", "sizeMenu", "StyleBold", "FontName" })
            QVERIFY2(!f.isEnabled(QString::fromLatin1(name)), name);

        budget->canvas2()->setCellFocus(3, 5);
        for (const char *name : { "fontMenu",
                                  "stylemenu",
                                  "sizeMenu",
                                  "StylePlainText",
                                  "StyleBold",
                                  "StyleItalic",
                                  "StyleUnderline" })
            QVERIFY2(f.isEnabled(QString::fromLatin1(name)), name);
        const MenuModel &menu = f.app().context().menu;
        QVERIFY(menu.isElementEnabled(QStringLiteral("FontName"), 0));
        QVERIFY(menu.isElementChecked(QStringLiteral("FontName"), 1)); // the default Geneva
        QVERIFY(!menu.isElementChecked(QStringLiteral("FontName"), 0));
        // Of the eight sizes in the menu a cell accepts the first three: 9, 10 and 12 points. A
        // disabled entry cannot be chosen either, as the attempt with position 4 shows.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(menu.isElementEnabled(QStringLiteral("SizeM"), i), i < 3);
        QCOMPARE(checkedSizes(f), QList<int>({ 1 })); // 10 points
        QVERIFY(checked(f, "StylePlainText"));
        QVERIFY(!f.choose(QStringLiteral("SizeM"), 4)); // 18 is not offered

        // Marks come from the current cell.
        budget->canvas2()->setCellBold(true, 3, 6);
        budget->canvas2()->setCellFontSize(12, 3, 6);
        // The name is given in lower case and must still mark the menu's Arial, so the comparison
        // of font names ignores case.
        budget->canvas2()->setCellFont(QStringLiteral("arial"), 3, 6);
        // The styles above were given to row 6 while the entry was in row 5. Moving down makes
        // that cell current, and the marks have to change with it.
        QTest::keyClick(budget->entryField2(), Qt::Key_Down);
        QVERIFY(checked(f, "StyleBold"));
        QVERIFY(!checked(f, "StylePlainText"));
        QCOMPARE(checkedSizes(f), QList<int>({ 2 }));
        QVERIFY(menu.isElementChecked(QStringLiteral("FontName"), 0));
        QVERIFY(!menu.isElementChecked(QStringLiteral("FontName"), 1));

        // The label grid is asked first.
        budget->canvas1()->setCellFocus(1, 6);
        // A6 has no style of its own and shows the defaults. Marks still taken from D6 in the
        // value grid would show bold and 12 points.
        QVERIFY(!checked(f, "StyleBold"));
        QCOMPARE(checkedSizes(f), QList<int>({ 1 }));
    }

    // Leaving the menus by Escape hands the keyboard back to the cell entry:
    // the field stays, Format serves the cell and typing goes into it.
    void escapeFromTheMenusKeepsTheEntry_data()
    {
        // F10 puts the keyboard into the menu bar and Alt+F opens the File menu directly. The
        // second way needs one more Escape to get out of the bar.
        QTest::addColumn<bool>("byAccessKey");
        QTest::newRow("F10, Escape") << false;
        QTest::newRow("Alt+F, Escape, Escape") << true;
    }

    void escapeFromTheMenusKeepsTheEntry()
    {
        QFETCH(bool, byAccessKey);
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        budget->canvas2()->setCellFocus(2, 4);
        ssField *field = budget->entryField2();
        // The test means nothing unless the field has the focus before the menus take it, so it
        // waits for that first.
        QTRY_COMPARE(QApplication::focusWidget(), field);

        auto *file = f.app().mainFrame()->menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu"));
        if (byAccessKey)
            QTest::keyClick(field, Qt::Key_F, Qt::AltModifier);
        else
            QTest::keyClick(field, Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        QCoreApplication::sendPostedEvents(); // the bar's own handling of the close
        // The first Escape closed the menu, and this one leaves the bar. The focus widget can be
        // null when the activation went away with the menu, and then there is nothing to send the
        // key to.
        if (byAccessKey && QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // This platform takes the activation away with the menu; a window
        // manager gives it back to the frame.
        QApplication::setActiveWindow(f.app().mainFrame());
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(field->isVisible());
        QVERIFY(budget->canvas2()->editing());
        QVERIFY(f.isEnabled(QStringLiteral("stylemenu")));
        // Typing into the focus widget shows that the keyboard really returned. Checking the field
        // alone would miss an entry that is visible but gets no keys.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("750"));
        QCOMPARE(budget->canvas2()->cells().text(2, 4), QStringLiteral("750"));
    }

    // Each command has to change three things together: the style stored for the cell, the font of
    // the open entry field and the mark in the menu.
    void styleCommandsActOnTheCurrentCellAndItsField()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        spreadSheet *values = budget->canvas2();
        values->setCellFocus(2, 4);
        ssField *field = budget->entryField2();

        QVERIFY(f.choose(QStringLiteral("StyleBold")));
        // A style text has five parts with commas between them: font name, size, bold and two
        // further flags for italic and underline. An empty part means that nothing was set and the
        // default applies.
        QCOMPARE(values->cellStyles().text(2, 4), QStringLiteral(",,1,,"));
        QVERIFY(field->font().bold());
        QVERIFY(checked(f, "StyleBold"));
        // The same command given again takes the style away.
        QVERIFY(f.choose(QStringLiteral("StyleBold")));
        QVERIFY(!values->getCellBold(2, 4));
        QVERIFY(!field->font().bold());

        QVERIFY(f.choose(QStringLiteral("StyleItalic")));
        QVERIFY(f.choose(QStringLiteral("StyleUnderline")));
        QVERIFY(values->getCellItalic(2, 4) && values->getCellUnderLine(2, 4));
        QVERIFY(field->font().italic() && field->font().underline());
        QVERIFY(!checked(f, "StylePlainText"));
        QVERIFY(f.choose(QStringLiteral("StylePlainText")));
        // Plain text writes a 0 for each of the three styles and does not empty the parts. The
        // empty font name and size before them are left alone.
        QCOMPARE(values->cellStyles().text(2, 4), QStringLiteral(",,0,0,0"));
        QVERIFY(!field->font().italic() && !field->font().underline());
        QVERIFY(checked(f, "StylePlainText"));

        QVERIFY(f.choose(QStringLiteral("SizeM"), 2));
        QCOMPARE(values->getCellFontSize(2, 4), 12);
        QCOMPARE(field->font().pointSize(), 12);
        QCOMPARE(checkedSizes(f), QList<int>({ 2 }));

        FontFamilies::fillMenu(f.app().context().menu,
                               { QStringLiteral("Arial"), QStringLiteral("Courier") });
        QVERIFY(f.choose(QStringLiteral("FontName"), 1));
        QCOMPARE(values->getCellFont(2, 4), QStringLiteral("Courier"));
        // The expected family is taken from a QFont made with the same name, so that both sides
        // pass through the same treatment by Qt.
        QCOMPARE(field->font().family(), QFont(QStringLiteral("Courier")).family());
        QCOMPARE(values->cellStyles().text(2, 4), QStringLiteral("Courier,12,0,0,0"));
        // Column 2 of the value grid is sheet column 3, so this is the styled cell itself. Styles
        // are kept apart from the text, which is still empty.
        QVERIFY(budget->sheet().text(3, 4).isEmpty());
    }

    // A size means the same in the sheet as in a document: points at the
    // screen's resolution, for the text drawn and for the entry field.
    void sheetSizesAreTheSizesOfADocument_data()
    {
        QTest::addColumn<int>("sizeItem");
        QTest::addColumn<int>("points");
        QTest::newRow("9") << 0 << 9;
        QTest::newRow("10") << 1 << 10;
        QTest::newRow("12") << 2 << 12;
    }

    // Sets the letter H to the same menu size in a document and in a cell, then compares the entry
    // field's font and the drawn letter with the document's.
    void sheetSizesAreTheSizesOfADocument()
    {
        QFETCH(int, sizeItem);
        QFETCH(int, points);
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        EditFieldPlus *text = doc->textField();
        QTest::keyClicks(text, QStringLiteral("H"));
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f.choose(QStringLiteral("SizeM"), sizeItem));
        QTextCursor cursor(text->document());
        // A cursor reports the format of the character before it, so it has to stand behind the H
        // and not at the start.
        cursor.setPosition(1);
        // The character format holds just the properties that were set. The rest comes from the
        // document's default font, without which the metrics could belong to another family.
        const QFont docFont = cursor.charFormat().font().resolve(text->document()->defaultFont());
        QCOMPARE(docFont.pointSize(), points);
        // Passing the widget makes the metrics use its resolution, so the comparison holds at any
        // dpi.
        const QFontMetrics docMetrics(docFont, text);

        spreadSheetWind *budget = showBudget(f);
        spreadSheet *labels = budget->canvas1();
        // Taken before anything is typed, to be compared with the later picture. What differs
        // between them is the drawn letter.
        const QImage empty = labels->picture();
        type(budget, 1, 1, QStringLiteral("H"));
        QVERIFY(f.choose(QStringLiteral("SizeM"), sizeItem));
        const ssField *field = budget->entryField1();
        // The first half of the check: the open entry field's font is as high as the document's.
        QCOMPARE(QFontMetrics(field->font(), field).height(), docMetrics.height());
        // Moves the entry on to A2, so that A1 is a finished cell when the second picture is
        // taken.
        labels->setCellFocus(1, 2);
        const int drawn = drawnHeight(empty, labels->picture());
        // The height of the ink is compared, not the line height, since the difference of the
        // pictures holds nothing but the strokes of the H. One pixel is allowed for rounding and
        // smoothing at the edges.
        QVERIFY2(qAbs(drawn - docMetrics.tightBoundingRect(QStringLiteral("H")).height()) <= 1,
                 qPrintable(QStringLiteral("drawn %1 pixels high at %2 dpi")
                                .arg(drawn)
                                .arg(labels->logicalDpiY())));
    }

    // Styles are written into the budget file, so closing must not drop
    // them without asking.
    void styleChangesAreChangesToSave()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        // Entering the cell must leave Save disabled. The change seen below then comes from the
        // style command alone.
        budget->canvas1()->setCellFocus(1, 1);
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));
        QVERIFY(f.choose(QStringLiteral("StyleBold")));
        QVERIFY(budget->isChanged());
        QVERIFY(f.isEnabled(QStringLiteral("FileSave")));
        // The answer has to be waiting before the close is requested, because the question is
        // asked and answered inside that call.
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(!budget->requestClose());
        QCOMPARE(f.desktop().modalTitles, QStringList { "Changes Not Saved" });
    }

    // The entry shows the cell as the grid draws it, in every row and
    // column, so nothing changes its look when a cell is entered.
    void enteringACellCarriesItsStyleToTheField()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        spreadSheet *labels = budget->canvas1();
        spreadSheet *values = budget->canvas2();
        // The style is given while no cell is entered, so the field can have it only by taking it
        // over when the cell is entered.
        labels->setCellBold(true, 1, 3);
        labels->setCellItalic(true, 1, 3);
        labels->setCellFontSize(12, 1, 3);
        labels->setCellFont(QStringLiteral("Courier"), 1, 3);
        labels->setCellFocus(1, 3);
        QFont font = budget->entryField1()->font();
        QVERIFY(font.bold() && font.italic() && !font.underline());
        QCOMPARE(font.family(), QFont(QStringLiteral("Courier")).family());
        QCOMPARE(font.pointSize(), 12);
        // Labels stand at the left and values at the right, and each entry field is aligned like
        // its grid.
        QCOMPARE(budget->entryField1()->alignment(), Qt::AlignLeft);

        // A field serves many cells one after another. On a plain cell it must go back to the
        // defaults, or the bold 12 points of A3 would stay.
        labels->setCellFocus(1, 1);
        QVERIFY(!budget->entryField1()->font().bold());
        QCOMPARE(budget->entryField1()->font().pointSize(), 10);

        values->setCellUnderline(true, 5, 1);
        values->setCellFocus(5, 1);
        QVERIFY(budget->entryField2()->font().underline());
        QCOMPARE(budget->entryField2()->alignment(), Qt::AlignRight);
        values->setCellFocus(4, 9);
        QVERIFY(!budget->entryField2()->font().underline());
    }

    // Follows one budget through three saves: the first with a new file and the palette refused,
    // the second with the palette accepted, the third with both files already known.
    void saveWritesTheBudgetAndOffersThePalette()
    {
        AppFixture f;
        makePalette(f);
        spreadSheetWind *budget = showBudget(f);
        type(budget, 1, 1, QStringLiteral("Rent"));
        QTest::keyClick(budget->entryField1(), Qt::Key_Tab);
        QTest::keyClicks(budget->entryField2(), QStringLiteral("900"));

        const QString path = f.path(QStringLiteral("Grant Budget"));
        f.desktop().saveAnswers << path;
        // Each successful save of a budget that has no palette copy asks about one, so an answer
        // is queued for that question as well.
        f.desktop().modalAnswers << QStringLiteral("No");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(f.desktop().saveSuggestions, QStringList { "Untitled" });
        // The fields for A and B have nothing before their colons because neither cell has a
        // style. Rows end with a carriage return and a line feed.
        const QByteArray row1 = ":Rent\t:900" + emptyFields.toLatin1() + "\r\n";
        QCOMPARE(readTestFile(path), row1);
        QCOMPARE(budget->title(), QStringLiteral("Grant Budget"));
        QCOMPARE(budget->documentFile(), path);
        QVERIFY(budget->paletteFile().isEmpty());
        QVERIFY(!budget->isChanged());
        QCOMPARE(f.desktop().modalTitles, QStringList { "Save To Palette" });

        // Offered again on the next save; this time the copy is made.
        QTest::keyClicks(budget->entryField2(), QStringLiteral("0"));
        // Two dialogs follow each other here: the question whether to make a copy, then the one
        // that makes it. Their titles differ just in the capital T of "To".
        f.desktop().modalAnswers << QStringLiteral("Yes") << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        const QByteArray saved = ":Rent\t:9000" + emptyFields.toLatin1() + "\r\n";
        const QString entry = paletteDir(f) + QStringLiteral("Grant Budget");
        QCOMPARE(readTestFile(path), saved);
        QCOMPARE(readTestFile(entry), saved);
        // Knowing its palette file is what lets the next save write both copies without asking.
        QCOMPARE(budget->paletteFile(), entry);
        QCOMPARE(f.app().documents().proposalPalette()->paletteListbox()->count(), 1);

        // From now on both files are rewritten without a question.
        QTest::keyClicks(budget->entryField2(), QStringLiteral("0"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(readTestFile(entry), readTestFile(path));
        // Both files being equal would also hold if neither had been written, so the new value,
        // 9000 with another 0, is looked for too.
        QVERIFY(readTestFile(path).contains(":90000"));
        QCOMPARE(f.desktop().modalTitles,
                 QStringList({ "Save To Palette", "Save To Palette", "Save to Palette" }));
        // One suggestion for three saves: the file dialog came up once and the path was kept from
        // then on.
        QCOMPARE(f.desktop().saveSuggestions.size(), 1);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Cancelling Save As cuts the budget loose from its file. The file keeps its old contents, and
    // the title stays "Numbers", as the suggestion for the last save shows.
    void saveAsCancelledForgetsTheFile()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        type(budget, 2, 1, QStringLiteral("5"));
        const QString path = f.path(QStringLiteral("Numbers"));
        // The three entries serve the first Save, the cancelled Save As and the final Save, in
        // this order. A null string stands for a cancelled file dialog.
        f.desktop().saveAnswers << path << QString() << path;
        // Two answers are enough for three commands, since the palette question follows just the
        // two saves that wrote a file.
        f.desktop().modalAnswers << QStringLiteral("No") << QStringLiteral("No");
        f.choose(QStringLiteral("FileSave"));
        QTest::keyClicks(budget->entryField2(), QStringLiteral("5"));
        QVERIFY(f.choose(QStringLiteral("FileSaveAs")));
        QVERIFY(budget->documentFile().isEmpty());
        QVERIFY(budget->isChanged());
        // The second 5 was typed after the first save and must not have reached the file through
        // the cancelled command.
        QCOMPARE(readTestFile(path), QByteArray(":\t:5") + emptyFields.toLatin1() + "\r\n");
        // The next Save asks for a name again.
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // Save As starts at the budget's file; without one, at its title.
        QCOMPARE(f.desktop().saveSuggestions, QStringList({ "Untitled", path, "Numbers" }));
        QCOMPARE(readTestFile(path), QByteArray(":\t:55") + emptyFields.toLatin1() + "\r\n");
    }

    void failedWriteIsReportedAndLeavesTheBudgetUnsaved()
    {
        AppFixture f;
        makePalette(f);
        spreadSheetWind *budget = showBudget(f);
        type(budget, 1, 1, QStringLiteral("Travel"));
        // The folder in this path does not exist, so the file cannot be created and the write
        // fails.
        f.desktop().saveAnswers << f.path(QStringLiteral("missing folder/Budget"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        // A close that was to save first has to stop when the save fails. The typed text exists
        // nowhere else.
        QVERIFY(!budget->requestClose());
        QVERIFY(budget->isOpen());
        QVERIFY(budget->isChanged());
        QCOMPARE(budget->title(), QStringLiteral("Untitled"));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Budget")));
        // No palette question after a failed save.
        QCOMPARE(f.desktop().modalTitles, QStringList { "Changes Not Saved" });
    }

    // The four ways through the closing question. Only "save" with a file name writes a file, and
    // both ways of cancelling keep the window open.
    void closeProtocol_data()
    {
        QTest::addColumn<QStringList>("answers"); // SaveChanges, then the file dialog
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel") << QStringList { "Cancel" } << true << false;
        QTest::newRow("don't save") << QStringList { "Don't Save" } << false << false;
        QTest::newRow("save") << QStringList { "Save", "Budget" } << false << true;
        QTest::newRow("save, file dialog cancelled") << QStringList { "Save", "" } << true << false;
    }

    void closeProtocol()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, staysOpen);
        QFETCH(bool, written);
        AppFixture f;
        makePalette(f);
        spreadSheetWind *budget = showBudget(f);
        type(budget, 2, 3, QStringLiteral("42"));
        // The second answer is for the palette question after a successful save. In the other rows
        // that question does not come up and the answer stays in the queue.
        f.desktop().modalAnswers << answers.first() << QStringLiteral("No");
        // The empty text in the table becomes a null string, which stands for a cancelled file
        // dialog.
        if (answers.size() > 1)
            f.desktop().saveAnswers << (answers[1].isEmpty() ? QString() : f.path(answers[1]));
        // The command counts as carried out even when the window stays open, so its result says
        // nothing about the closing.
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QCOMPARE(f.desktop().modalTitles.first(), QStringLiteral("Changes Not Saved"));
        QCOMPARE(budget->isOpen(), staysOpen);
        QCOMPARE(f.app().budgets().existingBudgetSpreadsheet() != nullptr, staysOpen);
        if (staysOpen) {
            QCOMPARE(budget->sheet().text(2, 3), QStringLiteral("42"));
            QVERIFY(budget->isChanged());
        }
        QCOMPARE(QFile::exists(f.path(QStringLiteral("Budget"))), written);
        if (written)
            QCOMPARE(f.desktop().modalTitles,
                     QStringList({ "Changes Not Saved", "Save To Palette" }));
    }

    // Quitting asks the same question as closing. Cancel has to stop the quit as a whole and leave
    // the budget open for the second try.
    void quitAsksAChangedBudget()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        type(budget, 1, 1, QStringLiteral("x"));
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(!f.app().quit());
        QVERIFY(budget->isOpen());
        f.desktop().modalAnswers << QStringLiteral("Don't Save");
        QVERIFY(f.app().quit());
    }

    void exportWritesTheTextsOnly()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        // A style is set so that the test can show its absence from the exported text.
        budget->canvas2()->setCellBold(true, 1, 1);
        type(budget, 2, 1, QStringLiteral("2"));
        type(budget, 3, 1, QStringLiteral("=B1+B2"));
        const QString path = f.path(QStringLiteral("For the spreadsheet"));
        // The first export is cancelled and must leave no file behind. The second one writes to
        // the path.
        f.desktop().saveAnswers << QString() << path;
        QVERIFY(f.choose(QStringLiteral("FileExport")));
        QVERIFY(!QFile::exists(path));
        QVERIFY(f.choose(QStringLiteral("FileExport")));
        // The formula goes out as it was typed, not as its value. Unlike the saved form there are
        // no styles and no colons, just five tabs between the six columns.
        QCOMPARE(readTestFile(path), QByteArray("\t2\t=B1+B2\t\t\t\r\n"));
        QCOMPARE(f.desktop().saveSuggestions, QStringList({ "Untitled.txt", "Untitled.txt" }));
        QCOMPARE(budget->title(), QStringLiteral("Untitled"));
        // An export does not count as a save. The budget keeps its changed state and has no file
        // of its own afterwards.
        QVERIFY(budget->isChanged());
        QVERIFY(budget->documentFile().isEmpty());
    }

    void saveToPaletteWritesOnlyThePaletteCopy()
    {
        AppFixture f;
        makePalette(f);
        spreadSheetWind *budget = showBudget(f);
        type(budget, 1, 2, QStringLiteral("Supplies"));
        // Cancelled first: the folder must stay empty and the budget changed, before the same
        // command goes through.
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(f.desktop().modalTitles, QStringList { "Save to Palette" });
        QVERIFY(budget->isChanged());
        QVERIFY(QDir(paletteDir(f)).isEmpty());

        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        const QString entry = paletteDir(f) + QStringLiteral("Untitled");
        // The text is in row 2, so the empty row 1 is written as well. Otherwise the text would
        // come back one row too high.
        QCOMPARE(readTestFile(entry),
                 ":\t:" + emptyFields.toLatin1() + "\r\n:Supplies\t:" + emptyFields.toLatin1()
                     + "\r\n");
        QCOMPARE(budget->paletteFile(), entry);
        QVERIFY(budget->documentFile().isEmpty());
        // The palette copy counts as a save, although the budget still has no document file.
        QVERIFY(!budget->isChanged());

        // A second untitled budget meets the existing entry.
        spreadSheetWind *other = f.app().budgets().newBudget();
        other->showWindow();
        // The second budget is also called Untitled, so saving it would replace the first one's
        // entry. The Cancel answers the question about the existing file, and the entry keeps its
        // text.
        f.desktop().modalAnswers << QStringLiteral("Save") << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QVERIFY(other->paletteFile().isEmpty());
        QVERIFY(readTestFile(entry).contains("Supplies"));
        QCOMPARE(f.desktop().modalTitles.last(), QStringLiteral("File Exists"));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // A budget opened from the palette has one file that is both its document and its palette
    // copy, so a save writes there without a question.
    void budgetFromThePaletteSavesInPlace()
    {
        AppFixture f;
        ProposalPalette *palette = makePalette(f);
        const QString entry = paletteDir(f) + QStringLiteral("Budget");
        // The part before the first colon is a style with bold set. The rest of the row checks
        // that a formula is read as a formula.
        writeTestFile(entry, ",,1,,:Salaries\t:1500\t:=B1*12\t:\t:\t:\r\n");
        // The entry was written behind the palette's back, so the list has to read its folder
        // again before the row can be clicked.
        palette->updatePalette();
        palette->showWindow();
        doubleClickRow(palette, QStringLiteral("Budget"));
        auto *budget = qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow());
        QVERIFY(budget);
        // A budget opened from a file is separate from the one that belongs to the Spreadsheet
        // command.
        QVERIFY(budget != f.app().budgets().existingBudgetSpreadsheet());
        QCOMPARE(budget->title(), QStringLiteral("Budget"));
        QCOMPARE(budget->documentFile(), entry);
        QCOMPARE(budget->paletteFile(), entry);
        QVERIFY(budget->canvas1()->getCellBold(1, 1));
        QCOMPARE(budget->canvas2()->shownText(2, 1), QStringLiteral("18,000"));
        QVERIFY(!budget->isChanged());

        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QVERIFY(f.desktop().modalTitles.isEmpty());

        QApplication::setActiveWindow(f.app().mainFrame());
        budget->bringToFront();
        budget->canvas2()->setCellFocus(1, 1);
        // F2 comes before the typing, and the 0 then lands behind the existing text, making 1500
        // into 15000.
        QTest::keyClick(budget->entryField2(), Qt::Key_F2);
        QTest::keyClicks(budget->entryField2(), QStringLiteral("0"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // Nothing but B1 differs from the file that was opened. The bold style and the formula
        // come through loading and saving unchanged.
        QCOMPARE(readTestFile(entry), QByteArray(",,1,,:Salaries\t:15000\t:=B1*12\t:\t:\t:\r\n"));
        QVERIFY(f.desktop().modalTitles.isEmpty());
        QVERIFY(f.desktop().saveSuggestions.isEmpty());
        QVERIFY(!budget->isChanged());
    }

    // Each stored change shows in every total at once, while the entry is
    // still in the changed cell.
    void totalsFollowEveryChange()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        // Two totals over the same cells, an addition in D1 and a sum over a range in E3, are
        // checked together because both have to follow the typing.
        budget->sheet().setText(4, 1, QStringLiteral("=B1+C1"));
        budget->sheet().setText(5, 3, QStringLiteral("=SUM(B1:C2)"));
        type(budget, 2, 1, QStringLiteral("1,500"));
        QTest::keyClick(budget->entryField2(), Qt::Key_Tab);
        QTest::keyClicks(budget->entryField2(), QStringLiteral("$250"));
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(budget->canvas2());
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        // A cell is read as its name and what it shows: "D1, $1,750".
        const auto shown = [&](int row, int column) {
            // Cuts the name off at the first comma followed by a space. The comma inside 1,750 has
            // no space behind it and stays in the result.
            return table->cellAt(row, column)->text(QAccessible::Name).section(u", "_s, 1);
        };
        // 1,500 + 250 = 1,750. Thousands separators and the dollar sign are understood on entry,
        // and the dollar sign carries over to the total. Row 0 and column 2 is D1; row 2 and
        // column 3 is E3.
        QCOMPARE(shown(0, 2), QStringLiteral("$1,750"));
        QCOMPARE(shown(2, 3), QStringLiteral("$1,750"));

        QSignalSpy paints(budget->canvas2(), &spreadSheet::Paint);
        // Deleting the last digit turns $250 into $25, so the total must fall to 1,525 with the
        // entry still in C1.
        QTest::keyClick(budget->entryField2(), Qt::Key_Backspace);
        QCOMPARE(budget->canvas2()->shownText(3, 1), QStringLiteral("$1,525"));
        // The value is right at once, but painting waits for the event loop, so the repaint is
        // waited for.
        QTRY_VERIFY(!paints.isEmpty());
        QCOMPARE(shown(0, 2), QStringLiteral("$1,525"));
        // Saved and changed again: still the current total.
        f.desktop().saveAnswers << f.path(QStringLiteral("Totals"));
        f.desktop().modalAnswers << QStringLiteral("No");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // The 0 makes $25 into $250 again. A total remembered from the time of the save would
        // still read $1,525.
        QTest::keyClicks(budget->entryField2(), QStringLiteral("0"));
        QCOMPARE(shown(0, 2), QStringLiteral("$1,750"));
    }

    // The line above the grids names the current cell, shows its text and explains how a formula
    // is read when that is not what was typed.
    void formulaLineTellsTheCurrentCell()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        QLabel *line = budget->formulaLine();
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(line);
        // With no cell entered yet, the line already mentions A1.
        QVERIFY(line->text().contains(QStringLiteral("A1")));
        budget->sheet().setText(2, 1, QStringLiteral("10"));
        budget->sheet().setText(2, 2, QStringLiteral("4"));
        type(budget, 2, 17, QStringLiteral("=B1+B2*2"));
        // A formula keeps to one kind of operator. The * wins here, "+B2" is dropped, and the
        // result is B1 x 2 = 10 x 2 = 20, not the 18 of ordinary arithmetic.
        QVERIFY2(line->text().startsWith(QStringLiteral("B17   =B1+B2*2   reads B1 x 2")),
                 qPrintable(line->text()));
        // What does not fit the window is there for a reader and as a tip.
        const QString whole = reader->text(QAccessible::Name);
        QVERIFY(whole.endsWith(QStringLiteral("\"+B2\" after B1 is left out (one operator kind "
                                              "per formula)")));
        QCOMPARE(line->toolTip(), whole);
        // The line shortens its text to its own width, which is why the full explanation has to be
        // found elsewhere.
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text())
                <= line->contentsRect().width());
        // The value stays the rules' value and is drawn in the error colour.
        QCOMPARE(budget->canvas2()->shownText(1, 17), QStringLiteral("20"));
        QVERIFY(budget->sheet().needsCheck(2, 17));

        // The line names every cell entered, and a reader hears it.
        QTest::keyClick(budget->entryField2(), Qt::Key_Return);
        // An empty cell gives just its name, with no spaces behind it.
        QCOMPARE(line->text(), QStringLiteral("B18"));
        QTest::keyClick(budget->entryField2(), Qt::Key_Left);
        QCOMPARE(line->text(), QStringLiteral("A18"));
        QTest::keyClicks(budget->entryField1(), QStringLiteral("Rent"));
        QCOMPARE(line->text(), QStringLiteral("A18   Rent"));
        // A text that fits is not shortened, so the reader hears exactly what the line shows.
        QCOMPARE(reader->text(QAccessible::Name), line->text());
    }

    void valuesToCheckAreRed()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        // The space at the end of this formula is harmless and must not turn the cell red, whereas
        // the formula in B2 is one the user should check.
        budget->sheet().setText(2, 1, QStringLiteral("=B5+B6 "));
        budget->sheet().setText(2, 2, QStringLiteral("=0.1*B1"));
        const QImage picture = budget->canvas2()->picture();
        const auto reds = [&](int row) {
            int count = 0;
            // Row 2 covers the pixel rows 17 to 32. The cell's last pixel row and last column are
            // left out of the count, so that just its inside is looked at.
            for (int y = (row - 1) * 17; y < row * 17 - 1; ++y) {
                for (int x = 0; x < 74; ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    // The limits are wide enough to include the paler pixels at the edges of
                    // letters. The comparison adds 1 or 0 to the count.
                    count += c.red() > 150 && c.green() < 100;
                }
            }
            return count;
        };
        QCOMPARE(reds(1), 0);
        QVERIFY(reds(2) > 0);
    }

    // Rows that end in a beep are moves off the edge of the sheet: entry and scroll stay as they
    // were. The others leave the view by one row and have to scroll by one.
    void keyMovesScrollTheSheet_data()
    {
        QTest::addColumn<int>("column"); // sheet column
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("scroll"); // before the move
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("to"); // sheet column and row
        QTest::addColumn<int>("scrolled");
        QTest::addColumn<int>("beeps");
        QTest::newRow("down past row 24")
            << 3 << 24 << 0 << int(Qt::Key_Down) << QPoint(3, 25) << 1 << 0;
        QTest::newRow("return past row 24")
            << 1 << 24 << 0 << int(Qt::Key_Return) << QPoint(1, 25) << 1 << 0;
        QTest::newRow("up past the first row in view")
            << 2 << 31 << 30 << int(Qt::Key_Up) << QPoint(2, 30) << 29 << 0;
        QTest::newRow("up from A1") << 1 << 1 << 0 << int(Qt::Key_Up) << QPoint(1, 1) << 0 << 1;
        QTest::newRow("left from A") << 1 << 5 << 0 << int(Qt::Key_Left) << QPoint(1, 5) << 0 << 1;
        QTest::newRow("tab from F") << 6 << 5 << 0 << int(Qt::Key_Tab) << QPoint(6, 5) << 0 << 1;
        QTest::newRow("down from row 80")
            << 4 << 80 << 56 << int(Qt::Key_Down) << QPoint(4, 80) << 56 << 1;
    }

    void keyMovesScrollTheSheet()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, scroll);
        QFETCH(int, key);
        QFETCH(QPoint, to);
        QFETCH(int, scrolled);
        QFETCH(int, beeps);
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        budget->scrollBar1()->setValue(scroll);
        // Marks the expected cell before the move, so that the text in the field proves which cell
        // was entered. For a refused move this is the starting cell.
        budget->sheet().setText(to.x(), to.y(), QStringLiteral("there"));
        spreadSheet *grid = column == 1 ? budget->canvas1() : budget->canvas2();
        grid->setCellFocus(column == 1 ? 1 : column - 1, row);
        QTest::keyClick(grid->boundField(), Qt::Key(key));
        // The bar and both grids have to agree. A key move that scrolled a grid alone would leave
        // labels beside the wrong values.
        QCOMPARE(budget->scrollBar1()->value(), scrolled);
        QCOMPARE(budget->canvas1()->scrollY(), scrolled);
        QCOMPARE(budget->canvas2()->scrollY(), scrolled);
        QCOMPARE(f.desktop().beeps, beeps);
        spreadSheet *now = to.x() == 1 ? budget->canvas1() : budget->canvas2();
        QVERIFY(now->editing());
        QCOMPARE(now->currentCellY(), to.y());
        QCOMPARE(now->boundField()->modelText(), QStringLiteral("there"));
        QVERIFY(now->boundField()->isVisible());
        const int frame = ssField::frameThickness;
        // The field's frame lies around the cell and may reach over the edge of the window, so it
        // is taken off and just the inside has to be in view.
        const QRect inside = now->boundField()->geometry().adjusted(frame, frame, -frame, -frame);
        QVERIFY(QRect(QPoint(0, 0), budget->size()).contains(inside));
    }

    void wheelAndScrollingKeepTheEntry()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        type(budget, 3, 5, QStringLiteral("12"));
        // A wheel notch is 120 units, and a negative value scrolls down, so this is three notches.
        // The event goes to the label grid although the entry is in the value grid.
        QWheelEvent wheel(QPointF(10, 10),
                          budget->canvas1()->mapToGlobal(QPointF(10, 10)),
                          QPoint(),
                          QPoint(0, -120 * 3),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(budget->canvas1(), &wheel);
        // The lines per notch are a setting of the system. With 3 of them this is 9 rows, which
        // puts row 5 above the view and hides its field.
        const int rows = 3 * QApplication::wheelScrollLines();
        QCOMPARE(budget->scrollBar1()->value(), rows);
        QCOMPARE(budget->canvas2()->scrollY(), rows);
        QVERIFY(budget->entryField2()->isHidden());
        // The window keeps the keyboard; a key brings the entry back.
        QCOMPARE(QApplication::focusWidget(), budget);
        QTest::keyClicks(budget, QStringLiteral("3"));
        // The key scrolls back just far enough: with 4 rows above the view, row 5 is the first one
        // shown.
        QCOMPARE(budget->scrollBar1()->value(), 4);
        QVERIFY(budget->entryField2()->isVisible());
        // The key that brought the entry back is not lost. It is added behind the 12.
        QCOMPARE(budget->sheet().text(3, 5), QStringLiteral("123"));

        // Scrolled out and back, the cell keeps its entry.
        budget->scrollBar1()->setValue(40);
        QVERIFY(budget->entryField2()->isHidden());
        // No key is pressed this time. Scrolling the cell into view is enough to show the field
        // and give it the focus.
        budget->scrollBar1()->setValue(0);
        QVERIFY(budget->entryField2()->isVisible());
        QCOMPARE(QApplication::focusWidget(), budget->entryField2());
        QCOMPARE(budget->canvas2()->currentCellY(), 5);
    }

    void keyboardAloneEntersTheSheet()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        QCOMPARE(QApplication::focusWidget(), budget);
        // With no cell entered, Tab goes to A1. From there on the keys are sent to the focus
        // widget, so a focus lost on the way would fail the test.
        QTest::keyClick(budget, Qt::Key_Tab);
        QVERIFY(budget->canvas1()->editing());
        QCOMPARE(budget->canvas1()->currentCellY(), 1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rent"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("900"));
        QCOMPARE(budget->sheet().text(1, 1), QStringLiteral("Rent"));
        QCOMPARE(budget->sheet().text(2, 1), QStringLiteral("900"));

        // Typing into a window without an entry starts in A1.
        spreadSheetWind *other = f.app().budgets().newBudget();
        other->showWindow();
        // Showing the second window moves the focus by way of the event loop, so the test waits
        // for it before typing.
        QTRY_COMPARE(QApplication::focusWidget(), other);
        // The first letter does two jobs: it opens the entry in A1 and is typed into it. The rest
        // follows by itself, and together they must give "Staff" with no letter lost or doubled.
        QTest::keyClicks(other, QStringLiteral("S"));
        QCOMPARE(QApplication::focusWidget(), other->entryField1());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("taff"));
        QCOMPARE(other->sheet().text(1, 1), QStringLiteral("Staff"));
    }

    void fontNamesTheFileCannotHoldAreRefused()
    {
        AppFixture f;
        // In a saved field the colon ends the style, so a font name with a colon in it could not
        // be read back.
        FontFamilies::fillMenu(f.app().context().menu,
                               { QStringLiteral("Odd: Font"), QStringLiteral("Courier") });
        spreadSheetWind *budget = showBudget(f);
        budget->canvas2()->setCellFocus(2, 2);
        const QFont before = budget->entryField2()->font();
        // The command is carried out, but the name is refused with a message. Cell, field and
        // changed state must look as if nothing had been chosen.
        QVERIFY(f.choose(QStringLiteral("FontName"), 0));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Odd: Font")));
        QCOMPARE(budget->canvas2()->cellStyles().text(2, 2), QString());
        QCOMPARE(budget->entryField2()->font(), before);
        QVERIFY(!budget->isChanged());
        // The refusal concerns that one name. The next choice works in the same cell.
        QVERIFY(f.choose(QStringLiteral("FontName"), 1));
        QCOMPARE(budget->canvas2()->getCellFont(2, 2), QStringLiteral("Courier"));
    }

    void exportProposesATextFileBesideTheBudget()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        type(budget, 1, 1, QStringLiteral("Rent"));
        const QString path = f.path(QStringLiteral("Grant Budget"));
        f.desktop().saveAnswers << path;
        f.desktop().modalAnswers << QStringLiteral("No");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // Kept for comparison with the file after the export that was pointed at it.
        const QByteArray saved = readTestFile(path);

        // The budget's own file is never replaced by its export.
        f.desktop().saveAnswers << path << f.path(QStringLiteral("Grant Budget.txt"));
        QVERIFY(f.choose(QStringLiteral("FileExport")));
        // A budget with a file proposes that file's path with .txt added, and not just its title.
        QCOMPARE(f.desktop().saveSuggestions.last(), f.path(QStringLiteral("Grant Budget.txt")));
        QCOMPARE(readTestFile(path), saved);
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Grant Budget")));
        // The second queued answer is the .txt path, and now the export goes through.
        QVERIFY(f.choose(QStringLiteral("FileExport")));
        QCOMPARE(readTestFile(f.path(QStringLiteral("Grant Budget.txt"))),
                 QByteArray("Rent\t\t\t\t\t\r\n"));
    }

    // The table covers the singular and plural wording of the message, and both parts joined in
    // one sentence.
    void openingADamagedFileSaysWhatWasLeftOut_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("longCells");
        QTest::addColumn<QString>("told");
        QTest::newRow("one row too many") << 81 << 0 << "1 row with text after row 80 was left out";
        QTest::newRow("two rows too many")
            << 82 << 0 << "2 rows with text after row 80 were left out";
        QTest::newRow("one cell too long") << 3 << 1 << "1 cell was cut to 10000 characters";
        QTest::newRow("both") << 81 << 2
                              << "1 row with text after row 80 was left out, and 2 cells were "
                                 "cut to 10000 characters";
    }

    // Only a damaged file has more rows or longer cells than the sheet
    // takes; the user hears of it once the budget is in view.
    void openingADamagedFileSaysWhatWasLeftOut()
    {
        QFETCH(int, rows);
        QFETCH(int, longCells);
        QFETCH(QString, told);
        AppFixture f;
        QByteArray bytes;
        for (int row = 1; row <= rows; ++row) {
            // One character more than a cell holds is enough to be cut. The long texts go into
            // column B, beginning with row 1.
            const QByteArray text = row <= longCells ? QByteArray(10001, 'x') : QByteArray();
            bytes += ":Item " + QByteArray::number(row) + "\t:" + text + "\t:\t:\t:\t:\r\n";
        }
        const QString path = f.path(QStringLiteral("Long"));
        writeTestFile(path, bytes);
        f.app().documents().openFile(path);
        auto *budget = qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow());
        QVERIFY(budget);
        // With 81 or 82 rows in the file the last one kept is row 80. In the short file it is row
        // 3, so the rows that fit must all have arrived.
        QCOMPARE(budget->sheet().text(1, qMin(rows, 80)),
                 QStringLiteral("Item %1").arg(qMin(rows, 80)));
        // The message comes after the window is shown and not within openFile(), so it has to be
        // waited for.
        QTRY_COMPARE(f.desktop().messages.size(), 1);
        QVERIFY(budget->isVisible());
        QVERIFY2(f.desktop().messages.first().contains(told),
                 qPrintable(f.desktop().messages.first()));
        // Leaving text out while opening does not mark the budget as changed, so closing it would
        // not ask to save the shortened version.
        QVERIFY(!budget->isChanged());
        if (longCells > 0)
            QCOMPARE(budget->sheet().text(2, 1).size(), 10000);
    }

    // A budget the program saved itself opens whole, however long its cells.
    void longestCellsTheEntryTakesOpenWhole()
    {
        AppFixture f;
        spreadSheetWind *budget = showBudget(f);
        budget->canvas2()->setCellFocus(1, 2);
        ssField *field = budget->entryField2();
        QCOMPARE(field->maximumLength(), 10000);
        // Five characters more than the field takes: the text is cut at 10000 and the user hears
        // one beep, not five.
        field->insertPlainText(QString(10005, u'7'));
        QCOMPARE(budget->sheet().text(2, 2).size(), 10000);
        QCOMPARE(f.desktop().beeps, 1);

        const QString path = f.path(QStringLiteral("Long cells"));
        f.desktop().saveAnswers << path;
        f.desktop().modalAnswers << QStringLiteral("No");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // The first window is still open, so this must give a second one that has read the file.
        f.app().documents().openFile(path);
        auto *opened = qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow());
        QVERIFY(opened && opened != budget);
        QCOMPARE(opened->sheet().text(2, 2), QString(10000, u'7'));
        // A message about shortened cells would come with a delay. The wait gives it the chance to
        // appear before its absence is checked.
        QTest::qWait(20);
        QVERIFY(f.desktop().messages.isEmpty());
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_BudgetWindow)
#include "tst_budgetwindow.moc"
