/*
 * Works the palette as a user does, with menu commands, clicks and keys, and checks the entry
 * files, the rows, the open documents and the dialogs. Three things have to be kept apart: the
 * files in Data Files/Palette, the rows, which follow when the folder is read again, and
 * paletteFile(), which links a document to the entry its saves rewrite. Answers are queued before
 * a command, in the order its dialogs come. Save and Remove act on the window in front, so tests
 * often activate or click a window first.
 */
#include "support/AppFixture.h"

#include "app/MDImax.h"
#include "app/MainFrame.h"
#include "budget/spreadSheetWind.h"
#include "documents/PaletteService.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "documents/paletteNameWind.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Ends in a slash, so an entry's name can be appended as it is.
QString paletteDir(AppFixture &f)
{
    return f.path(QStringLiteral("Data Files/Palette/"));
}

// The fixture starts without this folder, and saving does not make it. A test that wants entries
// calls this first; the tests for a missing folder leave it out.
void makePaletteFolder(AppFixture &f)
{
    QVERIFY(QDir().mkpath(paletteDir(f)));
}

// Sorted, so comparisons do not depend on the order in the list; the order of the rows themselves
// is not checked by this.
QStringList rows(const ProposalPalette *palette)
{
    QStringList names;
    for (int i = 0; i < palette->paletteListbox()->count(); ++i)
        names.append(palette->paletteListbox()->item(i)->text());
    names.sort();
    return names;
}

QStringList entryFiles(AppFixture &f)
{
    // Hidden files are included, so a leftover whose name starts with a dot would be noticed too.
    QStringList names = QDir(paletteDir(f)).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// The text goes in as an edit, which leaves the document changed, without a file and titled
// Untitled.
TextWindow *openWindow(AppFixture &f, const QString &text)
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    doc->textField()->insertPlainText(text);
    return doc;
}

// Puts the palette on screen, as the tests that click or type in it need. Tests that just read the
// rows take proposalPalette() without showing it.
ProposalPalette *showPalette(AppFixture &f)
{
    ProposalPalette *palette = f.app().documents().proposalPalette();
    palette->showWindow();
    return palette;
}

// Counts open text documents. A budget opens in a spreadSheetWind and is not among them.
QList<TextWindow *> documents(AppFixture &f)
{
    QList<TextWindow *> found;
    for (Window *window : f.app().windows().windows()) {
        if (auto *doc = qobject_cast<TextWindow *>(window); doc && doc->isOpen())
            found.append(doc);
    }
    return found;
}

// Makes the row current without activating the palette, so the window in front stays in front. Use
// clickRow() where a command must go to the palette.
void selectRow(ProposalPalette *palette, const QString &name)
{
    const QList<QListWidgetItem *> items
        = palette->paletteListbox()->findItems(name, Qt::MatchExactly);
    // A missing name or one listed twice ends the helper here, before first() is called on the
    // result.
    QCOMPARE(items.size(), 1);
    palette->paletteListbox()->setCurrentItem(items.first());
}

// A click on a row: the window system activates the palette first.
void clickRow(ProposalPalette *palette, const QString &name)
{
    // A simulated click is sent straight to the widget and does not activate its window, so this
    // stands in for the window system.
    QApplication::setActiveWindow(palette);
    QListWidget *list = palette->paletteListbox();
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // Item views take mouse events on their viewport, and visualItemRect() is given in the
    // viewport's coordinates.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    QCOMPARE(list->currentItem(), items.first());
}

// File in the menu bar, clicked: the frame is activated, the menu opens.
QMenu *openFileMenu(AppFixture &f)
{
    MainFrame *frame = f.app().mainFrame();
    QApplication::setActiveWindow(frame);
    QMenuBar *bar = frame->menuBar();
    // Found by object name, so the text shown in the menu bar does not matter.
    auto *menu = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The wait gives the menu time to appear. The result is null when it does not, so callers
    // check it before using it.
    return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

// Does not activate the palette first, as clickRow() does; a test does that itself where it
// matters.
void doubleClickRow(ProposalPalette *palette, const QString &name)
{
    selectRow(palette, name);
    QListWidget *list = palette->paletteListbox();
    const QRect rect = list->visualItemRect(list->currentItem());
    // The first click of the pair, then the double click itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Types into the naming dialog when the scripted desktop shows it: the next
// queued name replaces the suggested one.
class NameTyper : public QObject
{
public:
    // Takes the names in the order in which the dialogs will ask for them. An empty list makes an
    // object that records the suggestions and changes nothing.
    explicit NameTyper(QStringList names)
        : m_names(std::move(names))
    {
        // A filter on the application sees the events of all its objects, so the dialog is caught
        // although it is created inside the command. Qt drops the filter when this object is
        // destroyed.
        qApp->installEventFilter(this);
    }

    // The names offered by the dialog, one for each showing, noted before they are typed over.
    QStringList suggested;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<paletteNameWind *>(watched);
        // By the Show event the dialog has its suggestion in the field, and nothing has been
        // answered yet.
        if (dialog && event->type() == QEvent::Show) {
            suggested.append(dialog->nameField()->text());
            // With the queue used up the suggestion stands. Two names and three showings therefore
            // type twice and keep the third suggestion.
            if (!m_names.isEmpty())
                dialog->nameField()->setText(m_names.takeFirst());
        }
        // The base class returns false, so the event goes on to the dialog and it is shown as
        // usual.
        return QObject::eventFilter(watched, event);
    }

private:
    // Names still to be typed; each showing takes one from the front.
    QStringList m_names;
};

} // namespace

