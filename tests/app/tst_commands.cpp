/*
 * Tests which menu commands are enabled, who serves them and how they run, from the menu model
 * through to real key presses and popups. Each test sets up windows, text and keyboard focus in
 * its own AppFixture, then compares the whole list of enabled names or asks about single commands.
 * Enabling is held in the MenuModel as of the last refresh, so tests that read the model directly
 * refresh it first. Commands are looked up along a chain from the focused control through its
 * window to the application, and several tests depend on whether a text field has the focus.
 */
#include "kit/core/FontFamilies.h"
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "content/EditTextWin.h"
#include "content/SplitTextWindow.h"
#include "content/StaticTextWin.h"
#include "documents/FindWindow.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "grid/ssField.h"
#include "kit/EditFieldPlus.h"
#include "kit/TextFieldCommands.h"
#include "tools/AboutWindow.h"
#include "tools/checkListWindow.h"
#include "tools/databaseWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// What the application object enables whatever is in front.
QStringList applicationItems()
{
    // This is the baseline that two tests compare against exactly, so an application item added to
    // or taken from the menus must be changed here too. Order is free, because both sides are
    // sorted before comparing, but a name listed twice would make the lists differ.
    QStringList names { "FileQuit",
                        "AppleAboutTessaly",
                        "FileNew",
                        "FileOpen",
                        "FilePageSetup",
                        "FileAssemble",
                        "dbMenu",
                        "ImportTextFile",
                        "ShowNotes",
                        "WorkGroupCollaborators",
                        "BackgroundOrganization",
                        "OrganizationHistory",
                        "OrganizationMissionStatement",
                        "OrganizationManagement",
                        "OrganizationFacilities",
                        "OrganizationEquipment",
                        "OrganizationAwards",
                        "BackgroundProject",
                        "ProjectRationale",
                        "ProjectTarget",
                        "ProjectSupport",
                        "ProjectCommitment",
                        "ProjectCredibility",
                        "ProjectRealism",
                        "BackgroundBudget",
                        "checkList",
                        "BudgetSpreadsheet",
                        "ComponentsMenu",
                        // The Proposal menu; the first proposal cannot be deleted.
                        "ProposalMenu",
                        "ProposalOverview",
                        "ProposalNew",
                        "ProposalEditDetails",
                        "ProposalOpenMenu",
                        "ProposalRename",
                        // The palette can always be brought forward; help is always there.
                        "WindowPalette",
                        "HelpFirstProposal",
                        "HelpKeyboardShortcuts",
                        "HelpAbout" };
    // The Components submenus and items, as the menu table lists them.
    names += { "CoverLetter",
               "CoverLetterGuideline",
               "CoverLetterExample",
               "CoverLetterOutline",
               "TitlePage",
               "TitlePageGuideline",
               "TitlePageExample",
               "TitlePageOutline",
               "TableOfContents",
               "TableOfContentsGuideline",
               "TableOfContentsExample",
               "TableOfContentsOutline",
               "ExecutiveSummary",
               "ExecutiveSummaryGuideline",
               "ExecutiveSummaryExample",
               "ExecutiveSummaryOutline",
               "NeedStatement",
               "NeedStatementGuideline",
               "NeedStatementExample",
               "NeedStatementOutline",
               "Goals",
               "GoalsGuideline",
               "GoalsExample",
               "GoalsOutline",
               "ProjectManagement",
               "Admin",
               "adminGuideline",
               "AdminExample",
               "AdminOutline",
               "Staffing",
               "StaffingGuideline",
               "StaffingExample",
               "StaffingOutline",
               "Timetable",
               "TimetableGuideline",
               "TimetableExample",
               "TimetableOutline",
               "Continuity",
               "ContinuityGuideline",
               "ContinuityExample",
               "ContinuityOutline",
               "Evaluation",
               "EvaluationGuideline",
               "EvaluationExample",
               "EvaluationOutline",
               "Budget",
               "BudgetGuideline",
               "BudgetExample",
               "BudgetOutline",
               "Addenda",
               "resumes",
               "resumesGuideline",
               "resumesExample",
               "Letters",
               "LettersGuideline",
               "LettersExample",
               "Determine",
               "Bibliography",
               "BibliographyGuideline",
               "BibliographyExample" };
    // Gives each caller its own list, so the document test can append window items without
    // touching the baseline.
    return names;
}

