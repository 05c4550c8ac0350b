/*
 * Checks how BudgetSheet presents two grids, labels as column A and values as B to F, as one sheet
 * and computes the formulas typed into it. A local helper builds both grids and fills cells by
 * name; the tests then ask for a cell's number, its shown text, or the line that explains its
 * formula. The rules seen throughout: a formula uses one kind of operator, its first part must
 * name a cell, a part that cannot be read counts 0, and errors pass on to the formulas that read
 * them. The value and display tables run a second time under a GermanLocale object.
 */
#include "budget/core/BudgetFormula.h"
#include "budget/core/BudgetSheet.h"
#include "grid/core/GridModel.h"
#include "support/GermanLocale.h"

#include <QTest>
#include <cmath>
#include <utility>

namespace {

// The budget's two grids without a display: labels 1 x 80, values 5 x 80.
struct Sheet
{
    Sheet()
        : sheet(labels, values)
    {
        labels.setCells(1, BudgetSheet::rowCount);
        values.setCells(5, BudgetSheet::rowCount);
    }

    // The sheet column and row a name such as "B3" stands for.
    static std::pair<int, int> at(const QString &name)
    {
        // B3 gives 'B' - 'A' + 1 = 2 and row 3. The name must not be empty, as at(0) needs a first
        // character.
        return { name.at(0).toUpper().unicode() - 'A' + 1, name.mid(1).toInt() };
    }

    // Cells given by name, as "B3" = "12".
    void fill(const QStringList &cells)
    {
        for (const QString &cell : cells) {
            // Only the first = separates name from text, so C1==B3 stores the formula =B3 in C1,
            // and C1== stores a lone =.
            const qsizetype equals = cell.indexOf(QLatin1Char('='));
            const auto [column, row] = at(cell.left(equals));
            sheet.setText(column, row, cell.mid(equals + 1));
        }
    }

    // What the named cell shows instead of its text.
    QString shown(const QString &name) const
    {
        const auto [column, row] = at(name);
        // Empty when the cell shows its own text, as plain numbers and labels do.
        return sheet.displayText(column, row, sheet.text(column, row));
    }

    // Declared before the sheet because members are built in this order and the sheet is given
    // both grids. It keeps using them: a text written straight into a grid changes what the sheet
    // computes.
    GridModel labels;
    GridModel values;
    BudgetSheet sheet;
};

} // namespace

