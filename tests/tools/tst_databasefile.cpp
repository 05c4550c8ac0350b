/*
 * Checks the storage of donor lists apart from the windows that show them: splitting text into
 * lines, copying bytes with CR LF ends, and importing, listing, loading and removing files in
 * "Data Files/Database" under a program folder. The rule that ties the tests together is that the
 * stored copy, the rows handed back by an import and the rows of a later load agree. CrLfCopy is
 * fed in pieces and must give the same bytes however they are cut. Tests that touch the disk work
 * in temporary folders of their own, and those that expect an import to succeed create the
 * database folder first, since import does not make it.
 */
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"
#include "support/TestFiles.h"
#include "tools/core/CrLfCopy.h"
#include "tools/core/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_DatabaseFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A line end closes a line and does not open another, so "Kellogg" with or without a final end
    // is the last line. Text without any content still has one line, which is why the empty text
    // and a lone CR LF give the same result.
    void linesEndAtCrLfOrCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty: one empty line") << "" << QStringList { "" };
        QTest::newRow("only a line end: one empty line") << "\r\n" << QStringList { "" };
        QTest::newRow("CR") << "Ford Foundation\rKellogg\r"
                            << QStringList { "Ford Foundation", "Kellogg" };
        QTest::newRow("CR LF") << "Ford Foundation\r\nKellogg\r\n"
                               << QStringList { "Ford Foundation", "Kellogg" };
        QTest::newRow("LF, no final end")
            << "Ford Foundation\nKellogg" << QStringList { "Ford Foundation", "Kellogg" };
        // CR ends "a", CR LF ends an empty line, LF ends "b", the next LF ends another empty line,
        // and "c" is closed by the end of the text.
        QTest::newRow("mixed, empty lines kept")
            << "a\r\r\nb\n\nc" << QStringList { "a", "", "b", "", "c" };
        // The two characters count as one end only in the order CR LF. In this order LF ends "a"
        // and CR ends an empty line.
        QTest::newRow("LF CR is two line ends") << "a\n\rb" << QStringList { "a", "", "b" };
        QTest::newRow("tabs stay in the line") << "Name\tCity\tAmount\r\n"
                                               << QStringList { "Name\tCity\tAmount" };
    }

    void linesEndAtCrLfOrCrLf()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(DatabaseFile::lines(text), lines);
    }

    // Follows the same line rules as the table above, but on bytes. A missing final end is added,
    // so even an empty source gives one CR LF, the single empty line that lines() reports.
    void copyEndsEveryLineWithCrLf_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("copy");
        QTest::newRow("empty") << QByteArray("") << QByteArray("\r\n");
        QTest::newRow("CR, final end") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
        QTest::newRow("LF, no final end") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR LF unchanged") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("LF CR is two line ends")
            << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("empty lines kept") << QByteArray("\n\n") << QByteArray("\r\n\r\n");
        QTest::newRow("LF, final end") << QByteArray("a\nbc\n") << QByteArray("a\r\nbc\r\n");
        QTest::newRow("no line end") << QByteArray("abc") << QByteArray("abc\r\n");
        QTest::newRow("LF first") << QByteArray("\nab") << QByteArray("\r\nab\r\n");
        // Lines are looked at sixteen bytes at a time, the rest one by one.
        QTest::newRow("line ends at every place in a step")
            << QByteArray("x\n").repeated(300) << QByteArray("x\r\n").repeated(300);
        QTest::newRow("a CR after many LFs") << QByteArray("x\n").repeated(200) + "y\r"
                                             << QByteArray("x\r\n").repeated(200) + "y\r\n";
        // Fifteen letters put the CR at offset 15, the last byte of the first sixteen, and the LF
        // at offset 16, the first byte of the next. The pair must still come out as one line end.
        QTest::newRow("CR LF split between two steps")
            << QByteArray(15, 'a') + "\r\n" + QByteArray(30, 'b') + "\r" + QByteArray(16, 'c')
            << QByteArray(15, 'a') + "\r\n" + QByteArray(30, 'b') + "\r\n" + QByteArray(16, 'c')
                + "\r\n";
        QTest::newRow("long lines of LF and CR")
            << QByteArray(40, 'a') + "\n" + QByteArray(33, 'b') + "\r" + QByteArray(47, 'c')
            << QByteArray(40, 'a') + "\r\n" + QByteArray(33, 'b') + "\r\n" + QByteArray(47, 'c')
                + "\r\n";
        // Neither UTF-8 nor 8-bit text is decoded: every other byte stays.
        QTest::newRow("bytes of any coding unchanged")
            << QByteArrayLiteral("Caf\xE9\tS\xC3\xA3o\0Paulo\x81\r")
            << QByteArrayLiteral("Caf\xE9\tS\xC3\xA3o\0Paulo\x81\r\n");
    }

    void copyEndsEveryLineWithCrLf()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, copy);
        // Built from pointer and size to force a deep copy. A plain assignment would share the
        // buffer with source, and a write into that buffer would then change both and go
        // unnoticed.
        const QByteArray kept = QByteArray(source.constData(), source.size());
        QCOMPARE(DatabaseFile::copyBytes(source), copy);
        // The caller's bytes stay as they were.
        QCOMPARE(source, kept);

        // The same copy from the bytes in two pieces cut anywhere, and byte by byte.
        for (qsizetype cut = 0; cut <= source.size(); ++cut) {
            // A new object for each cut, because finish closes the last line and so ends the copy.
            CrLfCopy pieces;
            pieces.add(QByteArrayView(source).first(cut));
            pieces.add(QByteArrayView(source).sliced(cut));
            QVERIFY2(pieces.finish() == copy, qPrintable(QString::number(cut)));
        }
        // The view points at the loop variable, which changes with each byte, so add has to take
        // what it needs before it returns.
        CrLfCopy bytes;
        for (char c : source)
            bytes.add(QByteArrayView(&c, 1));
        QCOMPARE(bytes.finish(), copy);
    }

    // The file is read and copied a piece at a time; a line end across the
    // cut between two pieces is still one.
    void storeCopyJoinsLineEndsAcrossPieces_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("copy");
        // One byte short of a piece, so the next byte added is the last of the first piece. In the
        // first row that is the CR, and its LF opens the second piece.
        const QByteArray first(TextFile::pieceSize - 1, 'a');
        QTest::newRow("CR LF across the cut") << first + "\r\nb\n" << first + "\r\nb\r\n";
        QTest::newRow("CR alone before the cut") << first + "\rb" << first + "\r\nb\r\n";
        // Both pieces are exactly full and the CR is the last byte of the file. No LF follows to
        // settle it, so the end of the copy has to complete the line end.
        QTest::newRow("CR closing the last piece")
            << first + "a" + QByteArray(TextFile::pieceSize - 1, 'b') + "\r"
            << first + "a" + QByteArray(TextFile::pieceSize - 1, 'b') + "\r\n";
        // The "a" fills the first piece, so the LF stands at the start of the second with no CR
        // before it and needs one added.
        QTest::newRow("LF opening a piece") << first + "a\nb" << first + "a\r\nb\r\n";
        // A copy this large has its memory made ready before it is written.
        QTest::newRow("more than 32 MB") << QByteArray("Donor\n").repeated(6 << 20) + "last"
                                         << QByteArray("Donor\r\n").repeated(6 << 20) + "last\r\n";
    }

    // The largest row repeats six bytes 6291456 times, about 36 MB, and its copy with seven bytes
    // a line comes to about 42 MB.
    void storeCopyJoinsLineEndsAcrossPieces()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, copy);
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("from"));
        const QString to = dir.filePath(QStringLiteral("to"));
        writeTestFile(from, source);
        QByteArray kept;
        QString error;
        // The copy comes back twice, in the target file and in kept, and both are held against the
        // same expected bytes. A caller can thus use kept without reading the file again.
        QVERIFY2(DatabaseFile::storeCopy(from, to, &kept, &error), qPrintable(error));
        QVERIFY(kept == copy);
        QVERIFY(readTestFile(to) == copy);
    }

    // A name is joined to the folder path, so a separator or a dot name could lead out of the
    // folder. A leading dot alone stays inside and is allowed. The backslash is refused on systems
    // where it is an ordinary character, too.
    void namesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Foundations 2024" << true;
        QTest::newRow("leading dot") << ".hidden list" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../Notes/Notes" << false;
        QTest::newRow("backslash") << "..\\Notes" << false;
    }

    void namesStayInsideTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(DatabaseFile::isSafeName(name), safe);
    }

    void importCopiesUnderTheSourceName()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database")));
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("Regional Donors"));
        // Windows-1252 bytes: not UTF-8, so they are taken as 8-bit text.
        writeTestFile(source, "Caf\xE9 Fund\rTrust\tBoston");
        QString name;
        QStringList imported;
        QString error;
        QVERIFY2(DatabaseFile::import(program.path(), source, &name, &imported, &error),
                 qPrintable(error));
        QCOMPARE(name, QStringLiteral("Regional Donors"));
        const QString copy = DatabaseFile::filePath(program.path(), name);
        // The stored file keeps the byte E9 and changes only the line ends, while the rows below
        // hold the decoded letter.
        QCOMPARE(readTestFile(copy), QByteArray("Caf\xE9 Fund\r\nTrust\tBoston\r\n"));
        QCOMPARE(readTestFile(source), QByteArray("Caf\xE9 Fund\rTrust\tBoston"));

        // The rows handed back are the ones the copy gives when read again.
        const QStringList expected { QString::fromUtf8("Caf\xC3\xA9 Fund"), "Trust\tBoston" };
        QCOMPARE(imported, expected);
        QStringList rows;
        // Loading by the name that import returned shows that this name, and not the source path,
        // is the key for later calls.
        QVERIFY(DatabaseFile::load(program.path(), name, &rows, &error));
        QCOMPARE(rows, expected);
    }

    // The name is the file's full name with all its dots. Cutting at a dot would turn
    // "donors.2024.txt" into "donors" and let different sources replace each other.
    void importKeepsTheWholeFileName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("dotted") << "donors.2024.txt";
        QTest::newRow("extension") << "donors.txt";
        QTest::newRow("leading dot") << ".donors";
        QTest::newRow("trailing dot") << "donors.";
    }

    void importKeepsTheWholeFileName()
    {
        QFETCH(QString, fileName);
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database")));
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(fileName);
        writeTestFile(source, "Ames Trust\r\n");
        QString name;
        QStringList rows;
        QString error;
        QVERIFY2(DatabaseFile::import(program.path(), source, &name, &rows, &error),
                 qPrintable(error));
        QCOMPARE(name, fileName);
        QCOMPARE(QFileInfo(DatabaseFile::filePath(program.path(), name)).fileName(), fileName);
        // The row with the leading dot requires names() to list hidden files as well.
        QVERIFY(DatabaseFile::names(program.path()).contains(fileName));
    }

    void importFailuresLeaveTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<bool>("blockTarget");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no Data Files") << "" << false << "\u201CData Files\u201D";
        QTest::newRow("no Database") << "Data Files" << false << "\u201CDatabase\u201D";
        QTest::newRow("copy cannot be created")
            << "Data Files/Database" << true << "could not be saved";
    }

    // Each failure must name both the cause and the database. The checks at the end compare with
    // the state set up before the import: missing folders stay missing, and a blocking folder
    // keeps its content.
    void importFailuresLeaveTheFolderAsItWas()
    {
        QFETCH(QString, folders);
        QFETCH(bool, blockTarget);
        QFETCH(QString, reason);
        QTemporaryDir program;
        if (!folders.isEmpty())
            QVERIFY(QDir(program.path()).mkpath(folders));
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("Donors"));
        writeTestFile(source, "new\r\n");
        if (blockTarget) // a folder of that name cannot be replaced by a file
            QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database/Donors/keep")));

        QString name;
        QStringList rows;
        QString error;
        QVERIFY(!DatabaseFile::import(program.path(), source, &name, &rows, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("Donors")), qPrintable(error));
        QCOMPARE(
            QFileInfo::exists(program.filePath(QStringLiteral("Data Files/Database/Donors/keep"))),
            blockTarget);
        // Shows that a failed import does not create "Data Files" as a side effect.
        QCOMPARE(QFileInfo::exists(program.filePath(QStringLiteral("Data Files"))),
                 !folders.isEmpty());
    }

    void importReplacesAnEarlierCopy()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database")));
        const QString copy = program.filePath(QStringLiteral("Data Files/Database/Donors"));
        // The old copy is 21 bytes long and the new one 5, so old bytes left behind by an
        // overwrite in place would show up in the comparison.
        writeTestFile(copy, "old 1\r\nold 2\r\nold 3\r\n");
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("Donors"));
        writeTestFile(source, "new");
        QString name;
        QStringList rows;
        QString error;
        QVERIFY(DatabaseFile::import(program.path(), source, &name, &rows, &error));
        QCOMPARE(readTestFile(copy), QByteArray("new\r\n"));
        QCOMPARE(rows, QStringList { "new" });
    }

    void namesListTheFolderByName()
    {
        QTemporaryDir program;
        // Before the folder exists the list is simply empty, not an error.
        QCOMPARE(DatabaseFile::names(program.path()), QStringList());
        // The subfolder must not appear in the list below, while the hidden file must.
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database/a folder")));
        const QString folder = DatabaseFile::folderPath(program.path());
        for (const char *name : { "walton", "Annenberg", "Kresge", ".hidden" })
            writeTestFile(folder + QLatin1Char('/') + QLatin1String(name), "x\r\n");
        QCOMPARE(DatabaseFile::names(program.path()),
                 QStringList({ ".hidden", "Annenberg", "Kresge", "walton" }));
    }

    void removeDeletesOnlyThatFile()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database")));
        const QString folder = DatabaseFile::folderPath(program.path());
        writeTestFile(folder + QStringLiteral("/Kresge"), "x\r\n");
        writeTestFile(folder + QStringLiteral("/Walton"), "y\r\n");
        QString error;
        QVERIFY(DatabaseFile::remove(program.path(), QStringLiteral("Kresge"), &error));
        // Removing a file that is already gone succeeds, since the wanted state has been reached.
        QVERIFY(
            DatabaseFile::remove(program.path(), QStringLiteral("Kresge"), &error)); // gone already
        QCOMPARE(DatabaseFile::names(program.path()), QStringList({ "Walton" }));
        // Joined to the folder path, this name would lead back to the database folder itself. It
        // is refused, and the folder is still there afterwards.
        QVERIFY(!DatabaseFile::remove(program.path(), QStringLiteral("../Database"), &error));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // The quick reading of plain UTF-8 lists and the full one give the same rows.
    void loadReadsLikeUserText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("UTF-8") << QByteArray("S\xC3\xA3o Paulo Fund\r\nZ\xC3\xBCrich\r\n")
                               << QStringList { u"S\u00E3o Paulo Fund"_s, u"Z\u00FCrich"_s };
        // The literal is split after the mark because the A of "Ames" is a hex digit and would
        // otherwise be read as part of the last escape. The mark itself must not show up in the
        // first row.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "Ames Trust\r\n")
                                         << QStringList { u"Ames Trust"_s };
        // Here E9 becomes U+00E9. In the next row the stray byte stands among valid UTF-8
        // sequences and is kept as a lone surrogate, 0xDC00 + 0xFF = U+DCFF, while the text around
        // it is still read as UTF-8.
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xE9 Fund\r\n") << QStringList { u"Caf\u00E9 Fund"_s };
        // The stray byte is kept as itself, as the full reading keeps it.
        QTest::newRow("UTF-8 with a stray byte")
            << QByteArray("S\xC3\xA3o\r\nZ\xC3\xBCrich \xC3\xA9\xFF\r\n")
            << QStringList { u"S\u00E3o"_s, u"Z\u00FCrich \u00E9"_s + QChar(0xDCFF) };
        // Lists are copied byte by byte, so they are never read as UTF-16:
        // the copy's line ends would make a list of other rows.
        QTest::newRow("what looks like a UTF-16 mark")
            << QByteArray("\xFE\xFF"
                          "Ames\r\nBoston\r\n")
            << QStringList { u"\u00FE\u00FFAmes"_s, u"Boston"_s };
    }

    void loadReadsLikeUserText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QTemporaryDir program;
        // No folder is made first, so this relies on writeTestFile to create the missing parents.
        writeTestFile(DatabaseFile::filePath(program.path(), QStringLiteral("Donors")), bytes);
        QStringList rows;
        QString error;
        QVERIFY2(DatabaseFile::load(program.path(), QStringLiteral("Donors"), &rows, &error),
                 qPrintable(error));
        QCOMPARE(rows, expected);
    }

    void loadReportsAMissingDatabase()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data Files/Database")));
        // Filled beforehand to show that a failed load leaves the caller's rows as they were.
        QStringList rows { "unchanged" };
        QString error;
        QVERIFY(!DatabaseFile::load(program.path(), QStringLiteral("Gone"), &rows, &error));
        QVERIFY2(error.contains(QStringLiteral("Gone")), qPrintable(error));
        QCOMPARE(rows, QStringList { "unchanged" });
    }

    // A link in the database folder is not listed or opened, and an import
    // of that name replaces the link instead of writing through it.
    void linksAreNeverFollowed()
    {
        QTemporaryDir dir;
        const QString folder = DatabaseFile::folderPath(dir.path());
        const QString outside = dir.filePath(QStringLiteral("outside"));
        writeTestFile(outside, "Private\r\n");
        writeTestFile(DatabaseFile::filePath(dir.path(), QStringLiteral("Donors")), "A\r\n");
        QVERIFY(QFile::link(outside, DatabaseFile::filePath(dir.path(), QStringLiteral("Link"))));
        // A link without a target looks missing to a check that follows links, so it tests names()
        // and remove in a way the intact link cannot.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")),
                            DatabaseFile::filePath(dir.path(), QStringLiteral("Dangling"))));
        QCOMPARE(DatabaseFile::names(dir.path()), QStringList { "Donors" });
        QStringList rows;
        QString error;
        QVERIFY(!DatabaseFile::load(dir.path(), QStringLiteral("Link"), &rows, &error));
        QVERIFY2(error.contains(QStringLiteral("link")), qPrintable(error));
        QVERIFY(rows.isEmpty());

        // The source has the same file name as the link in the database folder, so the import
        // lands exactly on that link.
        const QString source = dir.filePath(QStringLiteral("import/Link"));
        writeTestFile(source, "New\r\n");
        QString name;
        QVERIFY(DatabaseFile::import(dir.path(), source, &name, &rows, &error));
        QCOMPARE(rows, QStringList { "New" });
        // Had the import written through the link, this file would now hold "New".
        QCOMPARE(readTestFile(outside), QByteArray("Private\r\n"));
        QVERIFY(!QFileInfo(DatabaseFile::filePath(dir.path(), name)).isSymLink());
        QCOMPARE(readTestFile(DatabaseFile::filePath(dir.path(), name)), QByteArray("New\r\n"));

        QVERIFY(DatabaseFile::remove(dir.path(), QStringLiteral("Dangling"), &error));
        // isSymLink looks at the link itself. A test for existence would follow it and report
        // false even if the dangling link were still there.
        QVERIFY(!QFileInfo(folder + QStringLiteral("/Dangling")).isSymLink());
    }
};

// Runs without an application object, so the code tested here has to work without widgets or an
// event loop.
QTEST_APPLESS_MAIN(tst_DatabaseFile)
#include "tst_databasefile.moc"
