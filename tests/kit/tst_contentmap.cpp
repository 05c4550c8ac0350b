/*
 * Checks the table that ties menu commands to their content: the shape of window, the folder, the
 * files and the title. The commands are first held against the menu table, so that neither side
 * has one the other lacks, and then looked up one by one and compared with the values listed here.
 * The remaining tests cover the column widths of the example tables, the joining of paths and the
 * splitting of table text into rows and cells.
 */
#include "kit/core/ContentMap.h"
#include "kit/core/ExampleTable.h"
#include "kit/core/MenuTable.h"

#include <QTest>

// Lets the shape be kept in a QVariant, which is how QTest stores the columns of its data rows.
Q_DECLARE_METATYPE(ContentItem::Shape)

namespace {

using Shape = ContentItem::Shape;

// The Components, Background and Notes items of the menu tree.
QStringList contentCommandsOfTheMenus()
{
    QStringList names;
    QString menu;
    // The rows are a flat list in menu order: a row at level 0 opens a menu, and the rows after it
    // belong to that menu until the next such row.
    for (const MenuRow &row : MenuTable::rows()) {
        if (row.level == 0)
            menu = row.name;
        // Comes after the menu name is noted, because a row that opens a menu need not be an item
        // itself.
        if (row.kind != MenuRow::Item)
            continue;
        // Three items of the Background menu open no content of their own and are left out.
        const bool background = menu == QLatin1String("Background")
            && row.name != QLatin1String("checkList") && row.name != QLatin1String("ImportTextFile")
            && row.name != QLatin1String("DatabaseRemove");
        // ShowNotes is taken by its name, whichever menu it stands in.
        if (menu == QLatin1String("ComponentsMenu") || background
            || row.name == QLatin1String("ShowNotes"))
            names.append(row.name);
    }
    return names;
}

} // namespace

