/*
 * Checks the text format and the disk access of WorkGroupFile. The table has 20 rows of six cells;
 * in the text a TAB separates cells and a NUL ends each record. parse() splits a text into the
 * rows, the records after row 20 as one untouched string, and the fields past the sixth, and
 * compose() joins these parts again. The first tests work on strings alone, the later ones go
 * through path(), read() and write() in a temporary folder, where the format found by read() is
 * handed on to write().
 */
#include "budget/core/WorkGroupFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using Rows = QList<QStringList>;

// A table of 20 empty rows with the given rows filled in, by 1-based row.
Rows table(const QList<QPair<int, QStringList>> &filled)
{
    // Starting from emptyContents() gives the tests the same table shape that parse() fills.
    Rows rows = WorkGroupFile::emptyContents().rows;
    // A given row replaces the empty one as a whole, so it has to bring all six cells, which is
    // what six() is for.
    for (const auto &[row, texts] : filled)
        rows[row - 1] = texts;
    return rows;
}

// Built from a QChar because a QString made from a plain C string would stop at the NUL and come
// out empty.
QString nul()
{
    return QString(QChar(0));
}

// Cells left out become empty strings, so the list has six entries however few are given. Two rows
// compare equal only when their lengths match as well.
QStringList six(const char *a,
                const char *b = "",
                const char *c = "",
                const char *d = "",
                const char *e = "",
                const char *f = "")
{
    return { QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c),
             QString::fromUtf8(d), QString::fromUtf8(e), QString::fromUtf8(f) };
}

} // namespace

