/*
 * Checks that a page layout survives being turned into text and back, and that text which cannot
 * be read yields a portrait page with one-inch margins on the paper usual for the default locale.
 * Both tests take their rows from the matching _data function and compare margins in points, where
 * 72 make an inch.
 */
#include "platform/PageSetupText.h"

#include <QPageSize>
#include <QTest>

class tst_PageSetupText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("letter portrait")
            << int(QPageSize::Letter) << false << QMarginsF(72, 72, 72, 72);
        // Four different margins, so that two sides exchanged on the way would show, and 54.5 so
        // that a lost fraction would.
        QTest::newRow("a4 landscape") << int(QPageSize::A4) << true << QMarginsF(36, 18, 54.5, 90);
        QTest::newRow("legal no margins")
            << int(QPageSize::Legal) << false << QMarginsF(0, 0, 0, 0);
    }

    void roundTrip()
    {
        QFETCH(int, size);
        QFETCH(bool, landscape);
        QFETCH(QMarginsF, margins);
        const QPageLayout layout(QPageSize(QPageSize::PageSizeId(size)),
                                 landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 margins,
                                 QPageLayout::Point);
        const QPageLayout back = PageSetupText::toLayout(PageSetupText::fromLayout(layout));
        QCOMPARE(back.pageSize().id(), QPageSize::PageSizeId(size));
        QCOMPARE(back.orientation(), layout.orientation());
        QCOMPARE(back.margins(QPageLayout::Point), margins);
    }

    void unreadableTextGivesTheLocalesDefaults_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("United States") << "en_US" << int(QPageSize::Letter);
        QTest::newRow("Britain") << "en_GB" << int(QPageSize::A4);
        QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4);
    }

    void unreadableTextGivesTheLocalesDefaults()
    {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        // The default locale belongs to the whole process, so the present one is kept here and put
        // back after the loop.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // The second text has the look of a setup but an unknown size, two margins where four are
        // needed, and a piece without a value.
        for (const QString &text : { QString(), QStringLiteral("size=Nonsense;margins=1,2;x") }) {
            const QPageLayout layout = PageSetupText::toLayout(text);
            QCOMPARE(layout.pageSize().id(), QPageSize::PageSizeId(paper));
            QCOMPARE(layout.orientation(), QPageLayout::Portrait);
            QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(72, 72, 72, 72));
        }
        QLocale::setDefault(before);
    }
};

QTEST_APPLESS_MAIN(tst_PageSetupText)
#include "tst_pagesetuptext.moc"