class tst_BudgetSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sheet column 1 goes to the labels; columns 2 to 6 go to the values one lower, so F80 is
    // found at column 5 there and the style of D2 at column 3.
    void cellsMapOntoTheTwoGrids()
    {
        Sheet s;
        s.sheet.setText(1, 3, QStringLiteral("Rent"));
        s.sheet.setText(2, 3, QStringLiteral("900"));
        s.sheet.setText(6, 80, QStringLiteral("last"));
        s.sheet.setStyle(4, 2, QStringLiteral(",12,1,,"));
        QCOMPARE(s.labels.cells().text(1, 3), QStringLiteral("Rent"));
        QCOMPARE(s.values.cells().text(1, 3), QStringLiteral("900"));
        QCOMPARE(s.values.cells().text(5, 80), QStringLiteral("last"));
        QCOMPARE(s.values.cellStyles().text(3, 2), QStringLiteral(",12,1,,"));
        QCOMPARE(s.sheet.text(6, 80), QStringLiteral("last"));

        // Row 0, column 0 and the rows past 80 are no part of the sheet.
        s.sheet.setText(2, 0, QStringLiteral("x"));
        s.sheet.setText(0, 5, QStringLiteral("x"));
        s.sheet.setText(7, 5, QStringLiteral("x"));
        s.sheet.setText(3, 81, QStringLiteral("x"));
        // Reads the places where these writes would have landed by the same mapping: B0 would be
        // column 1, row 0 of the values. The last row is still 80, so the write to row 81 left no
        // trace either.
        QCOMPARE(s.values.cells().text(1, 0), QString());
        QCOMPARE(s.labels.cells().text(0, 5), QString());
        QCOMPARE(s.values.cells().text(0, 5), QString());
        QCOMPARE(s.sheet.lastRow(), 80);
    }

    // Styles do not count, and the lower of the two grids' last rows on the page decides: F3 and
    // A2 give 3. Clearing takes away styles as well as texts, which the last check sees in A40.
    void lastRowCountsTextsOnly()
    {
        Sheet s;
        QCOMPARE(s.sheet.lastRow(), 0);
        s.sheet.setStyle(1, 40, QStringLiteral(",,1,,"));
        QCOMPARE(s.sheet.lastRow(), 0);
        s.sheet.setText(6, 3, QStringLiteral("x"));
        s.sheet.setText(1, 2, QStringLiteral("y"));
        QCOMPARE(s.sheet.lastRow(), 3);
        s.sheet.clear();
        QCOMPARE(s.sheet.lastRow(), 0);
        QCOMPARE(s.sheet.style(1, 40), QString());
    }

    // Both ends of the range count: D30 is found when 30 is the last row and when it is the first,
    // but not from 31 on.
    void hasFormulaLooksOnlyAtTheRowsGiven()
    {
        Sheet s;
        s.sheet.setText(4, 30, QStringLiteral("=B1"));
        // A blank before the = makes this plain text, so rows 1 to 24 hold no formula.
        s.sheet.setText(1, 10, QStringLiteral(" =B1"));
        QVERIFY(!s.sheet.hasFormula(1, 24));
        QVERIFY(s.sheet.hasFormula(7, 30));
        QVERIFY(s.sheet.hasFormula(30, 53));
        QVERIFY(!s.sheet.hasFormula(31, 54));
    }

    void cellName_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("label") << 1 << 5 << "A5";
        QTest::newRow("first value") << 2 << 12 << "B12";
        QTest::newRow("last") << 6 << 80 << "F80";
    }

    // The column becomes a letter counted from A, so 2 gives B and 6 gives F, and the row number
    // follows unpadded.
    void cellName()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, name);
        QCOMPARE(BudgetSheet::cellName(column, row), name);
    }

    // Each row fills a new sheet, asks for one cell by name and states the number expected. A name
    // that matches no cell gives 0, not an error.
    void getCellVal_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        // Four different values, so a wrong operand or a wrong order changes the result.
        const QStringList numbers { "B1=10", "B2=4", "B3=2", "A5=7" };
        QTest::newRow("empty name") << numbers << "" << 0.0;
        QTest::newRow("number cell") << numbers << "B1" << 10.0;
        QTest::newRow("lower case name") << numbers << "b1" << 10.0;
        QTest::newRow("label column") << numbers << "A5" << 7.0;
        // The row is read as the number 2.9 and loses its fraction, which leaves B2.
        QTest::newRow("row truncated") << numbers << "B2.9" << 4.0;
        QTest::newRow("letter alone") << numbers << "C" << 0.0;
        QTest::newRow("no letter") << numbers << "12" << 0.0;
        QTest::newRow("G names no cell") << numbers << "G1" << 0.0;
        // Letters beyond ASCII, one of them with the code of "B" in its low byte.
        QTest::newRow("l with stroke names no cell") << numbers << "\u01421" << 0.0;
        QTest::newRow("full-width B names no cell") << numbers << "\uFF221" << 0.0;
        QTest::newRow("row past the sheet") << numbers << "B81" << 0.0;
        QTest::newRow("row zero") << numbers << "B0" << 0.0;
        // 1e300 reads as a number far past the range of int, so the row has to be checked before
        // it is converted.
        QTest::newRow("huge row") << numbers << "B1e300" << 0.0;
        QTest::newRow("text with leading number") << QStringList { "C4=12 chairs" } << "C4" << 12.0;
        QTest::newRow("label counts 0") << QStringList { "A1=Salaries" } << "A1" << 0.0;
        QTest::newRow("thousands") << QStringList { "B1=1,000" } << "B1" << 1000.0;
        QTest::newRow("currency") << QStringList { "B1=$40" } << "B1" << 40.0;
        QTest::newRow("dollars and cents") << QStringList { "B1=$1,500.50" } << "B1" << 1500.5;
        // The comma in 1,000 is skipped because three digits follow it; here only two do, and
        // reading stops at 1.
        QTest::newRow("comma not between thousands") << QStringList { "B1=1,50" } << "B1" << 1.0;
        QTest::newRow("lone =") << QStringList { "C1==" } << "C1" << 0.0;
        QTest::newRow("reference") << (numbers + QStringList { "C1==B3" }) << "C1" << 2.0;
        QTest::newRow("lower case reference")
            << (numbers + QStringList { "C1==b3" }) << "C1" << 2.0;
        // The first part of a formula can only be a cell. 5 names none and counts 0, so this is 0
        // + 10.
        QTest::newRow("number first is a name")
            << (numbers + QStringList { "C1==5+B1" }) << "C1" << 10.0;
        QTest::newRow("plus number") << (numbers + QStringList { "C1==B1+5" }) << "C1" << 15.0;
        QTest::newRow("negation") << (numbers + QStringList { "C1==-B1" }) << "C1" << -10.0;
        // Here * is the operator and the minus belongs to the operand -2. Were the minus taken as
        // the operator, 10 - 2 = 8 would come out.
        QTest::newRow("times negative") << (numbers + QStringList { "C1==B1*-2" }) << "C1" << -20.0;
        QTest::newRow("blanks") << (numbers + QStringList { "C1==B1 + B2" }) << "C1" << 14.0;
        QTest::newRow("blanks everywhere")
            << (numbers + QStringList { "C1== B1 + B2 + B3 " }) << "C1" << 16.0;
        QTest::newRow("later parts in lower case")
            << (numbers + QStringList { "C1==B1+b2+a5" }) << "C1" << 21.0;
        QTest::newRow("typed amounts add up")
            << QStringList { "B1=1,500", "B2=2,000", "B3=$250", "B4==B1+B2+B3" } << "B4" << 3750.0;
        QTest::newRow("amount as an operand")
            << (numbers + QStringList { "C1==B1*$1,000" }) << "C1" << 10000.0;
        // 10 / 4 / 2 is 1.25; worked from right to left it would be 5.
        QTest::newRow("division left to right")
            << (numbers + QStringList { "C1==B1/B2/B3" }) << "C1" << 1.25;
        // One kind of operator splits the formula. With - chosen, the parts are B1+B2 and B3; the
        // first is read only as far as B1, and 10 - 2 gives 8.
        QTest::newRow("minus wins over plus")
            << (numbers + QStringList { "C1==B1+B2-B3" }) << "C1" << 8.0;
        // Split at *, the parts are B1+B2, read as B1, and 2. That makes 10 * 2 = 20, where
        // ordinary precedence would give 18.
        QTest::newRow("times wins over plus")
            << (numbers + QStringList { "C1==B1+B2*2" }) << "C1" << 20.0;
        QTest::newRow("sum of many")
            << (numbers + QStringList { "C1==B1+B2+B3+A5" }) << "C1" << 23.0;
        // The empty parts between the two pluses and at the end each add 0.
        QTest::newRow("empty operands")
            << (numbers + QStringList { "C1==B1++B2+" }) << "C1" << 14.0;
        QTest::newRow("through formulas")
            << (numbers + QStringList { "C1==B1*B2", "C2==C1-B3" }) << "C2" << 38.0;
        QTest::newRow("formula in the label column")
            << (numbers + QStringList { "A1==B1+B2" }) << "A1" << 14.0;
        QTest::newRow("hexadecimal operand")
            << (numbers + QStringList { "C1==B1+&H10" }) << "C1" << 26.0;
        // "/" is the formula's operator; "*" and "-" stay inside the operands.
        QTest::newRow("division wins over times and minus")
            << (numbers + QStringList { "C1==B1*B2/B3-1" }) << "C1" << 5.0;
        QTest::newRow("sum of a range")
            << (numbers + QStringList { "C1==SUM(B1:B3)" }) << "C1" << 16.0;
        QTest::newRow("sum of a range and a cell")
            << (numbers + QStringList { "C1==SUM(B1:B3,A5)" }) << "C1" << 23.0;
        // The corners of a range may come in either order, so b3 : b1 covers the same cells as
        // B1:B3.
        QTest::newRow("sum in lower case with blanks")
            << (numbers + QStringList { "C1== sum( b3 : b1 , a5 ) " }) << "C1" << 23.0;
        // The corners span B1, C1, B2 and C2, so 1 + 2 + 3 + 4; C3 with its 100 lies outside.
        QTest::newRow("sum of a rectangle")
            << QStringList { "B1=1", "C1=2", "B2=3", "C2=4", "C3=100", "D1==SUM(B1:C2)" } << "D1"
            << 10.0;
        // Adds 12 for the chairs, 0 for the label, 0 for the empty B3 and 1000 for the amount.
        QTest::newRow("sum counts leading numbers and skips labels")
            << QStringList { "B1=12 chairs", "B2=Travel", "B4=$1,000", "B5==SUM(B1:B4)" } << "B5"
            << 1012.0;
        QTest::newRow("sum through formulas")
            << QStringList { "B1=2", "B2==B1*10", "B3==SUM(B1:B2)" } << "B3" << 22.0;
        // B99 is past the sheet, so the whole range B2:B99 drops out. Ending it at row 80 instead
        // would have given 16.
        QTest::newRow("sum leaves out what names no cell")
            << (numbers + QStringList { "C1==SUM(B1,x,B2:B99)" }) << "C1" << 10.0;
        // Here * splits the formula, and SUM(B1:B3) as its first part names no cell, so the result
        // is 0 * 2 and not 32.
        QTest::newRow("sum only as a whole formula")
            << (numbers + QStringList { "C1==SUM(B1:B3)*2" }) << "C1" << 0.0;
    }

    void getCellVal()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, name);
        QFETCH(double, value);
        Sheet s;
        s.fill(cells);
        // QCOMPARE allows doubles a small relative difference; where 0 is expected, that leaves
        // room for 0 alone.
        QCOMPARE(s.sheet.getCellVal(name), value);
    }

    // A user's locale writes decimals with a comma; the sheet's numbers never do.
    void getCellValUnderAGermanLocale_data() { getCellVal_data(); }
    // QFETCH looks up its columns by name in the running test's data. The _data partner above
    // fills them from the same table, so the plain test body can simply be called.
    void getCellValUnderAGermanLocale()
    {
        // The object needs a name: it lives until the slot ends and so covers the call, while an
        // unnamed temporary would be gone at the semicolon.
        const GermanLocale german;
        getCellVal();
    }

    // An empty last column means that the cell has nothing to show in place of its text. The error
    // rows take their wording from BudgetSheet, so they follow when it is reworded.
    void displayText_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain text shows itself") << QStringList { "B1=1500" } << "B1"
                                                 << "";
        QTest::newRow("label") << QStringList { "A1=Rent" } << "A1"
                               << "";
        QTest::newRow("lone =") << QStringList { "B1==" } << "B1"
                                << "0";
        QTest::newRow("value") << QStringList { "B1=1", "B2=3", "B3==B1/B2" } << "B3"
                               << "0.3333333";
        // In doubles 0.1 + 0.2 is 0.30000000000000004; rounding for display keeps that tail out of
        // the cell.
        QTest::newRow("tenths") << QStringList { "B1=0.1", "B2=0.2", "B3==B1+B2" } << "B3"
                                << "0.3";
        QTest::newRow("million") << QStringList { "B1=1000000", "B2==B1" } << "B2"
                                 << "1,000,000";
        QTest::newRow("million and a half") << QStringList { "B1=1500000", "B2==B1" } << "B2"
                                            << "1,500,000";
        QTest::newRow("sum of typed amounts")
            << QStringList { "B1=24,000", "B2=27,500", "B3==SUM(B1:B2)" } << "B3"
            << "51,500";
        // One operand with a dollar sign is enough for the result to carry it: 1500 + 250.
        QTest::newRow("dollars carried")
            << QStringList { "B1=$1,500", "B2=250", "B3==B1+B2" } << "B3"
            << "$1,750";
        QTest::newRow("negative dollars") << QStringList { "B1=$1,500", "B2==B1*-2" } << "B2"
                                          << "-$3,000";
        // Decimals are not filled up to two places, so this is 1,500.5 and not 1,500.50.
        QTest::newRow("cents as needed") << QStringList { "B1=1500.5", "B2==B1*1" } << "B2"
                                         << "1,500.5";
        // A result this large changes to exponent form with seven decimals, as does the very small
        // one in the next row.
        QTest::newRow("past a budget's sizes") << QStringList { "B1=1e16", "B2==B1" } << "B2"
                                               << "1.0000000e+16";
        QTest::newRow("below a budget's sizes") << QStringList { "B1=0.000001", "B2==B1" } << "B2"
                                                << "1.0000000e-06";
        QTest::newRow("label column formula") << QStringList { "B1=2", "A1==B1*3" } << "A1"
                                              << "6";
        QTest::newRow("division by an empty cell")
            << QStringList { "B1=5", "B2==B1/C9" } << "B2" << BudgetSheet::divisionByZeroText();
        // In floating point 0 / 0 is NaN, unlike the infinity of 5 / 0, yet both must show the
        // same text.
        QTest::newRow("zero by zero")
            << QStringList { "B2==C8/C9" } << "B2" << BudgetSheet::divisionByZeroText();
        QTest::newRow("through a division by zero")
            << QStringList { "B1=5", "B2==B1/0", "B3==B2+1" } << "B3"
            << BudgetSheet::divisionByZeroText();
        // The product would be 1e600, past the largest double of about 1.8e308.
        QTest::newRow("overflow") << QStringList { "B1=1e300", "B2==B1*1e300" } << "B2"
                                  << BudgetSheet::overflowText();
        QTest::newRow("itself") << QStringList { "B1==B1+1" } << "B1" << BudgetSheet::cycleText();
        // C1 reads D1, D1 reads B1, and B1 reads C1 again.
        QTest::newRow("cycle of three")
            << QStringList { "B1==C1", "C1==D1*2", "D1==B1-1" } << "C1" << BudgetSheet::cycleText();
        // E5 is not part of the circle of B1 and C1 but reads it, so it has no number to show
        // either.
        QTest::newRow("depends on a cycle")
            << QStringList { "B1==C1", "C1==B1", "E5==B1+4" } << "E5" << BudgetSheet::cycleText();
        // B1 may be read twice, since nothing it needs leads back to C1; 3 * 3 gives 9.
        QTest::newRow("same cell twice is no cycle") << QStringList { "B1=3", "C1==B1*B1" } << "C1"
                                                     << "9";
    }

    void displayText()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        Sheet s;
        s.fill(cells);
        QCOMPARE(s.shown(cell), shown);
    }

    void displayTextUnderAGermanLocale_data() { displayText_data(); }
    // The expected texts keep the comma for thousands and the point for decimals, which German
    // number format uses the other way round.
    void displayTextUnderAGermanLocale()
    {
        const GermanLocale german;
        displayText();
    }

    // How the rules read a formula, told in the cells' own terms, and what
    // they leave out; the value is the one the rules compute.
    void formulaReading_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("note"); // empty: nothing is left out
        QTest::addColumn<double>("value"); // with B1 = 10, B2 = 4, B3 = 2
        QTest::newRow("one kind of operator") << "=B1+B2*2"
                                              << "B1 x 2"
                                              << "\"+B2\" after B1 is left out (one operator kind "
                                                 "per formula)"
                                              << 20.0;
        // A number counts as a later operand, as 1.5 does further down, but not as the first part.
        // The result is therefore 0 and not 0.1 * 10 = 1.
        QTest::newRow("first part is a cell") << "=0.1*B1"
                                              << "0 x B1"
                                              << "0.1 is not a cell: 0" << 0.0;
        QTest::newRow("range outside SUM")
            << "=B1:B3"
            << "B1"
            << "\":B3\" after B1 is left out (a range counts only inside SUM)" << 10.0;
        QTest::newRow("blanks around parts") << "=B1 + B2 + B3"
                                             << "B1 + B2 + B3"
                                             << "" << 16.0;
        QTest::newRow("minus wins") << "=B1+B2-B3"
                                    << "B1 - B3"
                                    << "\"+B2\" after B1 is left out (one operator kind per "
                                       "formula)"
                                    << 8.0;
        // An empty part before a minus is a negation and draws no note, while the empty part in
        // =B1**2 does.
        QTest::newRow("negation") << "=-B1"
                                  << "0 - B1"
                                  << "" << -10.0;
        QTest::newRow("number operand") << "=B1*1.5"
                                        << "B1 x 1.5"
                                        << "" << 15.0;
        // The reading shows the amount without its sign and comma. Nothing of its value is lost,
        // so there is no note.
        QTest::newRow("typed amount") << "=B1+$1,500"
                                      << "B1 + 1500"
                                      << "" << 1510.0;
        QTest::newRow("word after a number") << "=B1*2 people"
                                             << "B1 x 2"
                                             << "\" people\" after 2 is left out" << 20.0;
        QTest::newRow("no such column") << "=B1+G5"
                                        << "B1 + 0"
                                        << "G5 is not a cell: 0" << 10.0;
        QTest::newRow("row past the sheet") << "=B81"
                                            << "0"
                                            << "B81 is not a cell: 0" << 0.0;
        QTest::newRow("empty part") << "=B1**2"
                                    << "B1 x 0 x 2"
                                    << "an empty part counts 0" << 0.0;
        QTest::newRow("lone =") << "="
                                << "0"
                                << "an empty part counts 0" << 0.0;
        QTest::newRow("row not in digits") << "=B2.9"
                                           << "B2"
                                           << "B2.9 is read as B2" << 4.0;
        QTest::newRow("lower case") << "=b1/b2"
                                    << "B1 / B2"
                                    << "" << 2.5;
        // Names read in one step unless anything about them is unusual.
        QTest::newRow("row with a leading zero") << "=B01*2"
                                                 << "B1 x 2"
                                                 << "" << 20.0;
        QTest::newRow("last cell, lower case") << "=b3-f80"
                                               << "B3 - F80"
                                               << "" << 2.0;
        QTest::newRow("row zero") << "=B0+B1"
                                  << "0 + B1"
                                  << "B0 is not a cell: 0" << 10.0;
        QTest::newRow("three-digit row") << "=B100+B1"
                                         << "0 + B1"
                                         << "B100 is not a cell: 0" << 10.0;
        QTest::newRow("column past F") << "=H1*B1"
                                       << "0 x B1"
                                       << "H1 is not a cell: 0" << 0.0;
        QTest::newRow("letter after the row") << "=B1x+B2"
                                              << "B1 + B2"
                                              << "\"x\" after B1 is left out" << 14.0;
        // What follows the letter is read as the number 1e1, which is 10. B10 is empty, so the
        // value is 0 + 4.
        QTest::newRow("exponent after the row") << "=B1e1+B2"
                                                << "B10 + B2"
                                                << "B1e1 is read as B10" << 4.0;
        QTest::newRow("blank after a lone name") << "=B2 "
                                                 << "B2"
                                                 << "" << 4.0;
        // A QString carries its length, so a null character does not end the formula, and the note
        // has to quote everything from the null on.
        QTest::newRow("null after a lone name")
            << QStringLiteral("=B1%1B2").arg(QChar(0)) << "B1"
            << QStringLiteral("\"%1B2\" after B1 is left out").arg(QChar(0)) << 10.0;
        QTest::newRow("sum") << "=SUM(B1:B12,D3)"
                             << "sum of B1 to B12, D3"
                             << "" << 16.0;
        QTest::newRow("sum of one cell") << "=sum(b2:b2)"
                                         << "sum of B2"
                                         << "" << 4.0;
        // Inside SUM a bare number is no operand, so 12 adds nothing and is noted.
        QTest::newRow("sum with no cell in it") << "=SUM(B1,12)"
                                                << "sum of B1"
                                                << "12 is not a cell: 0" << 10.0;
        QTest::newRow("sum with a bad range") << "=SUM(B1:Z9)"
                                              << "sum of nothing: 0"
                                              << "B1:Z9 is not a range of cells: 0" << 0.0;
    }

    void formulaReading()
    {
        QFETCH(QString, formula);
        QFETCH(QString, reading);
        QFETCH(QString, note);
        QFETCH(double, value);
        Sheet s;
        // None of the formulas in the table reads E9, so placing them there makes no cycle.
        s.fill({ "B1=10", "B2=4", "B3=2", "E9=" + formula });
        const BudgetFormula read(formula);
        QCOMPARE(read.reading(), reading);
        QCOMPARE(read.notes().join(u"; "), note);
        // Three signs have to agree: a note in the formula, dropsPart, and needsCheck for the cell
        // that holds it. A part left out must never go unmarked.
        QCOMPARE(read.dropsPart(), !note.isEmpty());
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("E9")), value);
        QCOMPARE(s.sheet.needsCheck(5, 9), !note.isEmpty());

        const QString line = s.sheet.formulaLine(5, 9);
        const QString start = QStringLiteral("E9   %1   reads %2").arg(formula, reading);
        QVERIFY2(line.startsWith(start), qPrintable(line));
        // Every string contains the empty one, so this passes by itself for rows without a note;
        // the next check covers those by ruling out the word Check.
        QCOMPARE(line.contains(note), true);
        QCOMPARE(line.contains(u"Check: "), !note.isEmpty());
    }

    // Without a formula the line is just the name, three blanks and the text as typed; an empty
    // cell leaves only its name.
    void formulaLineOfOtherCells()
    {
        Sheet s;
        s.fill({ "A3=Rent", "B3=1,500" });
        QCOMPARE(s.sheet.formulaLine(1, 3), QStringLiteral("A3   Rent"));
        QCOMPARE(s.sheet.formulaLine(2, 3), QStringLiteral("B3   1,500"));
        QCOMPARE(s.sheet.formulaLine(6, 80), QStringLiteral("F80"));
        QVERIFY(!s.sheet.needsCheck(2, 3));
        QVERIFY(!s.sheet.needsCheck(6, 80));

        // A formula thousands of characters long is told by its start.
        QString longFormula = QStringLiteral("=B3");
        // One reference at the start and 2000 more make about 6000 characters. The line is
        // shortened, but the value checked below still counts all 2001.
        for (int i = 0; i < 2000; ++i)
            longFormula += QStringLiteral("+B3");
        s.sheet.setText(4, 1, longFormula);
        QVERIFY(s.sheet.formulaLine(4, 1).size() < 400);
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("D1")), 2001 * 1500.0);
    }

    // A formula that reads a cell showing an error shows that error, however
    // the arithmetic would turn it into a number, and tells where it arose.
    void errorsReadShowAsErrors_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("source");
        // D5 divides 100 by 0 and is the cell in which the error arises for the rows built on this
        // list.
        const QStringList divided { "B1=100", "B9=0", "D5==B1/B9" };
        // In plain floating point 100 / 0 is infinity and 100 / infinity is 0, a believable number
        // that would hide the error.
        QTest::newRow("divided by an error") << (divided + QStringList { "E1==B1/D5" }) << "E1"
                                             << BudgetSheet::divisionByZeroText() << "D5";
        QTest::newRow("times zero") << (divided + QStringList { "E1==D5*0" }) << "E1"
                                    << BudgetSheet::divisionByZeroText() << "D5";
        // The source named is D5, where the error arose, and not E1, through which it reached E2.
        QTest::newRow("through two formulas") << (divided + QStringList { "E1==D5+1", "E2==B1/E1" })
                                              << "E2" << BudgetSheet::divisionByZeroText() << "D5";
        QTest::newRow("in a sum") << (divided + QStringList { "E1==SUM(B1:D9)" }) << "E1"
                                  << BudgetSheet::divisionByZeroText() << "D5";
        QTest::newRow("overflow divided") << QStringList { "B1=1e300", "D7==B1*1e300", "E1==B1/D7" }
                                          << "E1" << BudgetSheet::overflowText() << "D7";
        // B2 overflows, and B3 and C3 form a cycle. D1 reads B2 first, so the overflow and its
        // cell are reported.
        QTest::newRow("first error read wins")
            << QStringList { "B1=1e300", "B2==B1*B1", "B3==C3", "C3==B3", "D1==B2-B3" } << "D1"
            << BudgetSheet::overflowText() << "B2";
        QTest::newRow("label column") << (divided + QStringList { "A4==SUM(D5)" }) << "A4"
                                      << BudgetSheet::divisionByZeroText() << "D5";
    }

    void errorsReadShowAsErrors()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        QFETCH(QString, source);
        Sheet s;
        s.fill(cells);
        QCOMPARE(s.shown(cell), shown);
        const auto [column, row] = Sheet::at(cell);
        QVERIFY(s.sheet.needsCheck(column, row));
        const QString line = s.sheet.formulaLine(column, row);
        // Only the end is compared, since the error and its source come last, after the formula
        // and its reading.
        QVERIFY2(line.endsWith(QStringLiteral("   %1 from %2").arg(shown, source)),
                 qPrintable(line));

        // The cell the error arose in names no other cell.
        const auto [sourceColumn, sourceRow] = Sheet::at(source);
        QVERIFY(!s.sheet.formulaLine(sourceColumn, sourceRow).contains(u" from "));
    }

    // B3 stays unmarked because it reads only B1; the error in B2 just above does not touch it. C1
    // is marked for reading itself.
    void errorsNeedChecking()
    {
        Sheet s;
        s.fill({ "B1=5", "B2==B1/0", "B3==B1+1", "C1==C1" });
        QVERIFY(s.sheet.needsCheck(2, 2));
        QVERIFY(!s.sheet.needsCheck(2, 3));
        QVERIFY(s.sheet.needsCheck(3, 1));
    }

    // Past the step limit a formula shows #COMPLEX!, and so does every
    // formula that uses it; the rest of the sheet is computed as usual.
    void tooComplexFormulasAreCapped()
    {
        Sheet s;
        QString many = QStringLiteral("=SUM(");
        // A1:F80 is 6 x 80 = 480 cells, so this many ranges is just enough to pass the limit. A
        // limit of 1000, say, would give 1000 / 480 + 1 = 3 ranges and 1440 cells.
        const int ranges = int(BudgetSheet::maximumWork / 480) + 1;
        for (int i = 0; i < ranges; ++i)
            many += QStringLiteral("A1:F80,");
        many.chop(1);
        many += u')';
        s.fill({ "B1=3", "B2==SUM(A1:F1)", "C5==B6*2", "D9==B1*2" });
        // B6 lies within A1:F80 and so also reads itself, yet it shows the step limit and not the
        // cycle.
        s.sheet.setText(2, 6, many);
        QCOMPARE(s.sheet.displayText(2, 6, many), BudgetSheet::complexText());
        QCOMPARE(s.sheet.displayText(3, 5, s.sheet.text(3, 5)), BudgetSheet::complexText());
        QCOMPARE(s.sheet.displayText(4, 9, s.sheet.text(4, 9)), QStringLiteral("6"));
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B2")), 3.0);
        QVERIFY(s.sheet.needsCheck(3, 5));

        // Just below the limit the sum is computed.
        QString fewer = QStringLiteral("=SUM(");
        for (int i = 0; i < ranges - 1; ++i)
            fewer += QStringLiteral("B1:B1,");
        fewer.chop(1);
        fewer += u')';
        s.sheet.setText(2, 6, fewer);
        // Each repeated B1:B1 adds its 3 again; a range named more than once is not merged into
        // one.
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B6")), 3.0 * (ranges - 1));

        // The same for a formula of many parts.
        const QString parts
            = QStringLiteral("=B1") + QStringLiteral("+B1").repeated(BudgetSheet::maximumWork);
        // One part at the start and maximumWork more make one too many. Without its last three
        // characters, +B1, the formula has exactly maximumWork parts and is computed, so the limit
        // itself is still allowed.
        s.sheet.setText(2, 6, parts);
        QCOMPARE(s.sheet.displayText(2, 6, parts), BudgetSheet::complexText());
        QCOMPARE(s.sheet.displayText(3, 5, s.sheet.text(3, 5)), BudgetSheet::complexText());
        QVERIFY(s.sheet.needsCheck(2, 6));
        s.sheet.setText(2, 6, parts.chopped(3));
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B6")), 3.0 * BudgetSheet::maximumWork);
        QVERIFY(!s.sheet.needsCheck(2, 6));
    }

    void cyclesComputeNoNumber()
    {
        Sheet s;
        s.fill({ "B1==C1", "C1==B1" });
        // NaN sets a cycle apart from the 0 that an empty cell or an unknown name gives.
        QVERIFY(std::isnan(s.sheet.getCellVal(QStringLiteral("B1"))));
    }

    // Each formula refers to the one before it twice: computed afresh on
    // every reference, 80 rows of them would take 2^79 steps.
    void sharedReferencesAreComputedOnce()
    {
        Sheet s;
        s.sheet.setText(2, 1, QStringLiteral("1"));
        for (int row = 2; row <= BudgetSheet::rowCount; ++row) {
            const QString previous = BudgetSheet::cellName(2, row - 1);
            // The single argument fills both marks, so each row doubles the one above it, from 1
            // in B1 to 2^79 in B80.
            s.sheet.setText(2, row, QStringLiteral("=%1+%1").arg(previous));
        }
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B80")), std::ldexp(1.0, 79));
        // 2^79 is about 6.04462910e23, shown in exponent form with seven decimals.
        QCOMPARE(s.sheet.displayText(2, 80, s.sheet.text(2, 80)), QStringLiteral("6.0446291e+23"));
    }

    void valuesFollowEveryChangeOfTheTexts()
    {
        Sheet s;
        s.fill({ "B1=2", "C1=1", "D1==B1+C1", "A2==SUM(B1:D1)" });
        QCOMPARE(s.sheet.displayText(4, 1, s.sheet.text(4, 1)), QStringLiteral("3"));
        s.sheet.setText(2, 1, QStringLiteral("3"));
        QCOMPARE(s.sheet.displayText(4, 1, s.sheet.text(4, 1)), QStringLiteral("4"));
        // A2 adds 3, 1 and D1's new 4. Any result kept from an earlier reading must go, also for
        // cells that depend on B1 only through another formula.
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("A2")), 8.0);
        // Written straight into a grid's store, as the entry field does.
        s.values.cells().setText(2, 1, QStringLiteral("=B1*10"));
        // Column 2 of the values is C1, now 3 * 10 = 30, and D1 adds B1's 3 to it. The write did
        // not pass through BudgetSheet, so the sheet has to take account of changes made in the
        // grids themselves.
        QCOMPARE(s.sheet.displayText(4, 1, s.sheet.text(4, 1)), QStringLiteral("33"));
        // Column 1, row 2 of the labels is A2, so this removes the SUM formula and the cell falls
        // back to 0.
        s.labels.cells().setText(1, 2, QString());
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("A2")), 0.0);
    }
};

// The grids work as plain data here, so the tests run without an application object.
QTEST_APPLESS_MAIN(tst_BudgetSheet)
#include "tst_budgetsheet.moc"
