/*
 * Checks how line ends are put back when an edited text is saved. The edited text has CR LF
 * throughout, so the ends have to be recovered by matching its lines with those of the original. A
 * matched line takes its old end back and a new one takes the typed style.
 */
#include "kit/core/LineEnds.h"

#include <QTest>

// Lines the user did not touch keep their own line end; lines typed take
// the file's style.

class tst_LineEnds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void untouchedLinesKeepTheirEnds_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("saved");
        const int lf = int(TextFormat::LineEnd::Lf);
        const int cr = int(TextFormat::LineEnd::Cr);
        QTest::newRow("a last line added after an untouched CR LF")
            << "a\nb\nc\r\n"
            << "a\r\nb\r\nc\r\nd" << lf << "a\nb\nc\r\nd";
        QTest::newRow("one character typed among lone CRs: its line keeps its end")
            << "one\rtwo\rthree\nfour\n"
            << "one\r\ntwoX\r\nthree\r\nfour\r\n"
            << lf << "one\rtwoX\rthree\nfour\n";
        QTest::newRow("a line typed in the middle takes the file's style")
            << "a\r\nb\nc\n"
            << "a\r\nnew\r\nb\r\nc\r\n"
            << lf << "a\r\nnew\nb\nc\n";
        // Matching by position alone would give "4" the CR LF of the deleted "3"; it must get its
        // own CR. The changed first and last lines still count as the old ones.
        QTest::newRow("a line deleted, edits far apart")
            << "1\r2\n3\r\n4\r5\n6\r\n7"
            << "1x\r\n2\r\n4\r\n5\r\n6\r\n7y" << cr << "1x\r2\n4\r5\n6\r\n7y";
        // The original "b" had no end to keep, so the one it gains is LF, the typed style.
        QTest::newRow("the last line ended now: typed style") << "a\nb"
                                                              << "a\r\nb\r\nc" << lf << "a\nb\nc";
        QTest::newRow("a new file: every line typed") << ""
                                                      << "a\r\nb\r\n"
                                                      << cr << "a\rb\r";
        QTest::newRow("everything deleted") << "a\r\nb\n"
                                            << "" << lf << "";
        QTest::newRow("unchanged, mixed") << "a\rb\nc\r\n"
                                          << "a\r\nb\r\nc\r\n"
                                          << lf << "a\rb\nc\r\n";
    }

    void untouchedLinesKeepTheirEnds()
    {
        QFETCH(QString, original);
        QFETCH(QString, edited);
        QFETCH(int, typed);
        // QTEST compares with the "saved" column of the current row, which is why that column is
        // not fetched above.
        QTEST(LineEnds::apply(original, edited, TextFormat::LineEnd(typed)), "saved");
    }

    // Past the bound the lines of the middle are paired in order, and the
    // lines before and after it keep their ends.
    void aLargeRewriteStaysBounded()
    {
        QString original = QStringLiteral("head\r");
        QString edited = QStringLiteral("head\r\n");
        // The loop runs maximumEdits + 1 times, so the changed lines alone outnumber the bound.
        for (int i = 0; i <= LineEnds::maximumEdits; ++i) {
            original += QStringLiteral("old %1\n").arg(i);
            edited += QStringLiteral("new %1\r\n").arg(i);
        }
        original += QStringLiteral("tail\r");
        edited += QStringLiteral("tail\r\n");
        // No line of the original ends in CR LF, so a middle line wrongly taken as typed would
        // show up in the result.
        const QString saved = LineEnds::apply(original, edited, TextFormat::LineEnd::CrLf);
        QVERIFY(saved.startsWith(QStringLiteral("head\rnew 0\nnew 1\n")));
        QVERIFY(saved.endsWith(QStringLiteral("\ntail\r")));
    }
};

QTEST_MAIN(tst_LineEnds)
#include "tst_lineends.moc"
