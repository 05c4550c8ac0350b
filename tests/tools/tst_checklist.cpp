/*
 * Opens the final check list from its menu command and checks its layout, its wording, the warning
 * for each "No" and the ways it closes. The tests that need the window build a fresh AppFixture,
 * get the list from showCheckList and act on it with simulated clicks and keys. The fixture's
 * desktop records the messages, and the tests compare that record with the answers read back by
 * answersYes. Questions count from 1 in the data rows and object names but from 0 in the window's
 * accessors, so the tests subtract one before they index.
 */
#include "support/AppFixture.h"

#include "kit/core/SpellingWords.h"
#include "platform/HunspellChecker.h"
#include "tools/checkListWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Compared as a whole, curly quotes included, so a change to the window's wording has to be made
// here as well.
const QString revision = QStringLiteral(
    "Answering \u201CNo\u201D to any of the questions indicates that the project needs to be "
    "revised before it can be presented to prospective funding sources.");

// Gives null when the command cannot be chosen, and also when the front window is missing or of
// another type. Callers therefore check the pointer before using it.
checkListWindow *showCheckList(AppFixture &f)
{
    if (!f.choose(QStringLiteral("checkList")))
        return nullptr;
    return qobject_cast<checkListWindow *>(f.app().windows().frontWindow());
}

// A widget's own position is relative to its parent, and the radio buttons sit inside group boxes,
// so mapTo is needed to reach window coordinates. The first "Yes" lies at (194, 2) in a box at (5,
// 19), which gives the (199, 21) expected in the table.
QRect inWindow(const QWidget *control, const QWidget *window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// An empty list is the failure value. A pair with both buttons on or both off ends the scan, and
// the caller's comparison with eleven answers then fails, which a look at the "Yes" buttons alone
// might not show.
QList<bool> answersYes(const checkListWindow *list)
{
    QList<bool> yes;
    for (int i = 0; i < list->questionCount(); ++i) {
        // Exactly one of the pair is on.
        if (list->yesButton(i)->isChecked() == list->noButton(i)->isChecked())
            return {};
        yes.append(list->yesButton(i)->isChecked());
    }
    return yes;
}

} // namespace

