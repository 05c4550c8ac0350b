/*
 * Drives undo and redo through menu items and simulated keys, in a document window, the notes
 * window and a cell of the budget grid. The menu items act on the field that has the keyboard, so
 * a test first activates the main frame and focuses a field, mostly through focusedField(). It
 * then types, undoes and redoes, and compares the text, the changed state and which items are
 * enabled. Every test builds its own AppFixture, so no history passes from one to the next. Where
 * the borders between typing steps are the subject, the field's clock is replaced, so that the
 * speed of the machine has no part.
 */
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "budget/spreadSheetWind.h"
#include "content/EditTextWin.h"
#include "documents/TextWindow.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/EditFieldPlus.h"
#include "kit/TextHistory.h"
#include "kit/core/Globals.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextBlock>

namespace {

// A widget has the keyboard focus only while its window is the active one, so this comes before
// any field is focused. It gives false when the frame does not become active in time.
bool activate(AppFixture &f)
{
    QApplication::setActiveWindow(f.app().mainFrame());
    return QTest::qWaitForWindowActive(f.app().mainFrame());
}

// Opens the window of that kind and gives its text field the keyboard.
EditFieldPlus *focusedField(AppFixture &f, const QString &kind)
{
    // The null result reaches the QVERIFY of the calling test, which then stops before it types.
    if (!activate(f))
        return nullptr;
    EditFieldPlus *field = nullptr;
    if (kind == QLatin1String("document")) {
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        field = doc->textField();
    } else if (kind == QLatin1String("notes")) {
        f.choose(QStringLiteral("ShowNotes"));
        auto *notes = qobject_cast<EditTextWin *>(f.app().windows().frontWindow());
        field = notes ? notes->EditTextField() : nullptr;
    } else {
        // Any kind other than "document" and "notes" ends here, so a misspelt kind opens the
        // budget.
        f.choose(QStringLiteral("BudgetSpreadsheet"));
        spreadSheetWind *budget = f.app().budgets().existingBudgetSpreadsheet();
        // Entering the cell gives its field the keyboard, so this branch returns without the
        // setFocus() below.
        budget->canvas1()->setCellFocus(1, 2);
        return budget->canvas1()->boundField();
    }
    if (field)
        field->setFocus();
    return field;
}

// The document just opened is the front window, so it is found there. Null when the frame could
// not be activated.
TextWindow *focusedDocument(AppFixture &f)
{
    EditFieldPlus *field = focusedField(f, QStringLiteral("document"));
    return field ? qobject_cast<TextWindow *>(f.app().windows().frontWindow()) : nullptr;
}

// Expects a text that begins with a word of four letters, such as "Rent". The selection stays
// afterwards, so a test that types on must move the cursor first. A failed QVERIFY here leaves
// only this helper; the test is marked as failed but runs on.
void boldFirstWord(AppFixture &f, TextWindow *doc)
{
    doc->textField()->setModelSelection(0, 4);
    QVERIFY(f.choose(QStringLiteral("StyleBold")));
}

// Character formats are kept per fragment, so this looks for the fragment that holds the position:
// 1 is the "e" of "Rent". In an empty block no fragment holds it and the answer is false.
bool isBold(TextWindow *doc, int position)
{
    const QTextBlock block = doc->textField()->document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat().fontWeight() == QFont::Bold;
    }
    return false;
}

} // namespace

