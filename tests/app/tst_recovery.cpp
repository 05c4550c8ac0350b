/*
 * Tests that unsaved work outlives a crash, from the bytes of one copy up to a whole killed run.
 * The first tests pass a RecoveryCopy through its bytes and through a RecoveryFolder; the later
 * ones drive the program, type into its windows and watch the folder while the keeper's short
 * interval runs. One test forks a child that types and is killed, then starts the program again on
 * the same folder. Dialogs are answered from queues in f.desktop(), which have to be filled before
 * the step that opens the dialog.
 */
#include "support/AppFixture.h"
#include "support/TestFiles.h"

#include "app/MainFrame.h"
#include "app/RecoverDialog.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "content/EditTextWin.h"
#include "content/SplitTextWindow.h"
#include "documents/TextWindow.h"
#include "documents/core/ProposalDetails.h"
#include "grid/spreadSheet.h"
#include "kit/EditFieldPlus.h"
#include "kit/RecoveryKeeper.h"
#include "kit/core/Globals.h"
#include "kit/core/RecoveryFolder.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Work typed since the last save survives a crash: every window holding
// unsaved text keeps a recovery copy, and the next start offers it back.

namespace {

// Bare CR line ends and the single byte E9 for the accented letter: a save that wrote UTF-8 or CR
// LF would change these bytes, so the letter shows whether the file's own format is kept.
const QByteArray letter("Dear Ms. Ortega,\rThank you for the caf\xe9 visit.\r");
const QByteArray worksheet("Founded 1998.");
const QByteArray notes("Call the foundation");
const QByteArray budget(":Rent\t:1200\t:\t:\t:\t:\r\n");
const QByteArray workGroup("Ann\tCover Letter\t\t\t\t\0", 23);

QString folderOf(AppFixture &f, const QString &relative)
{
    return f.path(QStringLiteral("Data Files/") + relative);
}

void writeWork(AppFixture &f)
{
    writeTestFile(f.path(QStringLiteral("Saved/Letter")), letter);
    writeTestFile(f.path(QStringLiteral("Saved/Budget")), budget);
    writeTestFile(folderOf(f, QStringLiteral("Background/Organization/History/Static")),
                  "Advice\r");
    writeTestFile(folderOf(f, QStringLiteral("Background/Organization/History/Editable")),
                  worksheet);
    writeTestFile(folderOf(f, QStringLiteral("Notes/Notes")), notes);
    writeTestFile(folderOf(f, QStringLiteral("Work Group/Work Group")), workGroup);
}

// The path is queued before the command, which asks for it while it runs. The result is null when
// the front window is of another class, so the caller has to check it.
template<class W> W *openFile(AppFixture &f, const QString &relative)
{
    f.desktop().openAnswers << f.path(relative);
    f.choose(QStringLiteral("FileOpen"));
    return qobject_cast<W *>(f.app().windows().frontWindow());
}

template<class W> W *choose(AppFixture &f, const QString &command)
{
    f.choose(command);
    return qobject_cast<W *>(f.app().windows().frontWindow());
}

void typeInCell(AppFixture &f, spreadSheet *grid, int row, const QString &text)
{
    QApplication::setActiveWindow(f.app().mainFrame());
    // Column 1 of the given row, both counted from 1: row 2 is the first one below the Rent or Ann
    // row the file already holds.
    grid->setCellFocus(1, row);
    QTest::keyClicks(grid->boundField(), text);
}

// What the user typed, in one window of each kind, none of it saved.
void typeEverywhere(AppFixture &f)
{
    // Six windows get text here, and the counts in the killed-run test depend on it: six copies in
    // the child, five once the Letter is saved. A failed QVERIFY leaves only this function, so the
    // caller has to ask currentTestFailed.
    auto *document = openFile<TextWindow>(f, QStringLiteral("Saved/Letter"));
    QVERIFY(document);
    document->setLimit({ 250, DocumentLimit::Words });
    document->textField()->moveCursor(QTextCursor::End);
    QTest::keyClicks(document->textField(), QStringLiteral("With thanks"));

    auto *untitled = choose<TextWindow>(f, QStringLiteral("FileNew"));
    QVERIFY(untitled);
    QTest::keyClicks(untitled->textField(), QStringLiteral("A draft never saved"));

    auto *sheet = openFile<spreadSheetWind>(f, QStringLiteral("Saved/Budget"));
    QVERIFY(sheet);
    typeInCell(f, sheet->canvas1(), 2, QStringLiteral("Travel"));

    auto *history = choose<SplitTextWindow>(f, QStringLiteral("OrganizationHistory"));
    QVERIFY(history);
    history->EditTextField()->moveCursor(QTextCursor::End);
    history->EditTextField()->insertPlainText(QStringLiteral(" Moved in 2004."));

    auto *notesWindow = choose<EditTextWin>(f, QStringLiteral("ShowNotes"));
    QVERIFY(notesWindow);
    notesWindow->EditTextField()->moveCursor(QTextCursor::End);
    notesWindow->EditTextField()->insertPlainText(QStringLiteral(" about the deadline"));

    auto *table = choose<workgroupWind>(f, QStringLiteral("WorkGroupCollaborators"));
    QVERIFY(table);
    typeInCell(f, table->Canvas1(0), 2, QStringLiteral("Ben"));
}

RecoveryCopy sampleCopy(const QString &title, const QString &file, const QString &text)
{
    RecoveryCopy copy;
    copy.title = title;
    copy.file = file;
    copy.time = QDateTime::currentDateTimeUtc().addSecs(-60);
    copy.text = text;
    return copy;
}

template<class W> W *windowTitled(App &app, const QString &title)
{
    for (Window *window : app.windows().windows()) {
        // The first open window with the title decides: if it is not a W the result is null, even
        // when a later one would fit.
        if (window->title() == title && window->isOpen())
            return qobject_cast<W *>(window);
    }
    return nullptr;
}

} // namespace

