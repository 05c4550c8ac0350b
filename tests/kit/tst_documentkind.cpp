/*
 * Checks how a text is recognised as a spreadsheet from its first line alone. The line ends at the
 * first CR or LF, or at the end of the text, and its fields are its tabs plus one. The rows expect
 * a spreadsheet at exactly six fields, and each row puts one text through both the count and the
 * verdict.
 */
#include "kit/core/DocumentKind.h"

#include <QTest>

class tst_DocumentKind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fields");
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("empty") << QString() << 0 << false;
        // The CR ends the line at once, so the five tabs after it go unseen. An empty line counts
        // 0 fields, not 0 tabs + 1.
        QTest::newRow("empty first line") << QStringLiteral("\r\t\t\t\t\t") << 0 << false;
        QTest::newRow("one field") << QStringLiteral("Budget") << 1 << false;
        QTest::newRow("five tabs") << QStringLiteral("a\tb\tc\td\te\tf\r\nrest") << 6 << true;
        QTest::newRow("five empty fields") << QStringLiteral("\t\t\t\t\t") << 6 << true;
        QTest::newRow("four tabs") << QStringLiteral("a\tb\tc\td\te\r\n") << 5 << false;
        QTest::newRow("six tabs") << QStringLiteral("a\tb\tc\td\te\tf\tg\r") << 7 << false;
        QTest::newRow("no line end: whole text is the line")
            << QStringLiteral("a\tb\tc\td\te\tf") << 6 << true;
        // An indented outline with LF line ends: five tabs in all.
        QTest::newRow("tabs after the first LF do not count")
            << QStringLiteral("Goals\n\tOne\n\tTwo\n\t\tThree\n\tFour\n") << 1 << false;
        QTest::newRow("tabs after the first CR do not count")
            << QStringLiteral("a\tb\rc\td\te\tf") << 2 << false;
        // Cutting at the CR instead would take in 2 + 3 = 5 tabs, and the six fields would pass as
        // a spreadsheet.
        QTest::newRow("LF ends the line before a CR")
            << QStringLiteral("a\tb\tc\n\t\t\t\r") << 3 << false;
        QTest::newRow("LF line of six fields")
            << QStringLiteral("a\tb\tc\td\te\tf\nrest") << 6 << true;
    }

    void firstLine()
    {
        QFETCH(QString, text);
        QFETCH(int, fields);
        QFETCH(bool, spreadsheet);
        QCOMPARE(DocumentKind::firstLineFieldCount(text), fields);
        QCOMPARE(DocumentKind::isSpreadsheetText(text), spreadsheet);
    }
};

QTEST_APPLESS_MAIN(tst_DocumentKind)
#include "tst_documentkind.moc"
