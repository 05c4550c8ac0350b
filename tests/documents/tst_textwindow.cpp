/*
 * Drives text windows the way a user would: it opens them, types, chooses menu commands, and then
 * compares the window's state with the bytes on disk. Tests that need the application build their
 * own AppFixture, whose desktop() holds queued answers for the dialogs and records what was asked,
 * so an answer has to be queued before the command that asks for it. Text passes through
 * EditFieldPlus, which turns the line ends of a document into those of the field and back. The
 * last dialog result is a global that outlives a fixture.
 */
#include "support/AppFixture.h"

#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/SaveChanges.h"
#include "kit/core/Globals.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace {

// Text goes in as an edit after the window is shown, so a window opened with text counts as
// changed and asks before it closes. Without text nothing is inserted and the window starts
// unchanged, which closingAnUnchangedWindowAsksNothing() relies on.
TextWindow *openWindow(AppFixture &f, const QString &text = QString())
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    if (!text.isEmpty())
        doc->textField()->insertPlainText(text);
    return doc;
}

} // namespace

class tst_TextWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. Without it, an answer left by
    // an earlier row could satisfy a check of dialogResult in closeProtocol() or
    // saveChangesDialog().
    void init() { Globals::dialogResult.clear(); }

    void wordCountLabel()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f);
        // A new window shows an empty label, not a count of 0; the 0 appears only once something
        // has been typed and deleted again.
        QCOMPARE(doc->wordCount()->text(), QString());
        QVERIFY(!doc->isChanged());
        QTest::keyClick(doc->textField(), Qt::Key_A);
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 1"));
        QVERIFY(doc->isChanged());
        QTest::keyClick(doc->textField(), Qt::Key_Backspace);
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 0"));
        // The double space parts the words once, and so do the two line ends, which gives 3.
        // Shift+Return must end a line just as Return does: by default Qt's text editing inserts
        // U+2028 for that key, and the text would then lack its second CR LF.
        QTest::keyClicks(doc->textField(), QStringLiteral("two  words"));
        QTest::keyClick(doc->textField(), Qt::Key_Return);
        QTest::keyClick(doc->textField(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(doc->textField(), QStringLiteral("three"));
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 3"));
        QCOMPARE(doc->text(), QStringLiteral("two  words\r\n\r\nthree"));
    }

    // The window fills its own background, so that what paints over it
    // spares the frame; it must look as when the frame drew it.
    void windowLooksAsItsFrameDrewIt()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("Some words\nand more"));
        QVERIFY(doc->autoFillBackground());
        // The first picture is taken with the window's own fill on and the second with it off;
        // they match only if both ways paint the same background.
        const QImage filled = doc->frame()->grab().toImage();
        doc->setAutoFillBackground(false);
        QCOMPARE(doc->frame()->grab().toImage(), filled);
    }

    // Loading counts the text in hand; later edits go on from that count.
    // The field holds one line per line end of any kind, and gives each
    // back as CR LF.
    void everyLineEndIsALineOfTheField_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("widget");
        QTest::newRow("CR LF") << "a\r\nb\r\n"
                               << "a\nb\n";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a\nb";
        QTest::newRow("LF") << "a\nb"
                            << "a\nb";
        // Only a CR directly followed by LF makes a pair, so "\r\r\n" is two line ends: a lone CR
        // and then CR LF. The next row has the two the other way round, and they count as two line
        // ends as well.
        QTest::newRow("CR before CR LF") << "a\r\r\nb"
                                         << "a\n\nb";
        QTest::newRow("LF CR") << "a\n\rb"
                               << "a\n\nb";
        QTest::newRow("mixed, CR last") << "x\ny\r\nz\r"
                                        << "x\ny\nz\n";
        QTest::newRow("none") << "abc"
                              << "abc";
        QTest::newRow("empty") << ""
                               << "";
    }

    void everyLineEndIsALineOfTheField()
    {
        QFETCH(QString, model);
        QFETCH(QString, widget);
        // Building the string from its characters makes a real copy. A plain assignment would
        // share its data with model, and a conversion that wrote into that data would change both,
        // so the comparison below would still pass.
        const QString kept = QString(model.constData(), model.size());
        QCOMPARE(EditFieldPlus::toWidgetText(model), widget);
        QCOMPARE(model, kept);
        // The way back does not restore the original line ends: "a\rb" becomes "a\nb" in the field
        // and returns as "a\r\nb".
        QString crlf = widget;
        crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        QCOMPARE(EditFieldPlus::toModelText(EditFieldPlus::toWidgetText(model)), crlf);
    }

    // The document's own line, paragraph and frame marks come back as
    // themselves wherever they stand, and a text handed in stays as it was.
    void marksAndLineEndsComeBackAsTheyWere_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("marks before the first line end") << QStringLiteral("\u2028\uFDD0a\r\nb");
        QTest::newRow("marks after the last") << QStringLiteral("a\r\nb\u2029\uFDD1");
        QTest::newRow("marks beside line ends") << QStringLiteral("a\u2029\r\n\u2028b\r\n\uFDD0");
        QTest::newRow("marks only") << QStringLiteral("\u2028\u2029\uFDD0\uFDD1");
        QTest::newRow("line ends only") << QStringLiteral("\r\n\r\n");
        // Each of the 300 lines has U+2029 right before its CR LF, so marks and line ends have to
        // be told apart all the way through a long text.
        QString many;
        for (int i = 0; i < 300; ++i)
            many += QStringLiteral("line %1\u2029\r\n").arg(i);
        QTest::newRow("more line ends than a tally block") << many;
    }

    void marksAndLineEndsComeBackAsTheyWere()
    {
        QFETCH(QString, model);
        const QString widget = EditFieldPlus::toWidgetText(model);
        // A real copy again, so that a change made in place to widget by toModelText() would show.
        const QString kept(widget.constData(), widget.size());
        QCOMPARE(EditFieldPlus::toModelText(widget), model);
        QCOMPARE(widget, kept);
        // The same text then goes through a real field, since the marks must survive its text
        // document and not only the two conversions.
        EditFieldPlus field;
        field.setModelText(model);
        QCOMPARE(field.modelText(), model);
    }

    void loadedDocumentShowsItsCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        // The empty line and the double space add no words: "Dear", "Ms.", "Ortega,", "our" and
        // "program" make 5.
        QTest::newRow("CR LF lines") << QStringLiteral("Dear Ms. Ortega,\r\n\r\nour  program") << 5;
        QTest::newRow("lone CR and LF end lines") << QStringLiteral("one\rtwo\nthree") << 3;
        // Kept as itself, it ends no line and parts no words.
        QTest::newRow("paragraph separator inside")
            << QStringLiteral("one\u2029two three\r\nfour") << 3;
        QTest::newRow("empty") << QString() << 0;
    }

    void loadedDocumentShowsItsCount()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        AppFixture f;
        TextWindow *doc
            = f.app().documents().openDocument(f.path(QStringLiteral("Letter")), text, false);
        // Loading sets the count without marking the document as changed. Even an empty text shows
        // "Word Count: 0" here, unlike a new window, whose label stays blank.
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: %1").arg(words));
        QVERIFY(!doc->isChanged());
        QTextCursor cursor(doc->textField()->document());
        cursor.movePosition(QTextCursor::End);
        doc->textField()->setTextCursor(cursor);
        // The leading space keeps "last" apart from the word before it, so the count goes up by
        // exactly one, from 5 to 6 in the first row.
        QTest::keyClicks(doc->textField(), QStringLiteral(" last"));
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: %1").arg(words + 1));
    }

    void designLayout()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f);
        QCOMPARE(doc->size(), QSize(440, 440));
        // The field reaches one pixel past the window at the left, top and right: -1 + 442 = 441
        // against a width of 440. It ends at -1 + 427 = 426, where the word count begins.
        QCOMPARE(doc->textField()->geometry(), QRect(-1, -1, 442, 427));
        QCOMPARE(doc->wordCount()->geometry(), QRect(6, 426, 135, 12));
        QVERIFY(doc->textField()->tabChangesFocus());
    }

    void savedBytesAreExactlyTheText()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f);
        // A no-break space is a character of its own, not a space.
        doc->textField()->setModelText(QStringLiteral("Dear Ms.\u00A0Ortega,\r\n\r\nThank you"));
        // A new cursor stands at the start of the document, so moving to the end of the block with
        // the anchor kept selects just the first line.
        QTextCursor cursor(doc->textField()->document());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontFamilies({ QStringLiteral("Courier") });
        cursor.mergeCharFormat(bold);

        const QString path = f.path(QStringLiteral("Cover Letter"));
        f.desktop().saveAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // The bold Courier leaves no trace in the file, and the no-break space is written as its
        // two UTF-8 bytes, C2 A0.
        QCOMPARE(readTestFile(path), QByteArray("Dear Ms.\xC2\xA0Ortega,\r\n\r\nThank you"));
        QCOMPARE(doc->title(), QStringLiteral("Cover Letter"));
        QCOMPARE(doc->documentFile(), path);
        QVERIFY(!doc->isChanged());
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));

        // A second save writes the same file without asking for one.
        doc->textField()->insertPlainText(QStringLiteral(" é"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // The list still holds the one suggestion from the first save; a second file dialog would
        // have added another.
        QCOMPARE(f.desktop().saveSuggestions, QStringList { "Untitled" });
        QCOMPARE(QString::fromUtf8(readTestFile(path)), doc->text());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void saveCancelledWritesNothing()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("draft"));
        // A null string stands for a file dialog that was cancelled.
        f.desktop().saveAnswers << QString();
        // choose() returns true although nothing gets written, so its result does not tell whether
        // the save went through; the checks below do.
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(doc->title(), QStringLiteral("Untitled"));
        QVERIFY(doc->documentFile().isEmpty());
        QVERIFY(doc->isChanged());
        QVERIFY(f.isEnabled(QStringLiteral("FileSave")));
        QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList());
    }

    void saveAsCancelledStillWritesTheCurrentFile()
    {
        AppFixture f;
        const QString path = f.path(QStringLiteral("Summary"));
        // The file starts with other bytes than the document will have, so "old and new" on disk
        // can only come from the save.
        QFile seed(path);
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.write("old");
        seed.close();
        TextWindow *doc = f.app().documents().openDocument(path, QStringLiteral("old"), false);
        doc->textField()->moveCursor(QTextCursor::End);
        QTest::keyClicks(doc->textField(), QStringLiteral(" and new"));
        f.desktop().saveAnswers << QString();
        QVERIFY(f.choose(QStringLiteral("FileSaveAs")));
        // The dialog starts at the document's own file.
        QCOMPARE(f.desktop().saveSuggestions, QStringList { path });
        // Cancelling the dialog chooses no other file, yet the changes are still written to the
        // one the document already has, and it then counts as saved.
        QCOMPARE(readTestFile(path), QByteArray("old and new"));
        QVERIFY(!doc->isChanged());
        QVERIFY(doc->isSaved());
    }

    void saveAsToANewFileMovesTheDocument()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("text"));
        // The palette file needs a value beforehand, or the last check could not show that moving
        // to a new file clears it.
        doc->setPaletteFile(f.path(QStringLiteral("elsewhere")));
        const QString path = f.path(QStringLiteral("Second"));
        f.desktop().saveAnswers << path;
        f.choose(QStringLiteral("FileSaveAs"));
        QCOMPARE(doc->documentFile(), path);
        QCOMPARE(doc->title(), QStringLiteral("Second"));
        QVERIFY(doc->paletteFile().isEmpty());
    }

    void closeProtocol_data()
    {
        QTest::addColumn<QStringList>("answers"); // SaveChanges, then the file dialog
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel") << QStringList { "Cancel" } << true << false;
        QTest::newRow("don't save") << QStringList { "Don't Save" } << false << false;
        QTest::newRow("save") << QStringList { "Save", "Budget Narrative" } << false << true;
        // Cancelling the file dialog after "Save" also stops the close, so the text is not lost.
        // The empty answer is how the row asks for this.
        QTest::newRow("save, file dialog cancelled") << QStringList { "Save", "" } << true << false;
    }

    void closeProtocol()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, staysOpen);
        QFETCH(bool, written);
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("Our need is real"));
        f.desktop().modalAnswers << answers.first();
        // A file name is placed in the fixture's folder, but an empty answer must stay a null
        // string to count as a cancelled dialog.
        if (answers.size() > 1)
            f.desktop().saveAnswers << (answers[1].isEmpty() ? QString() : f.path(answers[1]));
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QCOMPARE(f.desktop().modalTitles, QStringList { "Changes Not Saved" });
        QCOMPARE(Globals::dialogResult, answers.first());
        QCOMPARE(doc->isOpen(), staysOpen);
        // The window list has to agree with isOpen(): a closed window is gone from it, one that
        // stays open is still counted.
        QCOMPARE(f.app().windows().windowCount(), staysOpen ? 1 : 0);
        if (staysOpen)
            QCOMPARE(doc->text(), QStringLiteral("Our need is real"));
        QCOMPARE(QFile::exists(f.path(QStringLiteral("Budget Narrative"))), written);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void closingAnUnchangedWindowAsksNothing()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f);
        // requestClose() returns true when the window has closed;
        // failedWriteIsReportedAndKeepsTheWindowUnsaved() covers the false it gives when the
        // window stays.
        QVERIFY(doc->requestClose());
        QVERIFY(f.desktop().modalTitles.isEmpty());
        QCOMPARE(f.app().windows().windowCount(), 0);
    }

    void failedWriteIsReportedAndKeepsTheWindowUnsaved()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("precious"));
        // The folder in this path is never made, so opening the file for writing has to fail.
        const QString path = f.path(QStringLiteral("no such folder/Letter"));
        f.desktop().saveAnswers << path;
        f.desktop().modalAnswers << QStringLiteral("Save");
        // Here both dialogs are answered, and it is the write itself that fails. The close must be
        // given up, or the only copy of the text would go with the window.
        QVERIFY(!doc->requestClose());
        QVERIFY(doc->isOpen());
        QVERIFY(doc->isChanged());
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Letter")));
        QVERIFY(f.isEnabled(QStringLiteral("FileSave")));
        // The document keeps no title or file that does not exist.
        QCOMPARE(doc->title(), QStringLiteral("Untitled"));
        QVERIFY(doc->documentFile().isEmpty());
    }

    // A file is saved in the coding it was read in: an unchanged text gives
    // back its very bytes, typed text takes the file's encoding and line end.
    void filesKeepTheirCoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("notice");
        QTest::newRow("unchanged, mixed line ends and a stray byte")
            << QByteArray("a\nb\r\nc\rd \xc3\xa9\xc3\xa9\xff") << QString()
            << QByteArray("a\nb\r\nc\rd \xc3\xa9\xc3\xa9\xff") << QStringLiteral("line 4");
        QTest::newRow("utf-8 with a stray byte, edited")
            << QByteArray("H\xc3\xa9l\xc3\xa8ne\r\nx\xe9y") << QStringLiteral("!\n\u2022")
            << QByteArray("H\xc3\xa9l\xc3\xa8ne\r\nx\xe9y!\r\n\xe2\x80\xa2")
            << QStringLiteral("line 2");
        // With no valid UTF-8 accent in it, the file is read as Windows-1252 and no notice
        // appears. In that encoding "ü" is FC and the euro sign 80; the typed line end stays LF.
        QTest::newRow("windows-1252 with LF, edited")
            << QByteArray("caf\xe9\nna\xefve") << QStringLiteral("\n\u00fc\u20ac")
            << QByteArray("caf\xe9\nna\xefve\n\xfc\x80") << QString();
        QTest::newRow("mixed, a last line added: the untouched CR LF stays")
            << QByteArray("a\nb\nc\r\n") << QStringLiteral("d") << QByteArray("a\nb\nc\r\nd")
            << QString();
        QTest::newRow("byte-order mark and CR, edited")
            << QByteArray("\xef\xbb\xbfOne\rTwo") << QStringLiteral("\nThree")
            << QByteArray("\xef\xbb\xbfOne\rTwo\rThree") << QString();
        // The text document's own line, paragraph and frame marks.
        const QByteArray marks = QByteArray("a\xe2\x80\xa8") + "b\xe2\x80\xa9" + "c\xef\xb7\x90"
            + "d\xef\xb7\x91" + "e";
        // The bytes of marks are joined from pieces because a hex escape takes in every hex digit
        // after it: "\xa8b" would be read as one number.
        QTest::newRow("U+2028, U+2029, U+FDD0 and U+FDD1, edited")
            << marks << QStringLiteral("!") << marks + "!" << QString();
        // The length is given because the text holds zero bytes, at the first of which a plain C
        // string would end. The typed line end and euro sign add 0A 00 and AC 20, which makes 8 +
        // 4 = 12 bytes.
        QTest::newRow("UTF-16 little-endian, edited")
            << QByteArray("\xff\xfeN\0\xe9\0\n\0", 8) << QStringLiteral("\n\u20ac")
            << QByteArray("\xff\xfeN\0\xe9\0\n\0\n\0\xac\x20", 12) << QString();
        QTest::newRow("UTF-16 big-endian with CR LF, edited")
            << QByteArray("\xfe\xff\0N\0\r\0\n", 8) << QStringLiteral("\xe9")
            << QByteArray("\xfe\xff\0N\0\r\0\n\0\xe9", 10) << QString();
    }

    void filesKeepTheirCoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        AppFixture f;
        const QString path = f.path(QStringLiteral("Letter"));
        writeTestFile(path, bytes);
        f.desktop().openAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileOpen")));
        // The opened file must be in the front window; the cast gives null if that is not a text
        // window, which the next check catches.
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        QCOMPARE(f.desktop().messages.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QVERIFY2(f.desktop().messages.first().contains(notice),
                     qPrintable(f.desktop().messages.first()));
        doc->textField()->moveCursor(QTextCursor::End);
        doc->textField()->insertPlainText(typed);
        // The copy goes to a new path, so even the row that types nothing shows bytes that were
        // really written and not just left alone in the first file.
        const QString copy = f.path(QStringLiteral("Copy"));
        f.desktop().saveAnswers << copy;
        QVERIFY(f.choose(QStringLiteral("FileSaveAs")));
        QTEST(readTestFile(copy), "saved");
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // A line edited and a line typed after it: every other line keeps its
    // line end, the edited one too; the new one takes the file's.
    void untouchedLinesKeepTheirLineEnds()
    {
        AppFixture f;
        const QString path = f.path(QStringLiteral("Letter"));
        writeTestFile(path, "one\rtwo\rthree\nfour\nfive\n");
        f.desktop().openAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileOpen")));
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        // Positions count each line end as two characters, CR LF, even though the file has a lone
        // CR: "one" and its end take 5 and "two" takes 3, so 8 is the end of "two".
        doc->textField()->setModelSelection(8, 0);
        QTest::keyClicks(doc->textField(), QStringLiteral("X"));
        QTest::keyClick(doc->textField(), Qt::Key_Return);
        QTest::keyClicks(doc->textField(), QStringLiteral("new"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // "twoX" keeps the CR that "two" had, and the new line gets LF, which ends three of the
        // file's five lines.
        QCOMPARE(readTestFile(path), QByteArray("one\rtwoX\rnew\nthree\nfour\nfive\n"));
    }

    void aCharacterTheEncodingCannotHoldIsSavedOnlyAfterAsking_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("saved");
        // After a cancel the file keeps its old bytes, E9 for "é" included, and the document stays
        // changed.
        QTest::newRow("cancel") << QStringLiteral("Cancel") << QByteArray("caf\xe9\r\n");
        // The whole file changes its encoding, not just the new character: "é" goes from E9 to C3
        // A9, while the CR LF stays.
        QTest::newRow("save as UTF-8")
            << QStringLiteral("Save as UTF-8") << QByteArray("caf\xc3\xa9\r\n\xe4\xb8\xad");
    }

    void aCharacterTheEncodingCannotHoldIsSavedOnlyAfterAsking()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, saved);
        AppFixture f;
        const QString path = f.path(QStringLiteral("Letter"));
        writeTestFile(path, "caf\xe9\r\n");
        f.desktop().openAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileOpen")));
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        doc->textField()->moveCursor(QTextCursor::End);
        // The byte E9 makes this a Windows-1252 file, and that encoding has no place for U+4E2D,
        // so the save has to ask first.
        doc->textField()->insertPlainText(QStringLiteral("\u4e2d"));
        f.desktop().modalAnswers << answer;
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(f.desktop().modalTitles, QStringList { "Save as UTF-8" });
        QCOMPARE(readTestFile(path), saved);
        QCOMPARE(doc->isChanged(), answer == QLatin1String("Cancel"));
    }

    void saveChangesDialog()
    {
        SaveChanges dialog(QStringLiteral("Budget narrative"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Changes Not Saved"));
        QCOMPARE(dialog.size(), QSize(344, 112));
        QVERIFY(dialog.saveButton()->isDefault());
        QCOMPARE(dialog.dontSaveButton()->text(), QStringLiteral("Don't Save"));
        auto *question = dialog.findChild<QLabel *>(QStringLiteral("StaticText1"));
        QVERIFY(question);
        QCOMPARE(question->text(),
                 QStringLiteral("Save changes to \u201CBudget narrative\u201D before closing?"));
        QCOMPARE(question->font().pointSize(), 12);
        dialog.show();
        // Escape must both hide the dialog and leave "Cancel" as the result, the same word that
        // keeps the window open in closeProtocol(). init() has emptied the result, so it can only
        // come from this key press.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(Globals::dialogResult, QStringLiteral("Cancel"));
        QVERIFY(!dialog.isVisible());
    }

    void openedFilesKeepTheirLineEnds()
    {
        AppFixture f;
        TextWindow *doc = f.app().documents().openDocument(
            f.path(QStringLiteral("Outline")), QStringLiteral("One\r\nTwo\r\n"), true);
        QCOMPARE(doc->text(), QStringLiteral("One\r\nTwo\r\n"));
        // The document was opened with true as the last argument, and its palette file is then the
        // document's own file.
        QCOMPARE(doc->paletteFile(), doc->documentFile());
        QCOMPARE(doc->title(), QStringLiteral("Outline"));
        QVERIFY(!doc->isChanged());
    }
};

// The tests create widgets, so they need the application object that this macro sets up before it
// runs them.
QTEST_MAIN(tst_TextWindow)
#include "tst_textwindow.moc"
