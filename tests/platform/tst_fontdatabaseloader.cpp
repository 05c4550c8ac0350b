#include "platform/DesignFont.h"
#include "platform/FontDatabaseLoader.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class tst_FontDatabaseLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Nothing has read the font list before this test: the main thread asks
    // for it while the loader reads it, and gets the whole list, once.
    void theMainThreadFindsTheWholeListWhileItLoads()
    {
        QStringList duringLoad;
        QString designFace;
        {
            FontDatabaseLoader loader;
            duringLoad = QFontDatabase::families();
            designFace = QFontInfo(DesignFont::genevaPoints(12)).family();
        }
        QVERIFY(!duringLoad.isEmpty());
        QCOMPARE(duringLoad, QFontDatabase::families());
        QCOMPARE(designFace, QFontInfo(DesignFont::genevaPoints(12)).family());
        QCOMPARE(DesignFont::genevaPoints(12).family(), QStringLiteral("Geneva"));
    }

    void aSecondLoaderFindsTheListRead()
    {
        const QStringList before = QFontDatabase::families();
        {
            FontDatabaseLoader loader;
        }
        QCOMPARE(QFontDatabase::families(), before);
    }
};

QTEST_MAIN(tst_FontDatabaseLoader)
#include "tst_fontdatabaseloader.moc"
