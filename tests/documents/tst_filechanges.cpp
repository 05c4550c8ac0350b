/*
 * Runs the program against files that a separate process rewrites, touches or deletes while a
 * window has them open. A test opens a file through the menu, lets the outside change happen, then
 * saves or brings the window forward again. Answers to dialogs are queued on the fixture's desktop
 * before the command that raises them, and the desktop records the titles and messages that
 * appeared. Results are then read back from the disk, the window and those records.
 */
#include "support/AppFixture.h"
#include "support/TestFiles.h"

#include "budget/spreadSheetWind.h"
#include "documents/TextWindow.h"
#include "kit/ChangedFileQuestion.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTest>

// Another program's change to an open file is never written over unasked,
// and a window without unsaved changes shows the file as it now is.

namespace {

// The two texts differ in length as well as content. Both end in CR LF, so text typed at the very
// end lands after the line break and is expected as ours + "PS".
const QByteArray ours("Dear Ms. Ortega,\r\n");
const QByteArray theirs("Dear Ms. Ortega, from a colleague\r\n");

// The other program: a process of its own writing the file.
void writeElsewhere(const QString &path, const QByteArray &bytes)
{
    // The path is handed to the shell as $0 and quoted there, so a space in it does no harm. The
    // bytes go in through standard input and need no escaping.
    QProcess writer;
    writer.start(QStringLiteral("/bin/sh"),
                 { QStringLiteral("-c"), QStringLiteral("cat > \"$0\""), path });
    QVERIFY(writer.waitForStarted());
    writer.write(bytes);
    // Closing the channel gives cat its end of file. Without it cat would go on reading and the
    // wait below would time out.
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitCode(), 0);
}

// Opens a fresh copy of ours through the menu. The result is null when the front window is not a
// TextWindow, so callers check it before use.
TextWindow *openLetter(AppFixture &f)
{
    writeTestFile(f.path(QStringLiteral("Letter")), ours);
    // The file dialog's answer has to be waiting before FileOpen is chosen.
    f.desktop().openAnswers << f.path(QStringLiteral("Letter"));
    f.choose(QStringLiteral("FileOpen"));
    return qobject_cast<TextWindow *>(f.app().windows().frontWindow());
}

// Another window comes forward, then the document again.
void turnBackTo(AppFixture &f, Window *window)
{
    // The new window takes the front, so that bringing the document back is a real change of front
    // window. The event loop then runs, giving work posted by that change a chance to happen
    // before the caller looks.
    f.choose(QStringLiteral("FileNew"));
    window->bringToFront();
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

} // namespace

