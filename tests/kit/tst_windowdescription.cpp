/*
 * Checks the wording that tells open windows apart: the order of opening as an ordinal, then the
 * first words of the text or a note that it is empty. Both tests are driven by tables and compare
 * whole strings, so spacing and punctuation count too.
 */
#include "kit/core/WindowDescription.h"

#include <QTest>

class tst_WindowDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void describe_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        // A null string means there is no text to speak of, and nothing follows the ordinal; the
        // next row's string is empty but not null, and is reported as empty.
        QTest::newRow("no text of its own") << 5 << QString() << "Opened 5th";
        QTest::newRow("empty") << 1 << QString("") << "Opened 1st, empty";
        QTest::newRow("blanks only") << 2 << " \r\n\t"
                                     << "Opened 2nd, empty";
        // Line ends and runs of blanks each become one space, and the text stops after the sixth
        // word, "for".
        QTest::newRow("six words across lines")
            << 3 << "Dear Ms. Lee,\r\n\r\nthank you for   your letter of May"
            << "Opened 3rd, begins: Dear Ms. Lee, thank you for";
        QTest::newRow("fewer words") << 4 << "  Budget  "
                                     << "Opened 4th, begins: Budget";
    }

    void describe()
    {
        QFETCH(int, order);
        QFETCH(QString, text);
        QFETCH(QString, description);
        QCOMPARE(WindowDescription::describe(order, text), description);
    }

    void ordinal_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // 11, 12, 13 and 111 take "th" in spite of their last digit, while 21 and 102 follow it.
        // The first entry names the pair type for the rest.
        for (const auto &[number, text] : { std::pair { 1, "1st" },
                                            { 2, "2nd" },
                                            { 3, "3rd" },
                                            { 4, "4th" },
                                            { 11, "11th" },
                                            { 12, "12th" },
                                            { 13, "13th" },
                                            { 21, "21st" },
                                            { 102, "102nd" },
                                            { 111, "111th" } })
            QTest::newRow(text) << number << QString::fromLatin1(text);
    }

    void ordinal()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(WindowDescription::ordinal(number), text);
    }
};

QTEST_APPLESS_MAIN(tst_WindowDescription)
#include "tst_windowdescription.moc"
