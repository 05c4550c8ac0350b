/*
 * Tests how bytes become text and text becomes bytes again, and how files holding them are read
 * and written. Decoding guesses an encoding and a line end along with the text, and encoding with
 * that same guess must give the original bytes back, even where some of them were no valid
 * characters. The file tests then work in temporary folders and bring about real failures with
 * size limits, permissions, pipes and devices. A write that fails must leave the old content in
 * place, and the error text must say what went wrong or name the file.
 */
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"
#include "kit/core/TwoHalves.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Test columns carry their values by meta type, so both enums are declared before they serve as
// columns.
Q_DECLARE_METATYPE(TextFormat::Encoding)
Q_DECLARE_METATYPE(TextFormat::LineEnd)

namespace {

// Gives a marker instead of nothing when the file cannot be opened, so that a lost file does not
// compare equal to an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The checks need a function returning void, and a failed one leaves just this helper: the test is
// marked as failed but its caller runs on. The file is closed on return, so the bytes can be read
// back at once.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_TextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A byte that fits no character is expected in the text as 0xDC00 plus its value, so 0xE9
    // becomes 0xDCE9. That is the second half of a pair standing alone, which valid UTF-8 cannot
    // yield, so the encoder can tell it from real text and write the byte back.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextFormat::Encoding>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<TextFormat::LineEnd>("lineEnd");
        // The first line, counted from 1, with a byte kept in that way, or 0 when there is none.
        QTest::addColumn<int>("strayLine");
        const auto utf8 = TextFormat::Encoding::Utf8;
        const auto cp1252 = TextFormat::Encoding::Windows1252;
        const auto crLf = TextFormat::LineEnd::CrLf;
        const auto lf = TextFormat::LineEnd::Lf;
        const auto cr = TextFormat::LineEnd::Cr;
        QTest::newRow("ascii") << QByteArray("Budget\r\n") << QStringLiteral("Budget\r\n") << utf8
                               << false << crLf << 0;
        QTest::newRow("utf-8, LF") << QByteArray("caf\xc3\xa9\n\xe2\x80\xa2\n")
                                   << QStringLiteral("café\n•\n") << utf8 << false << lf << 0;
        QTest::newRow("windows-1252, CR")
            << QByteArray("\x95 \x93hi\x94\rcaf\xe9") << QStringLiteral("• “hi”\rcafé") << cp1252
            << false << cr << 0;
        QTest::newRow("utf-8 with one stray byte on line 2")
            << QByteArray("H\xc3\xa9l\xc3\xa8ne\r\nx\xe9y\r\n\xc3\xa9")
            << QStringLiteral("Hélène\r\nx") + QChar(0xDCE9) + QStringLiteral("y\r\né") << utf8
            << false << crLf << 2;
        // Windows-1252 gives these first five bytes no character, so they are kept as strays in
        // that encoding too, while 0xE9 is an ordinary é.
        QTest::newRow("undefined windows-1252 bytes are kept")
            << QByteArray("\x81\x8d\x8f\x90\x9d\xe9")
            << QString(QChar(0xDC81)) + QChar(0xDC8D) + QChar(0xDC8F) + QChar(0xDC90)
                + QChar(0xDC9D) + QChar(0xE9)
            << cp1252 << false << crLf << 1;
        // Without the mark, a lone 0xE9 would point to Windows-1252. The mark settles it as UTF-8,
        // and is noted in the format instead of appearing in the text.
        QTest::newRow("byte-order mark")
            << QByteArray("\xef\xbb\xbfNo\xe9") << QStringLiteral("No") + QChar(0xDCE9) << utf8
            << true << crLf << 1;
        // The first mark goes into the format. The later two stay in the text as U+FEFF, since
        // dropping either would lose three bytes on the way back.
        QTest::newRow("a second byte-order mark, and one after a stray byte, are kept")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\x93\xef\xbb\xbf")
            << QStringLiteral("\uFEFF") + QChar(0xDC93) + QStringLiteral("\uFEFF") << utf8 << true
            << crLf << 1;
        // U+3B4FB is the pair 0xD8AD 0xDCFB in a QString, and 0xDCFB alone would mean a kept byte
        // 0xFB. The encoder has to take both halves together to get F0 BB 93 BB back.
        QTest::newRow("a character whose second half looks like a kept byte")
            << QByteArray("\xf0\xf0\xbb\x93\xbb\xef\x9d\x9d")
            << QChar(0xDCF0) + QStringLiteral("\U0003B4FB\uF75D") << utf8 << false << crLf << 1;
        // C0 AF is a slash in two bytes; read as one it would be written back as the single byte
        // 2F. ED A0 80 would be half of a pair, 0xD800. The five bytes are therefore kept one by
        // one.
        QTest::newRow("overlong and surrogate forms are strays")
            << QByteArray("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc0\xaf\xed\xa0\x80")
            << QStringLiteral("ééééé") + QChar(0xDCC0) + QChar(0xDCAF) + QChar(0xDCED)
                + QChar(0xDCA0) + QChar(0xDC80)
            << utf8 << false << crLf << 1;
        // E2 82 begins a three-byte character whose last byte is absent, so both bytes are kept.
        QTest::newRow("truncated sequence at the end")
            << QByteArray("\xf0\x9f\x98\x80 \xc3\xa9 \xe2\x82")
            << QStringLiteral("😀 é ") + QChar(0xDCE2) + QChar(0xDC82) << utf8 << false << crLf << 1;
        // Two LFs against one CR LF. The LF inside the pair is not counted again.
        QTest::newRow("mixed line ends: the most common wins")
            << QByteArray("a\nb\nc\r\nd") << QStringLiteral("a\nb\nc\r\nd") << utf8 << false << lf
            << 0;
        // Two LFs and two CRs tie for the lead, and CR LF is chosen although it occurs just once.
        QTest::newRow("as many LF as CR: CR LF")
            << QByteArray("a\nb\rc\r\nd\re\n") << QStringLiteral("a\nb\rc\r\nd\re\n") << utf8
            << false << crLf << 0;
        // Nothing to judge by: UTF-8 without a mark and CR LF are what an empty file gets.
        QTest::newRow("empty") << QByteArray() << QString() << utf8 << false << crLf << 0;
        // Eight bytes are looked at together: a CR LF split between two
        // such words, or between a word and a byte looked at alone, is one
        // line end, and a tie with the LFs goes to CR LF.
        QTest::newRow("CR LF across the border of eight bytes")
            << QByteArray("abcdefg\r\nxyz\nabc") << QStringLiteral("abcdefg\r\nxyz\nabc") << utf8
            << false << crLf << 0;
        // One CR LF and one LF tie here, so CR LF is expected. Counted as a CR and an LF, the pair
        // would bring the LFs to two and change the answer.
        QTest::newRow("CR LF inside eight bytes")
            << QByteArray("ab\r\ncdefgh\n") << QStringLiteral("ab\r\ncdefgh\n") << utf8 << false
            << crLf << 0;
        QTest::newRow("CR LF from eight bytes into the last few")
            << QByteArray("abcdefg\r\n\xc3\xa9\n") << QStringLiteral("abcdefg\r\né\n") << utf8
            << false << crLf << 0;
        QTest::newRow("CR LF among characters of two bytes")
            << QByteArray("\xc3\xa9\xc3\xa9\r\nabcdefgh\xc3\xa9\n")
            << QStringLiteral("éé\r\nabcdefghé\n") << utf8 << false << crLf << 0;
        // No valid UTF-8 character speaks against Windows-1252 here, so the byte is a plain é and
        // no stray line is reported.
        QTest::newRow("a stray byte after eight ASCII bytes")
            << QByteArray("abcdefgh\xe9\r\n") << QStringLiteral("abcdefghé\r\n") << cp1252 << false
            << crLf << 0;
        // The same byte 0xE9, but the two valid characters at the start make the text UTF-8, and
        // so it is kept as a stray.
        QTest::newRow("a stray byte after sixteen ASCII bytes, in UTF-8")
            << QByteArray("\xc3\xa9\xc3\xa9 abcdefghijklmnop\xe9")
            << QStringLiteral("éé abcdefghijklmnop") + QChar(0xDCE9) << utf8 << false << crLf << 1;
        // The length is given because the literal contains zero bytes, at the first of which it
        // would otherwise end. The last four bytes are 0xD83D 0xDE00, the two halves of one
        // character.
        QTest::newRow("utf-16 little-endian, a pair, LF")
            << QByteArray("\xff\xfe\xe9\0\n\0\x3d\xd8\x00\xde", 10) << QStringLiteral("é\n😀")
            << TextFormat::Encoding::Utf16LittleEndian << true << lf << 0;
        QTest::newRow("utf-16 big-endian, CR")
            << QByteArray("\xfe\xff\0a\0\r\0b", 8) << QStringLiteral("a\rb")
            << TextFormat::Encoding::Utf16BigEndian << true << cr << 0;
        // What could not be written back as UTF-16 is read the old way.
        QTest::newRow("utf-16 mark, odd length")
            << QByteArray("\xff\xfe"
                          "a\0b",
                          5)
            << QStringLiteral("ÿþa") + QChar(0) + u'b' << cp1252 << false << crLf << 0;
        // The unit after the mark is 0xD83D, a first half with no second. The mark then counts as
        // text too, giving ÿþ, and no byte-order mark is reported.
        QTest::newRow("utf-16 mark, a lone half of a pair")
            << QByteArray("\xff\xfe\x3d\xd8", 4) << QStringLiteral("ÿþ=Ø") << cp1252 << false
            << crLf << 0;
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const TextCoding::Decoded decoded = TextCoding::decode(bytes);
        QCOMPARE(decoded.text, text);
        QTEST(decoded.format.encoding, "encoding");
        QTEST(decoded.format.byteOrderMark, "mark");
        QTEST(decoded.format.lineEnd, "lineEnd");
        QTEST(decoded.firstStrayLine, "strayLine");
        // Whatever the guess, the same text codes back to the same bytes.
        bool complete = false;
        // The flag starts as false, so the check after this one also shows that the encoder sets
        // it.
        QCOMPARE(TextCoding::encode(decoded.text, decoded.format, &complete), bytes);
        QVERIFY(complete);
    }

    void encodingWhatTheFileCannotHold()
    {
        TextFormat format;
        format.encoding = TextFormat::Encoding::Windows1252;
        bool complete = true;
        QCOMPARE(TextCoding::encode(QStringLiteral("€ é"), format, &complete),
                 QByteArray("\x80 \xe9"));
        QVERIFY(complete);
        // This character has no byte in Windows-1252. The encoder puts a question mark in its
        // place and clears the flag, which is how a caller learns that the bytes do not hold the
        // whole text.
        QCOMPARE(TextCoding::encode(QStringLiteral("é \u4e2d"), format, &complete),
                 QByteArray("\xe9 ?"));
        QVERIFY(!complete);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Letter"));
        put(path, "old");
        QString error;
        // Writing a file must refuse such a text outright: the question mark is not to reach the
        // disk, and the old content stays.
        QVERIFY(!TextFile::write(path, QStringLiteral("\u4e2d"), &error, format));
        QVERIFY(error.contains(QStringLiteral("Windows-1252")));
        QCOMPARE(bytesOf(path), QByteArray("old"));
    }

    // A large text is looked at in two halves at once, parted near the
    // middle: never inside a character, and a CR LF split there is one line
    // end.
    void largeTextsReadInHalves_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextFormat::Encoding>("encoding");
        QTest::addColumn<TextFormat::LineEnd>("lineEnd");
        const qsizetype half = TwoHalves::minimumSize;
        // One LF and one CR LF: a tie, so that a CR LF taken for a CR and an
        // LF would make it LF.
        const QByteArray parted
            = "\n" + QByteArray(half - 2, 'x') + "\r\n" + QByteArray(half - 1, 'x');
        // The CR is at index half - 1 and the LF at index half, in 2 * half bytes altogether, so a
        // cut at the exact middle falls between them.
        QTest::newRow("CR LF at the middle")
            << parted << QString::fromLatin1(parted) << TextFormat::Encoding::Utf8
            << TextFormat::LineEnd::CrLf;
        // These take two, three and four bytes in UTF-8.
        for (const QString &character :
             { QStringLiteral("é"), QStringLiteral("€"), QStringLiteral("\U0001F600") }) {
            // Up to three leading letters shift the characters against the middle, so that the cut
            // is tried at different places within them.
            for (int before = 0; before < 4; ++before) {
                const QString text = QString(before, u'a') + character.repeated(half / 2);
                QTest::addRow("%s after %d bytes", qPrintable(character), before)
                    << text.toUtf8() << text << TextFormat::Encoding::Utf8
                    << TextFormat::LineEnd::CrLf;
            }
        }
        // No é here is valid UTF-8, in either half, so the whole must come out as Windows-1252,
        // with no stray line.
        QTest::newRow("windows-1252")
            << QByteArray("caf\xe9\n").repeated(half / 2)
            << QStringLiteral("café\n").repeated(half / 2) << TextFormat::Encoding::Windows1252
            << TextFormat::LineEnd::Lf;
    }

    void largeTextsReadInHalves()
    {
        QFETCH(QByteArray, bytes);
        const TextCoding::Decoded decoded = TextCoding::decode(bytes);
        QTEST(decoded.text, "text");
        QTEST(decoded.format.encoding, "encoding");
        QTEST(decoded.format.lineEnd, "lineEnd");
        QCOMPARE(decoded.firstStrayLine, 0);
    }

    // A CR LF has to become one line end, not two, and text that already has the wanted one comes
    // back unchanged.
    void lineEnds()
    {
        const QString text = QStringLiteral("a\r\nb\r\n");
        QCOMPARE(TextCoding::withLineEnd(text, TextFormat::LineEnd::CrLf), text);
        QCOMPARE(TextCoding::withLineEnd(text, TextFormat::LineEnd::Lf), QStringLiteral("a\nb\n"));
        QCOMPARE(TextCoding::withLineEnd(text, TextFormat::LineEnd::Cr), QStringLiteral("a\rb\r"));
    }

    void macRoman()
    {
        QCOMPARE(TextCoding::decodeMacRoman(QByteArray("\xa5 item\r")), QStringLiteral("• item\r"));
        bool ok = false;
        QCOMPARE(TextCoding::encodeMacRoman(QStringLiteral("• é"), &ok), QByteArray("\xa5 \x8e"));
        QVERIFY(ok);
        // The flag is still true from the call before, so the encoder must clear it itself when a
        // character has no byte.
        TextCoding::encodeMacRoman(QStringLiteral("\u4e2d"), &ok);
        QVERIFY(!ok);
    }

    // Every byte decodes as the system's own Mac OS Roman converter reads
    // it, and the encoder gives every byte back.
    void macRomanTakesEveryByteAsTheConverterDoes()
    {
        QByteArray bytes;
        for (int byte = 0; byte < 256; ++byte)
            bytes.append(char(byte));
        const QString text = TextCoding::decodeMacRoman(bytes);
        // One QChar for each byte, which is what lets the byte's value serve as the index in the
        // two checks that follow.
        QCOMPARE(text.size(), bytes.size());
        // In Mac OS Roman 0xDB is the euro sign, where older tables have the currency sign U+00A4,
        // and 0xF0 is a private-use character.
        QCOMPARE(text.at(0xDB), QChar(0x20AC));
        QCOMPARE(text.at(0xF0), QChar(0xF8FF));
        bool ok = false;
        QCOMPARE(TextCoding::encodeMacRoman(text, &ok), bytes);
        QVERIFY(ok);
        // Whether a converter of this name exists depends on how Qt was built, so the checks that
        // can do without it come first and stand even when the rest is skipped.
        QStringDecoder converter("macintosh");
        if (!converter.isValid())
            QSKIP("No Mac OS Roman converter to compare with");
        QCOMPARE(text, converter.decode(bytes));
    }

    void writeThenReadKeepsEveryCharacter()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Letter"));
        const QString text = QStringLiteral("Line one\r\nLine “two” – é");
        QString error;
        QVERIFY(TextFile::write(path, text, &error));
        // With no format given, the text is written as UTF-8 without a mark, and its CR LF is left
        // as it is.
        QCOMPARE(bytesOf(path), text.toUtf8());
        QString back;
        QVERIFY(TextFile::read(path, &back, &error));
        QCOMPARE(back, text);
        // Replacing leaves no temporary file beside it.
        QVERIFY(TextFile::write(path, QStringLiteral("short"), &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "Letter" });
        QVERIFY(TextFile::read(path, &back, &error));
        QCOMPARE(back, QStringLiteral("short"));
    }

    // A folder that does not exist makes the write fail, and a file that does not exist makes the
    // read fail. The opening quote directly before Notes means that the message gives the name
    // without its folder.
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

    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("nothing fits") << 0;
        QTest::newRow("one page fits") << 4096;
        // The new content is 12302 bytes, three times 4096 and 14 more. A limit of 12288 stops
        // just those 14, so a failure at the very end must count as a failed write too.
        QTest::newRow("all but the last bytes fit") << 12288;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Proposal"));
        const QByteArray old(12302, 'o');
        put(path, old);
        QString error;
        {
            // The old file is put in place before this, as its 12302 bytes would exceed the limit
            // as well. The block confines the limit to the one write under test.
            const FileSizeLimit full { rlim_t(limit) };
            QVERIFY(!TextFile::writeBytes(path, QByteArray(12302, 'n'), &error));
        }
        // Old and new content have the same length and differ in their letter, so a partly
        // replaced file would show here.
        QCOMPARE(bytesOf(path), old);
        QVERIFY2(error.contains(QStringLiteral("\u201CProposal\u201D")), qPrintable(error));
        // Passing a size limit is reported as a file too large, whereas a full disk has an error
        // of its own, so either wording will do.
        QVERIFY2(error.contains(QStringLiteral("disk may be full"))
                     || error.contains(QStringLiteral("too large")),
                 qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "Proposal" });
    }

    // In place, the new text replaces the old whatever their lengths; when
    // it cannot all fit, the old file is left as it was.
    void writableFileInReadOnlyFolder_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<int>("limit"); // bytes a file may grow to, 0 for no limit
        QTest::newRow("same length") << QByteArray("old") << QByteArray("new") << 0;
        // Three bytes over 5000: unless the file is cut to its new length, the rest of the old
        // text would remain behind them.
        QTest::newRow("shorter") << QByteArray(5000, 'o') << QByteArray("new") << 0;
        QTest::newRow("longer") << QByteArray("old") << QByteArray(70000, 'n') << 0;
        // The limit lies between the two lengths: the 5000 old bytes fit within 8192, the 9000 new
        // ones do not.
        QTest::newRow("full disk") << QByteArray(5000, 'o') << QByteArray(9000, 'n') << 8192;
    }

    void writableFileInReadOnlyFolder()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, replacement);
        QFETCH(int, limit);
        // Root writes anywhere, so the check runs as nobody in a child.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Letter");
        put(path, old);
        // A new file cannot be made in the locked folder. That this write fails shows the folder
        // really is locked, and so that the other file was written in place.
        const QString missing = folder + QStringLiteral("/New");
        const bool root = geteuid() == 0;
        if (root) {
            // A temporary folder is open to its owner alone, so nobody, user 65534, could not even
            // reach the file inside. Owning the file is what lets that user write to it.
            QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
            QVERIFY(chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        }
        // Locked after the file has been put there, since making it needs a writable folder.
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        // Gives its result as a bool because it may run in a forked child, where a failed test
        // check would not reach the parent.
        const auto check = [&] {
            QString error;
            // Optional, so that rows with a limit of 0 run without one. Once made, it lasts until
            // the check returns.
            std::optional<FileSizeLimit> full;
            if (limit > 0)
                full.emplace(rlim_t(limit));
            const bool inPlace = TextFile::writeBytes(path, replacement, &error);
            if (limit > 0)
                return !inPlace && error.contains(QStringLiteral("\u201CLetter\u201D"));
            const bool created = TextFile::writeBytes(missing, "new", &error);
            return inPlace && !created && error.contains(QStringLiteral("\u201CNew\u201D"));
        };
        bool passed = false;
        if (root) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            // The group is changed first, because a process that has given up root may no longer
            // change it. _exit skips the child's destructors, among them that of its copy of the
            // temporary folder, which would delete the files the parent still has to look at.
            if (child == 0)
                _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        } else {
            passed = check();
        }
        // Unlocked before the result is checked, since a failed check returns at once and the
        // temporary folder could not then remove what is in here.
        chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(passed);
        QCOMPARE(bytesOf(path), limit > 0 ? old : replacement);
        QVERIFY(!QFile::exists(missing));
    }

    void onlyOrdinaryFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("device") << QStringLiteral("device");
        QTest::newRow("link to a device") << QStringLiteral("link");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void onlyOrdinaryFilesAreRead()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("entry"));
        // This device gives zeros without end, so a read that took it for a file would not finish.
        // The link leads to the same device, and must be judged by what it points to.
        if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == QLatin1String("pipe"))
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else
            QVERIFY(QDir().mkpath(path));
        // A pipe without a writer would block a plain open for ever.
        QByteArray bytes;
        QString error;
        QVERIFY(!TextFile::readBytes(path, &bytes, &error));
        QVERIFY2(error.contains(QStringLiteral("not an ordinary file"))
                     || error.contains(QStringLiteral("folder")),
                 qPrintable(error));
        QVERIFY(bytes.isEmpty());

        // Read in pieces, the same refusal before anything is taken.
        QString piecesError;
        // Set by either callback, the one told the size and the one given the pieces, so it shows
        // whether the reader began at all before refusing.
        bool begun = false;
        QVERIFY(!TextFile::readPieces(
            path,
            [&](qint64) { begun = true; },
            [&](QByteArrayView) { begun = true; },
            &piecesError));
        QCOMPARE(piecesError, error);
        QVERIFY(!begun);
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
        qint64 taken = 0;
        const auto take = [&taken](QByteArrayView piece) { taken += piece.size(); };
        QString piecesError;
        QVERIFY(!TextFile::readPieces(
            path, [](qint64) {}, take, &piecesError));
        QCOMPARE(piecesError, error);
        // The limit itself is still allowed: one byte more was refused above, and exactly this
        // size must be read.
        QVERIFY(file.resize(TextFile::maximumSize));
        QVERIFY(TextFile::read(path, &text, &error));
        // The file is all zero bytes, which are ASCII, so the text has as many characters as the
        // file has bytes.
        QCOMPARE(qint64(text.size()), TextFile::maximumSize);
        // The callback adds to this count, so it starts afresh for the read that is meant to
        // succeed. Its sum and the size reported must both match the file.
        taken = 0;
        qint64 reported = 0;
        QVERIFY(TextFile::readPieces(
            path, [&](qint64 size) { reported = size; }, take, &error));
        QCOMPARE(taken, TextFile::maximumSize);
        QCOMPARE(reported, TextFile::maximumSize);
    }
};

QTEST_APPLESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