// Collects the names from the model and not from the widgets, so items whose submenu has not been
// built yet are counted too.
QStringList enabledNames(App &app)
{
    // The model keeps the result of the last refresh. Without this call the list would describe
    // the state before the caller's latest change.
    app.refreshMenus();
    QStringList names;
    const MenuModel &menu = app.context().menu;
    for (int id = 0; id < menu.size(); ++id) {
        const MenuModel::Entry &entry = menu.entry(id);
        // Array elements are left out because they are addressed by name and index, such as SizeM
        // 0 to 7. Tests check them separately with isElementEnabled().
        if (entry.enabled && !entry.removed && entry.kind != MenuRow::ArrayElement)
            names.append(entry.name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Must sort by the same rule as enabledNames(), or equal sets would compare as different. Ignoring
// case matters, as the names mix styles: dbMenu, adminGuideline, FileNew. The list is taken by
// value, so the caller's own stays unsorted and can still be appended to.
QStringList sorted(QStringList names)
{
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A shown document whose text field has the keyboard, in the active frame.
TextWindow *focusedDocument(AppFixture &f)
{
    // The order matters. Qt gives a widget the application's keyboard focus only while its window
    // is active, so the document is shown and the frame activated before setFocus(). Otherwise the
    // edit commands would not find the field.
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    QApplication::setActiveWindow(f.app().mainFrame());
    doc->textField()->setFocus();
    return doc;
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each one builds a new AppFixture, but the
// clipboard and the active window belong to the QApplication and outlast it, so a test that needs
// them sets them itself.
class tst_Commands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A handler or an enabling call under a name the menu table lacks would
    // never run or never show: a slip that only this catches.
    void everyCommandNameIsARowOfTheMenuTable()
    {
        // Opens one window of each kind first, because both checks below can only see the names of
        // targets that exist.
        AppFixture f;
        App &app = f.app();
        app.documents().newDocument()->showWindow();
        app.budgets().newBudget()->showWindow();
        app.budgets().workGroup()->showWindow();
        app.tools().finalCheckList()->showWindow();
        app.documents().findWindow()->showWindow();
        app.documents().proposalPalette()->showWindow();
        // Called only so that the window exists and is registered. It is shown later, in the loop
        // over the windows.
        app.tools().aboutWindow();
        app.windows().adopt(new StaticTextWin(app.context()));
        app.windows().adopt(new SplitTextWindow(app.context()));
        app.windows().adopt(new EditTextWin(app.context()));
        app.windows().adopt(new databaseWindow(app.context()));

        // These three controls sit in no window and never get the focus, so they are put into the
        // target list by hand. The line edit is declared before lineCommands, which takes its
        // address, and so is destroyed after it.
        EditFieldPlus field;
        ssField entry;
        QLineEdit line;
        TextFieldCommands lineCommands(&line);
        QList<CommandTarget *> targets { &app,   &app.windowMenu(), &app.helpMenu(), &field,
                                         &entry, &lineCommands };
        for (Window *window : app.windows().windows())
            targets.append(window);
        // Seven windows come from the calls on the application's parts and four from adopt(),
        // which makes 11. The count guards the loops: a window that was not registered would
        // otherwise be passed over in silence.
        QCOMPARE(app.windows().windows().size(), 11);
        // First half: every name a target says it handles must be a row of the menu table. The
        // failure message is the name itself.
        for (CommandTarget *target : targets) {
            for (const QString &name : target->commandNames())
                QVERIFY2(app.context().menu.knows(name), qPrintable(name));
        }

        // Second half: the names used while enabling. Each window is shown in turn and the menus
        // refreshed, so that its own enabling code runs. The loose controls are not reached by a
        // refresh, so their enableMenuItems() is called directly.
        for (Window *window : app.windows().windows()) {
            window->showWindow();
            app.refreshMenus();
            for (CommandTarget *control : { static_cast<CommandTarget *>(&field),
                                            static_cast<CommandTarget *>(&entry),
                                            static_cast<CommandTarget *>(&lineCommands) })
                control->enableMenuItems(app.context().menu);
        }
        // The model gathers unknown names over the whole loop, so one check at the end covers all
        // windows and controls.
        QCOMPARE(app.context().menu.unknownNames(), QStringList());
    }

    // Compares the complete list, so an item that is wrongly on fails the test just as one that is
    // wrongly off.
    void noWindowEnablesOnlyTheApplicationItems()
    {
        AppFixture f;
        QCOMPARE(enabledNames(f.app()), sorted(applicationItems()));
        // The model can be read directly here, because enabledNames() has just refreshed it.
        QVERIFY(!f.app().context().menu.isEnabled(QStringLiteral("EditUndo")));
        QVERIFY(!f.app().context().menu.isEnabled(QStringLiteral("DatabaseRemove")));
    }

    // Builds the expected list as the baseline plus what a document window adds, first for an
    // unchanged document and then for a changed one.
    void documentWindowEnablesItsItems()
    {
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        QStringList expected = applicationItems();
        expected << "FileClose"
                 << "FileSaveAs"
                 << "FilePrint"
                 << "FileExportPDF"
                 << "FileExportWord"
                 << "FileExportOpenDocument"
                 << "EditCopyForPortal"
                 << "FileSaveToPalette"
                 << "FileSetLimit"
                 << "fontMenu"
                 << "stylemenu"
                 << "StylePlainText"
                 << "StyleBold"
                 << "StyleItalic"
                 << "StyleUnderline"
                 << "sizeMenu"
                 << "EditFind"
                 << "WindowCascade"
                 << "WindowTile";
        // A focused field would add its own items, such as EditSelectAll, to the list. Taking the
        // focus away leaves only what the window and the application enable.
        doc->textField()->clearFocus();
        QCOMPARE(enabledNames(f.app()), sorted(expected));
        // enabledNames() skips array elements, so the eight sizes, 0 to 7, are asked for one by
        // one.
        for (int i = 0; i < 8; ++i)
            QVERIFY(f.app().context().menu.isElementEnabled(QStringLiteral("SizeM"), i));

        // Unsaved changes enable Save as well.
        doc->textField()->insertPlainText(QStringLiteral("x"));
        // Only FileSave may join the list after the insertion. The comparison would also show any
        // other item that the change switched on or off.
        expected << "FileSave";
        QCOMPARE(enabledNames(f.app()), sorted(expected));
        // Text has been inserted by now, yet EditUndo stays off while the field is without the
        // keyboard.
        QVERIFY(!f.app().context().menu.isEnabled(QStringLiteral("EditUndo")));
    }

    // Goes through the edit items with no selection, with everything selected and with a read-only
    // field. No refresh is called between the steps, so each answer has to reflect the change just
    // made.
    void focusedFieldEnablesEditing()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        // EditPaste depends on the clipboard, so the test puts text there and does not rely on
        // what an earlier test left.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        QVERIFY(f.isEnabled(QStringLiteral("EditSelectAll")));
        QVERIFY(f.isEnabled(QStringLiteral("EditPaste")));
        // The field is empty, so nothing is selected and there is nothing to cut or copy.
        QVERIFY(!f.isEnabled(QStringLiteral("EditCut")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditCopy")));

        doc->textField()->setPlainText(QStringLiteral("two words"));
        QVERIFY(f.choose(QStringLiteral("EditSelectAll")));
        QCOMPARE(doc->textField()->textCursor().selectionStart(), 0);
        // "two words" has 9 characters, so selecting all runs from position 0 to 9.
        QCOMPARE(doc->textField()->textCursor().selectionEnd(), 9);
        QVERIFY(f.isEnabled(QStringLiteral("EditCut")));
        QVERIFY(f.isEnabled(QStringLiteral("EditCopy")));
        QVERIFY(f.isEnabled(QStringLiteral("EditClear")));

        QVERIFY(f.choose(QStringLiteral("EditClear")));
        QCOMPARE(doc->textField()->toPlainText(), QString());

        // A read-only field copies but does not cut, clear or paste.
        doc->textField()->setPlainText(QStringLiteral("fixed"));
        // The clipboard was filled at the start of the test, so EditPaste is off here because of
        // the read-only state and not for want of text.
        doc->textField()->setReadOnly(true);
        doc->textField()->selectAll();
        QVERIFY(f.isEnabled(QStringLiteral("EditCopy")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditCut")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditClear")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditPaste")));
    }

    // A plain QLineEdit is not one of the application's own field classes, yet the edit items must
    // work on it while it has the focus. EditSelectAll is the exception, so the test selects the
    // text by calling the widget.
    void frameworkFieldsServeEditingButNotSelectAll()
    {
        AppFixture f;
        auto *line = new QLineEdit(f.app().mainFrame());
        line->show();
        QApplication::setActiveWindow(f.app().mainFrame());
        line->setFocus();
        line->setText(QStringLiteral("secret"));
        line->selectAll();
        QVERIFY(f.isEnabled(QStringLiteral("EditCut")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditSelectAll")));
        // Only the echo mode changes; the text stays the same. Cut and Copy would put the hidden
        // text on the clipboard, so both go off, while Clear reveals nothing and stays on.
        line->setEchoMode(QLineEdit::Password);
        QVERIFY(!f.isEnabled(QStringLiteral("EditCut")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditCopy")));
        QVERIFY(f.isEnabled(QStringLiteral("EditClear")));
    }

    // Asks single targets first what they serve, then sends names through the whole chain with
    // dispatch().
    void routingGoesControlThenWindowThenApplication()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        // Each level serves its own names and no other level's.
        const auto serves = [](CommandTarget *target, const char *name) {
            // Asks this one target only, with no passing on to the next level. That is why the
            // text field says no to FileSave although its window says yes.
            return target->servesCommand(QString::fromLatin1(name));
        };
        QVERIFY(!serves(doc->textField(), "FileSave"));
        // The odd spellings here and in FILENEW are deliberate: names match whatever their case.
        QVERIFY(serves(doc, "filesave"));
        QVERIFY(!serves(doc, "FileNew"));
        QVERIFY(serves(&f.app().documents(), "FILENEW"));
        QVERIFY(serves(f.app().documents().proposals(), "ProposalNew"));
        QVERIFY(!serves(&f.app().documents(), "FileQuit"));
        QVERIFY(serves(&f.app(), "FileQuit"));

        // The focused control comes first: Select All reaches the field, not the window.
        doc->textField()->setPlainText(QStringLiteral("all of it"));
        // dispatch() returns whether some target took the command. The selected text then shows
        // that it was the field that ran it.
        QVERIFY(f.app().dispatch(QStringLiteral("EditSelectAll")));
        QCOMPARE(doc->textField()->textCursor().selectedText(), QStringLiteral("all of it"));

        // A name nobody in the chain serves runs nothing.
        QVERIFY(!f.app().dispatch(QStringLiteral("FileExport")));
        // The focused document is already open, so the test counts relative to that: filenew must
        // add exactly one window.
        const int before = f.app().windows().windowCount();
        QVERIFY(f.app().dispatch(QStringLiteral("filenew")));
        QCOMPARE(f.app().windows().windowCount(), before + 1);
    }

    // A shortcut has to check the enabling at the moment the key is pressed, as the state may have
    // changed since the menus were last refreshed.
    void shortcutNeverRunsADisabledCommand()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        // Qt matches shortcuts only for the active window, so keys sent before the activation has
        // arrived would run nothing, and the first check below would pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));

        // Unchanged: Save is disabled, so Ctrl+S must not ask for a file.
        QTest::keyClick(doc->textField(), Qt::Key_S, Qt::ControlModifier);
        // Each request for a file name is recorded in saveSuggestions, so an empty list means that
        // Save did not run.
        QCOMPARE(f.desktop().saveSuggestions.size(), 0);

        // The text changes after the last refresh; the shortcut sees it.
        QTest::keyClick(doc->textField(), Qt::Key_A);
        // The answer is queued before the key click, because the request for a file name is made
        // and answered while keyClick() is still running.
        f.desktop().saveAnswers << QString();
        QTest::keyClick(doc->textField(), Qt::Key_S, Qt::ControlModifier);
        // Exactly one suggestion: the second Ctrl+S asked for a file, and the first left no entry.
        QCOMPARE(f.desktop().saveSuggestions, QStringList { "Untitled" });
    }

    // Nothing has been typed, so the document is unchanged. It is the only window the test opens,
    // and the count must drop to 0.
    void closeShortcutClosesTheDocument()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        QTest::keyClick(doc->textField(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(f.app().windows().windowCount(), 0);
    }

    // Follows DatabaseRemove through no database, one database and none again, beside the enabling
    // of the submenu's elements.
    void databaseRemoveFollowsTheEntries()
    {
        AppFixture f;
        MenuModel &menu = f.app().context().menu;
        const QString db = QStringLiteral("databaseSubMenu");
        QVERIFY(!f.isEnabled(QStringLiteral("DatabaseRemove")));
        menu.appendElement(db, QStringLiteral("Foundations"));
        f.app().tools().databases().setDatabaseCount(1);
        QVERIFY(f.isEnabled(QStringLiteral("DatabaseRemove")));
        // The appended entry is element 1, not 0. It is enabled together with DatabaseRemove,
        // while element 0 stays off.
        QVERIFY(menu.isElementEnabled(db, 1));
        QVERIFY(!menu.isElementEnabled(db, 0));
        // Only the element is removed; the count set above is left at 1. DatabaseRemove must go
        // off all the same, so it follows the entries in the menu.
        menu.removeElement(db, 1);
        QVERIFY(!f.isEnabled(QStringLiteral("DatabaseRemove")));
    }

    // The menu bar refreshes the enabling itself as a menu opens.
    void openingAMenuShowsTheCurrentEnabling()
    {
        AppFixture f;
        TextWindow *doc = focusedDocument(f);
        // Relies on the File menu being the first one in the bar. Its actions carry the command
        // name as object name, which is how FileSave is found before the menu has been opened.
        QMenu *file = f.app().mainFrame()->menuBar()->actions().first()->menu();
        QVERIFY(file);
        auto *save = file->findChild<QAction *>(QStringLiteral("FileSave"));
        QVERIFY(save);

        // popup() returns at once, unlike exec(), so the test can look at the action while the
        // menu is up. The test never calls refreshMenus(), so opening the menu has to do it.
        file->popup(QPoint(0, 0));
        QVERIFY(!save->isEnabled());
        file->close();
        // The text changes while the menu is closed, so the action's state is out of date until
        // the second popup brings it up to date.
        doc->textField()->insertPlainText(QStringLiteral("x"));
        file->popup(QPoint(0, 0));
        QVERIFY(save->isEnabled());
        file->close();
    }

    // Submenus without shortcuts get their items as they first open; they
    // show the items and the enabling of that moment.
    void submenusAreBuiltWhenTheyFirstOpen()
    {
        AppFixture f;
        // Three fixed names replace the fonts of the machine, so the texts and the count below are
        // the same everywhere.
        FontFamilies::fillMenu(f.app().context().menu, { "Arial", "Courier", "Geneva" });
        TextWindow *doc = focusedDocument(f);
        QMenuBar *bar = f.app().mainFrame()->menuBar();
        auto *format = bar->findChild<QMenu *>(QStringLiteral("FormatMenu"));
        auto *font = bar->findChild<QMenu *>(QStringLiteral("fontMenu"));
        QVERIFY(format && font);
        // The menu itself exists from the start and can be found by name; only its items are
        // missing until it opens.
        QVERIFY(font->actions().isEmpty());

        // Bold's shortcut works with the Style menu never opened.
        doc->textField()->insertPlainText(QStringLiteral("strong"));
        doc->textField()->selectAll();
        QTest::keyClick(doc->textField(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(doc->textField()->textCursor().charFormat().fontWeight() == QFont::Bold);

        // Opens the parent before the submenu, as a user would. The items are read while both
        // menus are up, and their enabling must already be that of the focused document.
        format->popup(QPoint(0, 0));
        font->popup(QPoint(0, 0));
        QStringList texts;
        for (QAction *item : font->actions()) {
            texts.append(item->text());
            QVERIFY(item->isEnabled());
        }
        // Item texts carry an ampersand in front, which Qt shows as a mnemonic: "Arial" becomes
        // "&Arial".
        QCOMPARE(texts, QStringList({ "&Arial", "&Courier", "&Geneva" }));
        font->close();
        format->close();
        // An element added afterwards joins the built menu, once.
        f.app().context().menu.appendElement(QStringLiteral("FontName"),
                                             QStringLiteral("Helvetica"));
        // Both menus are closed and not opened again, so the element must reach the built menu
        // directly: 3 + 1 = 4, with the new one last.
        QCOMPARE(font->actions().size(), 4);
        QCOMPARE(font->actions().last()->text(), QStringLiteral("&Helvetica"));
    }

    void itemsOfUnopenedSubmenusKeepTheirEnabling()
    {
        // No window serves the sizes: the item, built only now, stays off.
        AppFixture f;
        // choose() returns false for a disabled item. It is called with no document open, so
        // building the item late must not leave it enabled by default.
        QVERIFY(!f.choose(QStringLiteral("SizeM"), 4));
        TextWindow *doc = focusedDocument(f);
        doc->textField()->insertPlainText(QStringLiteral("large"));
        doc->textField()->selectAll();
        QVERIFY(f.choose(QStringLiteral("SizeM"), 4));
        // Element 4 of SizeM stands for 18 points. The text is selected first, so the command has
        // characters to change.
        QCOMPARE(doc->textField()->textCursor().charFormat().fontPointSize(), 18.0);
    }

    // No text is selected here: the marks follow the format at the insertion point, just behind
    // the bold word.
    void styleMarksFollowTheSelection()
    {
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Set before inserting, because inserted text takes the current format.
        doc->textField()->setCurrentCharFormat(bold);
        doc->textField()->insertPlainText(QStringLiteral("strong"));
        // The marks are read straight from the model, so they need a refresh, just like the
        // enabling.
        f.app().refreshMenus();
        QVERIFY(f.app().context().menu.isChecked(QStringLiteral("StyleBold")));
        QVERIFY(!f.app().context().menu.isChecked(QStringLiteral("StyleItalic")));
    }

    // Takes the way a user would, by mouse click and Escape, because opening the menu from code
    // could skip the focus change being tested.
    void escapeFromAMenuGivesTheKeyboardBack()
    {
        AppFixture f;
        QApplication::setActiveWindow(f.app().mainFrame());
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        // The test never calls setFocus(): showing the document must give its field the keyboard.
        // This can take some turns of the event loop, hence the waiting form.
        QTRY_COMPARE(QApplication::focusWidget(), doc->textField());

        QMenuBar *bar = f.app().mainFrame()->menuBar();
        auto *edit = bar->findChild<QMenu *>(QStringLiteral("EditMenu"));
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        QTRY_VERIFY(edit->isVisible());
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        // The frame remembers its own focus child even while it is inactive, so this holds before
        // the activation comes back. QApplication::focusWidget() below needs the active window as
        // well.
        QTRY_COMPARE(f.app().mainFrame()->focusWidget(), doc->textField());
        // This platform takes the activation away with the menu; a window
        // manager gives it back to the frame.
        QApplication::setActiveWindow(f.app().mainFrame());
        QTRY_COMPARE(QApplication::focusWidget(), doc->textField());

        // What the user types next goes into the document, and the Edit
        // items serve it again.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dear"));
        QCOMPARE(doc->text(), QStringLiteral("Dear"));
        doc->textField()->selectAll();
        QVERIFY(f.isEnabled(QStringLiteral("EditCopy")));
    }
};

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
