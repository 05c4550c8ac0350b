/*
 * Drives the application through an AppFixture, checking start-up, opening files, page setup,
 * quitting and the order and placing of windows. Most tests build their own fixture, choose menu
 * commands by name and then look at the documents, the window list and what the fixture's desktop
 * recorded. Answers to dialogs are queued on that desktop before the command that asks for them,
 * and are used up in order. Checks on things that happen only once events are processed use the
 * QTRY_ macros.
 */
#include "kit/core/FontFamilies.h"
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "app/TessalyApplication.h"
#include "budget/spreadSheetWind.h"
#include "documents/PrintJob.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/SaveChanges.h"
#include "kit/core/Globals.h"
#include "kit/core/UserSettings.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

namespace {

// The text goes in through the edit field, as typing would, so the document counts as changed and
// closing it raises the save question. A new window opens in front, so the order of calls to this
// helper sets the starting order of the window list.
TextWindow *openDocument(AppFixture &f, const QString &title, bool changed)
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->setTitle(title);
    doc->showWindow();
    if (changed)
        doc->textField()->insertPlainText(QStringLiteral("unsaved"));
    return doc;
}

// Notes, for each close question, the window in front and the question.
class QuestionWatcher : public QObject
{
public:
    // The watcher keeps a reference to the application, so it must be declared after the fixture;
    // it is then destroyed first, and Qt drops the event filter with it.
    explicit QuestionWatcher(App &app)
        : m_app(app)
    {
        // A filter on qApp sees the events of all objects in the main thread. That is needed here
        // because the dialog does not exist yet when the watcher is made.
        qApp->installEventFilter(this);
    }

    // One entry per dialog shown, in order, as "front title: question". With no window in front
    // the part before the colon is empty.
    QStringList asked;

protected:
    // Only looks on: the base class returns false, so the event still reaches the dialog and the
    // queued answer works as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<SaveChanges *>(watched);
        // The show event is the moment to look: the question is already in the label and no answer
        // has been given, so the front window is the one the user would see behind the dialog.
        if (dialog && event->type() == QEvent::Show) {
            const auto *text = dialog->findChild<QLabel *>(QStringLiteral("StaticText1"));
            const Window *front = m_app.windows().frontWindow();
            asked.append((front ? front->title() : QString()) + QStringLiteral(": ")
                         + text->text());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    App &m_app;
};

} // namespace

