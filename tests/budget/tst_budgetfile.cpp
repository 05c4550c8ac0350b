/*
 * Checks the two text forms of a budget sheet against spelled-out strings: budgetText writes a
 * cell as style, colon and text, tabExport writes the text alone, and both put tabs between the
 * six cells and CR LF after each row. loadData reads such text into a sheet and returns what it
 * left out, cut or took without a style, which lossesMessage puts into words. Each test builds its
 * own sheets, so none depends on another having run.
 */
#include "budget/core/BudgetFile.h"
#include "budget/core/BudgetSheet.h"
#include "kit/core/DocumentKind.h"
#include "support/BudgetSheetFixture.h"

#include <QTest>

namespace {

using Sheet = BudgetSheetFixture;

// A cell without style or text still writes its colon, so an empty row is six colons and five
// tabs, not a bare line end.
const QString emptyRow = QStringLiteral(":\t:\t:\t:\t:\t:\r\n");

} // namespace

class tst_BudgetFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptySheetWritesNothing()
    {
        Sheet s;
        QCOMPARE(BudgetFile::budgetText(s.sheet), QString());
        QCOMPARE(BudgetFile::tabExport(s.sheet), QString());
        // Such a file is not recognised as a budget when opened.
        QVERIFY(!DocumentKind::isSpreadsheetText(BudgetFile::budgetText(s.sheet)));
    }

    // A row that holds only a style is written all the same: it may be what
    // is left of a text read from a file without style records.
    void rowsWithOnlyAStyleAreKept()
    {
        Sheet s;
        s.sheet.setText(1, 2, QStringLiteral("Rent"));
        // B5 lies below the only text, A2, so the two row limits part: budgetText goes on to row
        // 5, tabExport stops at row 2.
        s.sheet.setStyle(2, 5, QStringLiteral(",,1,,"));
        QCOMPARE(BudgetFile::lastStyledOrTextRow(s.sheet), 5);
        QCOMPARE(BudgetFile::budgetText(s.sheet).count(QStringLiteral("\r\n")), 5);
        QVERIFY(
            BudgetFile::budgetText(s.sheet).endsWith(QStringLiteral(":\t,,1,,:\t:\t:\t:\t:\r\n")));
        QCOMPARE(BudgetFile::tabExport(s.sheet).count(QStringLiteral("\r\n")), 2);
    }

    // Rows carry no number in either form: the empty rows 1 and 2 must be written, or F3 would
    // come back as F1 on loading.
    void rowsUpToTheLastTextAreWritten()
    {
        Sheet s;
        s.sheet.setText(6, 3, QStringLiteral("Total"));
        QCOMPARE(BudgetFile::budgetText(s.sheet),
                 emptyRow + emptyRow + QStringLiteral(":\t:\t:\t:\t:\t:Total\r\n"));
        QCOMPARE(BudgetFile::tabExport(s.sheet),
                 QStringLiteral("\t\t\t\t\t\r\n\t\t\t\t\t\r\n\t\t\t\t\tTotal\r\n"));
    }

    void styleRecordThenText()
    {
        Sheet s;
        s.labels.setCellBold(true, 1, 1);
        s.sheet.setText(1, 1, QStringLiteral("Salaries"));
        s.sheet.setText(2, 1, QStringLiteral("1500"));
        // The values grid starts at the sheet's column B, so its column 2 is C1, a cell with a
        // style and no text.
        s.values.setCellFontSize(12, 2, 1);
        s.values.setCellFont(QStringLiteral("Times"), 2, 1);
        s.sheet.setText(4, 1, QStringLiteral("=B1*12"));
        // In a record the font comes first, the size second and bold third; what was not set stays
        // empty but keeps its place, so four commas remain.
        const QString expected = QStringLiteral(",,1,,:Salaries\t:1500\t"
                                                "Times,12,,,:\t:=B1*12\t:\t:\r\n");
        QCOMPARE(BudgetFile::budgetText(s.sheet), expected);
        QVERIFY(DocumentKind::isSpreadsheetText(expected));
        // The export holds the formula as typed, not its value.
        QCOMPARE(BudgetFile::tabExport(s.sheet),
                 QStringLiteral("Salaries\t1500\t\t=B1*12\t\t\r\n"));
    }

    void saveAndLoadKeepEveryCell()
    {
        Sheet s;
        s.sheet.setText(1, 1, QStringLiteral("Travel: airfare"));
        s.sheet.setText(3, 2, QStringLiteral("=B1+B2"));
        // Written as three colons: the first ends the empty style, the other two are the text.
        s.sheet.setText(2, 80, QStringLiteral("::"));
        s.sheet.setText(5, 9, QStringLiteral("café"));
        s.labels.setCellItalic(true, 1, 7);
        s.values.setCellUnderline(true, 5, 80);
        const QString file = BudgetFile::budgetText(s.sheet);

        Sheet t;
        // D4 is empty in the first sheet, so the loop below finds this text if loading does not
        // replace what the sheet held.
        t.sheet.setText(4, 4, QStringLiteral("old"));
        QVERIFY(!BudgetFile::loadData(t.sheet, file).any());
        for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
            for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
                QCOMPARE(t.sheet.text(column, row), s.sheet.text(column, row));
                QCOMPARE(t.sheet.style(column, row), s.sheet.style(column, row));
            }
        }
        QCOMPARE(BudgetFile::budgetText(t.sheet), file);
    }

    // Each row holds a file and the cells it should fill in rows 1 and 2, given as style:text, so
    // a lone colon stands for an empty cell. The test also demands that no loss is reported, even
    // where fields past the sixth are ignored.
    void loadData_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("row1"); // style:text of A to F
        QTest::addColumn<QStringList>("row2");
        QTest::newRow("two rows") << QStringLiteral(
            ",,1,,:a\t:b\t:c\t:d\t:e\t:f\r\n:g\t:\t:\t:\t:\t:h\r\n")
                                  << QStringList { ",,1,,:a", ":b", ":c", ":d", ":e", ":f" }
                                  << QStringList { ":g", ":", ":", ":", ":", ":h" };
        QTest::newRow("fewer fields leave empty cells")
            << QStringLiteral("Geneva,12,0,1,0:a\t:b\r\n:c\r\n")
            << QStringList { "Geneva,12,0,1,0:a", ":b", ":", ":", ":", ":" }
            << QStringList { ":c", ":", ":", ":", ":", ":" };
        QTest::newRow("fields past the sixth are ignored")
            << QStringLiteral(":1\t:2\t:3\t:4\t:5\t:6\t:7\t:8\r\n")
            << QStringList { ":1", ":2", ":3", ":4", ":5", ":6" }
            << QStringList { ":", ":", ":", ":", ":", ":" };
        QTest::newRow("text keeps later colons")
            << QStringLiteral(",,,,1:b:c\t:\t:\t:\t:\t:\r\n")
            << QStringList { ",,,,1:b:c", ":", ":", ":", ":", ":" }
            << QStringList { ":", ":", ":", ":", ":", ":" };
        // The line end alone uses up row 1, so x lands in A2. The empty field has no colon, yet is
        // not reported as lacking a style.
        QTest::newRow("empty line is an empty row")
            << QStringLiteral("\r\n:x\r\n") << QStringList { ":", ":", ":", ":", ":", ":" }
            << QStringList { ":x", ":", ":", ":", ":", ":" };
        QTest::newRow("last line without its line end still loads")
            << QStringLiteral(":1\t:2\t:\t:\t:\t:\r\n:3\t:4")
            << QStringList { ":1", ":2", ":", ":", ":", ":" }
            << QStringList { ":3", ":4", ":", ":", ":", ":" };
        // Only the pair CR LF ends a row. Taking either character alone as a line end would move b
        // or d into the next row.
        QTest::newRow("a lone CR or LF stays in its cell")
            << QStringLiteral(":a\rb\t:c\nd\t\t\t\t\r\n")
            << QStringList { ":a\rb", ":c\nd", ":", ":", ":", ":" }
            << QStringList { ":", ":", ":", ":", ":", ":" };
        QTest::newRow("empty file") << QString() << QStringList { ":", ":", ":", ":", ":", ":" }
                                    << QStringList { ":", ":", ":", ":", ":", ":" };
    }

    void loadData()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        Sheet s;
        QVERIFY(!BudgetFile::loadData(s.sheet, file).any());
        QStringList cells1;
        QStringList cells2;
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            cells1 << s.sheet.style(column, 1) + u':' + s.sheet.text(column, 1);
            cells2 << s.sheet.style(column, 2) + u':' + s.sheet.text(column, 2);
        }
        QCOMPARE(cells1, row1);
        QCOMPARE(cells2, row2);
        QCOMPARE(s.sheet.lastRow() <= 2, true);
    }

    void rowsPastTheSheetAreCounted()
    {
        QString file;
        // Rows 81 to 83 hold text that the 80-row sheet cannot take, which makes the 3 rows left
        // out. Row 84 is empty and row 85 has only a style, and neither is counted.
        for (int row = 1; row <= 83; ++row)
            file += QStringLiteral(":%1\t:\t:\t:\t:\t:\r\n").arg(row);
        file += emptyRow + QStringLiteral(",,1,,:\t:\t:\t:\t:\t:\r\n"); // nothing lost there
        Sheet s;
        const BudgetFile::Losses losses = BudgetFile::loadData(s.sheet, file);
        QCOMPARE(losses.rowsLeftOut, 3);
        QCOMPARE(losses.cellsCut, 0);
        QVERIFY(BudgetFile::lossesMessage(losses).contains(QStringLiteral("3 rows")));
        QCOMPARE(s.sheet.text(1, 80), QStringLiteral("80"));
        QCOMPARE(s.sheet.lastRow(), 80);
    }

    void tabsAndLineBreaksInCellsAreWrittenAsSpaces()
    {
        Sheet s;
        // Each character becomes one space, so the CR LF before fax leaves two. Written as they
        // are, the tab would start a new field and the CR LF a new row when the file is read.
        s.sheet.setText(1, 1, QStringLiteral("Phone\tand\r\nfax"));
        s.sheet.setText(2, 1, QStringLiteral("a\rb\nc"));
        const QString file = BudgetFile::budgetText(s.sheet);
        QCOMPARE(file, QStringLiteral(":Phone and  fax\t:a b c\t:\t:\t:\t:\r\n"));
        QCOMPARE(BudgetFile::tabExport(s.sheet),
                 QStringLiteral("Phone and  fax\ta b c\t\t\t\t\r\n"));
        QCOMPARE(DocumentKind::firstLineFieldCount(file), 6);
    }

    // A field is split at its first colon only when what stands before it
    // is a style record; else, as in a tab export, it is all text, and the
    // user is told.
    void fieldsWithoutAStyleRecordAreAllText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("no colon") << "Rent"
                                  << ""
                                  << "Rent";
        // Before the first colon stands Travel, which has no commas and so is no record of five
        // parts.
        QTest::newRow("a label's colon") << "Travel: 2 trips"
                                         << ""
                                         << "Travel: 2 trips";
        QTest::newRow("a time") << "Meeting 10:30"
                                << ""
                                << "Meeting 10:30";
        QTest::newRow("an address") << "See http://example.org"
                                    << ""
                                    << "See http://example.org";
        // The number of parts is right, but a size must be a number or empty, and 12pt is neither.
        QTest::newRow("five fields, size not a number") << "Geneva,12pt,,,:Rent"
                                                        << ""
                                                        << "Geneva,12pt,,,:Rent";
        QTest::newRow("five fields, a flag not 0 or 1") << "a,,yes,,:Rent"
                                                        << ""
                                                        << "a,,yes,,:Rent";
        QTest::newRow("four fields") << ",,1,:Rent"
                                     << ""
                                     << ",,1,:Rent";
    }

    void fieldsWithoutAStyleRecordAreAllText()
    {
        QFETCH(QString, field);
        QFETCH(QString, style);
        QFETCH(QString, text);
        Sheet s;
        // The field under test becomes A1. B1 has a full record and C1 to F1 an empty one, which
        // counts as a record too, so A1 alone is reported.
        const BudgetFile::Losses losses
            = BudgetFile::loadData(s.sheet, field + QStringLiteral("\t,,1,,:a: b\t:\t:\t:\t:\r\n"));
        QCOMPARE(s.sheet.style(1, 1), style);
        QCOMPARE(s.sheet.text(1, 1), text);
        QCOMPARE(s.sheet.style(2, 1), QStringLiteral(",,1,,"));
        QCOMPARE(s.sheet.text(2, 1), QStringLiteral("a: b"));
        QCOMPARE(losses.fieldsWithoutStyle, 1);
        QVERIFY(BudgetFile::lossesMessage(losses).contains(QStringLiteral("1 cell had no style")));
    }

    // A reopened tab export shows every text whole, and saving it again
    // keeps them.
    void tabExportReadAsBudget()
    {
        Sheet s;
        s.sheet.setText(1, 1, QStringLiteral("Rent"));
        s.sheet.setText(2, 1, QStringLiteral("Note: yearly"));
        s.sheet.setText(1, 3, QStringLiteral("Phone"));
        Sheet t;
        const BudgetFile::Losses losses
            = BudgetFile::loadData(t.sheet, BudgetFile::tabExport(s.sheet));
        QCOMPARE(t.sheet.text(1, 1), QStringLiteral("Rent"));
        QCOMPARE(t.sheet.text(2, 1), QStringLiteral("Note: yearly"));
        QCOMPARE(t.sheet.style(2, 1), QString());
        QCOMPARE(t.sheet.text(1, 3), QStringLiteral("Phone"));
        // The export of three rows has 18 fields; the 15 empty ones are not counted, only the
        // three with text.
        QCOMPARE(losses.fieldsWithoutStyle, 3);
        QVERIFY(BudgetFile::lossesMessage(losses).contains(QStringLiteral("3 cells had no style")));
        Sheet u;
        // This time the note is written with an empty style and a colon before it, so its own
        // colon is no longer the first and cannot be taken for the separator.
        BudgetFile::loadData(u.sheet, BudgetFile::budgetText(t.sheet));
        QCOMPARE(u.sheet.text(2, 1), QStringLiteral("Note: yearly"));
        QCOMPARE(u.sheet.text(1, 3), QStringLiteral("Phone"));
    }

    // The cut never leaves half of a surrogate pair behind.
    void cutKeepsWholeCharacters()
    {
        const QString emoji = QStringLiteral("\U0001F600");
        // One code unit short of the limit plus the two of the emoji makes one too many. Cutting
        // at the limit would keep only the first half of the pair, so the whole character goes.
        const QString text = QString(BudgetFile::maximumCellLength - 1, QLatin1Char('x')) + emoji;
        Sheet s;
        QCOMPARE(BudgetFile::loadData(s.sheet, u':' + text + QStringLiteral("\r\n")).cellsCut, 1);
        QCOMPARE(s.sheet.text(1, 1), text.left(BudgetFile::maximumCellLength - 1));
        QVERIFY(!s.sheet.text(1, 1).back().isHighSurrogate());
    }

    void overlongCellsAreCut()
    {
        const QString longText(BudgetFile::maximumCellLength + 5, QLatin1Char('9'));
        const QString exact(BudgetFile::maximumCellLength, QLatin1Char('x'));
        // Still a record of five parts, with an overlong font and the rest empty, so its length
        // and not its form is tested. The cut drops the four commas.
        const QString longStyle
            = QString(BudgetFile::maximumCellLength, QLatin1Char('F')) + QStringLiteral(",,,,");
        // A1 is 5 characters too long in its text, B1 is 4 too long in its style, and C1 sits
        // exactly at the limit, which is allowed: two cells are cut, not three.
        const QString file
            = QStringLiteral(":%1\t%2:\t:%3\t:\t:\t:ok\r\n").arg(longText, longStyle, exact);
        Sheet s;
        const BudgetFile::Losses losses = BudgetFile::loadData(s.sheet, file);
        QCOMPARE(losses.cellsCut, 2);
        QCOMPARE(losses.rowsLeftOut, 0);
        QCOMPARE(s.sheet.text(1, 1), longText.left(BudgetFile::maximumCellLength));
        QCOMPARE(s.sheet.style(2, 1), longStyle.left(BudgetFile::maximumCellLength));
        // The short half of a cut cell stays as it was.
        QCOMPARE(s.sheet.style(1, 1), QString());
        QCOMPARE(s.sheet.text(2, 1), QString());
        QCOMPARE(s.sheet.text(3, 1), exact);
        QCOMPARE(s.sheet.text(6, 1), QStringLiteral("ok"));
        QVERIFY(BudgetFile::lossesMessage(losses).contains(QStringLiteral("2 cells")));
        QVERIFY(BudgetFile::lossesMessage({}).isEmpty());
    }

    // Garbage must load what it can and never take long.
    void hugeAndGarbledText()
    {
        QString garbage;
        // The products stay below 2^31 and the codes run from 0 to 766, taking in null, tab, CR,
        // LF and colon. Neighbours differ by 249 modulo 767, so a CR is never followed by an LF
        // and the text is a single row.
        for (int i = 0; i < 200000; ++i)
            garbage += QChar(char16_t((i * 7919) % 0x2FF));
        Sheet s;
        BudgetFile::loadData(s.sheet, garbage);
        Sheet t;
        // The x stands in row 1000001. Of the rows past 80 it alone holds text, so one row is
        // counted and the sheet stays empty.
        const QString manyLines = QStringLiteral("\r\n").repeated(1000000) + QStringLiteral(":x");
        QCOMPARE(BudgetFile::loadData(t.sheet, manyLines).rowsLeftOut, 1);
        QCOMPARE(t.sheet.lastRow(), 0);
    }
};

// Supplies a main without an application object, so what is tested here must not need an event
// loop or a display.
QTEST_APPLESS_MAIN(tst_BudgetFile)
#include "tst_budgetfile.moc"