class tst_ContentMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsEveryContentCommandOfTheMenusOnce()
    {
        QStringList mapped;
        for (const ContentItem &item : ContentMap::items())
            mapped.append(item.command);
        QStringList menus = contentCommandsOfTheMenus();
        // The 43 components are the 41 texts and 2 tables listed further down, followed by 13
        // backgrounds and the notes. A new content command in the menus changes this sum and needs
        // a row in the data below.
        QCOMPARE(menus.size(), 43 + 13 + 1);
        menus.sort();
        mapped.sort();
        // Both lists are sorted but keep their duplicates, so a command mapped twice fails here
        // just as a missing one does.
        QCOMPARE(mapped, menus);
    }

    void findIgnoresCase()
    {
        const ContentItem *item = ContentMap::find(QStringLiteral("ADMINguideline"));
        QVERIFY(item);
        // The item keeps the spelling of the table, not the one that was asked for.
        QCOMPARE(item->command, QStringLiteral("adminGuideline"));
        QVERIFY(!ContentMap::find(QStringLiteral("FileSave")));
        // An item of the Background menu that is not content is not found either.
        QVERIFY(!ContentMap::find(QStringLiteral("checkList")));
    }

    void eachCommandHasItsTextWindowAndTitle_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("title");

        // Shared by every row of the components table; the two example tables have a shape of
        // their own and are added separately.
        const Shape text = ContentItem::ReadOnlyText;
        const struct
        {
            const char *command;
            const char *kind;
            const char *file;
            const char *title;
        } components[] = {
            { "CoverLetterGuideline", "Guideline", "Cover Letter", "Cover Letter Guideline" },
            { "CoverLetterExample", "Example", "Cover Letter", "Cover Letter Example" },
            { "CoverLetterOutline", "Outline", "Cover Letter", "Cover Letter Outline" },
            { "TitlePageGuideline", "Guideline", "Title Page", "Title Page Guideline" },
            { "TitlePageExample", "Example", "Title Page", "Title Page Example" },
            { "TitlePageOutline", "Outline", "Title Page", "Title Page Outline" },
            { "TableOfContentsGuideline",
              "Guideline",
              "Table Of Contents",
              "Table Of Contents Guideline" },
            { "TableOfContentsOutline",
              "Outline",
              "Table Of Contents",
              "Table Of Contents Outline" },
            { "ExecutiveSummaryGuideline",
              "Guideline",
              "Executive Summary",
              "Executive Summary Guideline" },
            { "ExecutiveSummaryExample",
              "Example",
              "Executive Summary",
              "Executive Summary Example" },
            { "ExecutiveSummaryOutline",
              "Outline",
              "Executive Summary",
              "Executive Summary Outline" },
            { "NeedStatementGuideline", "Guideline", "Need Statement", "Need Statement Guideline" },
            { "NeedStatementExample", "Example", "Need Statement", "Need Statement Example" },
            { "NeedStatementOutline", "Outline", "Need Statement", "Need Statement Outline" },
            { "GoalsGuideline", "Guideline", "Goals & Objectives", "Goals & Objectives Guideline" },
            { "GoalsExample", "Example", "Goals & Objectives", "Goals & Objectives Example" },
            { "GoalsOutline", "Outline", "Goals & Objectives", "Goals & Objectives Outline" },
            { "AdminExample", "Example", "Administration", "Administration Example" },
            { "AdminOutline", "Outline", "Administration", "Administration Outline" },
            { "StaffingGuideline", "Guideline", "Staffing", "Staffing Guideline" },
            { "StaffingExample", "Example", "Staffing", "Staffing Example" },
            { "StaffingOutline", "Outline", "Staffing", "Staffing Outline" },
            { "TimetableGuideline", "Guideline", "Timetable", "Timetable Guideline" },
            { "TimetableExample", "Example", "Timetable", "Timetable Example" },
            { "TimetableOutline", "Outline", "Timetable", "Timetable Outline" },
            { "ContinuityGuideline", "Guideline", "Continuity", "Continuity Guideline" },
            { "ContinuityExample", "Example", "Continuity", "Continuity Example" },
            { "ContinuityOutline", "Outline", "Continuity", "Continuity Outline" },
            { "EvaluationGuideline",
              "Guideline",
              "Evaluation Method",
              "Evaluation Method Guideline" },
            { "EvaluationExample", "Example", "Evaluation Method", "Evaluation Method Example" },
            { "EvaluationOutline", "Outline", "Evaluation Method", "Evaluation Method Outline" },
            { "BudgetGuideline", "Guideline", "Budget", "Budget Guideline" },
            { "BudgetOutline", "Outline", "Budget", "Budget Outline" },
            { "resumesGuideline", "Guideline", "Resumes", "Resumes Guideline" },
            { "resumesExample", "Example", "Resumes", "Resumes Example" },
            { "LettersGuideline",
              "Guideline",
              "Letters Of Support",
              "Letters Of Support Guideline" },
            { "LettersExample", "Example", "Letters Of Support", "Letters Of Support Example" },
            { "BibliographyGuideline", "Guideline", "Bibliography", "Bibliography Guideline" },
            { "BibliographyExample", "Example", "Bibliography", "Bibliography Example" },
            { "adminGuideline", "Guideline", "Administration", "Administration Guideline" },
            { "Determine", "Guideline", "Determination", "Determination Guideline" },
        };
        // The command serves as the row's name, and the test reads it back from there to look the
        // item up. A misspelt name therefore fails as an unknown command.
        for (const auto &c : components)
            QTest::newRow(c.command)
                << text << QString::fromUtf8(c.kind) << QStringList { QString::fromUtf8(c.file) }
                << QString::fromUtf8(c.title);

        // The title has a small "of" where the file name has a capital one; both are compared
        // exactly.
        QTest::newRow("TableOfContentsExample")
            << ContentItem::Table << "Example" << QStringList { "Table Of Contents" }
            << "Table of Contents Example";
        QTest::newRow("BudgetExample")
            << ContentItem::Table << "Example" << QStringList { "Budget" } << "Budget Example";

        // Each background has the same two files, and their order counts in the comparison.
        const QStringList both { "Static", "Editable" };
        const struct
        {
            const char *command;
            const char *folder;
            const char *title;
        } backgrounds[] = {
            { "OrganizationHistory", "Background/Organization/History", "Organization History" },
            { "OrganizationMissionStatement",
              "Background/Organization/Mission Statement",
              "Organization Mission Statement" },
            { "OrganizationManagement",
              "Background/Organization/Management",
              "Organization Management" },
            { "OrganizationFacilities",
              "Background/Organization/Facilities",
              "Organization Facilities" },
            { "OrganizationEquipment",
              "Background/Organization/Equipment",
              "Organization Equipment" },
            { "OrganizationAwards", "Background/Organization/Awards", "Organization Awards" },
            { "ProjectRationale", "Background/Project/Rationale", "Project Rationale" },
            { "ProjectTarget", "Background/Project/Target Group", "Project Target Group" },
            { "ProjectSupport", "Background/Project/Support", "Project Support" },
            { "ProjectCommitment", "Background/Project/Commitment", "Project Commitment" },
            { "ProjectCredibility", "Background/Project/Credibility", "Project Credibility" },
            { "ProjectRealism", "Background/Project/Realism", "Project Realism" },
            { "BackgroundBudget", "Background/Budget", "Budget " },
        };
        // Titles are compared to the last character, including the space that ends the one for
        // BackgroundBudget.
        for (const auto &b : backgrounds)
            QTest::newRow(b.command) << ContentItem::Background << QString::fromUtf8(b.folder)
                                     << both << QString::fromUtf8(b.title);

        QTest::newRow("ShowNotes")
            << ContentItem::Notes << "Notes" << QStringList { "Notes" } << "Notes";
    }

    void eachCommandHasItsTextWindowAndTitle()
    {
        QFETCH(Shape, shape);
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        QFETCH(QString, title);
        const ContentItem *item = ContentMap::find(QString::fromUtf8(QTest::currentDataTag()));
        // Stops the test at an unknown command, before the pointer is used.
        QVERIFY(item);
        QCOMPARE(item->shape, shape);
        QCOMPARE(item->folder(), folder);
        QCOMPARE(item->files(), files);
        QCOMPARE(item->title(), title);
    }

    void exampleTablesHaveTheirColumnsAndWidth()
    {
        const ContentItem *contents = ContentMap::find(QStringLiteral("TableOfContentsExample"));
        const ContentItem *budget = ContentMap::find(QStringLiteral("BudgetExample"));
        QVERIFY(contents && budget);
        // percentWidths turns the item's column setting into one percentage per column; in both
        // tables they add up to 100.
        QCOMPARE(ExampleTable::percentWidths(contents->columnWidths), QList<int>({ 75, 25 }));
        QCOMPARE(contents->windowWidth, 0);
        QCOMPARE(ExampleTable::percentWidths(budget->columnWidths), QList<int>({ 50, 25, 25 }));
        QCOMPARE(budget->windowWidth, 596);
    }

    void pathsJoinTheProgramFolder()
    {
        // The path is the program's folder, then Data Files, the folder and the file name, each
        // joined by a slash.
        QCOMPARE(ContentMap::contentPath(QStringLiteral("/opt/tessaly"),
                                         QStringLiteral("Guideline"),
                                         QStringLiteral("Cover Letter")),
                 QStringLiteral("/opt/tessaly/Data Files/Guideline/Cover Letter"));
        // Without a second part the path ends after the first, with no slash left over.
        QCOMPARE(ContentMap::backgroundFolder(QStringLiteral("Budget"), QString()),
                 QStringLiteral("Background/Budget"));
    }

    void tableRowsSplitAtCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QStringList>>("rows");
        using Rows = QList<QStringList>;
        // No text gives no rows at all, not a single row of empty cells.
        QTest::newRow("empty file: no rows") << "" << 2 << Rows {};
        // The text after the last line end is empty but still counts as a row, filled up to the
        // two columns asked for.
        QTest::newRow("final line end: empty last row")
            << "Cover Letter\t1\r\nBudget\t9\r\n"
            << 2 << Rows { { "Cover Letter", "1" }, { "Budget", "9" }, { "", "" } };
        QTest::newRow("no final line end")
            << "a\tb\r\nc\td" << 2 << Rows { { "a", "b" }, { "c", "d" } };
        // The lone CR stays inside its cell, so this is one row of three cells: a, then b and c
        // around the CR, then d. Two columns keep the first two.
        QTest::newRow("lone CR is no row end") << "a\tb\rc\td" << 2 << Rows { { "a", "b\rc" } };
        // There is no tab either, so the whole text is one cell and the second is added empty.
        QTest::newRow("lone LF is no row end") << "a\nb" << 2 << Rows { { "a\nb", "" } };
        // Short rows are filled to the number of columns: one cell of three gets two empty ones,
        // two cells get one.
        QTest::newRow("missing cells are empty")
            << "Staff\r\nRent\t1200" << 3 << Rows { { "Staff", "", "" }, { "Rent", "1200", "" } };
        QTest::newRow("extra cells dropped") << "a\tb\tc\td" << 3 << Rows { { "a", "b", "c" } };
    }

    void tableRowsSplitAtCrLf()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(ExampleTable::rows(text, columns), rows);
    }
};

// Runs without an application object, which is enough for lookups in tables and work on strings; a
// test that made a widget here would need QTEST_MAIN.
QTEST_APPLESS_MAIN(tst_ContentMap)
#include "tst_contentmap.moc"
