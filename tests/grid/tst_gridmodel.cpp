/*
 * Tests the grid's arithmetic and style records without drawing anything. A point goes in through
 * getGridLoc, which leaves a view cell and its corner in the model; the scroll offsets then turn
 * that view cell into a stored one. Positions and pixels are checked first, then the cell and
 * style stores that setCells sizes together, then the setters and getters that work on comma
 * records in the style store. Slots with a _data partner run once for each row the partner adds.
 */
#include "grid/core/CellStyle.h"
#include "grid/core/GridModel.h"

#include <QTest>
#include <limits>

namespace {

// Sets sizes in pixels and leaves the stores alone, so they hold just cell (0, 0) until a test
// calls setCells.
GridModel gridOfSize(int width, int height, int cellWidth = 32, int cellHeight = 32)
{
    GridModel grid;
    grid.setControlSize(QSize(width, height));
    grid.setGridWidth(cellWidth);
    grid.setGridHeight(cellHeight);
    return grid;
}

} // namespace

class tst_GridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // View cells count from 1, so with 32-pixel cells x = 31 is still column 1 and x = 32 begins
    // column 2.
    void pointToCell_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QPoint>("corner");

        const QSize square(160, 160);
        // The grid starts on view cell (3, 3) with corner (7, 7), so an
        // ignored point shows as leaving that unchanged.
        QTest::newRow("origin") << square << QPoint(0, 0) << QPoint(1, 1) << QPoint(0, 0);
        QTest::newRow("last pixel of first cell")
            << square << QPoint(31, 31) << QPoint(1, 1) << QPoint(0, 0);
        QTest::newRow("first pixel of second column")
            << square << QPoint(32, 5) << QPoint(2, 1) << QPoint(32, 0);
        // The control's far edge counts as inside. Plain division would put 160 in column 160 / 32
        // + 1 = 6, but five columns fill the control, so the point goes to the fifth, with its
        // corner at 128.
        QTest::newRow("far corner belongs to last cell")
            << square << QPoint(160, 160) << QPoint(5, 5) << QPoint(128, 128);
        QTest::newRow("right of control")
            << square << QPoint(161, 10) << QPoint(3, 3) << QPoint(7, 7);
        QTest::newRow("left of control")
            << square << QPoint(-1, 10) << QPoint(3, 3) << QPoint(7, 7);
        QTest::newRow("below control") << square << QPoint(10, 161) << QPoint(3, 3) << QPoint(7, 7);
        // Here 170 pixels leave a sixth column 10 pixels wide, so the same edge rule gives column
        // 6 with its corner at 160.
        QTest::newRow("partial column of 170")
            << QSize(170, 160) << QPoint(170, 0) << QPoint(6, 1) << QPoint(160, 0);
        QTest::newRow("inside partial column")
            << QSize(170, 160) << QPoint(165, 40) << QPoint(6, 2) << QPoint(160, 32);
    }

    void pointToCell()
    {
        QFETCH(QSize, control);
        QFETCH(QPoint, point);
        QFETCH(QPoint, cell);
        QFETCH(QPoint, corner);

        GridModel grid = gridOfSize(control.width(), control.height());
        grid.setCells(20, 20);
        // The offsets move before the view cell is set, because moveOffsets shifts the view cell
        // to keep the stored position; in the other order the start would no longer be (3, 3).
        grid.moveOffsets(2, 4);
        grid.setCellX(3);
        grid.setCellY(3);
        grid.setCellLeft(7);
        grid.setCellTop(7);
        grid.getGridLoc(point.x(), point.y());
        QCOMPARE(QPoint(grid.cellX(), grid.cellY()), cell);
        QCOMPARE(QPoint(grid.cellLeft(), grid.cellTop()), corner);
        // The result is in view cells; the offsets take no part.
        QCOMPARE(grid.currentCellX(), cell.x() + 2);
        // For the point (32, 5) the view cell (2, 1) becomes the stored cell (4, 5).
        QCOMPARE(grid.currentCellY(), cell.y() + 4);
    }

    void visibleLattice_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QSize>("cellSize");
        QTest::addColumn<QSize>("lattice");

        QTest::newRow("exact multiple") << QSize(160, 160) << QSize(32, 32) << QSize(5, 5);
        QTest::newRow("partial column counts") << QSize(170, 160) << QSize(32, 32) << QSize(6, 5);
        // A row that is partly visible counts: 407 pixels hold 23 whole rows of 17, which take
        // 391, and 16 pixels of a 24th.
        QTest::newRow("budget value grid") << QSize(375, 407) << QSize(75, 17) << QSize(5, 24);
        QTest::newRow("budget label grid") << QSize(170, 407) << QSize(170, 17) << QSize(1, 24);
        // Rounding up must still give zero here, not one empty cell.
        QTest::newRow("empty control") << QSize(0, 0) << QSize(32, 32) << QSize(0, 0);
    }

    void visibleLattice()
    {
        QFETCH(QSize, control);
        QFETCH(QSize, cellSize);
        QFETCH(QSize, lattice);
        const GridModel grid
            = gridOfSize(control.width(), control.height(), cellSize.width(), cellSize.height());
        QCOMPARE(QSize(grid.visibleColumns(), grid.visibleRows()), lattice);
    }

    void scrollKeepsStoredPosition()
    {
        GridModel grid = gridOfSize(160, 160);
        grid.setCells(5, 80);
        grid.moveOffsets(0, 10);
        // Takes a stored cell, not a view cell: stored row 13 under an offset of 10 is view row 3.
        grid.focusStoredCell(2, 13);
        QCOMPARE(grid.cellY(), 3);

        // moveOffsets takes the new offset itself, not a distance to add: 13 - 12 = 1, and scrollY
        // reads back 12.
        grid.moveOffsets(0, 12);
        QCOMPARE(grid.cellY(), 1);
        QCOMPARE(grid.currentCellY(), 13);
        QCOMPARE(grid.scrollY(), 12);

        grid.moveOffsets(0, 14);
        // The view row is 13 - 14 = -1. It is not clamped to the view, since clamping would lose
        // the stored row that the next check expects.
        QCOMPARE(grid.cellY(), -1);
        QCOMPARE(grid.currentCellY(), 13);
        QCOMPARE(grid.cellX(), 2);
        // Its corner lies above the control now.
        QVERIFY(!grid.cornerInsideControl(grid.getGridLeft(grid.cellX()),
                                          grid.getGridTop(grid.cellY())));
    }

    void cellRectangleAsText_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QPoint>("limits");
        QTest::addColumn<QString>("rect");

        // The text is left, top, right, bottom, with the last two being edges and not sizes. Cell
        // (2, 3) spans 32 to 64 across and 64 to 96 down; the limit of 40 cuts the right edge, and
        // 1000 leaves the bottom alone.
        QTest::newRow("right cut, bottom free")
            << QPoint(2, 3) << QPoint(40, 1000) << "32,64,40,96";
        QTest::newRow("no cut") << QPoint(1, 1) << QPoint(1000, 1000) << "0,0,32,32";
        QTest::newRow("bottom cut") << QPoint(5, 5) << QPoint(160, 150) << "128,128,160,150";
    }

    void cellRectangleAsText()
    {
        QFETCH(QPoint, cell);
        QFETCH(QPoint, limits);
        QFETCH(QString, rect);
        const GridModel grid = gridOfSize(160, 160);
        QCOMPARE(grid.getGridRect(cell.x(), cell.y(), limits.x(), limits.y()), rect);
    }

    void pressFieldIsCutAtTheEdges_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRect>("field");

        // Column 6 starts at 160 in a control 170 wide, so 10 of its 32 pixels remain.
        QTest::newRow("partial last column") << QPoint(165, 5) << QRect(160, 0, 10, 32);
        // Row 4 starts at 96 in a control 100 high, which leaves a height of 4.
        QTest::newRow("partial last row") << QPoint(5, 99) << QRect(0, 96, 32, 4);
        QTest::newRow("whole cell") << QPoint(40, 40) << QRect(32, 32, 32, 32);
    }

    void pressFieldIsCutAtTheEdges()
    {
        QFETCH(QPoint, point);
        QFETCH(QRect, field);
        GridModel grid = gridOfSize(170, 100);
        // pressFieldRect takes no arguments and works from the cell this call leaves in the model,
        // so the call has to come first. No store has been sized, so finding a cell does not
        // depend on how many are stored.
        grid.getGridLoc(point.x(), point.y());
        QCOMPARE(grid.pressFieldRect(), field);
    }

    void cornerInsideControl_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<bool>("inside");

        QTest::newRow("origin") << QPoint(0, 0) << true;
        // Both edges count as inside, in line with getGridLoc taking a point at 160.
        QTest::newRow("on the right edge") << QPoint(160, 0) << true;
        QTest::newRow("past the right edge") << QPoint(161, 0) << false;
        QTest::newRow("above") << QPoint(0, -32) << false;
        // Row 25 of 17-pixel rows starts at 24 * 17 = 408, one pixel past a control 407 high.
        QTest::newRow("budget row 25") << QPoint(0, 408) << false;
    }

    void cornerInsideControl()
    {
        QFETCH(QPoint, corner);
        QFETCH(bool, inside);
        QCOMPARE(gridOfSize(160, 407).cornerInsideControl(corner.x(), corner.y()), inside);
    }

    void gridLines()
    {
        const GridModel grid = gridOfSize(375, 407, 75, 17);
        // Each line lies one pixel before its column starts, at n * 75 - 1 for n from 0 to 4. The
        // first falls outside the control at -1, and there is no line at 374 after the last
        // column.
        QCOMPARE(grid.verticalLines(), (QList<int> { -1, 74, 149, 224, 299 }));
        const QList<int> rows = grid.horizontalLines();
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.first(), -1);
        QCOMPARE(rows.at(1), 16);
        // The 24th row starts at 23 * 17 = 391, so its line is at 390.
        QCOMPARE(rows.last(), 23 * 17 - 1);
    }

    void oneLineTextStart_data()
    {
        QTest::addColumn<bool>("alignRight");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("left");

        // Column 2 starts at 75 and the text 4 pixels further in; its width plays no part.
        QTest::newRow("left aligned") << false << 200 << 79;
        QTest::newRow("right aligned") << true << 30 << 75 + 75 - 30 - 4;
        // The column ends at 150, so the text starts at 150 - 100 - 4 = 46. That is left of the
        // column's own start at 75: wide text keeps its right margin and runs over its neighbour.
        QTest::newRow("right aligned, wider than column") << true << 100 << 46;
    }

    void oneLineTextStart()
    {
        QFETCH(bool, alignRight);
        QFETCH(int, textWidth);
        QFETCH(int, left);
        GridModel grid = gridOfSize(375, 407, 75, 17);
        grid.setAlignRight(alignRight);
        QCOMPARE(grid.textLeft(2, textWidth), left);
    }

    void storesShareOneShape()
    {
        GridModel grid;
        // The limits are the highest valid indexes, not counts, so a new grid with limits of 0 has
        // one cell.
        QCOMPARE(grid.maxCellX(), 0);
        QCOMPARE(grid.maxCellY(), 0);
        QVERIFY(grid.cells().contains(0, 0));
        QCOMPARE(grid.cells().text(0, 0), QString());
        QCOMPARE(grid.cellStyles().text(0, 0), QString());

        grid.setCells(5, 80);
        QCOMPARE(grid.maxCellX(), 5);
        QCOMPARE(grid.maxCellY(), 80);
        QCOMPARE(grid.cellStyles().maxX(), 5);
        QCOMPARE(grid.cellStyles().maxY(), 80);
        grid.cells().setText(5, 80, QStringLiteral("last"));
        grid.cellStyles().setText(5, 80, QStringLiteral(",,1,,"));
        grid.cells().setText(2, 7, QStringLiteral("Rent"));
        QCOMPARE(grid.cells().text(5, 80), QStringLiteral("last"));

        // Outside the store nothing is read or written.
        grid.cells().setText(6, 0, QStringLiteral("lost"));
        // Column 6 is one past the limit of 5, and row -1 is below the first index.
        grid.cells().setText(0, -1, QStringLiteral("lost"));
        QCOMPARE(grid.cells().text(6, 0), QString());
        QVERIFY(!grid.cells().contains(6, 0));
        QVERIFY(!grid.cells().contains(-1, 3));

        // A second sizing keeps what still fits.
        grid.setCells(3, 80);
        QCOMPARE(grid.cells().text(2, 7), QStringLiteral("Rent"));
        // Column 5 lies past the new limit of 3, so its text is dropped.
        QCOMPARE(grid.cells().text(5, 80), QString());
        grid.setCells(5, 80);
        QCOMPARE(grid.cells().text(2, 7), QStringLiteral("Rent"));
        // Growing again brings back an empty cell, so the shrink discarded the text rather than
        // hiding it.
        QCOMPARE(grid.cells().text(5, 80), QString());
        QCOMPARE(grid.cellStyles().text(5, 80), QString());

        // A limit of -1 leaves no cell at all, not even (0, 0), and reading still gives an empty
        // text.
        grid.setCells(-1, -1);
        QVERIFY(!grid.cells().contains(0, 0));
        QCOMPARE(grid.cells().text(0, 0), QString());
    }

    void openDefaultsAndPositiveSizes()
    {
        GridModel grid;
        grid.setGridWidth(75);
        grid.setGridHeight(17);
        grid.setDefaultFont(QStringLiteral("Courier"));
        grid.setDefaultFontSize(12);
        grid.setAlignRight(true);
        grid.applyOpenDefaults();
        QCOMPARE(grid.gridWidth(), 32);
        QCOMPARE(grid.gridHeight(), 32);
        QCOMPARE(grid.defaultFont(), QStringLiteral("Geneva"));
        QCOMPARE(grid.defaultFontSize(), 9);
        // Alignment is not among the values that applyOpenDefaults resets.
        QVERIFY(grid.alignRight());

        // Sizes below one pixel are raised to 1.
        grid.setGridWidth(0);
        grid.setGridHeight(-5);
        QCOMPARE(grid.gridWidth(), 1);
        QCOMPARE(grid.gridHeight(), 1);
    }

    void styleSetters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("after");

        // A record holds font, size, bold, underline and italic in that order. Setting one field
        // writes all five, so four commas appear even when the rest are empty.
        QTest::newRow("bold on unstyled") << ""
                                          << "bold" << QVariant(true) << ",,1,,";
        QTest::newRow("size keeps bold") << ",,1,,"
                                         << "size" << QVariant(12) << ",12,1,,";
        QTest::newRow("italic keeps underline") << ",,,1,"
                                                << "italic" << QVariant(true) << ",,,1,1";
        QTest::newRow("underline off") << "Times,14,1,1,1"
                                       << "underline" << QVariant(false) << "Times,14,1,0,1";
        // The two fields given are padded to five, and the size already there stays in second
        // place.
        QTest::newRow("font into short record") << ",10"
                                                << "font" << QVariant("Courier") << "Courier,10,,,";
        QTest::newRow("extra fields dropped") << "A,1,1,1,1,junk"
                                              << "bold" << QVariant(false) << "A,1,0,1,1";
        // A comma inside a font name would split it into two fields and push the size and flags
        // one place along, so the setter leaves the whole record as it was.
        QTest::newRow("font with comma refused") << ",12,1,,"
                                                 << "font" << QVariant("Times, Bold") << ",12,1,,";
    }

    void styleSetters()
    {
        QFETCH(QString, before);
        QFETCH(QString, attribute);
        QFETCH(QVariant, value);
        QFETCH(QString, after);

        GridModel grid;
        grid.setCells(2, 2);
        // Puts the raw record straight into the store, so that short and overlong ones can be
        // tried, which the setters would not write.
        grid.cellStyles().setText(1, 2, before);
        // The last branch takes any unmatched name as italic, so a new attribute in the data needs
        // a branch of its own.
        if (attribute == QLatin1String("font"))
            grid.setCellFont(value.toString(), 1, 2);
        else if (attribute == QLatin1String("size"))
            grid.setCellFontSize(value.toInt(), 1, 2);
        else if (attribute == QLatin1String("bold"))
            grid.setCellBold(value.toBool(), 1, 2);
        else if (attribute == QLatin1String("underline"))
            grid.setCellUnderline(value.toBool(), 1, 2);
        else
            grid.setCellItalic(value.toBool(), 1, 2);
        QCOMPARE(grid.cellStyles().text(1, 2), after);
        // Setters change the style record only.
        QCOMPARE(grid.cells().text(1, 2), QString());
    }

    void setterThenGettersRoundTrip()
    {
        GridModel grid;
        grid.setCells(1, 1);
        grid.setDefaultFontSize(10);
        grid.setCellBold(true, 1, 1);
        QVERIFY(grid.getCellBold(1, 1));
        // Setting bold left the font and size fields empty, so these come from the grid's
        // defaults: the built-in font and the size of 10 set above.
        QCOMPARE(grid.getCellFont(1, 1), QStringLiteral("Geneva"));
        QCOMPARE(grid.getCellFontSize(1, 1), 10);
        QVERIFY(!grid.getCellItalic(1, 1));
        QVERIFY(!grid.getCellUnderLine(1, 1));

        grid.setCellUnderline(true, 1, 1);
        grid.setCellItalic(true, 1, 1);
        grid.setCellFont(QStringLiteral("Courier"), 1, 1);
        grid.setCellFontSize(12, 1, 1);
        // Switching off writes 0 instead of emptying the field, because an empty flag would follow
        // the default.
        grid.setCellBold(false, 1, 1);
        QCOMPARE(grid.cellStyles().text(1, 1), QStringLiteral("Courier,12,0,1,1"));
        QVERIFY(grid.getCellUnderLine(1, 1));
        QVERIFY(grid.getCellItalic(1, 1));
        QVERIFY(!grid.getCellBold(1, 1));
    }

    void styleGetters_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("defaultsOn");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("italic");

        QTest::newRow("unstyled") << "" << false << "Geneva" << 9 << false << false << false;
        QTest::newRow("unstyled, defaults on")
            << "" << true << "Geneva" << 9 << true << true << true;
        QTest::newRow("bold only") << ",,1,," << false << "Geneva" << 9 << true << false << false;
        QTest::newRow("everything")
            << "Times,14,1,1,1" << false << "Times" << 14 << true << true << true;
        QTest::newRow("size truncated")
            << ",10.7,,," << false << "Geneva" << 10 << false << false << false;
        // An explicit 0 is a choice and wins over a default that is on, unlike the empty fields of
        // the unstyled rows.
        QTest::newRow("zero beats default")
            << ",,0,0,0" << true << "Geneva" << 9 << false << false << false;
        QTest::newRow("other flag text is off")
            << ",,yes,true,2" << true << "Geneva" << 9 << false << false << false;
        // Font and size are given; the three flags beyond the record's end read as empty and take
        // the defaults, which are on.
        QTest::newRow("missing fields read empty")
            << "Courier,12" << true << "Courier" << 12 << true << true << true;
    }

    void styleGetters()
    {
        QFETCH(QString, record);
        QFETCH(bool, defaultsOn);

        GridModel grid;
        grid.setCells(1, 1);
        grid.setDefaultBold(defaultsOn);
        grid.setDefaultUnderline(defaultsOn);
        grid.setDefaultItalic(defaultsOn);
        grid.cellStyles().setText(1, 1, record);
        // QTEST compares with the named column of the current data row, so those columns need no
        // fetch.
        QTEST(grid.getCellFont(1, 1), "font");
        QTEST(grid.getCellFontSize(1, 1), "size");
        QTEST(grid.getCellBold(1, 1), "bold");
        QTEST(grid.getCellUnderLine(1, 1), "underline");
        QTEST(grid.getCellItalic(1, 1), "italic");
    }

    void styleOutsideStore()
    {
        GridModel grid;
        grid.setCells(1, 1);
        // Column 2 is past the limit of 1, so nothing is stored and the one styled candidate, (1,
        // 1), stays empty.
        grid.setCellBold(true, 2, 1);
        grid.setCellFontSize(20, -1, 0);
        QCOMPARE(grid.cellStyles().text(1, 1), QString());
        // Getters outside the store answer with the defaults, not with the 20 passed to the setter
        // above.
        QCOMPARE(grid.getCellFontSize(2, 1), 9);
        QCOMPARE(grid.getCellFont(-1, 0), QStringLiteral("Geneva"));
        QVERIFY(!grid.getCellBold(2, 1));
    }

    void sizeReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");

        QTest::newRow("digits") << "12" << 12;
        QTest::newRow("fraction truncated") << "10.7" << 10;
        // Cutting toward zero gives -3, where rounding down would give -4.
        QTest::newRow("negative truncated toward zero") << "-3.9" << -3;
        QTest::newRow("leading blanks") << " 14" << 14;
        QTest::newRow("trailing unit") << "12pt" << 12;
        // Text without a number reads as 0; the fallback is kept for empty text.
        QTest::newRow("no number") << "big" << 0;
        QTest::newRow("bare point") << "." << 0;
        // A value beyond the range of int stops at its maximum instead of wrapping round.
        QTest::newRow("too large") << "99999999999999" << std::numeric_limits<int>::max();
        QTest::newRow("empty is the fallback") << "" << 77;
    }

    void sizeReading()
    {
        QFETCH(QString, text);
        // No other row expects 77, so a fallback used in the wrong place shows up.
        QTEST(CellStyle::readSize(text, 77), "size");
    }

    void recordFields()
    {
        CellStyle style(QStringLiteral("Times,,1"));
        QCOMPARE(style.field(CellStyle::Font), QStringLiteral("Times"));
        QCOMPARE(style.field(CellStyle::Size), QString());
        QCOMPARE(style.field(CellStyle::Bold), QStringLiteral("1"));
        // Italic is the fifth field and the record has three, so reading past its end gives an
        // empty text.
        QCOMPARE(style.field(CellStyle::Italic), QString());
        // Writing pads the three fields to five, which adds two commas.
        QCOMPARE(style.record(), QStringLiteral("Times,,1,,"));
        QCOMPARE(CellStyle().record().count(QLatin1Char(',')), 4);
    }
};

// Runs without a GUI application, which is enough because text widths are passed in as numbers and
// no font is measured.
QTEST_GUILESS_MAIN(tst_GridModel)
#include "tst_gridmodel.moc"