class tst_Application : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpShowsTheUntitledDocument()
    {
        AppFixture f;
        f.app().start();
        TextWindow *doc = f.app().documents().existingStartupDocument();
        QVERIFY(doc);
        // Must come before any wait: start() has made the document, but the first turn of the
        // event loop may open it.
        QVERIFY(!doc->isOpen()); // hidden until the Open handler runs
        QTRY_VERIFY(doc->isOpen());
        QCOMPARE(doc->title(), QStringLiteral("Untitled"));
        QCOMPARE(doc->frame()->pos(), QPoint(180, 44));
        QCOMPARE(f.app().windows().frontWindow(), doc);
    }

    // A grey line says where the course begins; it is no part of the text, so typing hides it and
    // neither the count nor the saved file ever holds it.
    void startUpDocumentSaysWhereToBegin()
    {
        AppFixture f;
        f.app().start();
        TextWindow *doc = f.app().documents().existingStartupDocument();
        QTRY_VERIFY(doc->isOpen());
        EditFieldPlus *field = doc->textField();
        QVERIFY(field->placeholderText().contains(QStringLiteral("Components")));
        // The grey line is the field's placeholder, so the document underneath is still empty
        // while it shows.
        QVERIFY(field->document()->isEmpty());
        QTest::keyClicks(field, QStringLiteral("Dear"));
        QCOMPARE(doc->text(), QStringLiteral("Dear"));
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 1"));
        const QString path = f.path(QStringLiteral("Letter"));
        // The document has no file yet, so FileSave asks for a path and takes this one.
        f.desktop().saveAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // Compares the exact bytes: four letters, with neither the grey line nor a line end added.
        QCOMPARE(readTestFile(path), QByteArray("Dear"));

        QVERIFY(f.choose(QStringLiteral("FileNew")));
        auto *fresh = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(fresh && fresh != doc);
        // Only the start-up document carries the hint; one made with FileNew starts without it.
        QVERIFY(fresh->textField()->placeholderText().isEmpty());
    }

    void fontMenuListsTheFonts()
    {
        AppFixture f;
        // The names are passed in, so the result does not depend on the fonts installed on the
        // machine.
        FontFamilies::fillMenu(f.app().context().menu, { "Arial", "Courier", "Geneva" });
        QStringList texts;
        for (int id : f.app().context().menu.elements(QStringLiteral("FontName")))
            texts.append(f.app().context().menu.entry(id).text);
        QCOMPARE(texts, QStringList({ "Arial", "Courier", "Geneva" }));
        QCOMPARE(f.app().context().menu.elementIndexes(QStringLiteral("FontName")),
                 QList<int>({ 0, 1, 2 }));
    }

    // The rows sit on both sides of the limit: five tabs in the first line make a spreadsheet,
    // four do not. The second line of the first row has no tab, so later lines need not match.
    void fileOpenTellsSpreadsheetsFromDocuments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("five tabs") << QByteArray("a\tb\tc\td\te\tf\r\nmore") << true;
        QTest::newRow("four tabs") << QByteArray("a\tb\tc\td\te\r\n") << false;
        QTest::newRow("prose") << QByteArray("Dear Ms. Ortega,\r\n") << false;
    }

    void fileOpenTellsSpreadsheetsFromDocuments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, spreadsheet);
        AppFixture f;
        // The name has no extension and is the same for each row, so only the content can decide
        // which kind of window opens.
        const QString path = f.path(QStringLiteral("Proposal Draft"));
        writeTestFile(path, bytes);
        f.desktop().openAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileOpen")));
        QCOMPARE(f.app().windows().windowCount(), 1);
        if (spreadsheet) {
            auto *budget = qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow());
            QVERIFY(budget);
            QVERIFY(budget->isOpen());
            QCOMPARE(budget->title(), QStringLiteral("Proposal Draft"));
            QCOMPARE(budget->documentFile(), path);
            QVERIFY(budget->paletteFile().isEmpty());
            // Fields without a style record are texts, and the user is told
            // once the budget is in view.
            QCOMPARE(budget->sheet().text(1, 1), QStringLiteral("a"));
            // "more" is the first field of the second line, so the arguments are column, then row,
            // both counted from 1.
            QCOMPARE(budget->sheet().text(1, 2), QStringLiteral("more"));
            QTRY_COMPARE(f.desktop().messages.size(), 1);
            // Filling the sheet from the file must not count as an edit, or closing an untouched
            // budget would raise the save question.
            QVERIFY(!budget->isChanged());
            return;
        }
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        QCOMPARE(doc->title(), QStringLiteral("Proposal Draft"));
        QCOMPARE(doc->documentFile(), path);
        // The text keeps the \r\n of the file, so the bytes compare without converting line ends.
        QCOMPARE(doc->text(), QString::fromLatin1(bytes));
        QVERIFY(!doc->isChanged());
    }

    void openingTwiceGivesTwoWindows()
    {
        AppFixture f;
        const QString path = f.path(QStringLiteral("Letter"));
        writeTestFile(path, "Dear friend");
        // Two real paths and then a null string, which stands for cancelling the third dialog.
        f.desktop().openAnswers << path << path << QString();
        f.choose(QStringLiteral("FileOpen"));
        f.choose(QStringLiteral("FileOpen"));
        QCOMPARE(f.app().windows().windowCount(), 2);
        // Placement: each window lands 10 pixels further right and down.
        QCOMPARE(f.app().windows().windows()[0]->frame()->pos(), QPoint(190, 54));
        // The list runs from front to back, so the older window is at index 1 and has the first
        // place. The newer one is at 180 + 10, 44 + 10, which is 190, 54.
        QCOMPARE(f.app().windows().windows()[1]->frame()->pos(), QPoint(180, 44));
        f.choose(QStringLiteral("FileOpen")); // cancelled
        QCOMPARE(f.app().windows().windowCount(), 2);
    }

    void unreadableFileIsReported()
    {
        AppFixture f;
        f.desktop().openAnswers << f.path(QStringLiteral("missing"));
        f.choose(QStringLiteral("FileOpen"));
        // A failed open must leave no empty window behind, only the one message that names the
        // file.
        QCOMPARE(f.app().windows().windowCount(), 0);
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("missing")));
    }

    void pageSetupIsKeptBeyondTheStartupDocumentAndTheRun()
    {
        // Settings live in a file that outlasts a run, so anything stored earlier has to go before
        // the first dialog.
        QFile::remove(UserSettings::fileName());
        const QString letter = QStringLiteral("size=Letter;orientation=landscape");
        {
            // The inner block ends the first fixture before the next is built, which plays the
            // part of quitting and starting again.
            AppFixture f;
            f.desktop().pageSetupAnswer = letter;
            QVERIFY(f.choose(QStringLiteral("FilePageSetup")));
            TextWindow *startup = f.app().documents().existingStartupDocument();
            // start() is not called in this test, yet the document is there once FilePageSetup has
            // run.
            QVERIFY(startup);
            QCOMPARE(startup->pageSetup(), letter);

            // Cancelled: nothing changes; the dialog started from the stored text.
            f.desktop().pageSetupAnswer = QString();
            f.choose(QStringLiteral("FilePageSetup"));
            QCOMPARE(f.desktop().pageSetupStarts.last(), letter);
            QCOMPARE(startup->pageSetup(), letter);

            // Closing the start-up document keeps them.
            startup->requestClose();
            // No event loop turns here, so pending deleteLater() calls are carried out by hand.
            // The startup pointer must not be used after this; the checks below look the document
            // up again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f.choose(QStringLiteral("FilePageSetup"));
            QCOMPARE(f.desktop().pageSetupStarts.last(), letter);
            QVERIFY(f.app().documents().existingStartupDocument() != nullptr);
            // The command may bring the start-up document back to hold the setup, but must not
            // show it.
            QVERIFY(!f.app().documents().existingStartupDocument()->isOpen());
        }
        // And the next run starts from them.
        AppFixture f;
        f.choose(QStringLiteral("FilePageSetup"));
        // This fixture was given no page setup answer, so the text can only come from what the
        // first run stored.
        QCOMPARE(f.desktop().pageSetupStarts.last(), letter);
        QCOMPARE(PrintJob(f.app().context(), nullptr).pageLayout().pageSize().id(),
                 QPageSize::Letter);
        // A failed check returns before this line; the removal at the top then covers the next run
        // of this test.
        QFile::remove(UserSettings::fileName());
    }

    void quitAsksEveryWindowAndOneVetoStopsIt()
    {
        AppFixture f;
        TextWindow *clean = f.app().documents().newDocument();
        clean->showWindow();
        TextWindow *dirty = f.app().documents().newDocument();
        dirty->showWindow();
        dirty->textField()->insertPlainText(QStringLiteral("unsaved"));
        // Set up before the first attempt, so it would also catch a signal sent by the vetoed
        // close.
        QSignalSpy quitting(&f.app(), &App::quitRequested);

        // Closing the main window is quitting: a veto keeps everything open.
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        f.app().mainFrame()->close();
        QVERIFY(f.app().mainFrame()->isVisible());
        QCOMPARE(quitting.count(), 0);
        QCOMPARE(f.app().windows().windowCount(), 2);
        QVERIFY(clean->isOpen());
        QVERIFY(dirty->isOpen());
        // One title for two windows: the unchanged document is closed without a question.
        QCOMPARE(f.desktop().modalTitles, QStringList { "Changes Not Saved" });

        f.desktop().modalAnswers << QStringLiteral("Don't Save");
        QVERIFY(f.choose(QStringLiteral("FileQuit")));
        QCOMPARE(quitting.count(), 1);
        QCOMPARE(f.app().windows().windowCount(), 0);
        // Asked once per window, not again while closing.
        QCOMPARE(f.desktop().modalTitles.size(), 2);
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // What a click on a document or a floating window does: activation
    // alone brings it to the front of the window list.
    void activationBringsAWindowToTheFront()
    {
        AppFixture f;
        TextWindow *first = f.app().documents().newDocument();
        first->showWindow();
        TextWindow *second = f.app().documents().newDocument();
        second->showWindow();
        QCOMPARE(f.app().windows().frontWindow(), second);

        QApplication::setActiveWindow(f.app().mainFrame());
        // Only Qt's own activation is used, with no call to the window list. A failed cast would
        // pass null, which activates no subwindow, and the check below would then fail.
        f.app().mainFrame()->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(first->frame()));
        QTRY_COMPARE(f.app().windows().frontWindow(), first);

        spreadSheetWind *budget = f.app().budgets().newBudget();
        budget->showWindow();
        QCOMPARE(f.app().windows().frontWindow(), budget);
        Window *palette = f.app().documents().proposalPalette();
        palette->show();
        // The palette is activated as a top-level window, not through the MDI area, so this covers
        // the second way to the front.
        QApplication::setActiveWindow(palette);
        QTRY_COMPARE(f.app().windows().frontWindow(), palette);
    }

    void quitAsksWithEachChangedWindowInFront()
    {
        AppFixture f;
        TextWindow *narrative = openDocument(f, QStringLiteral("Budget narrative"), true);
        openDocument(f, QStringLiteral("Clean"), false);
        TextWindow *letter = openDocument(f, QStringLiteral("Letter"), true);
        openDocument(f, QStringLiteral("Last opened"), false);
        QApplication::setActiveWindow(f.app().mainFrame());
        // Clicks go to the viewport, since that is the widget of a scroll area that receives the
        // mouse. After both clicks the order is Letter, Budget narrative, Last opened, Clean.
        QTest::mouseClick(narrative->textField()->viewport(), Qt::LeftButton);
        QTest::mouseClick(letter->textField()->viewport(), Qt::LeftButton);

        QuestionWatcher watcher(f.app());
        f.desktop().modalAnswers << QStringLiteral("Don't Save") << QStringLiteral("Cancel");
        QVERIFY(!f.app().quit());
        // Questions follow the window order from the front, not the order of opening, and skip the
        // two unchanged windows. In each entry the title before the colon matches the one in the
        // question, so the user sees the document being asked about. Cancel on the second makes
        // quit() return false.
        QCOMPARE(watcher.asked,
                 QStringList({ "Letter: Save changes to \u201CLetter\u201D before closing?",
                               "Budget narrative: Save changes to \u201CBudget narrative\u201D "
                               "before closing?" }));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void closingTheFrontDocumentBringsTheOneBehindForward()
    {
        AppFixture f;
        TextWindow *first = openDocument(f, QStringLiteral("First"), false);
        TextWindow *second = openDocument(f, QStringLiteral("Second"), false);
        TextWindow *third = openDocument(f, QStringLiteral("Third"), false);
        // The user works in the first, then the third: the second is the oldest.
        QApplication::setActiveWindow(f.app().mainFrame());
        QTest::mouseClick(first->textField()->viewport(), Qt::LeftButton);
        // Front to back the order is now Third, First, Second, so closing Third must lead to
        // First, although Second was opened later.
        QTest::mouseClick(third->textField()->viewport(), Qt::LeftButton);
        QCOMPARE(f.app().windows().frontWindow(), third);

        QVERIFY(f.choose(QStringLiteral("FileClose")));
        // Qt's active subwindow and the application's window list are kept apart, so both are
        // checked. The cast gives QCOMPARE the same type on both sides.
        QTRY_COMPARE(static_cast<QWidget *>(f.app().mainFrame()->mdiArea()->activeSubWindow()),
                     first->frame());
        QCOMPARE(f.app().windows().frontWindow(), first);
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QTRY_COMPARE(static_cast<QWidget *>(f.app().mainFrame()->mdiArea()->activeSubWindow()),
                     second->frame());
        QCOMPARE(f.app().windows().frontWindow(), second);
    }

    void newWindowsCascadeInsideTheFrame()
    {
        AppFixture f;
        f.app().mainFrame()->resize(760, 620);
        QWidget *area = f.app().mainFrame()->mdiArea()->viewport();
        // Waits until the new size has taken effect, as the places are checked against the area
        // inside the frame.
        QTRY_COMPARE(f.app().mainFrame()->size(), QSize(760, 620));
        QList<Window *> opened;
        for (int i = 0; i < 3; ++i) {
            opened.append(f.app().budgets().newBudget());
            opened.last()->showWindow();
        }
        for (int i = 0; i < 4; ++i) {
            opened.append(f.app().documents().newDocument());
            opened.last()->showWindow();
        }
        // A window that asks for a place past the right edge is pulled back in.
        TextWindow *wide = f.app().documents().newDocument();
        wide->resizeTo(500, 300);
        // The left edge is 100 pixels from the right side and the window is 500 wide, so it would
        // stick out by at least 400. Size and place are set before showWindow(), which has to
        // correct them.
        wide->moveTo(area->width() - 100, 30);
        wide->showWindow();
        opened.append(wide);

        QList<QPoint> places;
        for (Window *window : opened) {
            const QRect frame = window->frame()->geometry();
            QVERIFY2(area->rect().contains(frame), qPrintable(window->title()));
            // No two of the eight windows may share a top left corner, or one could hide another.
            // The cascade must therefore not return to a place in use when it runs out of room.
            QVERIFY2(!places.contains(frame.topLeft()), qPrintable(window->title()));
            places.append(frame.topLeft());
        }
    }

    void titleLookupNeedsMoreThanOneWindow()
    {
        AppFixture f;
        TextWindow *notes = f.app().documents().newDocument();
        notes->setTitle(QStringLiteral("Notes"));
        notes->showWindow();
        // The title matches apart from case, but with a single window open the lookup still gives
        // null.
        QCOMPARE(f.app().windows().findWindowByTitle(QStringLiteral("notes")), nullptr);

        TextWindow *other = f.app().documents().newDocument();
        other->showWindow();
        QCOMPARE(f.app().windows().frontWindow(), other);
        QCOMPARE(f.app().windows().findWindowByTitle(QStringLiteral("NOTES")), notes);
        // The lookup does more than search: it also brings the window it finds to the front.
        QCOMPARE(f.app().windows().frontWindow(), notes);
        QCOMPARE(f.app().windows().findWindowByTitle(QStringLiteral("Budget Example")), nullptr);
    }

    void uncaughtErrorMessage()
    {
        const std::runtime_error error("disk");
        QCOMPARE(TessalyApplication::className(error), QStringLiteral("std::runtime_error"));
        // The message is built from the class name alone; the exception's own text, "disk", does
        // not appear in it.
        QCOMPARE(TessalyApplication::uncaughtMessage(QStringLiteral("std::runtime_error")),
                 QStringLiteral("An exception of class std::runtime_error was not handled.\n"
                                "The application must shut down."));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_Application)
#include "tst_application.moc"