// A slot ending in _data supplies rows for the test of the same name, which runs once for each
// row.
class tst_FileChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The dialog result is global and would otherwise carry over from one test or row to the next.
    void init() { Globals::dialogResult.clear(); }

    void saveAsksBeforeWritingOverAnotherProgramsChange_data()
    {
        QTest::addColumn<QString>("answer");
        // What the original file must hold afterwards: the typed text only if it was written over,
        // else the other program's text.
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("saved");
        QTest::newRow("overwrite") << "Overwrite" << QByteArray(ours + "PS") << "Letter" << true;
        QTest::newRow("save as") << "Save As..." << theirs << "Letter 2" << true;
        QTest::newRow("cancel") << "Cancel" << theirs << "Letter" << false;
    }

    void saveAsksBeforeWritingOverAnotherProgramsChange()
    {
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(bool, saved);
        AppFixture f;
        TextWindow *doc = openLetter(f);
        QVERIFY(doc);
        // The insertion point is moved to the end first, so the typed text follows the line break:
        // ours + "PS".
        doc->textField()->moveCursor(QTextCursor::End);
        QTest::keyClicks(doc->textField(), QStringLiteral("PS"));
        writeElsewhere(f.path(QStringLiteral("Letter")), theirs);
        // The first answer is for the changed file. The "No" is for the question that can follow a
        // save, the one the palette test answers with "Yes".
        f.desktop().modalAnswers << answer << QStringLiteral("No");
        f.desktop().saveAnswers << f.path(QStringLiteral("Letter 2"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(f.desktop().modalTitles.first(), QStringLiteral("File Changed"));
        QTEST(readTestFile(f.path(QStringLiteral("Letter"))), "letter");
        QCOMPARE(doc->title(), title);
        // A cancelled save leaves the typed text unsaved, so the window must still count as
        // changed.
        QCOMPARE(doc->isChanged(), !saved);
        if (title == QLatin1String("Letter 2"))
            QCOMPARE(readTestFile(f.path(QStringLiteral("Letter 2"))), QByteArray(ours + "PS"));

        // Once written over, the file is ours again: the next save asks nothing.
        if (answer == QLatin1String("Overwrite")) {
            // The insertion point still stands after "PS", so the file should now end in "PS!".
            // The count below stays at 1, the question from the first save.
            QTest::keyClicks(doc->textField(), QStringLiteral("!"));
            f.desktop().modalAnswers << QStringLiteral("No");
            QVERIFY(f.choose(QStringLiteral("FileSave")));
            QCOMPARE(f.desktop().modalTitles.count(u"File Changed"), 1);
            QCOMPARE(readTestFile(f.path(QStringLiteral("Letter"))), QByteArray(ours + "PS!"));
        }
    }

    // The same bytes under a new time, or no change at all, ask nothing; a
    // file deleted while open is said to be gone and written anew.
    void onlyARealChangeIsAsked_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("messages");
        QTest::newRow("touched only") << "touch" << 0;
        QTest::newRow("deleted") << "delete" << 1;
    }

    void onlyARealChangeIsAsked()
    {
        QFETCH(QString, change);
        AppFixture f;
        TextWindow *doc = openLetter(f);
        QVERIFY(doc);
        const QString path = f.path(QStringLiteral("Letter"));
        // Typed without moving the insertion point, which is at the start after opening, so the
        // text comes before the letter.
        QTest::keyClicks(doc->textField(), QStringLiteral("PS "));
        if (change == QLatin1String("touch")) {
            // Sets an old modification time and leaves the bytes alone. A check that went by the
            // time alone would ask here.
            QProcess::execute(QStringLiteral("touch"),
                              { QStringLiteral("-d"), QStringLiteral("2001-01-01"), path });
        } else {
            QVERIFY(QFile::remove(path));
        }
        f.desktop().modalAnswers << QStringLiteral("No");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QVERIFY(!f.desktop().modalTitles.contains(u"File Changed"));
        // The cast is needed because QTEST reads the column as the type of the value it is given,
        // and the column holds an int.
        QTEST(int(f.desktop().messages.size()), "messages");
        if (change == QLatin1String("delete"))
            QVERIFY(f.desktop().messages.first().contains(u"\u201CLetter\u201D was deleted"));
        QCOMPARE(readTestFile(path), QByteArray("PS " + ours));
        QVERIFY(!doc->isChanged());
    }

    // Coming to the front, a window shows the file as another program left
    // it; with unsaved changes it asks first, once for each change.
    void aWindowComingForwardShowsTheFileAsItIs_data()
    {
        // Says whether something is typed before the other program writes, which decides between a
        // question and a silent reading.
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing unsaved: read again") << false << "" << QString::fromLatin1(theirs);
        QTest::newRow("unsaved, reload") << true << "Reload" << QString::fromLatin1(theirs);
        QTest::newRow("unsaved, keep")
            << true << "Keep My Changes" << QString::fromLatin1("PS " + ours);
    }

    void aWindowComingForwardShowsTheFileAsItIs()
    {
        QFETCH(bool, unsaved);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        AppFixture f;
        TextWindow *doc = openLetter(f);
        QVERIFY(doc);
        if (unsaved)
            QTest::keyClicks(doc->textField(), QStringLiteral("PS "));
        writeElsewhere(f.path(QStringLiteral("Letter")), theirs);
        // Without unsaved changes no question is due, so no answer is queued for one.
        if (!answer.isEmpty())
            f.desktop().modalAnswers << answer;
        turnBackTo(f, doc);
        // Tries again for a while, since the window may take up the new text only after some more
        // events.
        QTRY_COMPARE(doc->text(), shown);
        QCOMPARE(f.desktop().modalTitles.count(u"File Changed"), unsaved ? 1 : 0);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
        // Reading the file again leaves nothing unsaved. Keeping the typed text leaves the window
        // changed, as it still differs from the file.
        QCOMPARE(doc->isChanged(), answer == QLatin1String("Keep My Changes"));
        if (!unsaved) {
            QCOMPARE(f.desktop().messages.size(), 1);
            QVERIFY(f.desktop().messages.first().contains(u"has been read again"));
        }
        // The same change is not asked about again.
        turnBackTo(f, doc);
        // The titles add up over the whole test, so an unchanged count means the second return
        // raised no question. No answer was queued for one either.
        QCOMPARE(f.desktop().modalTitles.count(u"File Changed"), unsaved ? 1 : 0);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // The same rule for a spreadsheet window. The second field of the line is cell B1, so the
    // outside change shows as 1200 becoming 1500, with one message because nothing was unsaved.
    void aBudgetIsWatchedToo()
    {
        AppFixture f;
        const QString path = f.path(QStringLiteral("Budget"));
        writeTestFile(path, ":Rent\t:1200\t:\t:\t:\t:\r\n");
        f.desktop().openAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileOpen")));
        auto *budget = qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow());
        QVERIFY(budget);
        writeElsewhere(path, ":Rent\t:1500\t:\t:\t:\t:\r\n");
        turnBackTo(f, budget);
        QTRY_COMPARE(budget->sheet().getCellVal(QStringLiteral("B1")), 1500.0);
        QCOMPARE(f.desktop().messages.size(), 1);
    }

    // A document's own copy on the palette follows the same rule.
    void aPaletteCopyChangedByAnotherProgramIsAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("overwrite") << "Overwrite" << QByteArray(ours + "PS");
        QTest::newRow("cancel") << "Cancel" << theirs;
    }

    void aPaletteCopyChangedByAnotherProgramIsAskedAbout()
    {
        QFETCH(QString, answer);
        AppFixture f;
        // The folder is made before the palette is asked for, and both are checked, so a failed
        // setup shows here and not in the later checks.
        QVERIFY(QDir().mkpath(f.path(QStringLiteral("Data Files/Palette"))));
        QVERIFY(f.app().documents().proposalPalette());
        TextWindow *doc = openLetter(f);
        QVERIFY(doc);
        QTest::keyClicks(doc->textField(), QStringLiteral("x"));
        // "Yes" after the save puts a copy on the palette. From then on the window knows that
        // copy's path and has two files to keep in step.
        f.desktop().modalAnswers << QStringLiteral("Yes");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        const QString entry = doc->paletteFile();
        QVERIFY(!entry.isEmpty());
        QCOMPARE(readTestFile(entry), QByteArray("x" + ours));

        // Only the copy is changed from outside, not the letter. The single question counted below
        // is therefore about the copy, and the letter is written in both rows, even when the copy
        // is left alone by "Cancel".
        writeElsewhere(entry, theirs);
        doc->textField()->setModelText(QString::fromLatin1(ours + "PS"));
        f.desktop().modalAnswers << answer;
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(f.desktop().modalTitles.count(u"File Changed"), 1);
        QCOMPARE(readTestFile(f.path(QStringLiteral("Letter"))), QByteArray(ours + "PS"));
        QTEST(readTestFile(entry), "entry");
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Shows the two forms of the question without the rest of the program. The choice comes back
    // through the global dialog result: "cancel" for Escape before a save, "keep" for Return
    // before a reload.
    void theQuestionsAsDesigned()
    {
        ChangedFileQuestion save(ChangedFileQuestion::BeforeSave, QStringLiteral("Letter"));
        auto *text = save.findChild<QLabel *>(QStringLiteral("StaticText1"));
        QVERIFY(text);
        QCOMPARE(text->text(),
                 QStringLiteral("\u201CLetter\u201D was changed by another program since you "
                                "opened it."));
        // Return and Escape lose nothing.
        save.show();
        QTest::keyClick(&save, Qt::Key_Escape);
        QCOMPARE(Globals::dialogResult, QStringLiteral("cancel"));
        ChangedFileQuestion reload(ChangedFileQuestion::Reload, QStringLiteral("Letter"));
        reload.show();
        QTest::keyClick(&reload, Qt::Key_Return);
        QCOMPARE(Globals::dialogResult, QStringLiteral("keep"));
    }
};

QTEST_MAIN(tst_FileChanges)
#include "tst_filechanges.moc"
