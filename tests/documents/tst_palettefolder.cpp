/*
 * Checks how PaletteFolder maps names to files in the Data Files/Palette folder under a given
 * root, and what it lists, refuses and removes there. The name tests work on strings alone, while
 * the others build real files, links and pipes in a temporary folder that goes away with the test.
 * Names pass through refusal() or problem(), where an empty string means no objection, and
 * entryFile() turns an accepted name into the path that TextFile reads. The odd cases are set up
 * with POSIX calls where Qt's own file classes could not make them.
 */
#include "documents/core/PaletteFolder.h"
#include "kit/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_PaletteFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("suggested name") << QStringLiteral("Untitled") << true;
        QTest::newRow("spaces and accents") << QStringLiteral("Needs Statement é") << true;
        QTest::newRow("leading dot") << QStringLiteral(".draft") << true;
        // Only the exact names . and .. are special to the file system; three dots make an
        // ordinary file name.
        QTest::newRow("three dots") << QStringLiteral("...") << true;
        QTest::newRow("backslash is a plain character") << QStringLiteral("a\\b") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("dot dot") << QStringLiteral("..") << false;
        QTest::newRow("subfolder") << QStringLiteral("Budget/2024") << false;
        QTest::newRow("climbs out") << QStringLiteral("../Escaped") << false;
        QTest::newRow("absolute") << QStringLiteral("/tmp/elsewhere") << false;
        QTest::newRow("trailing slash") << QStringLiteral("Letter/") << false;
        // A NUL would end the path early in system calls, so the file reached would be Letter and
        // not the name given.
        QTest::newRow("nul") << QStringLiteral("Letter") + QChar(0) + QStringLiteral("x") << false;
    }

    void entryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        const PaletteFolder folder(QStringLiteral("/opt/tessaly"));
        QCOMPARE(folder.path(), QStringLiteral("/opt/tessaly/Data Files/Palette/"));
        QCOMPARE(PaletteFolder::refusal(name).isEmpty(), accepted);
        if (accepted) {
            // path() ends in a slash, so an entry's file is the plain joining of the two strings.
            QCOMPARE(folder.entryFile(name), folder.path() + name);
            // QFileInfo works out the parent on its own, which shows that the entry sits directly
            // in the folder. Its path has no trailing slash, hence the one added.
            QCOMPARE(QFileInfo(folder.entryFile(name)).dir().path() + QLatin1Char('/'),
                     folder.path());
        } else {
            // A refused name yields no path at all, so a caller that did not ask refusal() first
            // has nothing to open.
            QVERIFY(folder.entryFile(name).isEmpty());
        }
    }

    void refusalsSayWhy()
    {
        QVERIFY(PaletteFolder::refusal(QString()).contains(QStringLiteral("name")));
        QVERIFY(PaletteFolder::refusal(QStringLiteral("a/b")).contains(QStringLiteral("/")));
        QVERIFY(PaletteFolder::refusal(QStringLiteral("..")).contains(QStringLiteral("..")));
    }

    void missingFolderIsAnEmptyPalette()
    {
        QTemporaryDir dir;
        // The root exists here but Data Files/Palette does not; both this and the empty folder
        // made next must list as empty.
        QVERIFY(PaletteFolder(dir.path()).entries().isEmpty());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data Files/Palette")));
        QVERIFY(PaletteFolder(dir.path()).entries().isEmpty());
    }

    void everyItemIsAnEntry()
    {
        QTemporaryDir dir;
        const PaletteFolder folder(dir.path());
        QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("Old Drafts")));
        const QStringList files { "Cover Letter", "budget.txt", ".hidden",
                                  "Zeta",         "alpha",      "\u00C9bauche" };
        for (const QString &name : files) {
            QFile file(folder.path() + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // By name, ignoring case, as a folder listing reads.
        const QStringList expected { ".hidden",    "alpha", "budget.txt",  "Cover Letter",
                                     "Old Drafts", "Zeta",  "\u00C9bauche" };
        // The accented name comes after Zeta rather than near the letter E, so accents are not
        // folded when sorting. Hidden files and subfolders are listed too.
        QCOMPARE(folder.entries(), expected);
    }

    // Nothing outside the folder is reached through an entry: links are
    // neither listed nor opened nor replaced, devices and pipes not listed.
    void linksAndSystemEntriesAreLeftOut()
    {
        QTemporaryDir dir;
        const PaletteFolder folder(dir.path());
        QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("Drafts")));
        // Lies in the temporary folder but two levels above the palette, so it stands for a file
        // the palette must not reach.
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::copy(outside, folder.path() + QStringLiteral("Plain")));
        QVERIFY(QFile::link(outside, folder.path() + QStringLiteral("Link")));
        // A relative target is resolved from the link's own folder: one step up is Data Files, two
        // steps up is the temporary folder, where outside lies.
        QVERIFY(QFile::link(QStringLiteral("../../outside"), folder.path() + QStringLiteral("Up")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")),
                            folder.path() + QStringLiteral("Dangling")));
        QVERIFY(mkfifo(QFile::encodeName(folder.path() + QStringLiteral("Pipe")).constData(), 0600)
                == 0);
        QCOMPARE(folder.entries(), QStringList({ "Drafts", "Plain" }));
        QVERIFY(folder.problem(QStringLiteral("Plain")).isEmpty());
        // A name with no file behind it is no problem, since saving a new entry starts from just
        // such a name.
        QVERIFY(folder.problem(QStringLiteral("Not yet there")).isEmpty());
        // Drafts is in the list above and still has a problem here: being listed does not mean
        // that a name can be used as a document's file.
        for (const char *name : { "Link", "Up", "Dangling", "Pipe", "Drafts" })
            QVERIFY2(!folder.problem(QString::fromLatin1(name)).isEmpty(), name);
    }

    // A name that is not UTF-8 is listed with a replacement mark for its
    // bad byte, opened and removed by its very bytes, and not written under
    // another name.
    void namesThatAreNotUtf8AreKeptByTheirBytes()
    {
        QTemporaryDir dir;
        const PaletteFolder folder(dir.path());
        QVERIFY(QDir().mkpath(folder.path()));
        // The byte E9 followed by a space is not valid UTF-8, so the path is put together as bytes
        // and handed to open() directly; a QString could not carry it through encodeName.
        const QByteArray raw = QFile::encodeName(folder.path()) + "Caf\xe9 notes";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "old", 3), 3);
        ::close(fd);

        // The bad byte appears as a lone low surrogate, DC00 plus the byte: DC00 + E9 = DCE9. No
        // valid UTF-8 name decodes to that, so it can be turned back into the byte.
        const QString name = QStringLiteral("Caf") + QChar(0xDCE9) + QStringLiteral(" notes");
        QCOMPARE(folder.entries(), QStringList { name });
        QVERIFY(folder.problem(name).isEmpty());
        QByteArray bytes;
        QString error;
        QVERIFY2(TextFile::readBytes(folder.entryFile(name), &bytes, &error), qPrintable(error));
        QCOMPARE(bytes, QByteArray("old"));
        QVERIFY(!TextFile::writeBytes(folder.entryFile(name), "new", &error));
        QVERIFY2(error.contains(QStringLiteral("Save As")), qPrintable(error));
        // QDir leaves out names it cannot decode, so an empty list means that the refused write
        // made no second file under a changed name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QVERIFY(folder.remove(name, &error));
        QVERIFY(folder.entries().isEmpty());
        // Asks for the original bytes, which proves that this very file is gone and not merely
        // missing from the list.
        QCOMPARE(::access(raw.constData(), F_OK), -1);
    }

    void removeReportsWhatItCannotDelete()
    {
        QTemporaryDir dir;
        const PaletteFolder folder(dir.path());
        QVERIFY(QDir().mkpath(folder.path()));
        const QString outside = dir.filePath(QStringLiteral("outside"));
        // The target does not exist yet; it is created further down, so that a removal that
        // followed the link would have something to delete.
        QVERIFY(QFile::link(outside, folder.path() + QStringLiteral("Dangling")));
        QString error;
        QVERIFY(!folder.remove(QStringLiteral("Gone"), &error));
        QVERIFY2(error.contains(QStringLiteral("\u201CGone\u201D")), qPrintable(error));
        // The link itself goes, never what it points to.
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(folder.remove(QStringLiteral("Dangling"), &error));
        // isSymLink looks at the link itself, where exists() would follow it to its target.
        QVERIFY(!QFileInfo(folder.path() + QStringLiteral("Dangling")).isSymLink());
        QVERIFY(QFile::exists(outside));
    }
};

QTEST_MAIN(tst_PaletteFolder)
#include "tst_palettefolder.moc"
