#include "documents/WordCounter.h"
#include "documents/core/WordCount.h"
#include "kit/EditFieldPlus.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>

class tst_WordCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("spaces only") << QStringLiteral("   ") << 0;
        QTest::newRow("one letter") << QStringLiteral("a") << 1;
        QTest::newRow("spaces around and between") << QStringLiteral("  grant   writer  ") << 2;
        QTest::newRow("two CR LF pairs") << QStringLiteral("grant\r\n\r\nwriter") << 2;
        QTest::newRow("tab") << QStringLiteral("grant\twriter") << 1;
        QTest::newRow("lone CR") << QStringLiteral("grant\rwriter") << 1;
        QTest::newRow("lone LF") << QStringLiteral("grant\nwriter") << 1;
        QTest::newRow("comma between spaces") << QStringLiteral("one , two") << 3;
        QTest::newRow("punctuation attached") << QStringLiteral("one, two.") << 2;
        QTest::newRow("CR LF only") << QStringLiteral("\r\n\r\n") << 0;
        QTest::newRow("CR split by a space") << QStringLiteral("a\r \nb") << 4 - 2;
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << 2;
        QTest::newRow("trailing line end") << QStringLiteral("Dear Ms. Ortega,\r\n") << 3;
    }

    void count()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QCOMPARE(WordCount::count(text), words);
    }

    // The per-paragraph count must agree with the whole-text count after
    // any sequence of edits: typing, deleting across lines, pasting lines.
    void incrementalAgreesWithWholeText()
    {
        EditFieldPlus field;
        field.setModelText(
            QStringLiteral("Our mission\r\nserves  families\r\n\r\nin three counties"));
        WordCounter counter(field.document());
        QCOMPARE(counter.count(), WordCount::count(field.modelText()));

        QRandomGenerator random(20261218);
        const QStringList pieces { "a",    " ",   "\n", "word ",      "two words\nand more\n",
                                   "\n\n", "x y", "\t", "tab\tjoined" };
        for (int step = 0; step < 400; ++step) {
            QTextCursor cursor(field.document());
            const int length = field.document()->characterCount() - 1;
            cursor.setPosition(random.bounded(length + 1));
            if (random.bounded(3) == 0 && length > 0) {
                const int end = qMin(length, cursor.position() + random.bounded(12));
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            } else {
                cursor.insertText(pieces[random.bounded(pieces.size())]);
            }
            QCOMPARE(counter.count(), WordCount::count(field.modelText()));
        }
        // Loading replaces every line at once, growing and then shrinking.
        QString loaded;
        for (int line = 0; line < 3000; ++line)
            loaded += QStringLiteral("line %1 of  the file\r\n").arg(line);
        field.setModelText(loaded);
        QCOMPARE(counter.count(), 5 * 3000);
        field.setModelText(QStringLiteral("one\r\ntwo three"));
        QCOMPARE(counter.count(), 3);
        field.setModelText(QString());
        QCOMPARE(counter.count(), 0);
    }
};

QTEST_MAIN(tst_WordCount)
#include "tst_wordcount.moc"
