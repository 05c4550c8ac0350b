#include "kit/core/KeptBytesEncoder.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TwoHalves.h"

#include <QStringEncoder>
#include <QTest>

#include <algorithm>

// A recovery copy's text is coded eight units at a time, and a large one in
// two halves at once; its bytes are what the toolkit's own coders give,
// wherever a character other than ASCII falls.

namespace {

bool holdsKeptRange(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
    });
}

// What copies have been coded as: each kept byte as itself, and otherwise
// the toolkit's coder, whose lone halves of a pair become U+FFFD.
QByteArray expectedBytes(const QString &text)
{
    if (holdsKeptRange(text))
        return TextCoding::encodeUtf8(text);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

QByteArray coded(const QString &text)
{
    QByteArray bytes("head\n\n");
    KeptBytesEncoder::append(text, &bytes);
    return bytes;
}

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text += QChar(unit);
    return text;
}

} // namespace

class tst_KeptBytesEncoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anyCharacterAtAnyPlaceOfAWord_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("two bytes") << QStringLiteral("\u00e9") << QString();
        QTest::newRow("three bytes") << QStringLiteral("\u20ac") << QString();
        QTest::newRow("the stand-in character") << QStringLiteral("\ufffd") << QString();
        QTest::newRow("a pair, across words at 7 and 15")
            << QStringLiteral("\U0001F600") << QString();
        QTest::newRow("a kept byte") << units({ 0xDCE9 }) << QString();
        QTest::newRow("the first and last kept bytes")
            << units({ 0xDC80, u'x', 0xDCFF }) << QString();
        QTest::newRow("a pair whose second half looks kept")
            << units({ 0xD800, 0xDC80 }) << QString();
        QTest::newRow("a pair whose second half looks kept, a lone half far off")
            << units({ 0xD800, 0xDC80 }) << QString(30, QLatin1Char('k')) + units({ 0xD800 });
        QTest::newRow("two first halves, then a second")
            << units({ 0xD83D, 0xD83D, 0xDE00 }) << QString();
        QTest::newRow("a lone first half") << units({ 0xD800 }) << QString();
        QTest::newRow("a lone second half") << units({ 0xDC00 }) << QString();
        QTest::newRow("a lone half, a kept byte far off")
            << units({ 0xDBFF }) << QString(30, QLatin1Char('k')) + units({ 0xDC93 });
        QTest::newRow("a kept byte, a lone half far off")
            << units({ 0xDC93 }) << QString(30, QLatin1Char('k')) + units({ 0xDFFF });
        QTest::newRow("DEL and NUL stay ASCII") << units({ 0x7F, 0 }) << QString();
    }

    // Every place within two words, in texts whose ends fall at every place
    // of a word too, so the units after the last whole word are coded.
    void anyCharacterAtAnyPlaceOfAWord()
    {
        QFETCH(QString, character);
        QFETCH(QString, elsewhere);
        for (int before = 0; before <= 16; ++before) {
            for (int after = 0; after <= 9; ++after) {
                const QString text = QString(before, QLatin1Char('a')) + character
                    + QString(after, QLatin1Char('z')) + elsewhere;
                const QByteArray bytes = coded(text);
                QVERIFY(bytes.startsWith("head\n\n"));
                QCOMPARE(bytes.sliced(6), expectedBytes(text));
            }
        }
    }

    void aTextAtTheEdges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII only, whole words") << QStringLiteral("Dear Ms. Ortega,\r\n");
        QTest::newRow("a lone first half last") << QStringLiteral("abcdefgh") + QChar(0xD800);
        QTest::newRow("nothing but kept bytes") << units({ 0xDC80, 0xDCA0, 0xDCFF, 0xDCC3 });
    }

    void aTextAtTheEdges()
    {
        QFETCH(QString, text);
        QCOMPARE(coded(text).sliced(6), expectedBytes(text));
    }

    // The halves part at the middle: what falls there, and a first half
    // that needs more than a byte a unit, which moves the second.
    void aLargeTextInTwoHalves_data()
    {
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("shift");
        const QString ascii = QStringLiteral("grant ");
        for (int shift = -2; shift <= 1; ++shift) {
            const QByteArray at = " at middle" + QByteArray::number(shift);
            QTest::newRow("ASCII only" + at) << QString() << ascii << shift;
            QTest::newRow("a pair" + at) << QStringLiteral("\U0001F600") << ascii << shift;
            QTest::newRow("first halves, then a second" + at)
                << units({ 0xD83D, 0xD83D, 0xDE00 }) << ascii << shift;
            QTest::newRow("a kept byte after a first half" + at)
                << units({ 0xD800, 0xDCE9 }) << ascii << shift;
            QTest::newRow("a kept byte" + at) << units({ 0xDCE9 }) << ascii << shift;
            QTest::newRow("three bytes a unit throughout" + at)
                << QStringLiteral("\u20ac") << QStringLiteral("caf\u00e9 \u2022 ") << shift;
        }
    }

    void aLargeTextInTwoHalves()
    {
        QFETCH(QString, middle);
        QFETCH(QString, fill);
        QFETCH(int, shift);
        const qsizetype size = TwoHalves::minimumSize + 10;
        QString text = fill.repeated(size / fill.size() + 1).left(size);
        text.replace(size / 2 + shift, middle.size(), middle);
        QCOMPARE(coded(text).sliced(6), expectedBytes(text));
    }
};

QTEST_APPLESS_MAIN(tst_KeptBytesEncoder)
#include "tst_keptbytesencoder.moc"