class tst_Recovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Shared by the whole process: a result left by the test before would reach this one.
        Globals::dialogResult.clear();
        // In milliseconds, as the wait in aFailedCopyIsToldOnce shows; at 50 a copy is due well
        // within the five seconds QTRY_COMPARE waits.
        RecoveryKeeper::setInterval(50);
    }

    void aCopyKeepsWhatTheWindowNeeds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("document in Windows-1252 with CR and a limit")
            << int(RecoveryCopy::Kind::Document) << "Letter"
            << "caf\u00e9\r\n\u2022 one";
        // QChar(0xDCE9) is half a surrogate pair on its own, here standing for the byte E9. Plain
        // UTF-8 has no form for it, so a copy coded without care for it would lose the byte. The
        // line break and percent sign test the coding of the title as well.
        QTest::newRow("a title with a line break, a kept byte in the text")
            << int(RecoveryCopy::Kind::Budget) << "Two\nlines: 100%"
            << QStringLiteral(":x\t:") + QChar(0xDCE9) + QStringLiteral("\r\n");
        QTest::newRow("work group table with TABs and NULs")
            << int(RecoveryCopy::Kind::WorkGroup) << "Work Group"
            << QStringLiteral("Ann\tCover\t\t\t\t") + QChar(0) + QStringLiteral("\t\t\t\t\t")
                + QChar(0);
        // A large text is coded a piece at a time.
        QTest::newRow("a long text, a kept byte far in")
            << int(RecoveryCopy::Kind::Document) << "Long"
            << QString(40000, QLatin1Char('a')) + QChar(0xDC93) + QStringLiteral("\u00e9 end");
        // Each repeat is three UTF-16 units, the pair and the letter a, 60,000 in all. If the
        // piece size is not a multiple of 3, one of the first two cuts falls inside a pair: with
        // 1000 units, say, the first cut comes after 333 repeats and one unit.
        QTest::newRow("a long text, a character of two surrogates at every place")
            << int(RecoveryCopy::Kind::Document) << "Long"
            << QStringLiteral("\U0001F600a").repeated(20000);
        QTest::newRow("empty worksheet")
            << int(RecoveryCopy::Kind::Worksheet) << "Organization History" << QString();
    }

    void aCopyKeepsWhatTheWindowNeeds()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        RecoveryCopy copy = sampleCopy(title, QStringLiteral("/home/a/b\n\u00e9/Letter"), text);
        copy.kind = RecoveryCopy::Kind(kind);
        copy.paletteFile = QStringLiteral("/p/Data Files/Palette/Letter");
        copy.folder = QStringLiteral("Background/Organization/History");
        copy.format = { TextFormat::Encoding::Windows1252, true, TextFormat::LineEnd::Cr };
        copy.limitCount = 1500;
        copy.limitInCharacters = true;

        RecoveryCopy back;
        QVERIFY(RecoveryCopy::fromBytes(copy.toBytes(), &back));
        QCOMPARE(int(back.kind), kind);
        QCOMPARE(back.title, copy.title);
        QCOMPARE(back.file, copy.file);
        QCOMPARE(back.paletteFile, copy.paletteFile);
        QCOMPARE(back.folder, copy.folder);
        QCOMPARE(back.format, copy.format);
        QCOMPARE(back.limitCount, 1500);
        QVERIFY(back.limitInCharacters);
        // Exact to the millisecond, since QDateTime compares that far: a copy that kept whole
        // seconds would fail here nearly every time.
        QCOMPARE(back.time, copy.time);
        QCOMPARE(back.text, copy.text);

        // A file cut short, or any other file, is no copy.
        const QByteArray bytes = copy.toBytes();
        // The cut falls just before the time field, so the bytes begin as a true copy does and yet
        // must be refused.
        QVERIFY(!RecoveryCopy::fromBytes(bytes.left(bytes.indexOf("time:")), &back));
        QVERIFY(!RecoveryCopy::fromBytes("Dear Ms. Ortega,", &back));
    }

    // One folder writes the copies of every window in turn: a short copy
    // after a long one, or one that keeps a byte, holds its own text only.
    void copiesInTurnHoldTheirOwnText()
    {
        QTemporaryDir dir;
        const RecoveryFolder folder(dir.path());
        // 500,000 characters first, then 5: anything of the first copy left in a shared buffer
        // would show in the second.
        const QStringList texts { QStringLiteral("long line\n").repeated(50000),
                                  QStringLiteral("short"),
                                  QStringLiteral("kept ") + QChar(0xDCE9),
                                  QStringLiteral("\u00e9t\u00e9") };
        QString error;
        for (int i = 0; i < texts.size(); ++i) {
            const QString name = QString::number(i);
            const RecoveryCopy copy = sampleCopy(name, QString(), texts[i]);
            QVERIFY2(folder.write(name, copy, &error), qPrintable(error));
            QCOMPARE(readTestFile(QDir(folder.path()).filePath(name)), copy.toBytes());
        }
        const QList<RecoveryFolder::Entry> entries = folder.entries();
        QCOMPARE(entries.size(), texts.size());
        // The names are the indexes of the texts, so the order in which entries() lists the copies
        // does not matter.
        for (const RecoveryFolder::Entry &entry : entries)
            QCOMPARE(entry.copy.text, texts[entry.name.toInt()]);
    }

    // The real program in a child: typed into one window of each kind, then
    // killed. The next start on the same folder offers all of it back.
    void aKilledRunIsRecoveredAtTheNextStart()
    {
        QTemporaryDir dir;
        {
            // The first fixture only writes the files and is gone before the fork; the folder
            // outlives it, as dir owns it.
            AppFixture setup(dir.path());
            writeWork(setup);
        }
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            AppFixture f(dir.path());
            typeEverywhere(f);
            const RecoveryFolder folder(dir.path());
            // The parent allows 20 seconds, to cover these 10 and the typing before them.
            QTRY_COMPARE_WITH_TIMEOUT(folder.entries().size(), 6, 10000);
            if (!QTest::currentTestFailed() && write(ready[1], "r", 1) == 1) {
                for (;;)
                    QTest::qWait(1000); // until the kill
            }
            // Leaves without running destructors: the child has its own copy of dir, whose
            // destructor would remove the folder the parent still needs.
            _exit(1);
        }
        // The parent's own writing end has to be closed, or the pipe would never report its end
        // once the child is gone.
        close(ready[1]);
        pollfd wait { ready[0], POLLIN, 0 };
        const bool copied = poll(&wait, 1, 20000) == 1;
        char signal = 0;
        const bool told = copied && read(ready[0], &signal, 1) == 1;
        close(ready[0]);
        // SIGKILL cannot be caught, so the child gets no chance to clean up or write a last copy.
        // What the folder holds now is what a crash leaves.
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(told, "the child wrote no recovery copy of every window");
        // Ended by the signal and not by its own exit, so the child was still running with its
        // text unsaved when the kill came.
        QVERIFY(WIFSIGNALED(status));

        AppFixture f(dir.path());
        // No file of the user's was touched.
        QCOMPARE(readTestFile(f.path(QStringLiteral("Saved/Letter"))), letter);
        QCOMPARE(
            readTestFile(folderOf(f, QStringLiteral("Background/Organization/History/Editable"))),
            worksheet);
        QCOMPARE(readTestFile(folderOf(f, QStringLiteral("Work Group/Work Group"))), workGroup);

        f.desktop().modalAnswers << ScriptedDesktop::waitUntilClosed << QStringLiteral("Recover");
        f.app().start();
        QTRY_VERIFY_WITH_TIMEOUT(f.desktop().modalTitles.contains(u"Recover Unsaved Work"), 10000);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);

        auto *document = windowTitled<TextWindow>(f.app(), QStringLiteral("Letter"));
        QVERIFY(document);
        // The recovered text counts as unsaved although it belongs to its file again. The file's
        // CR reads as CR LF in the window's text, so the typed words follow a CR LF.
        QVERIFY(document->isChanged());
        QCOMPARE(document->documentFile(), f.path(QStringLiteral("Saved/Letter")));
        QVERIFY(document->text().endsWith(QStringLiteral("caf\u00e9 visit.\r\nWith thanks")));
        QCOMPARE(document->limit().count, 250);
        QVERIFY(windowTitled<TextWindow>(f.app(), QStringLiteral("Untitled")));
        auto *sheet = windowTitled<spreadSheetWind>(f.app(), QStringLiteral("Budget"));
        QVERIFY(sheet && sheet->isChanged());
        QCOMPARE(sheet->canvas1()->cells().text(1, 2), QStringLiteral("Travel"));
        auto *history
            = windowTitled<SplitTextWindow>(f.app(), QStringLiteral("Organization History"));
        QVERIFY(history);
        QCOMPARE(history->EditTextField()->modelText(),
                 QStringLiteral("Founded 1998. Moved in 2004."));
        auto *notesWindow = windowTitled<EditTextWin>(f.app(), QStringLiteral("Notes"));
        QVERIFY(notesWindow);
        QCOMPARE(notesWindow->EditTextField()->modelText(),
                 QStringLiteral("Call the foundation about the deadline"));
        auto *table = f.app().budgets().existingWorkGroup();
        QVERIFY(table);
        QCOMPARE(table->rowTexts(2).first(), QStringLiteral("Ben"));

        // Save writes the original file in its own coding and line ends.
        document->bringToFront();
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // In the window the text has CR LF and a Unicode letter, but the saved bytes are the old
        // letter with its CR ends and E9, plus the words typed: the format went through the copy
        // with the text.
        QCOMPARE(readTestFile(f.path(QStringLiteral("Saved/Letter"))),
                 letter + QByteArray("With thanks"));

        // The recovered windows keep copies of their own until a clean quit.
        const RecoveryFolder folder(f.folder());
        QCOMPARE(folder.entries().size(), 5);
        // Don't Save twice, yet the work group file ends up with Ben's row: its table is written
        // on the way out whatever these answers are.
        f.desktop().modalAnswers << QStringLiteral("Don't Save") << QStringLiteral("Don't Save");
        QVERIFY(f.app().quit());
        QCOMPARE(folder.entries().size(), 0);
        // Each row is six cells with five TABs between them and a NUL: 21 bytes for Ann, 9 for
        // Ben, 30 together. The length is given because the first NUL would otherwise end the
        // array after Ann.
        QCOMPARE(readTestFile(folderOf(f, QStringLiteral("Work Group/Work Group"))),
                 QByteArray("Ann\tCover Letter\t\t\t\t\0Ben\t\t\t\t\t\0", 30));
    }

    // Recover and Discard act on the checked copies; closing the dialog, or
    // leaving a copy unchecked, keeps it for the next start.
    void theUserChoosesWhatToRecover_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("uncheckOldest");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("kept");
        // The opened and kept lists are in alphabetical order, as the test sorts the titles before
        // it compares. Newer is the older copy despite its name, so uncheckOldest leaves out Newer
        // and acts on Gone.
        QTest::newRow("recover all")
            << "Recover" << false << QStringList { "Gone", "Newer" } << QStringList {};
        QTest::newRow("recover one")
            << "Recover" << true << QStringList { "Gone" } << QStringList { "Newer" };
        QTest::newRow("discard one")
            << "Discard" << true << QStringList {} << QStringList { "Newer" };
        QTest::newRow("closed: answer later")
            << "<close>" << false << QStringList {} << QStringList { "Gone", "Newer" };
    }

    void theUserChoosesWhatToRecover()
    {
        QFETCH(QString, answer);
        QFETCH(bool, uncheckOldest);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, kept);
        AppFixture f;
        RecoveryFolder &folder = f.app().context().recovery;
        const QString newer = f.path(QStringLiteral("Newer"));
        writeTestFile(newer, "changed by another program");
        QString error;
        QVERIFY(
            folder.write(QStringLiteral("a"),
                         sampleCopy(QStringLiteral("Gone"),
                                    f.path(QStringLiteral("Gone")),
                                    QStringLiteral("one two three four five six seven eight nine")),
                         &error));
        // The copy ends up 3,660 seconds old while the file Newer was written a moment ago, so the
        // list says the file was changed. For Gone no file was ever written.
        RecoveryCopy old = sampleCopy(QStringLiteral("Newer"), newer, QStringLiteral("Older text"));
        old.time = old.time.addSecs(-3600);
        QVERIFY(folder.write(QStringLiteral("b"), old, &error));

        QStringList listed;
        f.desktop().modalInput = [&](QDialog *dialog) {
            QTreeWidget *list = static_cast<RecoverDialog *>(dialog)->list();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                listed << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1)
                        + u'|' + list->topLevelItem(i)->text(3);
            if (uncheckOldest)
                list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        };
        f.desktop().modalAnswers << answer;
        f.app().offerRecovery();
        QCOMPARE(f.desktop().modalTitles, QStringList { "Recover Unsaved Work" });
        if (answer == QLatin1String("<close>")) {
            QCOMPARE(f.desktop().unexpectedDialogs, 1); // the dialog was closed, no button
        } else {
            // Oldest first, with what became of the file and the first words.
            QCOMPARE(listed.size(), 2);
            QVERIFY2(listed[0].startsWith(QStringLiteral("Newer|") + newer
                                          + QStringLiteral(" \u2014 The file was changed")),
                     qPrintable(listed[0]));
            QVERIFY2(listed[1].contains(u"The file is gone"), qPrintable(listed[1]));
            // The text has nine words; the list shows eight and an ellipsis.
            QVERIFY2(listed[1].endsWith(u"|one two three four five six seven eight \u2026"),
                     qPrintable(listed[1]));
        }
        QStringList titles;
        for (Window *window : f.app().windows().windows()) {
            if (auto *document = qobject_cast<TextWindow *>(window)) {
                QVERIFY(document->isChanged());
                titles << document->title();
            }
        }
        titles.sort();
        QCOMPARE(titles, opened);
        QStringList left;
        // Recovered windows write copies under names of their own, so only the two that were put
        // in by hand are counted. Without the filter, the recover all row could find copies in a
        // folder it expects empty.
        for (const RecoveryFolder::Entry &entry : folder.entries()) {
            if (entry.name == QLatin1String("a") || entry.name == QLatin1String("b"))
                left << entry.copy.title;
        }
        left.sort();
        QCOMPARE(left, kept);
    }

    // A copy follows the unsaved text: written after a change, gone once the
    // window is saved, undone to its saved text or closed.
    void theCopyFollowsTheUnsavedText()
    {
        AppFixture f;
        const QString path = f.path(QStringLiteral("Letter"));
        writeTestFile(path, letter);
        auto *document = openFile<TextWindow>(f, QStringLiteral("Letter"));
        QVERIFY(document);
        const RecoveryFolder &folder = f.app().context().recovery;
        QTest::keyClicks(document->textField(), QStringLiteral("PS"));
        QTRY_COMPARE(folder.entries().size(), 1);
        QCOMPARE(folder.entries().first().copy.text.left(2), QStringLiteral("PS"));
        QCOMPARE(readTestFile(path), letter);

        // One undo step covers both letters, which brings the text back to what the file holds.
        // The copy may take an interval to go, so this waits; after a save or close below it must
        // be gone at once.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QTRY_COMPARE(folder.entries().size(), 0);
        QTest::keyClicks(document->textField(), QStringLiteral("PS"));
        QTRY_COMPARE(folder.entries().size(), 1);
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(folder.entries().size(), 0);

        QTest::keyClicks(document->textField(), QStringLiteral("!"));
        QTRY_COMPARE(folder.entries().size(), 1);
        f.desktop().modalAnswers << QStringLiteral("Don't Save");
        QVERIFY(document->requestClose());
        QCOMPARE(folder.entries().size(), 0);
    }

    // A copy that cannot be written is said once, not at every key.
    void aFailedCopyIsToldOnce()
    {
        AppFixture f;
        // A plain file under the folder's name keeps any copy from being written, for root too,
        // which a mode bit would not.
        writeTestFile(f.path(QStringLiteral("Data Files/Recovery")),
                      "a file in the folder's place");
        auto *first = choose<TextWindow>(f, QStringLiteral("FileNew"));
        QTest::keyClicks(first->textField(), QStringLiteral("One"));
        QTRY_COMPARE(f.desktop().messages.size(), 1);
        QVERIFY2(f.desktop().messages.first().contains(u"Untitled"),
                 qPrintable(f.desktop().messages.first()));
        auto *second = choose<TextWindow>(f, QStringLiteral("FileNew"));
        // Each round changes both windows and then waits 100 ms, two intervals, so that further
        // attempts fail while the count of messages must stay at 1. The second window counts as
        // well: the message is given once for the program, not once for each window.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClicks(second->textField(), QStringLiteral("x"));
            QTest::keyClicks(first->textField(), QStringLiteral("y"));
            QTest::qWait(2 * RecoveryKeeper::interval());
        }
        QCOMPARE(f.desktop().messages.size(), 1);
    }
    // The writer's unsaved work is more urgent than a deadline: at start-up
    // the recovery offer comes before the reminder.
    void recoveryIsOfferedBeforeTheDeadlines()
    {
        AppFixture f;
        QString error;
        QVERIFY(f.app().context().recovery.write(
            QStringLiteral("a"),
            sampleCopy(QStringLiteral("Gone"), f.path(QStringLiteral("Gone")), QStringLiteral("x")),
            &error));
        ProposalDetails details;
        details.title = QStringLiteral("Soon");
        details.funder = QStringLiteral("Harrow");
        details.deadline = QDate::currentDate().addDays(2);
        details.status = ProposalDetails::Writing;
        QVERIFY(QDir().mkpath(folderOf(f, QStringLiteral("Proposals/a/Palette"))));
        QVERIFY(details.save(folderOf(f, QStringLiteral("Proposals/a/Proposal.json")), &error));

        f.desktop().modalAnswers << ScriptedDesktop::waitUntilClosed << QStringLiteral("Discard")
                                 << QStringLiteral("OK");
        f.app().start();
        QTRY_VERIFY_WITH_TIMEOUT(f.desktop().modalTitles.contains(u"Deadlines"), 10000);
        const QStringList titles = f.desktop().modalTitles;
        // Has to be checked first: indexOf gives -1 for a missing title, which would pass the
        // comparison that follows.
        QVERIFY2(titles.indexOf(u"Recover Unsaved Work") >= 0, qPrintable(titles.join(u'|')));
        QVERIFY2(titles.indexOf(u"Recover Unsaved Work") < titles.indexOf(u"Deadlines"),
                 qPrintable(titles.join(u'|')));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }
};

QTEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
