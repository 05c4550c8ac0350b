#include "documents/WordCounter.h"
#include "documents/core/WordCount.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/TextFile.h"
#include "kit/core/TwoHalves.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// A text of random pieces: words, spaces, every kind of line end, and the
// characters the fast paths must not take for plain ASCII (a no-break space,
// Unicode's separators, the field's frame marks). Short pieces and lengths
// of up to 40 units put each of them at every place of a four-unit or
// eight-byte word.
QString randomText(QRandomGenerator &random, const QStringList &pieces)
{
    QString text;
    const int count = random.bounded(24);
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(pieces.size())];
    return text;
}

const QStringList loadPieces { QStringLiteral("a"),      QStringLiteral("grant"),
                               QStringLiteral(" "),      QStringLiteral("   "),
                               QStringLiteral("\r\n"),   QStringLiteral("\r"),
                               QStringLiteral("\n"),     QStringLiteral("\t"),
                               QStringLiteral("\u00e9"), QStringLiteral("\u00a0"),
                               QStringLiteral("\u2028"), QStringLiteral("\u2029"),
                               QStringLiteral("\ufdd0"), QStringLiteral("\ufdd1"),
                               QStringLiteral("\u3000"), QStringLiteral("\u20ac") };

// The field's text by the plain rule: every line end one LF, and the
// document's own marks as their stand-ins.
QString widgetTextByReplacing(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0x2028), QChar(0xDC01));
    text.replace(QChar(0x2029), QChar(0xDC02));
    text.replace(QChar(0xFDD0), QChar(0xDC03));
    text.replace(QChar(0xFDD1), QChar(0xDC04));
    return text;
}

} // namespace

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

    // Whole words of plain units at a time give the same counts, line by
    // line, as looking at each line alone.
    void perLineCountsAgreeWithLineByLine()
    {
        QRandomGenerator random(7);
        const QStringList pieces {
            "ab", "a", " ", "\n", QString(QChar::ParagraphSeparator), QStringLiteral("\u00e9"), "\t"
        };
        QStringList texts;
        for (int round = 0; round < 3000; ++round)
            texts += randomText(random, pieces);
        // Large texts are counted in two halves, parted at the first line
        // end past the middle; one with no line end past it is not parted.
        QString large;
        while (large.size() < TwoHalves::minimumSize + 1000)
            large += randomText(random, pieces);
        texts += large;
        texts += QStringLiteral("one\ntwo") + QString(TwoHalves::minimumSize, u'x');
        // A line of a million words, more than a count kept per unit holds.
        texts += QStringLiteral("a ").repeated(TwoHalves::minimumSize);
        for (const QString &text : std::as_const(texts)) {
            for (const QChar separator : { QChar(u'\n'), QChar(QChar::ParagraphSeparator) }) {
                std::vector<int> expected;
                for (const QString &line : text.split(separator))
                    expected.push_back(WordCount::countLine(line));
                QCOMPARE(WordCount::countPerLine(text, separator), expected);
            }
        }
    }

    // Read from a file, taken as the field takes it and counted from the
    // text in hand: the count is the plain rule's over the document's text,
    // in every encoding the program reads.
    void countOnLoadAgreesWithThePlainRule_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("extra");
        const auto row = [](const char *name, TextFormat::Encoding encoding, QByteArray extra) {
            QTest::newRow(name) << int(encoding) << extra;
        };
        row("utf-8", TextFormat::Encoding::Utf8, {});
        row("utf-8 with stray bytes", TextFormat::Encoding::Utf8, "\x93");
        row("windows-1252", TextFormat::Encoding::Windows1252, "\xe9\xa0\x81");
        row("utf-16 little-endian", TextFormat::Encoding::Utf16LittleEndian, {});
        row("utf-16 big-endian", TextFormat::Encoding::Utf16BigEndian, {});
    }

    void countOnLoadAgreesWithThePlainRule()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, extra);
        TextFormat format;
        format.encoding = TextFormat::Encoding(encoding);
        const bool utf16 = format.encoding == TextFormat::Encoding::Utf16LittleEndian
            || format.encoding == TextFormat::Encoding::Utf16BigEndian;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Loaded"));
        EditFieldPlus field;
        WordCounter counter(field.document());
        QRandomGenerator random(uint(encoding) + 11);
        for (int round = 0; round < 300; ++round) {
            format.byteOrderMark
                = utf16 || (format.encoding == TextFormat::Encoding::Utf8 && round % 2 == 1);
            QByteArray bytes = TextCoding::encode(randomText(random, loadPieces), format, nullptr);
            // Bytes that are no character of UTF-8, one here and there.
            if (!extra.isEmpty())
                bytes.insert(random.bounded(bytes.size() + 1), extra.at(round % extra.size()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
            file.close();

            TextCoding::Decoded decoded;
            QString error;
            QVERIFY2(TextFile::read(path, &decoded, &error), qPrintable(error));
            const QString widgetText = EditFieldPlus::toWidgetText(decoded.text);
            QCOMPARE(widgetText, widgetTextByReplacing(decoded.text));
            counter.setPaused(true);
            field.setPlainText(widgetText);
            counter.setPaused(false);
            counter.recount(widgetText);
            QCOMPARE(counter.count(), WordCount::count(field.modelText()));
        }
    }

    // A large text is taken for the field in two halves at once; wherever
    // the middle falls, a CR LF there stays one line end.
    void largeTextsTakenInHalves()
    {
        const QString lines = QStringLiteral("ab\r\n\u2028\r").repeated(TwoHalves::minimumSize / 4);
        for (int before = 0; before < 6; ++before) {
            const QString text = u'\r' + QString(before, u'x') + lines;
            QCOMPARE(EditFieldPlus::toWidgetText(text), widgetTextByReplacing(text));
        }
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
