/*
 * Pins the menus a newly built MenuModel holds: where each named entry sits, its text and
 * shortcut, the order of the menu bar and of the File menu, and the starting elements of the
 * arrays. Most tests look an entry up by name with find(), then read it through entry(), whose
 * parent ids lead up to the menu bar. The names matter as much as the texts, since texts such as
 * "Guideline" and "Example" occur in many submenus. The last test goes through the list of
 * component names that MenuTable gives and checks each against the model.
 */
#include "kit/core/MenuModel.h"
#include "kit/core/MenuTable.h"

#include <QTest>

class tst_MenuTable : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs all the test functions on one object, so they share this model. They only read
    // it; a test that changed it would alter what the later ones see.
    MenuModel model;

    // Gives the texts from the menu bar down to an entry, such as "Format > Style > Bold".
    QString path(int id) const
    {
        QStringList parts;
        // The climb ends at a top-level menu, whose parent is negative. Each text goes in front of
        // the others because the walk runs from the inside out.
        for (int at = id; at >= 0; at = model.entry(at).parent)
            parts.prepend(model.entry(at).text);
        return parts.join(QLatin1String(" > "));
    }

private Q_SLOTS:
    void items_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shortcut");
        // The name serves both as the label of the row and as the key looked up. A row without a
        // shortcut expects an empty one, so a shortcut added to such an item fails the test until
        // its row says so.
        auto row = [](const char *name, const char *path, const char *shortcut = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(path)
                                << QString::fromLatin1(shortcut);
        };
        row("FileNew", "File > New", "Ctrl+N");
        row("FileOpen", "File > Open...", "Ctrl+O");
        row("FileClose", "File > Close", "Ctrl+W");
        row("BudgetSpreadsheet", "File > Spreadsheet...");
        row("FileExport", "File > Export to Tab...");
        row("FileExportPDF", "File > Export as PDF...");
        row("FileExportWord", "File > Export as Word...");
        row("FileExportOpenDocument", "File > Export as OpenDocument...");
        row("FileAssemble", "File > Assemble Proposal...");
        row("FileSave", "File > Save", "Ctrl+S");
        row("FileSaveAs", "File > Save As...");
        row("FileSaveToPalette", "File > Save To Palette", "Ctrl+Alt+S");
        row("FileRemoveFromPalette", "File > Remove From Palette");
        row("FileSetLimit", "File > Set Limit...");
        row("FilePageSetup", "File > Page Setup...");
        row("FilePrint", "File > Print...", "Ctrl+P");
        row("FileQuit", "File > Quit", "Ctrl+Q");
        row("EditUndo", "Edit > Undo", "Ctrl+Z");
        // Two shortcuts for one item stand in a single string, parted by a semicolon and a blank.
        row("EditRedo", "Edit > Redo", "Ctrl+Shift+Z; Ctrl+Y");
        row("EditCut", "Edit > Cut", "Ctrl+X");
        row("EditCopy", "Edit > Copy", "Ctrl+C");
        row("EditCopyForPortal", "Edit > Copy for Portal");
        row("EditPaste", "Edit > Paste", "Ctrl+V");
        row("EditClear", "Edit > Clear");
        row("EditSelectAll", "Edit > Select All", "Ctrl+A");
        row("EditFind", "Edit > Find...", "Ctrl+F");
        // Submenus have names of their own and are found just as items are.
        row("fontMenu", "Format > Font");
        row("stylemenu", "Format > Style");
        row("StylePlainText", "Format > Style > Plain Text", "Ctrl+T");
        row("StyleBold", "Format > Style > Bold", "Ctrl+B");
        row("StyleItalic", "Format > Style > Italic", "Ctrl+I");
        row("StyleUnderline", "Format > Style > Underline", "Ctrl+U");
        row("sizeMenu", "Format > Size");
        row("CoverLetterGuideline", "Components > Cover Letter > Guideline");
        row("TableOfContentsExample", "Components > Table of Contents > Example");
        row("NeedStatementOutline", "Components > Needs Statement > Outline");
        row("GoalsGuideline", "Components > Goals & Objectives > Guideline");
        row("adminGuideline", "Components > Project Management > Administration > Guideline");
        row("StaffingOutline", "Components > Project Management > Staffing > Outline");
        row("EvaluationExample", "Components > Evaluation Method > Example");
        row("resumesExample", "Components > Addenda > Resumes' > Example");
        row("LettersGuideline", "Components > Addenda > Letters of Support > Guideline");
        row("Determine", "Components > Addenda > Determination letter");
        row("BibliographyExample", "Components > Bibliography > Example");
        row("OrganizationHistory", "Background > Organization > History");
        // The blank at the end belongs to the expected text, as it does for "Support " below. The
        // comparison is exact, so trimming either here or in the table alone breaks the row.
        row("OrganizationMissionStatement", "Background > Organization > Mission Statement ");
        row("ProjectTarget", "Background > Project/Program > Target Group");
        row("ProjectSupport", "Background > Project/Program > Support ");
        row("ProjectRealism", "Background > Project/Program > Realism");
        row("BackgroundBudget", "Background > Budget Information");
        row("checkList", "Background > Check List");
        row("ImportTextFile", "Background > Donor Databases > Import Database...");
        row("DatabaseRemove", "Background > Donor Databases > Remove...");
        row("WorkGroupCollaborators", "Work Group > Collaborators...");
        row("ShowNotes", "Notes > Show Notes");
        // This item and HelpAbout show the same text in two menus; only their names and paths tell
        // them apart.
        row("AppleAboutTessaly", "Notes > About Tessaly...");
        row("WindowNext", "Window > Next Window", "Ctrl+F6");
        row("WindowPrevious", "Window > Previous Window", "Ctrl+Shift+F6");
        row("WindowCascade", "Window > Cascade");
        row("WindowTile", "Window > Tile");
        row("WindowPalette", "Window > Palette");
        row("WindowFind", "Window > Find");
        row("HelpFirstProposal", "Help > Your First Proposal");
        row("HelpKeyboardShortcuts", "Help > Keyboard Shortcuts");
        row("HelpAbout", "Help > About Tessaly");
    }

    void items()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, shortcut);
        const int id = model.find(name);
        // An unknown name gives a negative id. QVERIFY2 leaves the function then, so the id never
        // reaches entry(), and the message tells which name was not found.
        QVERIFY2(id >= 0, qPrintable(name));
        // The fetched variable "path" hides the method of that name, hence the "this->".
        QCOMPARE(this->path(id), path);
        QCOMPARE(model.entry(id).shortcut, shortcut);
    }

    void namesIgnoreCase()
    {
        QCOMPARE(model.find(QStringLiteral("STYLEMENU")), model.find(QStringLiteral("styleMenu")));
        // Two failed lookups would also be equal, so the comparison above proves something only if
        // the name is found at all.
        QVERIFY(model.find(QStringLiteral("stylemenu")) >= 0);
    }

    // Nothing in items_data() lies under "Proposal", so this list is what pins that menu and its
    // place.
    void menuBarOrder()
    {
        QStringList menus;
        for (int id : model.topLevel())
            menus.append(model.entry(id).text);
        QCOMPARE(menus,
                 QStringList({ "File",
                               "Edit",
                               "Format",
                               "Components",
                               "Background",
                               "Work Group",
                               "Notes",
                               "Proposal",
                               "Window",
                               "Help" }));
        QCOMPARE(model.entry(model.find(QStringLiteral("Background"))).text,
                 QStringLiteral("Background"));
    }

    // Lines between items are entries too, with the text "-", and children() returns them in
    // place. The 17 items and 5 lines make 22 entries, and since items_data() has no row for a
    // line, a lost or moved one shows only here.
    void fileMenuSeparators()
    {
        QStringList texts;
        for (int id : model.children(model.find(QStringLiteral("FileMenu"))))
            texts.append(model.entry(id).text);
        QCOMPARE(texts,
                 QStringList({ "New",
                               "Open...",
                               "Close",
                               "-",
                               "Spreadsheet...",
                               "Export to Tab...",
                               "Export as PDF...",
                               "Export as Word...",
                               "Export as OpenDocument...",
                               "-",
                               "Save",
                               "Save As...",
                               "Save To Palette",
                               "Remove From Palette",
                               "Assemble Proposal...",
                               "-",
                               "Set Limit...",
                               "-",
                               "Page Setup...",
                               "Print...",
                               "-",
                               "Quit" }));
    }

    // The style tells how the item itself is drawn, so "Bold" is in bold. Plain Text has to stay
    // plain among its neighbours.
    void styleItemsDrawnInTheirStyle()
    {
        QCOMPARE(model.entry(model.find(QStringLiteral("StyleBold"))).style, MenuRow::Bold);
        QCOMPARE(model.entry(model.find(QStringLiteral("StyleItalic"))).style, MenuRow::Italic);
        QCOMPARE(model.entry(model.find(QStringLiteral("StyleUnderline"))).style,
                 MenuRow::Underline);
        QCOMPARE(model.entry(model.find(QStringLiteral("StylePlainText"))).style, MenuRow::Plain);
    }

    void arrays()
    {
        QStringList sizes;
        for (int id : model.elements(QStringLiteral("SizeM")))
            sizes.append(model.entry(id).text);
        QCOMPARE(sizes, QStringList({ "9", "10", "12", "14", "18", "24", "36", "48" }));
        QCOMPARE(model.elementIndexes(QStringLiteral("SizeM")),
                 QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7 }));
        // Indexes count from 0: 9, 10, 12 and 14 take 0 to 3, which puts 18 at 4.
        QCOMPARE(model.entry(model.findElement(QStringLiteral("SizeM"), 4)).text,
                 QStringLiteral("18"));

        const QList<int> fonts = model.elements(QStringLiteral("FontName"));
        QCOMPARE(fonts.size(), 1);
        // Until a real font is set, the one element shows the name of its array as its text.
        QCOMPARE(model.entry(fonts.first()).text, QStringLiteral("FontName"));
        // The parent is an id, so it goes through entry() once more to get at the menu's name.
        QCOMPARE(model.entry(model.entry(fonts.first()).parent).name, QStringLiteral("fontMenu"));

        const QList<int> databases = model.elements(QStringLiteral("databaseSubMenu"));
        QCOMPARE(databases.size(), 1);
        QCOMPARE(model.entry(databases.first()).text, QStringLiteral("-"));
        QCOMPARE(model.entry(databases.first()).index, 0);
        const QList<int> dbItems = model.children(model.find(QStringLiteral("dbMenu")));
        // The array has to be at the very end of its menu: elements appended later follow it, and
        // they would otherwise land among the fixed items.
        QCOMPARE(dbItems.last(), databases.first());

        // The open windows are listed at the end of the Window menu, after a line.
        const QList<int> windows = model.elements(QStringLiteral("WindowName"));
        QCOMPARE(windows.size(), 1);
        QCOMPARE(model.entry(windows.first()).text, QStringLiteral("-"));
        QVERIFY(model.entry(windows.first()).checkable);
        QCOMPARE(model.children(model.find(QStringLiteral("WindowMenu"))).last(), windows.first());
    }

    // The names cover submenus as well as items: 43 of the 60 are items, and the other 17 are of
    // another kind.
    void componentsMenuHoldsSixtyItems()
    {
        const QStringList names = MenuTable::componentNames();
        QCOMPARE(names.size(), 60);
        int items = 0;
        for (const QString &name : names) {
            const int id = model.find(name);
            // Every name is proved to exist here, so the second loop can use its ids without
            // checking them again.
            QVERIFY2(id >= 0, qPrintable(name));
            if (model.entry(id).kind == MenuRow::Item)
                ++items;
        }
        QCOMPARE(items, 43);
        // Within every submenu: Guideline, Example, Outline, in that order.
        for (const QString &name : names) {
            const int id = model.find(name);
            if (model.entry(id).kind != MenuRow::Menu)
                continue;
            QStringList texts;
            for (int child : model.children(id)) {
                // "Determine" is left out because it is a single letter lying directly in the
                // Addenda menu, and its text is none of the three.
                if (model.entry(child).kind == MenuRow::Item
                    && model.entry(child).name != QLatin1String("Determine"))
                    texts.append(model.entry(child).text);
            }
            const QStringList order { "Guideline", "Example", "Outline" };
            // A submenu with n items must hold the first n of the order, so two items have to be
            // Guideline and Example, and an Outline needs both before it. A fourth item fails, as
            // mid() has only three to give. A menu that holds nothing but submenus compares two
            // empty lists and passes.
            QCOMPARE(texts, order.mid(0, texts.size()));
        }
    }
};

QTEST_APPLESS_MAIN(tst_MenuTable)
#include "tst_menutable.moc"
