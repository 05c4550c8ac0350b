/*
 * Drives the Find dialog against text windows and checks the positions it depends on. In the model
 * a line break is CR LF and counts as two characters, in the widget it counts as one, so offsets
 * drift apart by one for each break passed. A search test opens a document, sets its selection,
 * brings up the dialog from it and clicks Find. The outcome is read from the document's model
 * selection and from the beeps and messages recorded by the desktop. The selection must be set
 * before the search, as it decides where searching begins.
 */
#include "support/AppFixture.h"

#include "documents/FindWindow.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Returns a shown document holding the given model text, with its line breaks written as CR LF.
// Callers that depend on the selection set it themselves.
TextWindow *openWindow(AppFixture &f, const QString &modelText)
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    doc->textField()->setModelText(modelText);
    return doc;
}

// Chooses Find... in that document, as the user does from its menu.
FindWindow *chooseFind(AppFixture &f, TextWindow *doc)
{
    // Menu commands go to the front window, and the Find dialog itself does not offer EditFind.
    // Bringing the document forward first makes this work even when the dialog is already open and
    // in front.
    doc->bringToFront();
    if (!f.choose(QStringLiteral("EditFind")))
        return nullptr;
    return f.app().documents().existingFindWindow();
}

// Both boxes are set on every call, so the defaults also clear what an earlier search or test step
// left checked.
void search(FindWindow *find, const QString &text, bool startAtTop = false, bool wrapAround = false)
{
    find->findText()->setModelText(text);
    find->startBox()->setChecked(startAtTop);
    find->wrapBox()->setChecked(wrapAround);
    QTest::mouseClick(find->findButton(), Qt::LeftButton);
}

// The message as the user sees it, with curly quotes and the text in the capitals it was typed in.
QString notFound(const QString &text)
{
    return QStringLiteral("The text ") + QChar(0x201C) + text + QChar(0x201D)
        + QStringLiteral(" could not be found.");
}

// Cuts the selection out of the model text by model offsets. Widget offsets would give the wrong
// piece after the first line break.
QString selectedModelText(TextWindow *doc)
{
    const EditFieldPlus *field = doc->textField();
    return doc->text().mid(field->modelSelectionStart(), field->modelSelectionLength());
}

} // namespace