class tst_Undo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row. The result is global and outlives the
    // fixture, so it is cleared here.
    void init() { Globals::dialogResult.clear(); }

    void undoAndRedoFollowTheFocusedField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("document") << "document";
        QTest::newRow("notes") << "notes";
        QTest::newRow("budget entry") << "budget";
    }

    void undoAndRedoFollowTheFocusedField()
    {
        QFETCH(QString, kind);
        AppFixture f;
        EditFieldPlus *field = focusedField(f, kind);
        QVERIFY(field);
        // Focus may arrive only once events are handled, so this waits for it rather than checking
        // once.
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(!f.isEnabled(QStringLiteral("EditUndo")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditRedo")));

        // A replaced selection is the lost work Undo brings back.
        QTest::keyClicks(field, QStringLiteral("Rent"));
        QVERIFY(f.choose(QStringLiteral("EditSelectAll")));
        // With all selected, the "x" replaces "Rent" in a step of its own: one Undo gives "Rent",
        // not an empty field.
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->modelText(), QStringLiteral("x"));
        QVERIFY(f.isEnabled(QStringLiteral("EditUndo")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditRedo")));

        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(field->modelText(), QStringLiteral("Rent"));
        QVERIFY(f.isEnabled(QStringLiteral("EditRedo")));
        QVERIFY(f.choose(QStringLiteral("EditRedo")));
        QCOMPARE(field->modelText(), QStringLiteral("x"));
        QVERIFY(!f.isEnabled(QStringLiteral("EditRedo")));

        // The keys do the same as the items.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->modelText(), QStringLiteral("Rent"));
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(field->modelText(), QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z is a second key for Redo, beside Ctrl+Y.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->modelText(), QStringLiteral("x"));

        // A read-only field offers no Undo, whatever its history.
        field->setReadOnly(true);
        // The step from "Rent" to "x" can still be undone here, so only the read-only state can
        // disable the item.
        QVERIFY(!f.isEnabled(QStringLiteral("EditUndo")));
        QVERIFY(!f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(field->modelText(), QStringLiteral("x"));
    }

    void undoIsTheFocusedFieldsOnly()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        QVERIFY(doc);
        QTest::keyClicks(doc->textField(), QStringLiteral("draft"));
        QVERIFY(f.isEnabled(QStringLiteral("EditUndo")));
        // The typed step is still in the document; with no field focused, the item has nothing to
        // act on.
        doc->textField()->clearFocus();
        QVERIFY(!f.isEnabled(QStringLiteral("EditUndo")));
    }

    void gridUndoStaysInTheCurrentEntry()
    {
        AppFixture f;
        EditFieldPlus *first = focusedField(f, QStringLiteral("budget"));
        QVERIFY(first);
        spreadSheet *grid = f.app().budgets().existingBudgetSpreadsheet()->canvas1();
        // The place is read back from the grid, as cells() is asked for the same coordinates at
        // the end.
        const QPoint rent(grid->currentCellX(), grid->currentCellY());
        QTest::keyClicks(first, QStringLiteral("Rent"));
        grid->setCellFocus(1, 3);
        const QPoint heat(grid->currentCellX(), grid->currentCellY());
        QTest::keyClicks(grid->boundField(), QStringLiteral("Heat"));
        // Undoes "Heat" in the current cell. If the history ran across cells, a further Undo would
        // be offered and would take "Rent" away.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(grid->cells().text(heat.x(), heat.y()), QString());
        // The cell left before keeps its text: its history ended there.
        QVERIFY(!f.isEnabled(QStringLiteral("EditUndo")));
        QCOMPARE(grid->cells().text(rent.x(), rent.y()), QStringLiteral("Rent"));
    }

    void undoBackToTheSavedTextIsUnchanged()
    {
        AppFixture f;
        const QString path = f.path(QStringLiteral("Letter"));
        writeTestFile(path, "Dear");
        // The scripted desktop needs its answer before FileOpen asks for a file.
        f.desktop().openAnswers << path;
        QVERIFY(activate(f));
        QVERIFY(f.choose(QStringLiteral("FileOpen")));
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        doc->textField()->setFocus();
        // Puts " Ms." after "Dear" and not before it.
        doc->textField()->moveCursor(QTextCursor::End);
        QVERIFY(!doc->isChanged());
        // Loading is no step to undo.
        QVERIFY(!f.isEnabled(QStringLiteral("EditUndo")));

        QTest::keyClicks(doc->textField(), QStringLiteral(" Ms."));
        QVERIFY(doc->isChanged());
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(doc->text(), QStringLiteral("Dear"));
        QVERIFY(!doc->isChanged());
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));
        QVERIFY(f.choose(QStringLiteral("EditRedo")));
        QVERIFY(doc->isChanged());

        // Saved with the addition, then undone to before it: changed again,
        // and back at the save it is unchanged.
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QVERIFY(!doc->isChanged());
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(doc->text(), QStringLiteral("Dear"));
        QVERIFY(doc->isChanged());
        QVERIFY(f.choose(QStringLiteral("EditRedo")));
        QVERIFY(!doc->isChanged());

        // Typing after undoing past the save cuts the saved text off the
        // history: no Undo or Redo leads back to it.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QTest::keyClicks(doc->textField(), QStringLiteral("!"));
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(doc->text(), QStringLiteral("Dear"));
        // The file now holds "Dear Ms.", and typing "!" dropped the step that led there. "Dear"
        // was the unchanged text when the file was opened, but it now differs from the file and
        // must count as changed.
        QVERIFY(doc->isChanged());
    }

    // Typing is undone in word processors' steps: "|" is a pause, "^" a
    // Return. Each Undo leaves the next text of the list.
    void typingIsUndoneInWordSteps_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("undone");
        // Read from the newest step back: " six" goes first, as a pause came before its blank,
        // then "four five", then the Return alone, then the first line as a whole.
        QTest::newRow("line end and a pause after a word")
            << "one two three^four five| six"
            << QStringList { "one two three\nfour five", "one two three\n", "one two three", "" };
        // A pause with letters on both sides does not split the word.
        QTest::newRow("a pause inside a word") << "fi|ve" << QStringList { "" };
        // The blank stays with the word before it, so the first Undo leaves "one " and not "one".
        QTest::newRow("a pause after a blank") << "one |two" << QStringList { "one ", "" };
        // The comma opens the new step, and " heat" joins it as no further pause follows.
        QTest::newRow("a pause before a comma") << "rent|, heat" << QStringList { "rent", "" };
        QTest::newRow("no pause") << "one two three" << QStringList { "" };
    }

    void typingIsUndoneInWordSteps()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, undone);
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        QVERIFY(doc);
        EditFieldPlus *field = doc->textField();
        qint64 now = 0;
        // The clock reads now by reference, so time stands still until the loop raises it. A gap
        // of exactly TextHistory::pause already counts as a pause.
        field->setTypingClock([&now] { return now; });
        for (const QChar c : typed) {
            if (c == u'|')
                now += TextHistory::pause;
            else if (c == u'^')
                QTest::keyClick(field, Qt::Key_Return);
            else
                QTest::keyClicks(field, QString(c));
        }
        // The complete text is not in the undone list, but the last Redo has to arrive at it.
        const QString full = field->toPlainText();
        for (const QString &text : undone) {
            QVERIFY(f.choose(QStringLiteral("EditUndo")));
            QCOMPARE(field->toPlainText(), text);
        }
        QVERIFY(!f.isEnabled(QStringLiteral("EditUndo")));

        // Redo walks the same steps back, and stays until new typing.
        for (qsizetype i = undone.size() - 2; i >= -1; --i) {
            // The field stands at the last entry, so the first Redo leads to the one before it,
            // and -1 stands for the full text. Four entries give i = 2, 1, 0, -1, four Redos for
            // four Undos; a single entry gives only -1.
            QVERIFY(f.choose(QStringLiteral("EditRedo")));
            QCOMPARE(field->toPlainText(), i >= 0 ? undone.at(i) : full);
        }
        // After the walk nothing is left to redo, so one Undo is needed to have a Redo that typing
        // can discard.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QVERIFY(f.isEnabled(QStringLiteral("EditRedo")));
        QTest::keyClicks(field, QStringLiteral("x"));
        QVERIFY(!f.isEnabled(QStringLiteral("EditRedo")));
    }

    // Formatting ends the typing step before it and after it.
    void formattingEndsATypingStep()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        QVERIFY(doc);
        EditFieldPlus *field = doc->textField();
        // A clock that stands still rules out pauses, so only the formatting can separate "Rent"
        // from " paid".
        field->setTypingClock([] { return qint64(0); });
        QTest::keyClicks(field, QStringLiteral("Rent"));
        boldFirstWord(f, doc);
        // "Rent" is still selected from the formatting, and typing would replace it.
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, QStringLiteral(" paid"));
        // Three steps are undone in turn: " paid", the bold, then "Rent". The text is the same
        // after the first two, so isBold() tells them apart.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(field->toPlainText(), QStringLiteral("Rent"));
        QVERIFY(isBold(doc, 1));
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(field->toPlainText(), QStringLiteral("Rent"));
        QVERIFY(!isBold(doc, 1));
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QCOMPARE(field->toPlainText(), QString());
    }

    void formattingIsOneUndoableStep()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        QVERIFY(doc);
        QTest::keyClicks(doc->textField(), QStringLiteral("Rent paid"));
        QCOMPARE(doc->textField()->document()->blockCount(), 1);
        const QString path = f.path(QStringLiteral("Budget note"));
        // Both answers must be waiting before FileSave: the path for the file, then "No" to the
        // question that follows.
        f.desktop().saveAnswers << path;
        f.desktop().modalAnswers << QStringLiteral("No"); // not onto the palette
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QVERIFY(!doc->isChanged());

        boldFirstWord(f, doc);
        // Selects all nine characters of "Rent paid". Bold and size are thus two separate steps
        // over the same word.
        doc->textField()->setModelSelection(0, 9);
        QVERIFY(f.choose(QStringLiteral("SizeM"), 5));
        QVERIFY(isBold(doc, 1));
        QCOMPARE(doc->textField()
                     ->document()
                     ->findBlock(6)
                     .begin()
                     .fragment()
                     .charFormat()
                     .fontPointSize(),
                 24.0);
        // Formatting is no change of the text, but undoing it is possible.
        QVERIFY(!doc->isChanged());
        // Takes back the size alone; the bold below it goes with the next Undo.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QVERIFY(isBold(doc, 1));
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QVERIFY(!isBold(doc, 1));
        QCOMPARE(doc->text(), QStringLiteral("Rent paid"));
        QVERIFY(!doc->isChanged());
        QVERIFY(f.choose(QStringLiteral("EditRedo")));
        QVERIFY(isBold(doc, 1));
        // Undoing the format and the typing before it reaches a text
        // different from the saved one.
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QVERIFY(f.choose(QStringLiteral("EditUndo")));
        QVERIFY(doc->isChanged());
    }
};

// The class is declared in a .cpp file, so the output of moc has to be included below it; without
// that its meta-object would be missing at link time.
QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
