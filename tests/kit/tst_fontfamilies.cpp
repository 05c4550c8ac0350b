/*
 * Checks how the installed font families become the names a menu shows: a foundry in brackets at
 * the end is cut off, and repeats, generic aliases and empty names are dropped. What is left stays
 * in the order it came in.
 */
#include "kit/core/FontFamilies.h"

#include <QTest>

class tst_FontFamilies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuNames_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain names stay in the system's order")
            << QStringList { "Geneva", "Arial", "Courier" }
            << QStringList { "Geneva", "Arial", "Courier" };
        // The cut comes before the search for repeats: "C059 [UKWN]" becomes "C059", so the plain
        // "C059" at the end is a repeat. The first occurrence sets the place.
        QTest::newRow("foundries dropped, each family once")
            << QStringList { "C059 [UKWN]", "Nimbus Sans [URW ]", "Nimbus Sans [UKWN]", "C059" }
            << QStringList { "C059", "Nimbus Sans" };
        // The spelling met first is the one kept.
        QTest::newRow("same family in another case")
            << QStringList { "DejaVu Sans", "dejavu sans" } << QStringList { "DejaVu Sans" };
        QTest::newRow("generic aliases left out")
            << QStringList { "Sans Serif", "Arial", "Monospace", "Serif", "serif" }
            << QStringList { "Arial" };
        QTest::newRow("names that only contain an alias stay")
            << QStringList { "DejaVu Serif", "Liberation Mono", "Noto Sans" }
            << QStringList { "DejaVu Serif", "Liberation Mono", "Noto Sans" };
        QTest::newRow("a bracket inside the name stays")
            << QStringList { "Odd [Name] Face" } << QStringList { "Odd [Name] Face" };
        // A name that is all foundry is empty after the cut, so it goes the way of the empty one.
        QTest::newRow("nothing left") << QStringList { "[URW ]", "" } << QStringList {};
    }

    void menuNames()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, names);
        QCOMPARE(FontFamilies::menuNames(installed), names);
    }
};

QTEST_APPLESS_MAIN(tst_FontFamilies)
#include "tst_fontfamilies.moc"