// Qt Test runs the private slots as tests and repeats a test for each row of the slot with the
// same name and a _data ending. As the fixture is built inside the test, no answers or messages
// carry over from one row to the next.
class tst_CheckList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The list is application-modal yet is shown without a nested event loop: choose returns while
    // the window is still open, and the desktop has no modal title on record.
    void theCommandShowsTheWindowWithoutWaiting()
    {
        AppFixture f;
        checkListWindow *list = showCheckList(f);
        QVERIFY(list);
        QVERIFY(list->isOpen());
        QCOMPARE(list->title(), QStringLiteral("Final Check List"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Final Check List"));
        QCOMPARE(list->size(), QSize(515, 298));
        QCOMPARE(list->windowModality(), Qt::ApplicationModal);
        // The window refuses close events, as onlyItsButtonClosesIt checks, so a close box in the
        // title bar would do nothing when clicked.
        QVERIFY(!(list->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(list->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(list->questionCount(), 11);
        QCOMPARE(list->closeButton()->text(), QStringLiteral("Close"));
        QCOMPARE(list->closeButton()->objectName(), QStringLiteral("PushButton1"));
        QCOMPARE(inWindow(list->closeButton(), list), QRect(404, 258, 95, 20));
        QVERIFY(list->closeButton()->isDefault());
        // Nothing was run modally and nothing was said.
        QVERIFY(f.desktop().modalTitles.isEmpty());
        QVERIFY(f.desktop().messages.isEmpty());
        QCOMPARE(answersYes(list), QList<bool>(11, true));
    }

    void questionsAsDesigned_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QPoint>("yes");
        QTest::addColumn<QPoint>("no");
        QTest::addColumn<QRect>("box");
        // Rectangles and points are in window coordinates. For the buttons only the top left
        // corner is listed, because they share one size, 44 by 20, which the test adds itself.
        auto row = [](int n, const char *text, QRect label, QPoint yes, QPoint no, QRect box) {
            QTest::addRow("%d", n) << n << QString::fromUtf8(text) << label << yes << no << box;
        };
        row(1,
            "Have you identified what the needs are and who will benefit?",
            { 13, 25, 184, 29 },
            { 199, 21 },
            { 199, 37 },
            { 5, 19, 242, 40 });
        row(2,
            "Did the needs assessment involve those both directly and indirectly affected?",
            { 13, 70, 184, 29 },
            { 199, 66 },
            { 199, 82 },
            { 5, 64, 242, 40 });
        row(3,
            "Have you presented enough evidence to support your request?",
            { 13, 115, 184, 29 },
            { 199, 111 },
            { 199, 127 },
            { 5, 109, 242, 40 });
        row(4,
            "Is the project realistic?",
            { 13, 160, 184, 29 },
            { 199, 156 },
            { 199, 172 },
            { 5, 154, 242, 40 });
        row(5,
            "Have you defined the project clearly?",
            { 13, 205, 184, 29 },
            { 199, 201 },
            { 199, 217 },
            { 5, 199, 242, 40 });
        row(6,
            "Have you determined the best solution by examining alternatives?",
            { 13, 250, 184, 29 },
            { 199, 246 },
            { 199, 262 },
            { 5, 244, 242, 40 });
        // The closing carriage return is part of the expected text. Both the question list and the
        // label are compared exactly, so trimming it on one side breaks this row.
        row(7,
            "Does your proposal stick to the main point without unnecessary digressions?\r",
            { 269, 25, 184, 29 },
            { 455, 21 },
            { 455, 37 },
            { 261, 19, 242, 40 });
        row(8,
            "Have all the criteria of the prospective donor been met?",
            { 269, 70, 177, 29 },
            { 455, 66 },
            { 455, 82 },
            { 260, 64, 242, 40 });
        row(9,
            "Is the project within the scope of your organization's mission statement?",
            { 269, 115, 177, 29 },
            { 455, 111 },
            { 455, 127 },
            { 260, 109, 242, 40 });
        row(10,
            "Do all the budgetary line items reflect tasks?",
            { 269, 160, 177, 29 },
            { 455, 156 },
            { 455, 172 },
            { 260, 154, 242, 40 });
        // The trailing space counts too, for the same reason as the carriage return of question 7.
        row(11,
            "Are all goals and objectives clearly defined and well stated? ",
            { 269, 205, 177, 29 },
            { 455, 201 },
            { 455, 217 },
            { 260, 199, 242, 40 });
    }

    void questionsAsDesigned()
    {
        QFETCH(int, question);
        QFETCH(QString, text);
        QFETCH(QRect, label);
        QFETCH(QPoint, yes);
        QFETCH(QPoint, no);
        QFETCH(QRect, box);
        AppFixture f;
        checkListWindow *list = showCheckList(f);
        QVERIFY(list);
        const int i = question - 1;
        // The static list and the label must agree: the spelling test reads only questions(), so
        // it speaks for the window only as long as the labels show those same strings.
        QCOMPARE(checkListWindow::questions().at(i), text);

        QLabel *field = list->label(i);
        QCOMPARE(field->objectName(), QStringLiteral("StaticText%1").arg(question));
        QCOMPARE(field->text(), text);
        QCOMPARE(inWindow(field, list), label);
        QVERIFY(field->wordWrap());

        QRadioButton *yesButton = list->yesButton(i);
        QRadioButton *noButton = list->noButton(i);
        // The buttons are numbered straight through the list, two to a question. Question 3 has
        // RadioButton5 for "Yes" and RadioButton6 for "No", and question 11 ends at RadioButton22.
        QCOMPARE(yesButton->objectName(), QStringLiteral("RadioButton%1").arg(2 * question - 1));
        QCOMPARE(noButton->objectName(), QStringLiteral("RadioButton%1").arg(2 * question));
        QCOMPARE(yesButton->text(), QStringLiteral("Yes"));
        QCOMPARE(noButton->text(), QStringLiteral("No"));
        QCOMPARE(inWindow(yesButton, list), QRect(yes, QSize(44, 20)));
        QCOMPARE(inWindow(noButton, list), QRect(no, QSize(44, 20)));
        QVERIFY(yesButton->isChecked());

        // The pair shares a caption-less box of its own.
        QGroupBox *group = list->groupBox(i);
        QCOMPARE(group->objectName(), QStringLiteral("GroupBox%1").arg(question));
        QCOMPARE(group->title(), QString());
        QCOMPARE(inWindow(group, list), box);
        // Radio buttons exclude each other among those with the same parent. With one parent for
        // the whole list, answering one question would clear the answer to another.
        QCOMPARE(yesButton->parentWidget(), group);
        QCOMPARE(noButton->parentWidget(), group);
        // The box has no title that a screen reader could speak, so it needs an accessible name of
        // its own.
        QVERIFY(!group->accessibleName().isEmpty());
    }

    // The questions are read before a proposal goes out: a misspelling there undoes the advice.
    void questionsAreSpelledRight()
    {
        HunspellChecker dictionary;
        // Without a dictionary no word can be judged, so the test is skipped and does not fail on
        // such a machine.
        if (!dictionary.isAvailable())
            QSKIP("no American English dictionary installed");
        for (const QString &question : checkListWindow::questions()) {
            // A span is a start and a length in the question's own text. The piece is normalized
            // before the lookup, and a failure prints the word together with its question.
            for (const SpellingWords::Span &span : SpellingWords::find(question)) {
                const QString word
                    = SpellingWords::normalized(QStringView(question).mid(span.start, span.length));
                QVERIFY2(dictionary.isCorrect(word),
                         qPrintable(word + QStringLiteral(" in ") + question));
            }
        }
    }

    void eachNoClickWarnsOnce_data()
    {
        QTest::addColumn<int>("question");
        for (int n = 1; n <= 11; ++n)
            QTest::addRow("%d", n) << n;
    }

    void eachNoClickWarnsOnce()
    {
        QFETCH(int, question);
        AppFixture f;
        checkListWindow *list = showCheckList(f);
        QVERIFY(list);
        const int i = question - 1;

        QTest::mouseClick(list->noButton(i), Qt::LeftButton);
        // Comparing with a list of one checks the wording and the count together.
        QCOMPARE(f.desktop().messages, QStringList { revision });
        QList<bool> expected(11, true);
        expected[i] = false;
        // The answer stays on "No"; the other questions are untouched.
        QCOMPARE(answersYes(list), expected);

        // Back to "Yes": nothing to say.
        QTest::mouseClick(list->yesButton(i), Qt::LeftButton);
        // The record grows over the whole life of the fixture, so a size still at 1 means that the
        // click on "Yes" added nothing.
        QCOMPARE(f.desktop().messages.size(), 1);
        QCOMPARE(answersYes(list), QList<bool>(11, true));
    }

    void everyNoClickWarnsAgain()
    {
        AppFixture f;
        checkListWindow *list = showCheckList(f);
        QVERIFY(list);
        QTest::mouseClick(list->noButton(0), Qt::LeftButton);
        QTest::mouseClick(list->noButton(6), Qt::LeftButton);
        QTest::mouseClick(list->noButton(10), Qt::LeftButton);
        // Clicking a "No" that is already on warns once more.
        QTest::mouseClick(list->noButton(6), Qt::LeftButton);
        // Three questions and one repeated click make four messages but only three answers of
        // "No". The warning follows the click, not the change of state.
        QCOMPARE(f.desktop().messages, QStringList(4, revision));
        QList<bool> expected(11, true);
        expected[0] = expected[6] = expected[10] = false;
        QCOMPARE(answersYes(list), expected);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void keyboardChoiceOfNoWarnsToo()
    {
        AppFixture f;
        checkListWindow *list = showCheckList(f);
        QVERIFY(list);
        // A widget has keyboard focus only in the active window, so the test waits for activation
        // before it relies on setFocus.
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        list->yesButton(3)->setFocus();
        QVERIFY(list->yesButton(3)->hasFocus());
        // The arrow key moves the choice to the next button of the pair without a mouse click, so
        // the warning must not depend on the mouse.
        QTest::keyClick(list->yesButton(3), Qt::Key_Down);
        QVERIFY(list->noButton(3)->isChecked());
        QCOMPARE(f.desktop().messages, QStringList { revision });
    }

    void closingAndReopeningResetsTheAnswers_data()
    {
        QTest::addColumn<int>("key"); // 0: a click on Close
        QTest::newRow("Close button") << 0;
        QTest::newRow("Return key") << int(Qt::Key_Return);
        QTest::newRow("Escape key") << int(Qt::Key_Escape);
    }

    void closingAndReopeningResetsTheAnswers()
    {
        QFETCH(int, key);
        AppFixture f;
        checkListWindow *list = showCheckList(f);
        QVERIFY(list);
        for (int i : { 1, 3, 4, 8 })
            QTest::mouseClick(list->noButton(i), Qt::LeftButton);
        QCOMPARE(f.desktop().messages.size(), 4);

        // Closing takes the list out of use at once but deletes it later: isOpen is still called
        // on it below. The QPointer turns null on deletion, and waiting for that ensures that the
        // reopened list is a new object.
        QPointer<checkListWindow> closing(list);
        // The key goes to a radio button, not to the window, so Return and Escape have to work
        // while an answer has the focus.
        if (key)
            QTest::keyClick(list->noButton(8), Qt::Key(key));
        else
            QTest::mouseClick(list->closeButton(), Qt::LeftButton);
        QVERIFY(!list->isOpen());
        QCOMPARE(f.app().tools().existingCheckList(), nullptr);
        QTRY_VERIFY(!closing);

        checkListWindow *again = showCheckList(f);
        QVERIFY(again);
        QCOMPARE(answersYes(again), QList<bool>(11, true));
        // Still the four warnings from before: neither closing nor the reset to "Yes" may add one.
        QCOMPARE(f.desktop().messages.size(), 4);
    }

    void onlyItsButtonClosesIt()
    {
        AppFixture f;
        QPointer<checkListWindow> list = showCheckList(f);
        QVERIFY(list);
        // The window manager's close box and Alt+F4 send a close event.
        QVERIFY(!list->close());
        QVERIFY(list->isOpen());
        // Minimized, the modal list would hide and leave the program blocked.
        list->setWindowState(Qt::WindowMinimized);
        // The window undoes the minimizing only once events are handled, hence the repeated check.
        QTRY_VERIFY(!list->isMinimized());
        QVERIFY(list->isVisible());
        QTest::mouseClick(list->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!list);
    }
};

QTEST_MAIN(tst_CheckList)
#include "tst_checklist.moc"
