/*
 * Checks that NumberText turns text into numbers and numbers into text by fixed rules, whatever
 * the user's locale. Qt Test calls a function ending in _data first to fill a table, then runs the
 * test of the same name once per row, where QFETCH picks the values by column name and type. The
 * German variants borrow both the table and the body of a plain test and run them while a
 * GermanLocale object is alive. Some tests also feed written text back into the reading side, so
 * the two directions have to agree.
 */
#include "budget/core/NumberText.h"
#include "support/GermanLocale.h"

#include <QTest>
#include <cmath>
#include <limits>

class tst_NumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain whole number") << "1500" << 1500.0;
        QTest::newRow("leading number of a phrase") << "12 apples" << 12.0;
        QTest::newRow("cell name") << "B3" << 0.0;
        QTest::newRow("leading blank") << " 5" << 5.0;
        QTest::newRow("leading tab") << "\t7" << 7.0;
        QTest::newRow("thousands comma ends the number") << "1,000" << 1.0;
        QTest::newRow("currency sign first") << "$250" << 0.0;
        QTest::newRow("signs") << "-2.5" << -2.5;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("fraction only") << ".25" << 0.25;
        QTest::newRow("trailing point") << "3." << 3.0;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        // The exponent applies before the stray letter ends the number: 25 times 10 to the power
        // -1 is 2.5.
        QTest::newRow("signed exponent") << "25E-1x" << 2.5;
        QTest::newRow("exponent without digits is left out") << "12e" << 12.0;
        QTest::newRow("exponent sign without digits") << "12e+" << 12.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        // The blank before the sign is skipped, but the one between sign and digit ends the scan
        // before a digit is found.
        QTest::newRow("blank then sign then blank") << " - 5" << 0.0;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("underflow") << "1e-999" << 0.0;
        QTest::newRow("hexadecimal") << "&HFF" << 255.0;
        QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
        // Letters go on counting after F, so G is 16 here and Z in the next row is 35.
        QTest::newRow("hexadecimal letters past F") << "&HG" << 16.0;
        QTest::newRow("hexadecimal Z") << "&Hz" << 35.0;
        // After a base prefix an unusable character is skipped and does not end the number: the
        // blank and the minus drop out, leaving 10 in hexadecimal, which is 16.
        QTest::newRow("hexadecimal skips the rest") << "&H1 0-" << 16.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        // Without 8 and 9 the digits are 1 and 2, so the value is 1 * 8 + 2 = 10.
        QTest::newRow("octal skips 8 and 9") << "&o1829" << 10.0;
        QTest::newRow("binary") << "&B101" << 5.0;
        QTest::newRow("binary skips other digits") << "&b1021" << 5.0;
        // Based numbers are taken as signed 32-bit values, so all 32 bits set means -1; the next
        // row has a 33rd bit, which is lost.
        QTest::newRow("32-bit wrap to negative") << "&HFFFFFFFF" << -1.0;
        QTest::newRow("32-bit keeps the low word") << "&H100000001" << 1.0;
        QTest::newRow("unknown base") << "&X12" << 0.0;
        QTest::newRow("ampersand and digits") << "&12" << 0.0;
        QTest::newRow("lone ampersand") << "&" << 0.0;
        QTest::newRow("base without digits") << "&H" << 0.0;
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a tiny relative difference, but an expected 0.0 is met by
        // nothing except zero itself.
        QCOMPARE(NumberText::read(text), value);
    }

    // A user's locale writes decimals with a comma; budget numbers never do.
    void readUnderAGermanLocale_data() { read_data(); }
    void readUnderAGermanLocale()
    {
        // The object needs a name to live until read() has returned; an unnamed one would be
        // destroyed before the call. QFETCH inside read() still finds the row of the test now
        // running.
        const GermanLocale german;
        read();
    }

    // Amounts as people type them; every other text reads as above.
    void readAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("length"); // characters the number took
        QTest::newRow("thousands") << "1,500" << 1500.0 << 5;
        QTest::newRow("dollars") << "$1,500" << 1500.0 << 6;
        QTest::newRow("dollars and cents") << "$1,500.50" << 1500.5 << 9;
        QTest::newRow("millions") << "12,345,678 total" << 12345678.0 << 10;
        QTest::newRow("dollar sign alone before digits") << "$40" << 40.0 << 3;
        // The length covers everything up to the last digit: one blank, the sign, the dollar sign
        // and the five characters of 2,000 make 8.
        QTest::newRow("negative amount") << " -$2,000" << -2000.0 << 8;
        QTest::newRow("cents only") << "$.75" << 0.75 << 4;
        // A comma groups thousands when exactly three digits follow. Here two follow, so the
        // number ends before the comma with length 1.
        QTest::newRow("group of two ends it") << "1,50" << 1.0 << 1;
        QTest::newRow("group of four ends it") << "1,5000" << 1.0 << 1;
        // The first group may have at most three digits, so after 1500 the comma is no part of the
        // number.
        QTest::newRow("four digits before a comma") << "1500,000" << 1500.0 << 4;
        QTest::newRow("comma after the amount") << "1,500," << 1500.0 << 5;
        // Length 0 tells that no number was found, which the value 0 alone could not.
        QTest::newRow("dollar without digits") << "$x" << 0.0 << 0;
        QTest::newRow("sign after the dollar") << "$-5" << 0.0 << 0;
        QTest::newRow("plain number keeps its exponent") << "1.5e3" << 1500.0 << 5;
        QTest::newRow("hexadecimal") << "&H10" << 16.0 << 4;
        QTest::newRow("words") << "Travel" << 0.0 << 0;
    }

    void readAmount()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, length);
        const NumberText::Leading read = NumberText::scanAmount(text);
        QCOMPARE(read.value, value);
        // QCOMPARE wants the same type on both sides, hence the cast of the int column.
        QCOMPARE(read.length, qsizetype(length));
        QCOMPARE(NumberText::readAmount(text), value);
    }

    // Too large a number becomes an infinity with the sign of the text, while too small a one
    // becomes 0, as the underflow row of read_data() shows.
    void readOverflowIsInfinite()
    {
        QCOMPARE(NumberText::read(u"1e999"), std::numeric_limits<double>::infinity());
        QCOMPARE(NumberText::read(u"-1e999 dollars"), -std::numeric_limits<double>::infinity());
    }

    void write_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("whole") << 1500.0 << "1500";
        QTest::newRow("negative whole") << -4.0 << "-4";
        QTest::newRow("a third") << 1.0 / 3 << "0.3333333";
        QTest::newRow("two thirds rounds") << 2.0 / 3 << "0.6666667";
        // The sum is slightly more than 0.3 in binary; rounding to seven decimals and dropping the
        // trailing zeros hides that.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
        // One million itself is still written in fixed form. Larger values, such as 1000000.5
        // below, change to an exponent with seven decimals.
        QTest::newRow("one million") << 1e6 << "1000000";
        QTest::newRow("a million and a half") << 1.5e6 << "1.5000000e+06";
        QTest::newRow("a million and a quarter") << 1.25e6 << "1.2500000e+06";
        QTest::newRow("just above a million") << 1000000.5 << "1.0000005e+06";
        QTest::newRow("negative million and a half") << -1.5e6 << "-1.5000000e+06";
        // The lower border of the fixed form: 0.00001 keeps it, and the next row, ten times
        // smaller, gets an exponent.
        QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
        QTest::newRow("below the smallest fixed") << 0.000001 << "1.0000000e-06";
        QTest::newRow("negative small") << -0.0000025 << "-2.5000000e-06";
        QTest::newRow("three exponent digits") << 1e100 << "1.0000000e+100";
    }

    void write()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::write(value), text);
    }

    void writeUnderAGermanLocale_data() { write_data(); }
    void writeUnderAGermanLocale()
    {
        const GermanLocale german;
        write();
    }

    // Amounts: grouped thousands, the decimals needed, the dollar sign
    // asked for; outside a budget's sizes as write() gives them.
    void writeAmount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << false << "0";
        QTest::newRow("negative zero in dollars") << -0.0 << true << "$0";
        QTest::newRow("hundreds") << 950.0 << false << "950";
        QTest::newRow("thousands") << 51500.0 << false << "51,500";
        QTest::newRow("a million and a quarter") << 1250000.0 << false << "1,250,000";
        // Cents are not padded to two digits: the result is $1,500.5 and not $1,500.50.
        QTest::newRow("dollars and cents") << 1500.5 << true << "$1,500.5";
        QTest::newRow("negative dollars") << -24000.0 << true << "-$24,000";
        QTest::newRow("a third") << 1.0 / 3 << false << "0.3333333";
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << false << "0.3";
        QTest::newRow("largest amount") << 999999999999999.0 << false << "999,999,999,999,999";
        // From 1e15 on the grouping stops and the text is that of write(). The row below shows
        // that the dollar sign is then left out even when asked for.
        QTest::newRow("too large") << 1e15 << false << "1.0000000e+15";
        QTest::newRow("too small") << 0.000001 << true << "1.0000000e-06";
        QTest::newRow("infinite") << qInf() << false << NumberText::write(qInf());
    }

    void writeAmount()
    {
        QFETCH(double, value);
        QFETCH(bool, dollar);
        QFETCH(QString, text);
        // The text 0.3333333 has lost digits and would not compare equal to a third when read. It
        // has neither comma nor dollar sign, so the condition below passes over it.
        QCOMPARE(NumberText::writeAmount(value, dollar), text);
        // What is written reads back as the same amount.
        if (text.contains(u',') || text.startsWith(u'$') || text.startsWith(u"-$"))
            QCOMPARE(NumberText::readAmount(text), value);
    }

    void writeAmountUnderAGermanLocale_data() { writeAmount_data(); }
    void writeAmountUnderAGermanLocale()
    {
        const GermanLocale german;
        writeAmount();
    }

    void writtenValuesReadBack_data()
    {
        QTest::addColumn<double>("value");
        // These values have few enough digits to survive the rounding to seven decimals, so an
        // equal value can be expected back.
        QTest::newRow("fixed") << 1234.5;
        QTest::newRow("exponent") << 2.5e7;
        QTest::newRow("small") << -3.25e-6;
    }

    // Formula values are shown as text that other cells read back.
    void writtenValuesReadBack()
    {
        QFETCH(double, value);
        QCOMPARE(NumberText::read(NumberText::write(value)), value);
    }
};

// The tests need no application object. The moc include below brings in the meta-object code,
// which a Q_OBJECT class defined in a .cpp file requires.
QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
