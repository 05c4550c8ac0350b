/*
 * Checks how the items of one menu get their keyboard keys. Each text passed to take() comes back
 * as a label with an ampersand before its key, and the object remembers the keys in use, so the
 * order of the calls decides who gets what. release() takes such a label and gives its key back,
 * while keyOf() reads the key from a label without any such memory.
 */
#include "kit/core/MenuMnemonics.h"

#include <QTest>

class tst_MenuMnemonics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachItemTakesTheFirstFreeCharacter_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("menu bar") << QStringList {
            "File", "Edit", "Format", "Components", "Background", "Work Group", "Notes"
        } << QStringList { "&File",       "&Edit",       "F&ormat", "&Components",
                           "&Background", "&Work Group", "&Notes" };
        // "S" is taken by the first item, so the second gets "a". The third finds both gone,
        // whatever their case, and moves on to "V".
        QTest::newRow("case ignored, blanks and dots skipped")
            << QStringList { "Save", "save as...", "S. A. V. E." }
            << QStringList { "&Save", "s&ave as...", "S. A. &V. E." };
        QTest::newRow("an ampersand is text, never a key")
            << QStringList { "Goals & Objectives", "& Go" }
            << QStringList { "&Goals && Objectives", "&& G&o" };
        // 10, 12, 14 and 18 use up 1, 2, 4 and 8. Both digits of 24 are then taken, so it shares
        // the 2, and 48 likewise shares the 4.
        QTest::newRow("digits count; an item whose digits are all taken shares its first")
            << QStringList { "9", "10", "12", "14", "18", "24", "36", "48" }
            << QStringList { "&9", "&10", "1&2", "1&4", "1&8", "&24", "&36", "&48" };
        QTest::newRow("no letter or digit, no key")
            << QStringList { "-", "..." } << QStringList { "-", "..." };
    }

    void eachItemTakesTheFirstFreeCharacter()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, labels);
        MenuMnemonics menu;
        QStringList taken;
        for (const QString &text : texts)
            taken.append(menu.take(text));
        QCOMPARE(taken, labels);
    }

    void keyOfReadsTheMarkedCharacter_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QChar>("key");
        QTest::newRow("first") << "&File" << QChar(u'f');
        QTest::newRow("inside") << "F&ormat" << QChar(u'o');
        // A doubled ampersand has to be skipped as a pair, or its second half would seem to mark
        // the blank after it.
        QTest::newRow("after a doubled ampersand") << "Goals && &Objectives" << QChar(u'o');
        // A null QChar stands for no key.
        QTest::newRow("only a doubled ampersand") << "Goals && Objectives" << QChar();
        QTest::newRow("none") << "24" << QChar();
    }

    void keyOfReadsTheMarkedCharacter()
    {
        QFETCH(QString, label);
        QFETCH(QChar, key);
        QCOMPARE(MenuMnemonics::keyOf(label), key);
    }

    void aReleasedKeyGoesToTheNextItem()
    {
        MenuMnemonics menu;
        const QString first = menu.take(QStringLiteral("Foundations"));
        QCOMPARE(menu.take(QStringLiteral("Family trusts")), QStringLiteral("F&amily trusts"));
        menu.release(first);
        QCOMPARE(menu.take(QStringLiteral("Federal")), QStringLiteral("&Federal"));
        // Releasing a label without a key frees nothing.
        menu.release(QStringLiteral("..."));
        // "F" is held by "Federal" and "a" by "Family trusts", so nothing is free and "Fa" shares
        // its first character.
        const QString shared = menu.take(QStringLiteral("Fa"));
        QCOMPARE(shared, QStringLiteral("&Fa"));
        // A shared key is free again only once every holder let it go.
        menu.release(shared);
        // "Federal" still holds "F" after the shared label is released, so the next item must
        // settle for "z".
        QCOMPARE(menu.take(QStringLiteral("Fz")), QStringLiteral("F&z"));
    }
};

QTEST_APPLESS_MAIN(tst_MenuMnemonics)
#include "tst_menumnemonics.moc"
