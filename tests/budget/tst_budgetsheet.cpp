#include "budget/core/BudgetSheet.h"
#include "grid/core/GridModel.h"
#include "support/GermanLocale.h"

#include <QTest>
#include <cmath>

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

    // Cells given by name, as "B3" = "12".
    void fill(const QStringList &cells)
    {
        for (const QString &cell : cells) {
            const qsizetype equals = cell.indexOf(QLatin1Char('='));
            const QString name = cell.left(equals);
            const int column = name.at(0).toUpper().unicode() - 'A' + 1;
            sheet.setText(column, name.mid(1).toInt(), cell.mid(equals + 1));
        }
    }

    GridModel labels;
    GridModel values;
    BudgetSheet sheet;
};

} // namespace

class tst_BudgetSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(s.values.cells().text(1, 0), QString());
        QCOMPARE(s.labels.cells().text(0, 5), QString());
        QCOMPARE(s.values.cells().text(0, 5), QString());
        QCOMPARE(s.sheet.lastRow(), 80);
    }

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

    void hasFormulaLooksOnlyAtTheRowsGiven()
    {
        Sheet s;
        s.sheet.setText(4, 30, QStringLiteral("=B1"));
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

    void cellName()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, name);
        QCOMPARE(BudgetSheet::cellName(column, row), name);
    }

    void getCellVal_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        const QStringList numbers { "B1=10", "B2=4", "B3=2", "A5=7" };
        QTest::newRow("empty name") << numbers << "" << 0.0;
        QTest::newRow("number cell") << numbers << "B1" << 10.0;
        QTest::newRow("lower case name") << numbers << "b1" << 10.0;
        QTest::newRow("label column") << numbers << "A5" << 7.0;
        QTest::newRow("row truncated") << numbers << "B2.9" << 4.0;
        QTest::newRow("letter alone") << numbers << "C" << 0.0;
        QTest::newRow("no letter") << numbers << "12" << 0.0;
        QTest::newRow("G names no cell") << numbers << "G1" << 0.0;
        QTest::newRow("row past the sheet") << numbers << "B81" << 0.0;
        QTest::newRow("row zero") << numbers << "B0" << 0.0;
        QTest::newRow("huge row") << numbers << "B1e300" << 0.0;
        QTest::newRow("text with leading number") << QStringList { "C4=12 chairs" } << "C4" << 12.0;
        QTest::newRow("label counts 0") << QStringList { "A1=Salaries" } << "A1" << 0.0;
        QTest::newRow("thousands") << QStringList { "B1=1,000" } << "B1" << 1.0;
        QTest::newRow("currency") << QStringList { "B1=$40" } << "B1" << 0.0;
        QTest::newRow("lone =") << QStringList { "C1==" } << "C1" << 0.0;
        QTest::newRow("reference") << (numbers + QStringList { "C1==B3" }) << "C1" << 2.0;
        QTest::newRow("lower case reference")
            << (numbers + QStringList { "C1==b3" }) << "C1" << 2.0;
        QTest::newRow("number first is a name")
            << (numbers + QStringList { "C1==5+B1" }) << "C1" << 10.0;
        QTest::newRow("plus number") << (numbers + QStringList { "C1==B1+5" }) << "C1" << 15.0;
        QTest::newRow("negation") << (numbers + QStringList { "C1==-B1" }) << "C1" << -10.0;
        QTest::newRow("times negative") << (numbers + QStringList { "C1==B1*-2" }) << "C1" << -20.0;
        QTest::newRow("blanks") << (numbers + QStringList { "C1==B1 + B2" }) << "C1" << 10.0;
        QTest::newRow("division left to right")
            << (numbers + QStringList { "C1==B1/B2/B3" }) << "C1" << 1.25;
        QTest::newRow("minus wins over plus")
            << (numbers + QStringList { "C1==B1+B2-B3" }) << "C1" << 8.0;
        QTest::newRow("times wins over plus")
            << (numbers + QStringList { "C1==B1+B2*2" }) << "C1" << 20.0;
        QTest::newRow("sum of many")
            << (numbers + QStringList { "C1==B1+B2+B3+A5" }) << "C1" << 23.0;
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
    }

    void getCellVal()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, name);
        QFETCH(double, value);
        Sheet s;
        s.fill(cells);
        QCOMPARE(s.sheet.getCellVal(name), value);
    }

    // A user's locale writes decimals with a comma; the sheet's numbers never do.
    void getCellValUnderAGermanLocale_data() { getCellVal_data(); }
    void getCellValUnderAGermanLocale()
    {
        const GermanLocale german;
        getCellVal();
    }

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
        QTest::newRow("tenths") << QStringList { "B1=0.1", "B2=0.2", "B3==B1+B2" } << "B3"
                                << "0.3";
        QTest::newRow("million") << QStringList { "B1=1000000", "B2==B1" } << "B2"
                                 << "1000000";
        QTest::newRow("million and a half") << QStringList { "B1=1500000", "B2==B1" } << "B2"
                                            << "1.5000000e+06";
        QTest::newRow("label column formula") << QStringList { "B1=2", "A1==B1*3" } << "A1"
                                              << "6";
        QTest::newRow("division by an empty cell")
            << QStringList { "B1=5", "B2==B1/C9" } << "B2" << BudgetSheet::divisionByZeroText();
        QTest::newRow("zero by zero")
            << QStringList { "B2==C8/C9" } << "B2" << BudgetSheet::divisionByZeroText();
        QTest::newRow("through a division by zero")
            << QStringList { "B1=5", "B2==B1/0", "B3==B2+1" } << "B3"
            << BudgetSheet::divisionByZeroText();
        QTest::newRow("overflow") << QStringList { "B1=1e300", "B2==B1*1e300" } << "B2"
                                  << BudgetSheet::overflowText();
        QTest::newRow("itself") << QStringList { "B1==B1+1" } << "B1" << BudgetSheet::cycleText();
        QTest::newRow("cycle of three")
            << QStringList { "B1==C1", "C1==D1*2", "D1==B1-1" } << "C1" << BudgetSheet::cycleText();
        QTest::newRow("depends on a cycle")
            << QStringList { "B1==C1", "C1==B1", "E5==B1+4" } << "E5" << BudgetSheet::cycleText();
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
        const int column = cell.at(0).unicode() - 'A' + 1;
        const int row = cell.mid(1).toInt();
        QCOMPARE(s.sheet.displayText(column, row, s.sheet.text(column, row)), shown);
    }

    void displayTextUnderAGermanLocale_data() { displayText_data(); }
    void displayTextUnderAGermanLocale()
    {
        const GermanLocale german;
        displayText();
    }

    void cyclesComputeNoNumber()
    {
        Sheet s;
        s.fill({ "B1==C1", "C1==B1" });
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
            s.sheet.setText(2, row, QStringLiteral("=%1+%1").arg(previous));
        }
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B80")), std::ldexp(1.0, 79));
        QCOMPARE(s.sheet.displayText(2, 80, s.sheet.text(2, 80)), QStringLiteral("6.0446291e+23"));
    }

    void valuesFollowTheTextsOnEveryRequest()
    {
        Sheet s;
        s.fill({ "B1=2", "B2==B1*10" });
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B2")), 20.0);
        s.sheet.setText(2, 1, QStringLiteral("3"));
        QCOMPARE(s.sheet.getCellVal(QStringLiteral("B2")), 30.0);
    }
};

QTEST_APPLESS_MAIN(tst_BudgetSheet)
#include "tst_budgetsheet.moc"
