/*
 * Checks which folders a ContentFolders reads from and writes to, for a program run from its own
 * writable folder and for an installed one. Each test builds a small tree of folders in a
 * temporary place, lets locate or a constructor work on it and compares the paths that come back.
 * Later tests cover prepareUserFolder, which copies the shipped folder structure to the user's
 * side without its files.
 */
#include "kit/core/ContentFolders.h"
#include "support/AsNobody.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

class tst_ContentFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString at(const QString &relative) const { return m_dir.filePath(relative); }

private Q_SLOTS:
    // Runs before every test and every data row. The temporary folder itself is deleted too, and
    // mkpath makes it again along with prefix/bin, so no row sees what another left behind.
    void init()
    {
        QVERIFY(QDir(m_dir.path()).removeRecursively());
        QVERIFY(QDir().mkpath(at(QStringLiteral("prefix/bin"))));
    }

    void locateTellsPortableFromInstalled_data()
    {
        QTest::addColumn<QString>("beside"); // "", "writable" or "read-only"
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("shipped");
        // The expected folders are written relative to the temporary folder, and the test turns
        // them into full paths with at().
        const QString bin = QStringLiteral("prefix/bin");
        const QString share = QStringLiteral("prefix/share/tessaly");
        const QString home = QStringLiteral("home/Tessaly");
        QTest::newRow("writable beside: portable, even when installed too")
            << "writable" << true << bin << bin;
        QTest::newRow("nothing beside: installed") << "" << true << home << share;
        QTest::newRow("nothing anywhere: installed, reads find nothing")
            << "" << false << home << share;
        QTest::newRow("read-only beside, none installed: read beside")
            << "read-only" << false << home << bin;
        QTest::newRow("read-only beside, installed: the installed one")
            << "read-only" << true << home << share;
    }

    void locateTellsPortableFromInstalled()
    {
        QFETCH(QString, beside);
        QFETCH(bool, installed);
        QFETCH(QString, user);
        QFETCH(QString, shipped);
        const QString besideFolder = at(QStringLiteral("prefix/bin/Data Files"));
        if (!beside.isEmpty())
            QVERIFY(QDir().mkpath(besideFolder));
        // Everyone may read and enter the folder, since entering takes the execute right, but
        // nobody may write.
        const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser
            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (beside == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(besideFolder, readable));
        if (installed)
            QVERIFY(QDir().mkpath(at(QStringLiteral("prefix/share/tessaly/Data Files"))));

        // A read-only folder is tried by nobody, who cannot write where root
        // can; the folder is made reachable for them.
        QVERIFY(QFile::setPermissions(m_dir.path(), readable | QFile::WriteOwner));
        // Folds all three checks into one bool, since the same code may have to run as another
        // user. The installed folder is given relative to the program's: prefix/bin with
        // ../share/tessaly leads to prefix/share/tessaly.
        const auto locate = [&] {
            const ContentFolders folders
                = ContentFolders::locate(at(QStringLiteral("prefix/bin")),
                                         QStringLiteral("../share/tessaly"),
                                         at(QStringLiteral("home/Tessaly")));
            return folders.userFolder() == at(user) && folders.shippedFolder() == at(shipped)
                && folders.isPortable() == (beside == QLatin1String("writable"));
        };
        const bool found
            = beside == QLatin1String("read-only") ? runAsNobodyWhenRoot(locate) : locate();
        // Write access comes back before the result is checked, because a failing QVERIFY2 leaves
        // the function at once. The call simply fails where the row made no folder, and its result
        // is not needed.
        QFile::setPermissions(besideFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(found, "the folders located differ from those expected");
    }

    void readsTheUsersFileFirstAndWritesOnlyThere_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<QString>("read");
        QTest::newRow("both: the user's") << true << true << "user";
        QTest::newRow("shipped only: the shipped one") << false << true << "shipped";
        QTest::newRow("user's only: the user's") << true << false << "user";
        QTest::newRow("neither: where a write would go") << false << false << "user";
    }

    void readsTheUsersFileFirstAndWritesOnlyThere()
    {
        QFETCH(bool, own);
        QFETCH(bool, shipped);
        QFETCH(QString, read);
        // The part of the path both sides share; the row's read column, user or shipped, goes in
        // front of it.
        const QString notes = QStringLiteral("/Data Files/Background/Budget/Editable");
        if (own)
            writeTestFile(at(QStringLiteral("user") + notes), "mine");
        if (shipped)
            writeTestFile(at(QStringLiteral("shipped") + notes), "shipped");
        const ContentFolders folders(at(QStringLiteral("user")), at(QStringLiteral("shipped")));

        const QString folder = QStringLiteral("Background/Budget");
        const QString name = QStringLiteral("Editable");
        // With neither file there, the user's path is still returned, the same one that writePath
        // gives.
        QCOMPARE(folders.readPath(folder, name), at(read + notes));
        QCOMPARE(folders.writePath(folder, name), at(QStringLiteral("user") + notes));
    }

    void portableReadsAndWritesBesideTheProgram()
    {
        // A single folder makes the object portable, and that folder then serves for reading and
        // writing alike.
        const ContentFolders folders(at(QStringLiteral("prefix/bin")));
        QVERIFY(folders.isPortable());
        const QString notes = at(QStringLiteral("prefix/bin/Data Files/Notes/Notes"));
        QCOMPARE(folders.readPath(QStringLiteral("Notes"), QStringLiteral("Notes")), notes);
        QCOMPARE(folders.writePath(QStringLiteral("Notes"), QStringLiteral("Notes")), notes);
        QString error;
        // Succeeds without creating anything, as there is no separate user's folder to fill.
        QVERIFY(folders.prepareUserFolder(&error));
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("prefix/bin/Data Files"))));
    }

    void existsWhenEitherFolderDoes()
    {
        // Neither folder is there yet; making the shipped one alone is enough to turn the answer.
        QVERIFY(
            !ContentFolders(at(QStringLiteral("user")), at(QStringLiteral("shipped"))).exists());
        QVERIFY(QDir().mkpath(at(QStringLiteral("shipped"))));
        QVERIFY(ContentFolders(at(QStringLiteral("user")), at(QStringLiteral("shipped"))).exists());
        QVERIFY(!ContentFolders(QString(), QString()).exists());
    }

    // The user's folder gets the shipped folders, empty ones too, and none of
    // the files; what the user has there already stays.
    void userFolderGetsTheShippedFoldersOnly()
    {
        writeTestFile(at(QStringLiteral("shipped/Data Files/Background/Project/Realism/Static")),
                      "advice");
        QVERIFY(QDir().mkpath(at(QStringLiteral("shipped/Data Files/Palette"))));
        QVERIFY(QDir().mkpath(at(QStringLiteral("elsewhere/Secrets"))));
        // A link to a folder outside the shipped tree. It must not be followed or recreated, or
        // the folders behind it would turn up on the user's side.
        QVERIFY(QFile::link(at(QStringLiteral("elsewhere")),
                            at(QStringLiteral("shipped/Data Files/Link"))));
        // The user's side already has a Notes folder with a file in it, so preparing has to cope
        // with folders that exist and leave their content alone.
        writeTestFile(at(QStringLiteral("user/Data Files/Notes/Notes")), "mine");
        const ContentFolders folders(at(QStringLiteral("user")), at(QStringLiteral("shipped")));

        QString error;
        QVERIFY2(folders.prepareUserFolder(&error), qPrintable(error));
        QVERIFY(
            QFileInfo(at(QStringLiteral("user/Data Files/Background/Project/Realism"))).isDir());
        QVERIFY(QFileInfo(at(QStringLiteral("user/Data Files/Palette"))).isDir());
        // The folder that holds this file was created, the file was not; reading it still goes to
        // the shipped copy.
        QVERIFY(!QFileInfo::exists(
            at(QStringLiteral("user/Data Files/Background/Project/Realism/Static"))));
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("user/Data Files/Link"))));
        QCOMPARE(readTestFile(at(QStringLiteral("user/Data Files/Notes/Notes"))),
                 QByteArray("mine"));
    }

    void unmakeableUserFolderIsNamed()
    {
        QVERIFY(QDir().mkpath(at(QStringLiteral("shipped/Data Files/Notes"))));
        // A plain file where the folder should go makes creation fail even for root, whom missing
        // permissions would not stop.
        writeTestFile(at(QStringLiteral("user")), "a file in the way");
        const ContentFolders folders(at(QStringLiteral("user")), at(QStringLiteral("shipped")));
        QString error;
        QVERIFY(!folders.prepareUserFolder(&error));
        // The message has to name the folder that could not be made, written with the platform's
        // own separators.
        QVERIFY2(error.contains(QDir::toNativeSeparators(at(QStringLiteral("user/Data Files")))),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(tst_ContentFolders)
#include "tst_contentfolders.moc"
