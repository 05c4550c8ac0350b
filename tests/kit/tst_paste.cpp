/*
 * Pastes clipboard text into one of three fields of the running program and compares the field's
 * text and its count of text blocks with the row's. Each data row names its target; fieldFor opens
 * the window that holds that field and returns the field, or null when a step fails, which ends
 * the test before anything is pasted.
 */
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "budget/BudgetRegistrar.h"
#include "budget/spreadSheetWind.h"
#include "documents/DocumentsRegistrar.h"
#include "documents/FindWindow.h"
#include "documents/TextWindow.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowManager.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// What a paste brings in: every kind of line end becomes the field's line
// break, and a one-line field stays one line whatever is pasted.

namespace {

// Any target other than "document" and "find" ends up at the budget entry, so a mistyped name in a
// row would test that field instead.
EditFieldPlus *fieldFor(AppFixture &f, const QString &target)
{
    if (target == QLatin1String("document")) {
        f.choose(QStringLiteral("FileNew"));
        auto *document = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        return document ? document->textField() : nullptr;
    }
    if (target == QLatin1String("find")) {
        f.choose(QStringLiteral("FileNew"));
        f.choose(QStringLiteral("EditFind"));
        FindWindow *find = f.app().documents().existingFindWindow();
        return find ? find->findText() : nullptr;
    }
    QApplication::setActiveWindow(f.app().mainFrame());
    // Activation is only requested above and arrives through the event loop, so the menu command
    // waits for it.
    if (!QTest::qWaitForWindowActive(f.app().mainFrame()))
        return nullptr;
    f.choose(QStringLiteral("BudgetSpreadsheet"));
    spreadSheetWind *budget = f.app().budgets().existingBudgetSpreadsheet();
    if (!budget)
        return nullptr;
    // The cell gets the focus before the grid is asked for the field bound to it.
    budget->canvas1()->setCellFocus(1, 1);
    return budget->canvas1()->boundField();
}

} // namespace

class tst_Paste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineEndsArePastedAsTheFieldTakesThem_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("modelText");
        QTest::addColumn<int>("blocks");
        QTest::newRow("document, lone CR") << "document"
                                           << "one\rtwo"
                                           << "one\r\ntwo" << 2;
        // CR LF counts as one break: three breaks give four blocks, where taking CR and LF apart
        // would give five.
        QTest::newRow("document, CR LF, LF and CR") << "document"
                                                    << "a\r\nb\nc\rd"
                                                    << "a\r\nb\r\nc\r\nd" << 4;
        QTest::newRow("find, lone CR") << "find"
                                       << "Needs\rStatement"
                                       << "Needs Statement" << 1;
        // The pair at the end becomes a single space, which is neither doubled nor trimmed.
        QTest::newRow("find, CR LF at the end") << "find"
                                                << "Budget\r\n"
                                                << "Budget " << 1;
        QTest::newRow("budget entry, three lines") << "budget"
                                                   << "Rent\r\nTravel\nStaff"
                                                   << "Rent Travel Staff" << 1;
        // Unicode's separators are characters of the text, kept, never breaks.
        QTest::newRow("budget entry, Unicode separators")
            << "budget" << QStringLiteral("Rent\u2029Travel\u2028Staff")
            << QStringLiteral("Rent\u2029Travel\u2028Staff") << 1;
    }

    void lineEndsArePastedAsTheFieldTakesThem()
    {
        QFETCH(QString, target);
        QFETCH(QString, pasted);
        QFETCH(int, blocks);
        AppFixture f;
        EditFieldPlus *field = fieldFor(f, target);
        QVERIFY(field);
        QApplication::clipboard()->setText(pasted);
        field->paste();
        // QTEST reads the expected value from the named column itself, so modelText is not fetched
        // above.
        QTEST(field->modelText(), "modelText");
        // The block count shows whether a break really divides the field's document, which the
        // text alone does not tell.
        QCOMPARE(field->document()->blockCount(), blocks);
    }
};

QTEST_MAIN(tst_Paste)
#include "tst_paste.moc"
