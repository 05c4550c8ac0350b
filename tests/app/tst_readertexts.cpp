/*
 * Checks what a screen reader gets from the program's windows through Qt's accessibility
 * interfaces. Two helpers walk the accessible tree, one down from a window to its status bars, the
 * other up from a control to its window, and the tests compare the texts found with those the
 * widgets hold. Each test makes its own AppFixture, so no window is carried over from one to the
 * next.
 */
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "tools/checkListWindow.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

// The status bars under an accessible object, as a reader's status-bar command looks for them.
void findStatusBars(QAccessibleInterface *face, QList<QAccessibleInterface *> *found)
{
    // Both the query for an object and child() can give null, so the check here covers the first
    // call and each step down.
    if (!face)
        return;
    if (face->role() == QAccessible::StatusBar)
        found->append(face);
    for (int i = 0; i < face->childCount(); ++i)
        findStatusBars(face->child(i), found);
}

// What a reader speaks as the keyboard lands on a control: the names of the
// boxes and windows it is in, then its own name and description.
QStringList spokenOnFocus(QWidget *control)
{
    QStringList spoken;
    // Innermost first: the control's own name and description, then each parent outwards, up to
    // and including the first dialog or window; nothing beyond that is added.
    for (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control); face;
         face = face->parent()) {
        spoken << face->text(QAccessible::Name);
        if (face->object() == control)
            spoken << face->text(QAccessible::Description);
        if (face->role() == QAccessible::Dialog || face->role() == QAccessible::Window)
            break;
    }
    return spoken;
}

} // namespace

class tst_ReaderTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWordCountIsTheDocumentsStatusBar()
    {
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->insertPlainText(QStringLiteral("one two three"));
        QList<QAccessibleInterface *> bars;
        findStatusBars(QAccessible::queryAccessibleInterface(doc->frame()), &bars);
        QVERIFY(!bars.isEmpty());
        QCOMPARE(bars.first()->object(), doc->wordCount());
        QCOMPARE(bars.first()->text(QAccessible::Name), QStringLiteral("Word Count: 3"));
    }

    void theStartupHintIsReadWhileItShows()
    {
        AppFixture f;
        TextWindow *doc = f.app().documents().startupDocument();
        doc->showWindow();
        EditFieldPlus *field = doc->textField();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(field);
        const QString hint = field->placeholderText();
        QVERIFY(!hint.isEmpty());
        QCOMPARE(face->text(QAccessible::Description), hint);
        QTest::keyClicks(field, QStringLiteral("Dear"));
        QCOMPARE(face->text(QAccessible::Description), QString());
        // Four Backspaces for the four letters of Dear: the field is empty again, and the
        // description must come back with it.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(face->text(QAccessible::Description), hint);
    }

    // Each question once, whichever of its answers the keyboard lands on.
    void eachCheckListQuestionIsReadOnce()
    {
        AppFixture f;
        QVERIFY(f.choose(QStringLiteral("checkList")));
        checkListWindow *list = f.app().tools().finalCheckList();
        for (int question = 0; question < 11; ++question) {
            const QString text = list->groupBox(question)->accessibleName();
            QVERIFY(!text.isEmpty());
            // Both answers are tried: the question should come from the box around them, and an
            // answer that repeated it in its own description would bring the count to 2.
            for (QRadioButton *answer : { list->yesButton(question), list->noButton(question) }) {
                const QStringList spoken = spokenOnFocus(answer);
                QVERIFY2(spoken.count(text) == 1, qPrintable(spoken.join(QLatin1String(" | "))));
                QVERIFY(spoken.contains(answer->text()));
            }
        }
    }
};

QTEST_MAIN(tst_ReaderTexts)
#include "tst_readertexts.moc"