class tst_Find : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelPositions_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("widget");
        QTest::addColumn<int>("modelAgain"); // the widget position seen from the model
        // Model "ab\r\ncd\r\n\r\ne", widget "ab\ncd\n\ne".
        QTest::newRow("start") << 0 << 0 << 0;
        QTest::newRow("CR") << 2 << 2 << 2;
        // CR and LF share one widget place. Model 3, the LF, becomes widget 2, and widget 2 goes
        // back to model 2, the CR, so this position does not survive the round trip.
        QTest::newRow("LF falls on the break") << 3 << 2 << 2;
        QTest::newRow("second line") << 4 << 3 << 4;
        QTest::newRow("end of second line") << 6 << 5 << 6;
        QTest::newRow("empty line") << 8 << 6 << 8;
        QTest::newRow("inside the empty line's break") << 9 << 6 << 8;
        // Three breaks come before the "e", so model 10 is widget 10 - 3 = 7.
        QTest::newRow("last line") << 10 << 7 << 10;
        QTest::newRow("end") << 11 << 8 << 11;
        // Positions outside the text are held to its ends: 40 becomes the end, 8 in the widget and
        // 11 in the model, and -3 becomes 0.
        QTest::newRow("past the end") << 40 << 8 << 11;
        QTest::newRow("before the start") << -3 << 0 << 0;
    }

    void modelPositions()
    {
        QFETCH(int, model);
        QFETCH(int, widget);
        QFETCH(int, modelAgain);
        EditFieldPlus field;
        field.setModelText(QStringLiteral("ab\r\ncd\r\n\r\ne"));
        QCOMPARE(field.widgetPosition(model), widget);
        // Starts from the expected widget position, so the two directions are checked
        // independently of each other.
        QCOMPARE(field.modelPosition(widget), modelAgain);
    }

    void selectAllAgreesWithTheModel()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("Title page\r\n\r\nTable of contents\r\n"));
        EditFieldPlus *field = doc->textField();
        // Starts from an insertion point in the middle, so the checks below cannot pass unless the
        // command really moved the selection.
        field->setModelSelection(3, 0);
        field->setFocus();
        QVERIFY(field->handleCommand(QStringLiteral("EditSelectAll"), -1));
        QCOMPARE(field->modelSelectionStart(), 0);
        QCOMPARE(field->modelSelectionLength(), int(doc->text().size()));
        // 10 for the first line, 4 for two breaks, 17 for the third line and 2 for the last break
        // make 33. The widget would count 30.
        QCOMPARE(field->modelLength(), 33);
        // Model 14 is the "T" after two breaks, widget 12. Reading the same piece from the model
        // and from the text cursor shows that both sides agree on the place.
        field->setModelSelection(14, 7);
        QCOMPARE(selectedModelText(doc), QStringLiteral("Table o"));
        QCOMPARE(field->textCursor().selectedText(), QStringLiteral("Table o"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("startAtTop");
        QTest::addColumn<bool>("wrapAround");
        QTest::addColumn<int>("foundAt"); // model position, -1 when not found

        // Start at Top ignores the selection at 5, so even a match at position 0 is found.
        QTest::newRow("start at top finds position 1")
            << "Budget and budget" << 5 << 2 << "budget" << true << false << 0;
        // Without Start at Top the search begins one character after the start of the selection.
        // From 0 that passes over "Budget" at 0 and finds the one at 11.
        QTest::newRow("position 1 is passed over without start at top")
            << "Budget and budget" << 0 << 0 << "budget" << false << false << 11;
        QTest::newRow("match at the insertion point is skipped")
            << "the goal, the goal" << 4 << 0 << "goal" << false << false << 14;
        QTest::newRow("not found") << "the goal" << 0 << 0 << "method" << false << false << -1;
        // The only "goals" lies before the selection at 8, so it is out of reach here, while the
        // next row reaches it by wrapping.
        QTest::newRow("earlier one without wrap")
            << "goals\r\nmethods" << 8 << 0 << "goals" << false << false << -1;
        QTest::newRow("earlier one with wrap")
            << "goals\r\nmethods" << 8 << 0 << "goals" << false << true << 0;
        QTest::newRow("capitals find lower case, accents too")
            << "Un exposé des besoins" << 0 << 0 << "EXPOSÉ" << false << false << 3;
        // "need" at 15 is followed by a break and does not match. The hit at 21 counts all three
        // breaks before it as two characters each.
        QTest::newRow("after line ends")
            << "Summary\r\n\r\nThe need\r\nneeds" << 0 << 0 << "NEEDS" << false << false << 21;
        QTest::newRow("selection start after line ends")
            << "a need\r\nneed\r\nneed" << 8 << 4 << "need" << false << false << 14;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, target);
        QFETCH(bool, startAtTop);
        QFETCH(bool, wrapAround);
        QFETCH(int, foundAt);

        AppFixture f;
        TextWindow *doc = openWindow(f, text);
        doc->textField()->setModelSelection(selectionStart, selectionLength);
        FindWindow *find = chooseFind(f, doc);
        QVERIFY(find);
        search(find, target, startAtTop, wrapAround);

        // A failed search beeps once, names the text and leaves the selection exactly where it
        // was.
        if (foundAt < 0) {
            QCOMPARE(f.desktop().beeps, 1);
            QCOMPARE(f.desktop().messages, QStringList { notFound(target) });
            QCOMPARE(doc->textField()->modelSelectionStart(), selectionStart);
            QCOMPARE(doc->textField()->modelSelectionLength(), selectionLength);
        } else {
            QCOMPARE(f.desktop().beeps, 0);
            QVERIFY(f.desktop().messages.isEmpty());
            QCOMPARE(doc->textField()->modelSelectionStart(), foundAt);
            // Holds because the targets keep their length when the case changes, so the match is
            // as long as the text looked for.
            QCOMPARE(doc->textField()->modelSelectionLength(), int(target.size()));
            QCOMPARE(selectedModelText(doc).toUpper(), target.toUpper());
        }
        // The text is remembered by the document even when it was not found. Start at Top is spent
        // by one search, whereas Wrap Around stays as the user set it.
        QCOMPARE(doc->lastFindText(), target);
        QVERIFY(!find->startBox()->isChecked());
        QCOMPARE(find->wrapBox()->isChecked(), wrapAround);
    }

    // The "a"s stand at 3 to 6, so "aa" matches at 3, 4 and 5. Each search moves on by one
    // character from the start of the selection, not past the whole match, which would miss 4. The
    // fourth click finds nothing, beeps and leaves the selection at 5.
    void repeatedFindWalksOverlappingMatches()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("x\r\naaaa"));
        doc->textField()->setModelSelection(0, 0);
        FindWindow *find = chooseFind(f, doc);
        QVERIFY(find);
        find->findText()->setModelText(QStringLiteral("aa"));
        QList<int> starts;
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(find->findButton(), Qt::LeftButton);
            starts.append(doc->textField()->modelSelectionStart());
        }
        QCOMPARE(starts, (QList<int> { 3, 4, 5, 5 }));
        QCOMPARE(f.desktop().beeps, 1);
        // Start at Top goes back to the first one, once.
        find->startBox()->setChecked(true);
        QTest::mouseClick(find->findButton(), Qt::LeftButton);
        QCOMPARE(doc->textField()->modelSelectionStart(), 3);
        // Start at Top was cleared by the click before, so this search goes on from 3 to 4 and
        // does not find 3 again.
        QTest::mouseClick(find->findButton(), Qt::LeftButton);
        QCOMPARE(doc->textField()->modelSelectionStart(), 4);
    }

    // Holds the dialog to fixed sizes, places and labels, so a change of layout has to be made
    // here as well.
    void dialogDesign()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("text"));
        FindWindow *find = chooseFind(f, doc);
        QVERIFY(find);
        QCOMPARE(find->title(), QStringLiteral("Find"));
        QCOMPARE(find->size(), QSize(342, 97));
        QCOMPARE(find->placement(), Window::Floating);
        QVERIFY(find->isWindow());
        QVERIFY(find->isVisible());
        QVERIFY(!find->isModal());
        QVERIFY(
            !(find->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(find->windowFlags() & Qt::WindowCloseButtonHint);

        auto *label = find->findChild<QLabel *>(QStringLiteral("StaticText1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Find:"));
        QCOMPARE(label->geometry(), QRect(13, 13, 36, 12));
        QCOMPARE(find->findText()->geometry(), QRect(54, 10, 274, 18));
        QVERIFY(find->findText()->isSingleLine());
        QCOMPARE(find->startBox()->text(), QStringLiteral("Start at Top"));
        QCOMPARE(find->startBox()->geometry(), QRect(54, 35, 87, 20));
        QCOMPARE(find->wrapBox()->text(), QStringLiteral("Wrap Around"));
        QCOMPARE(find->wrapBox()->geometry(), QRect(147, 35, 87, 20));
        QCOMPARE(find->cancelButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(find->cancelButton()->geometry(), QRect(160, 63, 74, 20));
        QCOMPARE(find->findButton()->text(), QStringLiteral("Find"));
        QCOMPARE(find->findButton()->geometry(), QRect(247, 63, 81, 20));
        QVERIFY(find->findButton()->isDefault());
        // This document has not been searched yet, so the text field starts empty and there is
        // nothing to find.
        QVERIFY(!find->findButton()->isEnabled());
        QVERIFY(!find->startBox()->isChecked());
        QVERIFY(!find->wrapBox()->isChecked());

        const QRect area = find->screen()->availableGeometry();
        // Placed before it is shown, when its frame is not known yet.
        const int frame = find->frameGeometry().width() - find->width();
        // The centre may be off by up to the width the frame adds at the sides. The next two
        // checks keep the dialog wholly in the upper half of the screen.
        QVERIFY(qAbs(find->frameGeometry().center().x() - area.center().x()) <= frame);
        QVERIFY(find->frameGeometry().top() > area.top());
        QVERIFY(find->frameGeometry().bottom() < area.center().y());
        // The dialog serves no menu item of its own.
        QVERIFY(!f.isEnabled(QStringLiteral("EditFind")));
        // With the dialog in front, commands meant for a document are not available either.
        QVERIFY(!f.isEnabled(QStringLiteral("StyleBold")));
    }

    void findButtonFollowsFindText()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("goals"));
        // A selection unlike the usual starting one, so that the check further down can tell that
        // Return left it alone.
        doc->textField()->setModelSelection(2, 1);
        FindWindow *find = chooseFind(f, doc);
        QVERIFY(find);
        EditFieldPlus *field = find->findText();
        QTest::keyClicks(field, QStringLiteral("g"));
        QVERIFY(find->findButton()->isEnabled());
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!find->findButton()->isEnabled());

        // Return with nothing to find does nothing at all.
        QTest::keyClick(field, Qt::Key_Return);
        // Return is sent to the field and to the dialog itself, as the two may handle the key on
        // different paths. Neither may start a search or put a line break into the field.
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(f.desktop().beeps, 0);
        QVERIFY(f.desktop().messages.isEmpty());
        QVERIFY(doc->lastFindText().isEmpty());
        QCOMPARE(doc->textField()->modelSelectionStart(), 2);
        QCOMPARE(field->modelText(), QString());

        // With a text, Return is the Find button.
        QTest::keyClicks(field, QStringLiteral("GOALS"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(f.desktop().beeps, 1); // only the match at 1, which is passed over
        find->wrapBox()->setChecked(true);
        // Return works from a check box too. With wrapping on, the search goes round from the
        // selection at 2 and selects the five characters at 0.
        QTest::keyClick(find->wrapBox(), Qt::Key_Return);
        QCOMPARE(doc->textField()->modelSelectionStart(), 0);
        QCOMPARE(doc->textField()->modelSelectionLength(), 5);
    }

    void editFindBringsTheWindowsLastSearch()
    {
        AppFixture f;
        TextWindow *first = openWindow(f, QStringLiteral("evaluation method"));
        TextWindow *second = openWindow(f, QStringLiteral("timetable"));
        // The last search belongs to the document and not to the dialog, so opening Find from this
        // window fills the field with its text.
        first->setLastFindText(QStringLiteral("method"));
        FindWindow *find = chooseFind(f, first);
        QVERIFY(find);
        QCOMPARE(find->findText()->modelText(), QStringLiteral("method"));
        QVERIFY(find->findButton()->isEnabled());
        find->wrapBox()->setChecked(true);
        find->startBox()->setChecked(true);

        // The same dialog, its boxes as they were, the other window's text.
        QCOMPARE(chooseFind(f, second), find);
        QVERIFY(find->findText()->modelText().isEmpty());
        QVERIFY(!find->findButton()->isEnabled());
        QVERIFY(find->wrapBox()->isChecked());
        QVERIFY(find->startBox()->isChecked());
        QCOMPARE(f.app().windows().frontWindow(), find);
    }

    void searchesOnlyTheDocumentBehind()
    {
        AppFixture f;
        TextWindow *back = openWindow(f, QStringLiteral("budget here"));
        TextWindow *front = openWindow(f, QStringLiteral("the budget"));
        // An empty selection here makes a search in the wrong window visible, since "budget"
        // stands at the start of this text too.
        back->textField()->setModelSelection(0, 0);
        FindWindow *find = chooseFind(f, front);
        QVERIFY(find);
        // Starting at the top finds the word at 4 whatever the selection in the front document
        // was.
        search(find, QStringLiteral("budget"), true);
        QCOMPARE(front->textField()->modelSelectionStart(), 4);
        QCOMPARE(back->textField()->modelSelectionLength(), 0);
        QCOMPARE(front->lastFindText(), QStringLiteral("budget"));
        QVERIFY(back->lastFindText().isEmpty());
        // The searched window stays behind the dialog.
        QCOMPARE(f.app().windows().windows(), (QList<Window *> { find, front, back }));

        // Another document brought forward is the one searched next.
        back->bringToFront();
        // The order counts: the dialog goes back on top last, leaving this document directly
        // behind it. The search then begins after 0 and finds "here" at 7, and the other document
        // keeps its own last search.
        find->bringToFront();
        search(find, QStringLiteral("here"));
        QCOMPARE(back->textField()->modelSelectionStart(), 7);
        QCOMPARE(front->lastFindText(), QStringLiteral("budget"));
        QCOMPARE(back->lastFindText(), QStringLiteral("here"));
    }

    void withoutADocumentNothingIsSearched()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("text"));
        FindWindow *find = chooseFind(f, doc);
        QVERIFY(find);
        // Leaves the dialog open with no document behind it, without stopping for a question about
        // unsaved text.
        doc->closeWithoutAsking();
        search(find, QStringLiteral("text"), true);
        QCOMPARE(f.desktop().beeps, 0);
        QVERIFY(f.desktop().messages.isEmpty());
        // The box is cleared even though there was nothing to search.
        QVERIFY(!find->startBox()->isChecked());
    }

    void closingDiscardsTheDialog_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void closingDiscardsTheDialog()
    {
        QFETCH(int, how);
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("text"));
        doc->setLastFindText(QStringLiteral("te"));
        // A QPointer turns null when the dialog is deleted, which is how the test sees the
        // deletion. A plain pointer would be left dangling.
        QPointer<FindWindow> find = chooseFind(f, doc);
        QVERIFY(find);
        find->startBox()->setChecked(true);
        find->wrapBox()->setChecked(true);
        if (how == 0)
            QTest::mouseClick(find->cancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(find->findText(), Qt::Key_Escape);
        else
            find->close();
        // The dialog is already forgotten here, though its deletion may still be waiting for the
        // event loop. Choosing Find in between must not bring back the closed one.
        QVERIFY(!f.app().documents().existingFindWindow());
        QTRY_VERIFY(!find); // deleted once closed
        QVERIFY(!f.app().windows().windows().contains(static_cast<Window *>(find.data())));

        // The boxes belong to the dialog and start afresh with a new one. The text comes from the
        // document, so "te" returns and the button is enabled at once.
        FindWindow *fresh = chooseFind(f, doc);
        QVERIFY(fresh);
        QVERIFY(!fresh->startBox()->isChecked());
        QVERIFY(!fresh->wrapBox()->isChecked());
        QCOMPARE(fresh->findText()->modelText(), QStringLiteral("te"));
        QVERIFY(fresh->findButton()->isEnabled());
    }
};

QTEST_MAIN(tst_Find)
#include "tst_find.moc"
