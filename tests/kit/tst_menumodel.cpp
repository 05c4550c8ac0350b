/*
 * Checks the changes a MenuModel takes while the program runs: elements added to and removed from
 * its arrays, check marks, and enabled states. An array is a run of menu entries under one name,
 * told apart by an index that callers use to address them, whereas children() and find() deal in
 * ids. Every test builds its own model, so each starts from the same menus and no change leaks
 * into the next.
 */
#include "kit/core/MenuModel.h"

#include <QSignalSpy>
#include <QTest>

class tst_MenuModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendedElementsFollowTheArray()
    {
        MenuModel model;
        const QString db = QStringLiteral("databaseSubMenu");
        QSignalSpy added(&model, &MenuModel::elementAdded);
        // The first added element gets index 1, since the line "-" already holds index 0 of this
        // array. That line also shows up between "Remove..." and the added texts below.
        QCOMPARE(model.appendElement(db, QStringLiteral("Foundations")), 1);
        QCOMPARE(model.appendElement(db, QStringLiteral("Corporations")), 2);
        QCOMPARE(added.count(), 2);
        QStringList texts;
        for (int id : model.children(model.find(QStringLiteral("dbMenu"))))
            texts.append(model.entry(id).text);
        QCOMPARE(
            texts,
            QStringList({ "Import Database...", "Remove...", "-", "Foundations", "Corporations" }));
    }

    void removalLeavesAGap()
    {
        MenuModel model;
        const QString db = QStringLiteral("databaseSubMenu");
        model.appendElement(db, QStringLiteral("A"));
        model.appendElement(db, QStringLiteral("B"));
        QVERIFY(model.removeElement(db, 1));
        // A second removal of the same index must report failure, and must not hit the element
        // after the gap.
        QVERIFY(!model.removeElement(db, 1));
        // "B" keeps index 2 after "A" is gone, so an index a caller has stored still leads to the
        // same element.
        QCOMPARE(model.elementIndexes(db), QList<int>({ 0, 2 }));
        // Indexes are never given twice, even after a removal.
        QCOMPARE(model.appendElement(db, QStringLiteral("C")), 3);
        QCOMPARE(model.findElement(db, 1), -1);
    }

    void checkMarksSurviveARefresh()
    {
        MenuModel model;
        model.setChecked(QStringLiteral("StyleBold"), true);
        model.setElementChecked(QStringLiteral("SizeM"), 2, true);
        // Enabled first, so that the check after disableAll() proves the call switched it off.
        model.setEnabled(QStringLiteral("StyleBold"));
        model.disableAll();
        QVERIFY(!model.isEnabled(QStringLiteral("StyleBold")));
        QVERIFY(model.isChecked(QStringLiteral("styleBOLD")));
        QVERIFY(model.isElementChecked(QStringLiteral("sizem"), 2));
        QVERIFY(!model.isElementChecked(QStringLiteral("SizeM"), 3));
    }

    void theElementOfAValueCarriesTheOnlyMark_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("caseSensitivity");
        QTest::addColumn<QList<int>>("checked");
        QTest::newRow("size") << "SizeM"
                              << "12" << int(Qt::CaseSensitive) << QList<int> { 2 };
        // With no match the expected list is empty: the old mark has to go even when no element
        // takes it over.
        QTest::newRow("size not in the menu") << "SizeM"
                                              << "11" << int(Qt::CaseSensitive) << QList<int> {};
        QTest::newRow("font, any case") << "FontName"
                                        << "geneva" << int(Qt::CaseInsensitive) << QList<int> { 1 };
        QTest::newRow("font, exact case") << "FontName"
                                          << "geneva" << int(Qt::CaseSensitive) << QList<int> {};
    }

    void theElementOfAValueCarriesTheOnlyMark()
    {
        QFETCH(QString, array);
        QFETCH(QString, value);
        QFETCH(int, caseSensitivity);
        QFETCH(QList<int>, checked);
        MenuModel model;
        // The array starts with a single element, so after these two calls "Arial" is at index 0
        // and "Geneva" at 1, the index the font row expects.
        model.setElementText(QStringLiteral("FontName"), 0, QStringLiteral("Arial"));
        model.appendElement(QStringLiteral("FontName"), QStringLiteral("Geneva"));
        model.setChecked(array, true); // a mark left from before moves away
        model.checkElementsWithText(array, value, Qt::CaseSensitivity(caseSensitivity));
        QList<int> marked;
        // Collecting every marked index, not just testing the expected one, is what catches a
        // second mark.
        for (int index : model.elementIndexes(array)) {
            if (model.isElementChecked(array, index))
                marked.append(index);
        }
        QCOMPARE(marked, checked);
        QCOMPARE(model.elementText(QStringLiteral("SizeM"), 4), QStringLiteral("18"));
        // The eight sizes have indexes 0 to 7, so 8 is just past the end and must give an empty
        // text.
        QVERIFY(model.elementText(QStringLiteral("SizeM"), 8).isEmpty());
    }

    void enablingAnArrayNameEnablesEveryElement()
    {
        MenuModel model;
        model.disableAll();
        model.setEnabled(QStringLiteral("SizeM"));
        for (int i = 0; i < 8; ++i)
            QVERIFY(model.isElementEnabled(QStringLiteral("SizeM"), i));
        // Everything is switched off again, or the elements enabled through the array name would
        // hide whether one index enables only itself.
        model.disableAll();
        model.setElementEnabled(QStringLiteral("SizeM"), 1);
        QVERIFY(model.isElementEnabled(QStringLiteral("SizeM"), 1));
        QVERIFY(!model.isElementEnabled(QStringLiteral("SizeM"), 2));
    }
};

QTEST_APPLESS_MAIN(tst_MenuModel)
#include "tst_menumodel.moc"