class tst_WorkGroupFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compose_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("overflow");
        QTest::addColumn<QString>("text");

        // A table without text gives no records at all, not twenty empty ones.
        QTest::newRow("empty table gives an empty file") << table({}) << QString() << QString();
        QTest::newRow("row 1 only")
            << table({ { 1, six("Ann", "Budget", "CPA", "x", "", "y") } }) << QString()
            << QStringLiteral("Ann\tBudget\tCPA\tx\t\ty") + nul();
        // A record has no row number, its place in the file is its row. Leaving out the empty
        // first record would move the text up to row 1.
        QTest::newRow("text only in row 2: an empty record first")
            << table({ { 2, six("", "", "", "", "", "done") } }) << QString()
            << QStringLiteral("\t\t\t\t\t") + nul() + QStringLiteral("\t\t\t\t\tdone") + nul();
        QTest::newRow("empty rows after the last are not written")
            << table({ { 1, six("A") }, { 3, six("C") } }) << QString()
            << QStringLiteral("A\t\t\t\t\t") + nul() + QStringLiteral("\t\t\t\t\t") + nul()
                + QStringLiteral("C\t\t\t\t\t") + nul();
        // Nineteen empty records come first, each five TABs and a NUL, so that the text stays in
        // row 20.
        QTest::newRow("row 20 is written")
            << table({ { 20, six("", "last") } }) << QString()
            << QStringLiteral("\t\t\t\t\t").append(nul()).repeated(19)
                + QStringLiteral("\tlast\t\t\t\t") + nul();
        QTest::newRow("line breaks are written as they are")
            << table({ { 1, six("Ann\r\nBob", "Intro\rBudget") } }) << QString()
            << QStringLiteral("Ann\r\nBob\tIntro\rBudget\t\t\t\t") + nul();
        // Inside a cell a TAB or NUL would be read back as a separator and shift what follows, so
        // compose() takes both out.
        QTest::newRow("TAB becomes a space, NUL goes")
            << table({ { 1, { "a\tb", QStringLiteral("c") + nul() + "d", "", "", "", "" } } })
            << QString() << QStringLiteral("a b\tcd\t\t\t\t") + nul();
        // Overflow belongs to record 21 and later. The one filled row is therefore followed by 19
        // empty records, or the extra record would be read into row 2.
        QTest::newRow("overflow with text follows a full table")
            << table({ { 1, six("A") } }) << QStringLiteral("extra\t\t\t\t\t") + nul()
            << QStringLiteral("A\t\t\t\t\t") + nul()
                + QStringLiteral("\t\t\t\t\t").append(nul()).repeated(19)
                + QStringLiteral("extra\t\t\t\t\t") + nul();
        // TABs and NULs alone are no text, so this overflow does not force the table to its full
        // 20 records and is not written either.
        QTest::newRow("overflow of empty records is dropped")
            << table({ { 1, six("A") } }) << QStringLiteral("\t\t") + nul() + nul()
            << QStringLiteral("A\t\t\t\t\t") + nul();
    }

    void compose()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, overflow);
        QFETCH(QString, text);
        QCOMPARE(WorkGroupFile::compose(rows, overflow), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("overflow");

        QTest::newRow("empty file") << QString() << table({}) << QString();
        QTest::newRow("two records")
            << QStringLiteral("Ann\tIntro\t\t\t\tok") + nul() + QStringLiteral("Bob\t\tCPA\t\t\t")
                + nul()
            << table({ { 1, six("Ann", "Intro", "", "", "", "ok") }, { 2, six("Bob", "", "CPA") } })
            << QString();
        QTest::newRow("fewer fields read as empty")
            << QStringLiteral("Ann\tIntro") + nul() << table({ { 1, six("Ann", "Intro") } })
            << QString();
        // The 7 and the 8 appear neither in the rows nor in the overflow; they are in the beyond
        // part, tested further down.
        QTest::newRow("fields beyond the sixth are kept apart")
            << QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8") + nul()
            << table({ { 1, six("1", "2", "3", "4", "5", "6") } }) << QString();
        // The end of the text closes a record just as a NUL does.
        QTest::newRow("a last record without its NUL is read")
            << QStringLiteral("Ann") + nul() + QStringLiteral("Bob\tstray")
            << table({ { 1, six("Ann") }, { 2, six("Bob", "stray") } }) << QString();
        // Line breaks are ordinary characters in this format, so the pair at the end belongs to
        // the second cell.
        QTest::newRow("no NUL at all: one record")
            << QStringLiteral("Ann\tIntro\r\n") << table({ { 1, six("Ann", "Intro\r\n") } })
            << QString();
        QTest::newRow("line breaks stay in the cell")
            << QStringLiteral("Ann\r\nBob\tIntro\nBudget\rEnd") + nul()
            << table({ { 1, six("Ann\r\nBob", "Intro\nBudget\rEnd") } }) << QString();
        // Twenty records fill the table exactly. From record 21 on the text is kept as it stands,
        // short records and the unended tail included.
        QTest::newRow("records beyond row 20 are kept as read")
            << QStringLiteral("r\t\t\t\t\t").append(nul()).repeated(20) + QStringLiteral("21")
                + nul() + QStringLiteral("22\tx") + nul() + QStringLiteral("tail")
            <<
            [] {
                // The list is built in a function called on the spot, because the data row is one
                // long expression.
                Rows rows;
                rows.fill(six("r"), 20);
                return rows;
            }()
            << QStringLiteral("21") + nul() + QStringLiteral("22\tx") + nul()
                + QStringLiteral("tail");
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        QFETCH(QString, overflow);
        const WorkGroupFile::Contents contents = WorkGroupFile::parse(text);
        QCOMPARE(contents.rows, rows);
        QCOMPARE(contents.overflow, overflow);
    }

    // Whatever the table cannot show comes back where it was: fields past
    // the sixth, a last record without its NUL, records past row 20.
    void whatTheTableCannotShowIsWrittenBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // The extra fields come back behind the sixth cell of their own record, and the short
        // record B is padded to five TABs.
        QTest::newRow("fields past the sixth")
            << QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8") + nul() + QStringLiteral("B") + nul()
            << QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8") + nul() + QStringLiteral("B\t\t\t\t\t")
                + nul();
        // The six visible cells are empty here, yet the record is written, since text past the
        // sixth field counts too.
        QTest::newRow("only past the sixth") << QStringLiteral("\t\t\t\t\t\tnote") + nul()
                                             << QStringLiteral("\t\t\t\t\t\tnote") + nul();
        QTest::newRow("last record without its NUL")
            << QStringLiteral("Ann") + nul() + QStringLiteral("Bob\tIntro")
            << QStringLiteral("Ann\t\t\t\t\t") + nul() + QStringLiteral("Bob\tIntro\t\t\t\t")
                + nul();
        // The empty records inside the table gain their five TABs, but the overflow goes out as it
        // was read and gains no NUL.
        QTest::newRow("an unended piece past row 20")
            << nul().repeated(20) + QStringLiteral("21st")
            << QStringLiteral("\t\t\t\t\t").append(nul()).repeated(20) + QStringLiteral("21st");
    }

    void whatTheTableCannotShowIsWrittenBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const WorkGroupFile::Contents contents = WorkGroupFile::parse(text);
        // The third argument carries the fields past the sixth; without it they would be missing
        // from the text.
        QCOMPARE(WorkGroupFile::compose(contents.rows, contents.overflow, contents.beyond),
                 written);
    }

    // What the program writes it reads back unchanged, overflow included.
    void roundTrip()
    {
        // Row 20 has text, so the records reach the end of the table anyway and the overflow
        // follows without padding.
        Rows rows = table(
            { { 2, six("Ann\r\nBob", "Intro", "", "", "", "yes") }, { 20, six("", "", "PhD") } });
        const QString overflow = QStringLiteral("Cy\t\t\t\t\t") + nul();
        const QString text = WorkGroupFile::compose(rows, overflow);
        const WorkGroupFile::Contents back = WorkGroupFile::parse(text);
        QCOMPARE(back.rows, rows);
        QCOMPARE(back.overflow, overflow);
        // Composing what was parsed must give the same text again, so repeated opening and saving
        // cannot change a file.
        QCOMPARE(WorkGroupFile::compose(back.rows, back.overflow), text);
    }

    // A file of millions of empty records reads its 20 rows and keeps the
    // rest in one piece rather than as millions of rows.
    void manyRecordsKeepTheRestInOnePiece()
    {
        const QString text = nul().repeated(4'000'000) + QStringLiteral("Zed") + nul();
        const WorkGroupFile::Contents contents = WorkGroupFile::parse(text);
        QCOMPARE(contents.rows, table({}));
        // The text has 4,000,000 NULs plus the four characters of the last record. The first 20
        // NULs are the table's rows, and the other 3,999,984 characters stay together.
        QCOMPARE(contents.overflow.size(), text.size() - 20);
        QVERIFY(contents.overflow.endsWith(QStringLiteral("Zed") + nul()));
    }

    void pathInTheContentFolder()
    {
        QTemporaryDir dir;
        QCOMPARE(WorkGroupFile::path(dir.path()),
                 dir.path() + QStringLiteral("/Data Files/Work Group/Work Group"));
        // With no folder, or with one that does not exist, the path is empty and not a place where
        // a file could be made by mistake.
        QCOMPARE(WorkGroupFile::path(QString()), QString());
        QCOMPARE(WorkGroupFile::path(dir.filePath(QStringLiteral("gone"))), QString());
    }

    void readAndWrite()
    {
        QTemporaryDir dir;
        const QString path = WorkGroupFile::path(dir.path());
        WorkGroupFile::Contents contents;
        QString error;

        // Missing file: the empty table, no error; and the missing folder is
        // made when the table is written.
        QVERIFY(WorkGroupFile::read(path, &contents, &error));
        QCOMPARE(contents.rows, table({}));
        QVERIFY(WorkGroupFile::write(path, QStringLiteral("Caf\u00E9\t\t\t\t\t") + nul(), &error));
        // The length is given because the bytes contain a NUL: three letters, two bytes for the
        // accented one, five TABs and the NUL make 11.
        QCOMPARE(readTestFile(path), QByteArray("Caf\xC3\xA9\t\t\t\t\t\0", 11));

        // An 8-bit file that is no UTF-8 reads as Windows-1252.
        writeTestFile(path, QByteArray("Caf\xE9\t\x93q\x94\t\t\t\t\0", 13));
        QVERIFY(WorkGroupFile::read(path, &contents, &error));
        // The byte E9 followed by a TAB is not valid UTF-8, so the file is taken as Windows-1252,
        // where 93 and 94 are the curly quotes.
        QCOMPARE(contents.rows.first(), six("Caf\u00E9", "\u201Cq\u201D"));

        // The file's place is taken by a folder: both directions fail with a sentence.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        error.clear();
        QVERIFY(!WorkGroupFile::read(path, &contents, &error));
        QVERIFY(error.contains(QStringLiteral("Work Group")));
        // Cleared again so that the message left by read() cannot satisfy the check on write().
        error.clear();
        QVERIFY(!WorkGroupFile::write(path, QString(), &error));
        QVERIFY(error.contains(QStringLiteral("Work Group")));
    }

    // A file in another encoding is written back in it, byte for byte.
    void encodingIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Work Group"));
        // The literal is split because a hexadecimal escape takes in all hex digits after it: the
        // e after E9 and the B after 93 would otherwise become part of the escapes. The record has
        // all five TABs, since compose() would add missing ones and the bytes would differ.
        static const char record[] = "Ren\xe9"
                                     "e\t\x93"
                                     "Budget\x94\t\t\t\t";
        const QByteArray bytes(record, sizeof record); // the NUL ends the record
        writeTestFile(path, bytes);
        WorkGroupFile::Contents contents;
        QString error;
        QVERIFY(WorkGroupFile::read(path, &contents, &error));
        QCOMPARE(contents.rows.at(0).at(0), QStringLiteral("Renée"));
        const QString text = WorkGroupFile::compose(contents.rows, contents.overflow);
        // The format noted by read() has to be passed on, as the text itself no longer tells which
        // encoding it came from.
        QVERIFY(WorkGroupFile::write(path, text, &error, contents.format));
        QCOMPARE(readTestFile(path), bytes);
    }
};

// A core application without a GUI is enough here, since no widgets are made.
QTEST_GUILESS_MAIN(tst_WorkGroupFile)
#include "tst_workgroupfile.moc"
