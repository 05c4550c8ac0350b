/*
 * Checks the text search with a table of cases and needs no window or application object. Each row
 * gives a text, a target, a 0-based selection start and two flags. searchStart() turns the
 * selection start and the top flag into a start position, and find() takes that position and must
 * return the 1-based place of the match, or 0. The message for a failed search is checked on its
 * own.
 */
#include "documents/core/TextSearch.h"

#include <QTest>

class tst_TextSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("selectionStart"); // 0-based, as the field reports it
        QTest::addColumn<bool>("startAtTop");
        QTest::addColumn<bool>("wrapAround");
        QTest::addColumn<int>("found"); // 1-based, 0 for none

        QTest::newRow("start at top finds position 1") << "grant proposal"
                                                       << "grant" << 5 << true << false << 1;
        QTest::newRow("insertion point at 0 passes over position 1")
            << "grant, grant"
            << "grant" << 0 << false << false << 8;
        // Selection start 2 is position 3, where the first "budget" stands; that match is passed
        // over and the next one is at 16.
        QTest::newRow("match at the insertion point is skipped")
            << "a budget and a budget"
            << "budget" << 2 << false << false << 16;
        QTest::newRow("match just after the selection start is found")
            << "xbudget"
            << "budget" << 0 << false << false << 2;
        // These three rows walk through one text: the match at 2 has the 0-based start 1, the
        // search from there gives 3, and from start 2 only one "a" is left, too few for "aa".
        QTest::newRow("overlapping: first") << "aaaa"
                                            << "aa" << 0 << false << false << 2;
        QTest::newRow("overlapping: next") << "aaaa"
                                           << "aa" << 1 << false << false << 3;
        QTest::newRow("overlapping: none left") << "aaaa"
                                                << "aa" << 2 << false << false << 0;
        QTest::newRow("not found") << "needs statement"
                                   << "budget" << 0 << false << false << 0;
        QTest::newRow("not found with wrap") << "needs statement"
                                             << "budget" << 0 << false << true << 0;
        QTest::newRow("only before the selection, no wrap") << "goals then methods"
                                                            << "goals" << 10 << false << false << 0;
        QTest::newRow("only before the selection, wrap") << "goals then methods"
                                                         << "goals" << 10 << false << true << 1;
        // Start 6 lies on the second "cost", at 7, so the third at 13 must win over going round to
        // the first at 1.
        QTest::newRow("wrap prefers what follows the selection")
            << "cost, cost, cost"
            << "cost" << 6 << false << true << 13;
        QTest::newRow("start past the end finds nothing") << "abc"
                                                          << "c" << 3 << false << false << 0;
        QTest::newRow("start past the end, wrap") << "abc"
                                                  << "c" << 3 << false << true << 3;
        QTest::newRow("capitals find lower case") << "the needs statement"
                                                  << "NEEDS" << 0 << true << false << 5;
        QTest::newRow("lower case finds capitals") << "THE NEEDS STATEMENT"
                                                   << "needs" << 0 << true << false << 5;
        QTest::newRow("accented capitals") << "un résumé à joindre"
                                           << "RÉSUMÉ À" << 0 << true << false << 4;
        // Putting the text in capitals would turn "ß" into "SS" and move "Nord" from 8 to 9; the
        // result must count in the text as given.
        QTest::newRow("sharp s keeps positions") << "Straße Nord, nord"
                                                 << "NORD" << 0 << true << false << 8;
        // CR and LF count as two characters, so 3 + 2 + 3 + 2 = 10 of them stand before "three".
        QTest::newRow("after a line end") << "one\r\ntwo\r\nthree"
                                          << "three" << 0 << true << false << 11;
        QTest::newRow("text shorter than the target") << "ab"
                                                      << "abc" << 0 << true << true << 0;
        // QString::indexOf() finds an empty string at the place it starts from, so this case needs
        // an answer of its own.
        QTest::newRow("empty target finds nothing") << "abc"
                                                    << "" << 0 << true << true << 0;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(int, selectionStart);
        QFETCH(bool, startAtTop);
        QFETCH(bool, wrapAround);
        QFETCH(int, found);
        const int start = TextSearch::searchStart(selectionStart, startAtTop);
        QCOMPARE(TextSearch::find(text, target, start, wrapAround), found);
    }

    void notFoundMessageUsesCurlyQuotes()
    {
        // The target holds "%" and "$1" to show that it is put into the message as plain text, not
        // read as a placeholder.
        const QString expected = QStringLiteral("The text ") + QChar(0x201C)
            + QStringLiteral("50% of $1") + QChar(0x201D) + QStringLiteral(" could not be found.");
        QCOMPARE(TextSearch::notFoundMessage(QStringLiteral("50% of $1")), expected);
    }
};

QTEST_APPLESS_MAIN(tst_TextSearch)
#include "tst_textsearch.moc"