// Each test has its own AppFixture, but Globals::dialogResult belongs to the whole process and
// would carry over from test to test.
class tst_ProposalPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init() before each test function and each data row, so no test reads the dialog
    // result of the one before.
    void init() { Globals::dialogResult.clear(); }

    // Goes through the real start, from start() to the opened document, and checks where the
    // palette is put in relation to it.
    void startUpShowsThePaletteBesideTheStartupDocument()
    {
        AppFixture f;
        makePaletteFolder(f);
        writeTestFile(paletteDir(f) + QStringLiteral("Cover Letter"), "Dear friends");
        // In the program the splash's two seconds let the maximized frame
        // settle before the palette is placed; here it settles first.
        MDImax::maximizeMDI();
        // Lets the event loop run, so the new size of the frame has been handled before the
        // document is placed.
        QTest::qWait(50);
        // As in the program, the start-up document is made while the frame
        // is not yet on screen.
        f.app().mainFrame()->hide();
        f.app().start();
        TextWindow *doc = f.app().documents().existingStartupDocument();
        // The document may open after start() has returned, so this keeps trying while events are
        // handled.
        QTRY_VERIFY(doc->isOpen());
        ProposalPalette *palette = f.app().documents().proposalPalette();
        QVERIFY(palette->isOpen());
        QCOMPARE(palette->title(), QStringLiteral("Palette"));
        QVERIFY(!(palette->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(palette->palette().color(QPalette::Window), QColor(95, 104, 204));
        QCOMPARE(rows(palette), QStringList { "Cover Letter" });

        // The contents line up: 12 pixels left of the document, same top and height.
        const QRect document(doc->mapToGlobal(QPoint(0, 0)), doc->size());
        // The palette is 170 wide. With the document at 300 it starts at 118 and covers the pixels
        // up to 287, leaving the 12 from 288 to 299 free.
        QCOMPARE(palette->geometry(),
                 QRect(document.left() - 170 - 12, document.top(), 170, document.height()));
        // A margin of 5 on each side: 5 + 160 + 5 makes the 170 of the window, and the height
        // loses 10 in the same way.
        QCOMPARE(palette->paletteListbox()->geometry(), QRect(5, 5, 160, document.height() - 10));
        // The palette comes second, so showing it has not taken the front place from the document.
        QCOMPARE(f.app().windows().windows().mid(0, 2), (QList<Window *> { doc, palette }));
    }

    // Follows the list from a missing folder through files it has not noticed to a refresh, which
    // shows that a new file alone does not change the rows.
    void listShowsTheFolderWithDocumentIcons()
    {
        AppFixture f;
        ProposalPalette *palette = showPalette(f);
        QVERIFY(rows(palette).isEmpty()); // no Palette folder at all

        makePaletteFolder(f);
        const QStringList names { "Needs Statement", "budget.txt", "Evaluation Method" };
        for (const QString &name : names)
            writeTestFile(paletteDir(f) + name, "text");
        QVERIFY(rows(palette).isEmpty()); // only a refresh reads the folder
        palette->updatePalette();
        QStringList expected = names;
        // rows() sorts, so the expected names must be sorted the same way. This order puts
        // capitals first: Evaluation Method, Needs Statement, budget.txt.
        expected.sort();
        QCOMPARE(rows(palette), expected);
        for (int i = 0; i < palette->paletteListbox()->count(); ++i)
            QVERIFY(!palette->paletteListbox()->item(i)->icon().isNull());
        QCOMPARE(palette->paletteListbox()->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // A name too long for the narrow list is cut on screen; the tooltip and
    // the name a screen reader reads carry all of it.
    void aLongNameCanBeReadWhole()
    {
        AppFixture f;
        ProposalPalette *palette = showPalette(f);
        makePaletteFolder(f);
        const QString name
            = QStringLiteral("Needs Statement for the Connected at Home telehealth course");
        writeTestFile(paletteDir(f) + name, "text");
        palette->updatePalette();
        QListWidget *list = palette->paletteListbox();
        QCOMPARE(list->count(), 1);
        // Makes sure the name really is too wide; if it fitted, the checks below would prove
        // little.
        QVERIFY(list->fontMetrics().horizontalAdvance(name) > list->viewport()->width());
        QCOMPARE(list->item(0)->toolTip(), name);
        // Asks as a screen reader would: the list's interface has its items as children, and the
        // first child is the one row.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        QVERIFY(face && face->childCount() > 0);
        QCOMPARE(face->child(0)->text(QAccessible::Name), name);
    }

    void saveToPaletteWithTheSuggestedName_data()
    {
        // The answer to "File Exists" and what the entry holds afterwards: the second text if it
        // was replaced, the first if not.
        QTest::addColumn<QString>("replaceAnswer");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("replace") << "Replace" << QByteArray("Second draft");
        QTest::newRow("cancel") << "Cancel" << QByteArray("First draft");
    }

    // Two documents share the suggested name Untitled. The first makes the entry, the second finds
    // it there and has to ask.
    void saveToPaletteWithTheSuggestedName()
    {
        QFETCH(QString, replaceAnswer);
        QFETCH(QByteArray, entry);
        AppFixture f;
        makePaletteFolder(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        // No names to type: it just records what the dialog suggests.
        NameTyper typer({});
        const QString untitled = paletteDir(f) + QStringLiteral("Untitled");

        TextWindow *first = openWindow(f, QStringLiteral("First draft"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(typer.suggested, QStringList { "Untitled" });
        QCOMPARE(readTestFile(untitled), QByteArray("First draft"));
        QCOMPARE(first->paletteFile(), untitled);
        // Only the palette copy: the document keeps its file, title and changes.
        QVERIFY(first->documentFile().isEmpty());
        QCOMPARE(first->title(), QStringLiteral("Untitled"));
        QVERIFY(first->isChanged());
        QCOMPARE(rows(palette), QStringList { "Untitled" });

        TextWindow *second = openWindow(f, QStringLiteral("Second draft"));
        // Put there without telling the palette. Seeing it in the rows later proves that the
        // folder was read again, even when the answer was Cancel and no entry was written.
        writeTestFile(paletteDir(f) + QStringLiteral("Added Elsewhere"), "x");
        // The naming dialog comes before "File Exists", and the answers are taken in that order.
        f.desktop().modalAnswers << QStringLiteral("Save") << replaceAnswer;
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(f.desktop().modalTitles,
                 QStringList({ "Save to Palette", "Save to Palette", "File Exists" }));
        QCOMPARE(readTestFile(untitled), entry);
        // A cancelled replacement leaves the document without a link, so its later saves do not
        // touch the other document's entry.
        QCOMPARE(second->paletteFile(), replaceAnswer == "Replace" ? untitled : QString());
        // Refreshed either way.
        QCOMPARE(rows(palette), QStringList({ "Added Elsewhere", "Untitled" }));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Cancel in the first dialog must stop the command before it writes, links or refreshes
    // anything.
    void cancelInTheNamingDialogWritesNothing()
    {
        AppFixture f;
        makePaletteFolder(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        TextWindow *doc = openWindow(f, QStringLiteral("Goals and objectives"));
        writeTestFile(paletteDir(f) + QStringLiteral("Added Elsewhere"), "x");
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        // Cancel leaves "0". A Save leaves "1" with the name right behind it, as the test of
        // refused names checks.
        QCOMPARE(Globals::dialogResult, QStringLiteral("0"));
        QCOMPARE(entryFiles(f), QStringList { "Added Elsewhere" });
        QVERIFY(doc->paletteFile().isEmpty());
        QVERIFY(rows(palette).isEmpty()); // not refreshed
    }

    // Saves the same document three times: under a new name, under another name, and under the
    // name already in use.
    void linkedDocumentRenamesItsEntryToTheNameTyped()
    {
        AppFixture f;
        makePaletteFolder(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        // Two names for three dialogs, so the third save keeps the name it is offered.
        NameTyper typer({ "Timetable", "Continuity" });
        TextWindow *doc = openWindow(f, QStringLiteral("Month one"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        f.choose(QStringLiteral("FileSaveToPalette"));
        const QString timetable = paletteDir(f) + QStringLiteral("Timetable");
        QCOMPARE(doc->paletteFile(), timetable);

        // The dialog offers the entry's name; another name renames the entry.
        doc->textField()->insertPlainText(QStringLiteral(", month two"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        f.choose(QStringLiteral("FileSaveToPalette"));
        const QString continuity = paletteDir(f) + QStringLiteral("Continuity");
        // The cursor still stands behind the text inserted before, so "Month one" is followed by
        // ", month two".
        QCOMPARE(readTestFile(continuity), QByteArray("Month one, month two"));
        // The old name is gone: the entry was renamed, not copied, and the document goes with it.
        QVERIFY(!QFileInfo::exists(timetable));
        QCOMPARE(doc->paletteFile(), continuity);
        QCOMPARE(rows(palette), QStringList({ "Continuity" }));

        // Keeping the offered name rewrites the entry without asking to replace it.
        doc->textField()->insertPlainText(QStringLiteral(", three"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        f.choose(QStringLiteral("FileSaveToPalette"));
        QCOMPARE(readTestFile(continuity), QByteArray("Month one, month two, three"));
        QCOMPARE(typer.suggested, QStringList({ "Untitled", "Timetable", "Continuity" }));
        // No "File Exists" in between: a document may rewrite the entry it is linked to, although
        // the file is there.
        QCOMPARE(f.desktop().modalTitles,
                 QStringList({ "Save to Palette", "Save to Palette", "Save to Palette" }));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // An entry may have one document writing it. When a second one takes the entry over, the first
    // must lose its link, or its next plain save would put the old text back unasked.
    void replacingAnEntryUnlinksTheDocumentThatWroteIt()
    {
        AppFixture f;
        makePaletteFolder(f);
        f.app().documents().proposalPalette();
        const QString entry = paletteDir(f) + QStringLiteral("Untitled");
        TextWindow *first = openWindow(f, QStringLiteral("First"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        f.choose(QStringLiteral("FileSaveToPalette"));
        QCOMPARE(first->paletteFile(), entry);

        TextWindow *second = openWindow(f, QStringLiteral("Second"));
        f.desktop().modalAnswers << QStringLiteral("Save") << QStringLiteral("Replace");
        f.choose(QStringLiteral("FileSaveToPalette"));
        QCOMPARE(second->paletteFile(), entry);
        QCOMPARE(readTestFile(entry), QByteArray("Second"));
        QVERIFY(first->paletteFile().isEmpty());

        // The first document's next save asks again instead of overwriting.
        QApplication::setActiveWindow(f.app().mainFrame());
        // The click into the text makes the first document the front window again, and so the one
        // that Save works on.
        QTest::mouseClick(first->textField()->viewport(), Qt::LeftButton);
        QCOMPARE(f.app().windows().frontWindow(), first);
        // The document has no file yet, so Save first asks where to put it and then, being
        // unlinked, whether it should go to the palette.
        f.desktop().saveAnswers << f.path(QStringLiteral("First draft"));
        f.desktop().modalAnswers << QStringLiteral("No");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // "Save To Palette" with a capital T is this yes or no question; "Save to Palette" is the
        // naming dialog. The tests tell the two apart by that letter.
        QCOMPARE(f.desktop().modalTitles.last(), QStringLiteral("Save To Palette"));
        QCOMPARE(readTestFile(entry), QByteArray("Second"));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Walks one document through its saves: No twice, then Yes, then a save with the link in
    // place, and at last Save As, which starts the questions over.
    void paletteQuestionAtEverySaveUntilYes()
    {
        AppFixture f;
        makePaletteFolder(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        const QString letter = f.path(QStringLiteral("Letter"));
        const QString entry = paletteDir(f) + QStringLiteral("Letter");
        TextWindow *doc = openWindow(f, QStringLiteral("one"));
        // Moves the cursor to the end first, so the pieces line up as "one two three four"
        // wherever it stood.
        auto edit = [doc](const char *more) {
            doc->textField()->moveCursor(QTextCursor::End);
            doc->textField()->insertPlainText(QString::fromLatin1(more));
        };

        // One file name is enough for the plain saves: once the document has its file, Save does
        // not ask for it again.
        f.desktop().saveAnswers << letter;
        f.desktop().modalAnswers << QStringLiteral("No");
        f.choose(QStringLiteral("FileSave"));
        QCOMPARE(f.desktop().modalTitles, QStringList { "Save To Palette" });
        QVERIFY(doc->paletteFile().isEmpty());

        edit(" two");
        f.desktop().modalAnswers << QStringLiteral("No");
        f.choose(QStringLiteral("FileSave"));
        QCOMPARE(f.desktop().modalTitles.size(), 2);
        QCOMPARE(entryFiles(f), QStringList());

        // Yes: the entry takes the window title, the file's name.
        edit(" three");
        f.desktop().modalAnswers << QStringLiteral("Yes");
        f.choose(QStringLiteral("FileSave"));
        QCOMPARE(f.desktop().modalTitles.size(), 3);
        // Yes also links the document to the entry, which is what ends the questions from here on.
        QCOMPARE(doc->paletteFile(), entry);
        QCOMPARE(readTestFile(entry), QByteArray("one two three"));
        QCOMPARE(rows(palette), QStringList { "Letter" });

        // Linked: the copy is rewritten without a question, and without
        // "File Exists" although the entry is there.
        edit(" four");
        // No answer is queued, and the number of dialogs staying at 3 shows that none came.
        f.choose(QStringLiteral("FileSave"));
        QCOMPARE(f.desktop().modalTitles.size(), 3);
        QCOMPARE(readTestFile(entry), QByteArray("one two three four"));
        // One save writes both the document's own file and its palette copy.
        QCOMPARE(readTestFile(letter), QByteArray("one two three four"));

        // Save As to a new file loses the link and asks again.
        f.desktop().saveAnswers << f.path(QStringLiteral("Letter Two"));
        f.desktop().modalAnswers << QStringLiteral("No");
        f.choose(QStringLiteral("FileSaveAs"));
        QCOMPARE(f.desktop().modalTitles.last(), QStringLiteral("Save To Palette"));
        QCOMPARE(f.desktop().modalTitles.size(), 4);
        // The link belonged to the document under its old file. After Save As the entry Letter is
        // no longer rewritten by it.
        QVERIFY(doc->paletteFile().isEmpty());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // The palette question follows a save that worked. Here the folder does not exist, so one
    // message is all the user sees.
    void failedSaveAsksNothingAboutThePalette()
    {
        AppFixture f;
        makePaletteFolder(f);
        f.app().documents().proposalPalette();
        TextWindow *doc = openWindow(f, QStringLiteral("draft"));
        f.desktop().saveAnswers << f.path(QStringLiteral("no such folder/Letter"));
        f.choose(QStringLiteral("FileSave"));
        QCOMPARE(f.desktop().messages.size(), 1);
        QCOMPARE(f.desktop().modalTitles, QStringList());
        // The text is not on disk, so the document must still count as changed and be asked about
        // when it is closed.
        QVERIFY(doc->isChanged());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Closing a changed document runs the whole save, palette question included, before the window
    // goes.
    void closeProtocolOffersThePaletteAndRefreshes()
    {
        AppFixture f;
        makePaletteFolder(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        openWindow(f, QStringLiteral("Our evaluation"));
        f.desktop().modalAnswers << QStringLiteral("Save") << QStringLiteral("Yes");
        // The file name is asked for between the two dialogs above. File names and dialog answers
        // are queued apart, so their order relative to each other is not written down here.
        f.desktop().saveAnswers << f.path(QStringLiteral("Evaluation"));
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QCOMPARE(f.desktop().modalTitles, QStringList({ "Changes Not Saved", "Save To Palette" }));
        QCOMPARE(readTestFile(paletteDir(f) + QStringLiteral("Evaluation")),
                 QByteArray("Our evaluation"));
        QCOMPARE(rows(palette), QStringList { "Evaluation" });
        QVERIFY(documents(f).isEmpty());
    }

    // A document opened from the palette has the entry itself as its file, so there is no second
    // copy to ask about.
    void paletteDocumentSavesWithoutAnyQuestion()
    {
        AppFixture f;
        makePaletteFolder(f);
        const QString entry = paletteDir(f) + QStringLiteral("Needs");
        writeTestFile(entry, "Need\r\nmore");
        ProposalPalette *palette = showPalette(f);
        doubleClickRow(palette, QStringLiteral("Needs"));
        QCOMPARE(documents(f).size(), 1);
        TextWindow *doc = documents(f).first();
        QCOMPARE(doc->title(), QStringLiteral("Needs"));
        QCOMPARE(doc->documentFile(), entry);
        // File and palette link are the same path, and that is how a save knows it has already
        // reached the palette.
        QCOMPARE(doc->paletteFile(), entry);
        // The text keeps the carriage returns of the file, so a save does not change the line ends
        // the user never touched.
        QCOMPARE(doc->text(), QStringLiteral("Need\r\nmore"));

        doc->textField()->moveCursor(QTextCursor::End);
        doc->textField()->insertPlainText(QStringLiteral(" funds"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(readTestFile(entry), QByteArray("Need\r\nmore funds"));
        QVERIFY(f.desktop().modalTitles.isEmpty());
        // Empty because no file dialog came up to suggest a name in.
        QVERIFY(f.desktop().saveSuggestions.isEmpty());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void openingAnEntry_data()
    {
        // A double click opens an entry as a budget when its text has the shape of one, with five
        // tabs in a line. Four or six tabs are a near miss and must give a text document. Return
        // opens a text document even for budget text.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("double-click, four tabs") << QByteArray("a\tb\tc\td\te\r\nrest") << false;
        QTest::newRow("double-click, six tabs") << QByteArray("a\tb\tc\td\te\tf\tg") << false;
        QTest::newRow("Return, budget text")
            << QByteArray("Item\t1\t2\t3\t4\t5\r\nx\t\t\t\t\t") << true;
        QTest::newRow("Return, prose") << QByteArray("Dear friends,\r\n") << true;
    }

    // Whatever the content, these ways of opening end in one text window in front, linked to its
    // entry and unchanged.
    void openingAnEntry()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, byReturn);
        AppFixture f;
        makePaletteFolder(f);
        const QString entry = paletteDir(f) + QStringLiteral("Part");
        writeTestFile(entry, content);
        ProposalPalette *palette = showPalette(f);
        if (byReturn) {
            selectRow(palette, QStringLiteral("Part"));
            QTest::keyClick(palette->paletteListbox(), Qt::Key_Return);
        } else {
            doubleClickRow(palette, QStringLiteral("Part"));
        }
        QCOMPARE(documents(f).size(), 1);
        TextWindow *doc = documents(f).first();
        QCOMPARE(f.app().windows().frontWindow(), doc);
        QCOMPARE(doc->text(), QString::fromLatin1(content));
        QCOMPARE(doc->paletteFile(), entry);
        // Loading the text must not count as an edit, or closing at once would ask to save.
        QVERIFY(!doc->isChanged());
    }

    // Tabbing into the list makes an entry current, framed but not selected.
    void returnOpensTheEntryTheKeyboardIsOn()
    {
        AppFixture f;
        makePaletteFolder(f);
        // Budget is listed first, so opening the top row by mistake would be noticed.
        writeTestFile(paletteDir(f) + QStringLiteral("Budget"), "Item\t1\t2\t3\t4\t5\r\n");
        writeTestFile(paletteDir(f) + QStringLiteral("Summary"), "Summary text");
        ProposalPalette *palette = showPalette(f);
        QListWidget *list = palette->paletteListbox();
        // The index from the sorted names serves as the row number, which holds because the list
        // has its rows in the same order: Budget 0, Summary 1. NoUpdate moves the current row and
        // leaves the selection empty.
        list->setCurrentRow(rows(palette).indexOf(QStringLiteral("Summary")),
                            QItemSelectionModel::NoUpdate);
        QVERIFY(list->selectedItems().isEmpty());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(documents(f).size(), 1);
        QCOMPARE(documents(f).first()->text(), QStringLiteral("Summary text"));
    }

    // First Return with no row to act on, then the same entry opened again by mouse and by
    // keyboard, which must bring back the window that is already there.
    void openingWithoutSelectionOrAgainRaisesNoSecondWindow()
    {
        AppFixture f;
        makePaletteFolder(f);
        writeTestFile(paletteDir(f) + QStringLiteral("Summary"), "Summary text");
        ProposalPalette *palette = showPalette(f);
        QTest::keyClick(palette->paletteListbox(), Qt::Key_Return); // nothing selected
        QVERIFY(documents(f).isEmpty());

        doubleClickRow(palette, QStringLiteral("Summary"));
        TextWindow *doc = documents(f).first();
        TextWindow *other = openWindow(f, QStringLiteral("other"));
        QCOMPARE(f.app().windows().frontWindow(), other);
        // Another document is in front by now; a real double click would activate the palette
        // first.
        QApplication::setActiveWindow(palette);
        doubleClickRow(palette, QStringLiteral("Summary"));
        // The two are Summary and the document called other, so the entry did not get a second
        // window.
        QCOMPARE(documents(f).size(), 2);
        QCOMPARE(f.app().windows().frontWindow(), doc);
        selectRow(palette, QStringLiteral("Summary"));
        QTest::keyClick(palette->paletteListbox(), Qt::Key_Return);
        QCOMPARE(documents(f).size(), 2);
    }

    // An entry that is a link is not listed, and saving under its name
    // writes nothing through it.
    void linkEntriesAreNeverWrittenThrough()
    {
        AppFixture f;
        makePaletteFolder(f);
        const QString outside = f.path(QStringLiteral("outside"));
        writeTestFile(outside, "Not the palette's");
        // Untitled is the name the dialog will suggest, so saving without typing a name runs
        // straight into the link.
        QVERIFY(QFile::link(outside, paletteDir(f) + QStringLiteral("Untitled")));
        ProposalPalette *palette = showPalette(f);
        QVERIFY(rows(palette).isEmpty());
        TextWindow *doc = openWindow(f, QStringLiteral("Draft"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(readTestFile(outside), QByteArray("Not the palette's"));
        // A refused save must not link the document either, or the next plain save would try the
        // same path again.
        QVERIFY(doc->paletteFile().isEmpty());
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY2(f.desktop().messages.first().contains(QStringLiteral("link")),
                 qPrintable(f.desktop().messages.first()));
    }

    // An entry replaced by a link after it was opened: the next save is
    // refused and told, and the file the link points to stays as it was.
    void entryTurnedIntoALinkIsNotWrittenThrough_data()
    {
        // One row for each kind of window that can hold an entry. The budget row has five tabs and
        // opens as a spreadSheetWind, the other opens as text.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("document") << QByteArray("Entry text\r\n");
        QTest::newRow("budget") << QByteArray(":Rent\t:1200\t:\t:\t:\t:\r\n");
    }

    void entryTurnedIntoALinkIsNotWrittenThrough()
    {
        QFETCH(QByteArray, content);
        AppFixture f;
        makePaletteFolder(f);
        const QString entry = paletteDir(f) + QStringLiteral("Entry A");
        writeTestFile(entry, content);
        const QString victim = f.path(QStringLiteral("Data Files/victim.txt"));
        writeTestFile(victim, "Not the palette's");
        // The entry is opened while it is still a plain file, so the window is linked to it in the
        // ordinary way.
        doubleClickRow(showPalette(f), QStringLiteral("Entry A"));
        Window *window = f.app().windows().frontWindow();
        QVERIFY(QFile::remove(entry));
        QVERIFY(QFile::link(QStringLiteral("../victim.txt"), entry));

        bool changed = false;
        if (auto *budget = qobject_cast<spreadSheetWind *>(window)) {
            // The budget window is reached through the frame, so the frame is activated before
            // keys are typed into a cell.
            QApplication::setActiveWindow(f.app().mainFrame());
            budget->canvas1()->setCellFocus(1, 2);
            // Typing goes to the field bound to the cell that has the focus, which makes the
            // change that Save has to write.
            QTest::keyClicks(budget->canvas1()->boundField(), QStringLiteral("Travel"));
            QVERIFY(f.choose(QStringLiteral("FileSave")));
            changed = budget->isChanged();
        } else {
            auto *doc = qobject_cast<TextWindow *>(window);
            QVERIFY(doc);
            doc->textField()->insertPlainText(QStringLiteral("x"));
            QVERIFY(f.choose(QStringLiteral("FileSave")));
            changed = doc->isChanged();
        }
        QCOMPARE(readTestFile(victim), QByteArray("Not the palette's"));
        // The link is still a link: the save neither wrote through it nor put a file in its place.
        QVERIFY(QFileInfo(entry).isSymLink());
        // The refused save must leave the window changed, so the user's text is not taken for
        // saved.
        QVERIFY(changed);
        QCOMPARE(f.desktop().messages.size(), 1);
        const QString message = f.desktop().messages.first();
        QVERIFY2(message.contains(QStringLiteral("Entry A"))
                     && message.contains(QStringLiteral("link")),
                 qPrintable(message));
    }

    // An entry whose name is not UTF-8 is listed and opened by its bytes;
    // saving asks for a new name rather than writing under another one.
    void entryNamedInAnotherEncodingOpens()
    {
        AppFixture f;
        makePaletteFolder(f);
        // A lone byte 0xE9 is not valid UTF-8, so this name cannot be made from a QString and is
        // put together from bytes.
        const QByteArray raw = QFile::encodeName(paletteDir(f)) + "Caf\xe9";
        QFile file;
        // fopen() takes the raw bytes as they are, where QFile would encode a name of its own.
        // AutoCloseHandle has close() close the C file as well.
        QVERIFY(
            file.open(::fopen(raw.constData(), "w"), QIODevice::WriteOnly, QFile::AutoCloseHandle));
        file.write("Menu");
        file.close();
        // The byte that does not decode is shown as a lone surrogate, 0xDC00 + 0xE9 = 0xDCE9. That
        // keeps the byte in the name, so the file can be found again from its row.
        const QString name = QStringLiteral("Caf") + QChar(0xDCE9);
        ProposalPalette *palette = showPalette(f);
        QCOMPARE(rows(palette), QStringList { name });
        doubleClickRow(palette, name);
        QCOMPARE(documents(f).size(), 1);
        TextWindow *doc = documents(f).first();
        QCOMPARE(doc->text(), QStringLiteral("Menu"));
        doc->textField()->insertPlainText(QStringLiteral("x"));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QVERIFY(doc->isChanged());
        QCOMPARE(f.desktop().messages.size(), 1);
        // The message has to point to a way out, since plain Save cannot write under this name.
        QVERIFY2(f.desktop().messages.first().contains(QStringLiteral("Save As")),
                 qPrintable(f.desktop().messages.first()));
        // QDir does not report the file with the raw name. An empty result therefore means that no
        // second file was written under a decoded form of it.
        QCOMPARE(entryFiles(f), QStringList());
    }

    void unreadableEntryIsReported()
    {
        AppFixture f;
        makePaletteFolder(f);
        // A folder inside the palette folder is listed like an entry but has no text to read.
        QVERIFY(QDir().mkpath(paletteDir(f) + QStringLiteral("A Folder")));
        ProposalPalette *palette = showPalette(f);
        doubleClickRow(palette, QStringLiteral("A Folder"));
        // A failed opening must not leave an empty window behind, which a save could later write.
        QVERIFY(documents(f).isEmpty());
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("A Folder")));
    }

    void everyViewOfTheEntriesHearsOfAChange()
    {
        // The palette window is one listener; the assembly and any overview are others.
        AppFixture f;
        makePaletteFolder(f);
        ProposalPalette *palette = showPalette(f);
        PaletteService &service = f.app().context().palette;
        // Listens at the service, where other views would connect, and not at the palette window.
        QSignalSpy changed(&service, &PaletteService::entriesChanged);
        NameTyper typer({});
        openWindow(f, QStringLiteral("Draft"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        // One save gives one signal, so listeners do not read the folder several times for one
        // change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(service.entries(), QStringList { "Untitled" });

        // A real click is needed here, because Remove is available when the palette is in front
        // and a row is selected.
        clickRow(palette, QStringLiteral("Untitled"));
        changed.clear(); // turning to the palette reads the folder again too
        QVERIFY(f.choose(QStringLiteral("FileRemoveFromPalette")));
        QCOMPARE(changed.count(), 1);
        // The service has the entry gone as well as the window, so the two do not drift apart.
        QVERIFY(service.entries().isEmpty());
        QVERIFY(rows(palette).isEmpty());
    }

    // Remove needs both a selected row and the palette in front, works without a question, and
    // leaves an open document alone.
    void removeDeletesAtOnce()
    {
        AppFixture f;
        makePaletteFolder(f);
        const QString budget = paletteDir(f) + QStringLiteral("Budget");
        writeTestFile(budget, "numbers");
        writeTestFile(paletteDir(f) + QStringLiteral("Bibliography"), "books");
        ProposalPalette *palette = showPalette(f);
        const QString remove = QStringLiteral("FileRemoveFromPalette");
        QVERIFY(!f.isEnabled(remove)); // no row selected

        // Opening the entry also moves the front place from the palette to the document, which
        // sets up the next check.
        doubleClickRow(palette, QStringLiteral("Budget"));
        TextWindow *doc = documents(f).first();
        selectRow(palette, QStringLiteral("Budget"));
        QVERIFY(!f.isEnabled(remove)); // the document is in front
        // The row was selected already; what the click adds is the activation of the palette.
        clickRow(palette, QStringLiteral("Budget"));
        QVERIFY(f.choose(remove));
        QVERIFY(!QFile::exists(budget));
        QCOMPARE(rows(palette), QStringList { "Bibliography" });
        QVERIFY(f.desktop().modalTitles.isEmpty());
        QVERIFY(!f.isEnabled(remove)); // the refresh left nothing selected

        // The open document keeps its link; its next save writes the file again.
        QVERIFY(doc->isOpen());
        // The link is a path, and it is kept although no file is there for now.
        QCOMPARE(doc->paletteFile(), budget);
        QApplication::setActiveWindow(f.app().mainFrame());
        QTest::mouseClick(doc->textField()->viewport(), Qt::LeftButton);
        doc->textField()->moveCursor(QTextCursor::Start);
        doc->textField()->insertPlainText(QStringLiteral("more "));
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // The document had its text in memory, so the save brings the entry back whole with the
        // new word at its start.
        QCOMPARE(readTestFile(budget), QByteArray("more numbers"));
        QVERIFY(f.desktop().modalTitles.isEmpty());
    }

    // Opening the menu bar takes the activation away from the palette. Remove must still be meant
    // for the palette then, or it could not be reached from the menu at all.
    void removeIsReachableFromTheMenuBarAfterWorkingInThePalette()
    {
        AppFixture f;
        makePaletteFolder(f);
        const QString budget = paletteDir(f) + QStringLiteral("Budget");
        const QString books = paletteDir(f) + QStringLiteral("Bibliography");
        writeTestFile(budget, "numbers");
        writeTestFile(books, "books");
        ProposalPalette *palette = showPalette(f);
        TextWindow *doc = openWindow(f, QStringLiteral("draft"));
        QCOMPARE(f.app().windows().frontWindow(), doc);

        // With the mouse: a row, then File in the menu bar, which activates the frame.
        clickRow(palette, QStringLiteral("Budget"));
        QMenu *file = openFileMenu(f);
        QVERIFY(file);
        QAction *remove = file->findChild<QAction *>(QStringLiteral("FileRemoveFromPalette"));
        // The frame is active by now, yet the command still goes by the palette, the last window
        // worked in.
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(remove).center());
        QVERIFY(!QFile::exists(budget));
        QCOMPARE(rows(palette), QStringList { "Bibliography" });

        // From the keyboard, once the menu is open.
        clickRow(palette, QStringLiteral("Bibliography"));
        // The same menu and action as before, but the state of the action has to be right anew for
        // this opening.
        file = openFileMenu(f);
        QVERIFY(remove->isEnabled());
        file->setActiveAction(remove);
        QTest::keyClick(file, Qt::Key_Return);
        QVERIFY(!QFile::exists(books));

        // After a click into the document the command is the document's again.
        writeTestFile(budget, "numbers");
        clickRow(palette, QStringLiteral("Budget"));
        QApplication::setActiveWindow(f.app().mainFrame());
        // This click into the text, not the activation of the frame, is what ends the palette's
        // turn.
        QTest::mouseClick(doc->textField()->viewport(), Qt::LeftButton);
        file = openFileMenu(f);
        QVERIFY(!remove->isEnabled());
        // Closes the menu, so it is not left open when the fixture is taken down.
        QTest::keyClick(file, Qt::Key_Escape);
        QVERIFY(QFile::exists(budget));
    }

    // The rows can name files that are gone. Opening or removing such a row must tell the user and
    // read the folder again, not fail in silence.
    void entriesDeletedBehindOurBackAreDropped()
    {
        AppFixture f;
        makePaletteFolder(f);
        const QString gone = paletteDir(f) + QStringLiteral("Gone");
        writeTestFile(gone, "a");
        writeTestFile(paletteDir(f) + QStringLiteral("Kept"), "b");
        ProposalPalette *palette = showPalette(f);
        // Removed after the list was filled, so the row is still there to be double-clicked.
        QVERIFY(QFile::remove(gone));

        doubleClickRow(palette, QStringLiteral("Gone"));
        QVERIFY(documents(f).isEmpty());
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.last().contains(QStringLiteral("Gone")));
        QCOMPARE(rows(palette), QStringList { "Kept" });

        // Turning to the palette re-reads the folder.
        const QString vanishing = paletteDir(f) + QStringLiteral("Vanishing");
        writeTestFile(vanishing, "c");
        // The palette has to lose the activation before it can gain it, since activating the
        // active window again changes nothing.
        QApplication::setActiveWindow(f.app().mainFrame());
        QApplication::setActiveWindow(palette);
        QCOMPARE(rows(palette), QStringList({ "Kept", "Vanishing" }));

        selectRow(palette, QStringLiteral("Vanishing"));
        // Gone between the selection and the command, so Remove finds nothing to delete.
        QVERIFY(QFile::remove(vanishing));
        QVERIFY(f.choose(QStringLiteral("FileRemoveFromPalette")));
        // The second message. The one about Gone came first.
        QCOMPARE(f.desktop().messages.size(), 2);
        QVERIFY(f.desktop().messages.last().contains(QStringLiteral("Vanishing")));
        QCOMPARE(rows(palette), QStringList { "Kept" });
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Comparing the number of rows with the number of files would miss this change, so the names
    // themselves have to be compared.
    void anEntryRenamedBehindOurBackShowsItsNewName()
    {
        AppFixture f;
        makePaletteFolder(f);
        writeTestFile(paletteDir(f) + QStringLiteral("Budget"), "a");
        writeTestFile(paletteDir(f) + QStringLiteral("Needs"), "b");
        ProposalPalette *palette = showPalette(f);
        selectRow(palette, QStringLiteral("Needs"));
        // As many entries as before, one of them under another name.
        QVERIFY(QFile::rename(paletteDir(f) + QStringLiteral("Budget"),
                              paletteDir(f) + QStringLiteral("Timetable")));
        QApplication::setActiveWindow(f.app().mainFrame());
        QApplication::setActiveWindow(palette);
        QCOMPARE(rows(palette), QStringList({ "Needs", "Timetable" }));
        // The selection is kept by name, not by row number: Needs was in row 1 after Budget and is
        // now in row 0 before Timetable.
        QCOMPARE(palette->paletteListbox()->currentItem()->text(), QStringLiteral("Needs"));
        // Row 1 is Timetable, the entry that came in with the refresh, and it needs its icon as
        // the others do.
        QVERIFY(!palette->paletteListbox()->item(1)->icon().isNull());
    }

    void anOpenBudgetEntryComesForwardInsteadOfOpeningTwice()
    {
        AppFixture f;
        makePaletteFolder(f);
        // Five tabs in the line, so the double click opens it as a budget.
        writeTestFile(paletteDir(f) + QStringLiteral("Budget"), "Item\t1\t2\t3\t4\t5\r\n");
        ProposalPalette *palette = showPalette(f);
        doubleClickRow(palette, QStringLiteral("Budget"));
        auto *budget = qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow());
        QVERIFY(budget);
        // Puts another window in front, so coming forward can be told apart from having stayed
        // there.
        openWindow(f, QStringLiteral("other"));

        doubleClickRow(palette, QStringLiteral("Budget"));
        QCOMPARE(f.app().windows().frontWindow(), budget);
        // Budgets are counted here because documents() looks at text windows alone.
        int budgets = 0;
        for (Window *window : f.app().windows().windows())
            budgets += qobject_cast<spreadSheetWind *>(window) ? 1 : 0;
        QCOMPARE(budgets, 1);
    }

    void thePaletteStaysUntilTheProgramQuits()
    {
        AppFixture f;
        // The pointer turns null when the palette is destroyed, which is how the end of the test
        // sees it go.
        QPointer<ProposalPalette> palette = showPalette(f);
        // The window manager's close box and Alt+F4 send a close event.
        QVERIFY(!palette->close());
        QVERIFY(palette->isOpen());
        // It still shows what the palette's entries become.
        writeTestFile(paletteDir(f) + QStringLiteral("Still Listed"), "x");
        // The refusal to close must leave the palette connected as well as visible, so a change is
        // sent through the service.
        f.app().context().palette.updatePalette();
        QCOMPARE(rows(palette), QStringList { "Still Listed" });
        // No grow or zoom box: the size is fixed.
        QCOMPARE(palette->minimumSize(), palette->maximumSize());

        openWindow(f, QStringLiteral("changed"));
        // The changed document is asked about on the way out. This answer lets the quit go on
        // without saving.
        f.desktop().modalAnswers << QStringLiteral("Don't Save");
        QVERIFY(f.app().quit());
        // The window may be destroyed after quit() has returned, so this waits for it.
        QTRY_VERIFY(!palette);
    }

    void refusedNamesWriteNothing_data()
    {
        // Names that are no plain file name within the folder: nothing at all, the folder itself,
        // its parent, or a path through a slash.
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("slash") << QStringLiteral("Drafts/Letter");
        QTest::newRow("climbs out") << QStringLiteral("../Escaped");
        // A C string ends at the NUL, so passed on as a path this name could turn into "Let".
        QTest::newRow("nul") << QStringLiteral("Let") + QChar(0) + QStringLiteral("ter");
    }

    void refusedNamesWriteNothing()
    {
        QFETCH(QString, name);
        AppFixture f;
        makePaletteFolder(f);
        f.app().documents().proposalPalette();
        // The name goes in through the field, as if typed, so it takes the whole way from the
        // dialog to the check.
        NameTyper typer({ name });
        TextWindow *doc = openWindow(f, QStringLiteral("precious"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        // The dialog accepted the name and reported "1" with the name behind it, so the refusal
        // comes after the dialog has closed.
        QCOMPARE(Globals::dialogResult, QLatin1Char('1') + name);
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(!f.desktop().messages.first().isEmpty());
        QVERIFY(doc->paletteFile().isEmpty());
        QCOMPARE(entryFiles(f), QStringList());
        // From the palette folder, ../Escaped would land in Data Files.
        QVERIFY(!QFile::exists(f.path(QStringLiteral("Data Files/Escaped"))));
        // Nothing but the palette folder itself may lie in Data Files afterwards.
        QCOMPARE(QDir(f.path(QStringLiteral("Data Files")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList { "Palette" });
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // The folder is left out on purpose here. The save must report the failure under the entry's
    // name and not make the folder.
    void writeIntoAMissingFolderIsReported()
    {
        AppFixture f;
        ProposalPalette *palette = f.app().documents().proposalPalette();
        TextWindow *doc = openWindow(f, QStringLiteral("precious"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Untitled")));
        // Without a file written there is nothing to link to, so the document stays as it was.
        QVERIFY(doc->paletteFile().isEmpty());
        QVERIFY(!QDir(paletteDir(f)).exists());
        QVERIFY(rows(palette).isEmpty());
    }
};

QTEST_MAIN(tst_ProposalPalette)
#include "tst_proposalpalette.moc"
