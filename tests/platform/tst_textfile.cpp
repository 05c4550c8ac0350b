#include "app/core/TextCoding.h"
#include "app/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_TextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Budget\r\n") << QStringLiteral("Budget\r\n");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x80\xa2")
                               << QStringLiteral("café •");
        QTest::newRow("windows-1252 bullet and quotes")
            << QByteArray("\x95 \x93hi\x94 caf\xe9") << QStringLiteral("• “hi” café");
        QTest::newRow("truncated utf-8 falls back")
            << QByteArray("ab\xc3") << QStringLiteral("abÃ");
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCoding::decodeUserText(bytes), text);
    }

    void macRoman()
    {
        QCOMPARE(TextCoding::decodeMacRoman(QByteArray("\xa5 item\r")), QStringLiteral("• item\r"));
        bool ok = false;
        QCOMPARE(TextCoding::encodeMacRoman(QStringLiteral("• é"), &ok), QByteArray("\xa5 \x8e"));
        QVERIFY(ok);
        TextCoding::encodeMacRoman(QStringLiteral("\u4e2d"), &ok);
        QVERIFY(!ok);
    }

    void writeThenReadKeepsEveryCharacter()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Letter"));
        const QString text = QStringLiteral("Line one\r\nLine “two” – é");
        QString error;
        QVERIFY(TextFile::write(path, text, &error));
        QString back;
        QVERIFY(TextFile::read(path, &back, &error));
        QCOMPARE(back, text);
        // Replacing leaves no temporary file beside it.
        QVERIFY(TextFile::write(path, QStringLiteral("short"), &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "Letter" });
        QVERIFY(TextFile::read(path, &back, &error));
        QCOMPARE(back, QStringLiteral("short"));
    }

    void failuresNameTheFile()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!TextFile::write(
            dir.filePath(QStringLiteral("gone/Notes")), QStringLiteral("x"), &error));
        QVERIFY(error.contains(QStringLiteral("\u201CNotes\u201D")));
        QString text;
        QVERIFY(!TextFile::read(dir.filePath(QStringLiteral("absent")), &text, &error));
        QVERIFY(error.contains(QStringLiteral("absent")));
    }

    void hugeFilesAreRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(TextFile::maximumSize + 1)); // sparse, costs no disk
        file.close();
        QString text;
        QString error;
        QVERIFY(!TextFile::read(path, &text, &error));
        QVERIFY(error.contains(QStringLiteral("too large")));
    }
};

QTEST_APPLESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
