/*
 * Builds the whole menu tree as one flat list of rows, in which a row belongs to the nearest
 * earlier menu whose level is one less. Small helpers shape single rows, buildRows() joins the
 * written-out menus with the rows of componentRows(), and rows() keeps the result for the rest of
 * the run. componentNames() and componentParts() build the component rows afresh and pick names or
 * texts out of them, so they follow the same source as the menu. formatNames() is a list of its
 * own and has to be kept in step with the Format menu by hand.
 */
#include "MenuTable.h"

#include <QStringList>

namespace {

using K = MenuRow::Kind;
using S = MenuRow::Style;

// A menu row holds no list of children: the rows that follow at level + 1 are its children, until
// a row at this level or a lower one ends it.
MenuRow menu(int level, const char *text, const char *name)
{
    return { level, K::Menu, QString::fromUtf8(text), QString::fromUtf8(name), {} };
}

MenuRow
item(int level, const char *text, const char *name, const char *shortcut = "", S style = S::Plain)
{
    return { level,
             K::Item,
             QString::fromUtf8(text),
             QString::fromUtf8(name),
             QString::fromUtf8(shortcut),
             style };
}

// The kind and not the dash makes a separator: the elements databaseSubMenu and WindowName have
// the text "-" as well. The name stays empty because no call needs to address a separator.
MenuRow separator(int level)
{
    return { level, K::Separator, QStringLiteral("-"), {}, {} };
}

// Elements of one array share a name, as the eight rows named SizeM do, so a name alone does not
// pick out one of them.
MenuRow element(int level, const char *text, const char *name)
{
    return { level, K::ArrayElement, QString::fromUtf8(text), QString::fromUtf8(name), {} };
}

// Works on a copy and returns it, so it can wrap item() or element() in the middle of an
// initializer list.
MenuRow checkable(MenuRow row)
{
    row.checkable = true;
    return row;
}

// Appends the views of one component as items. Each name is the part's name followed by the
// view's, with the part's case kept: "Budget" gives BudgetGuideline, BudgetExample and
// BudgetOutline, and "resumes" gives resumesGuideline.
void addParts(
    QList<MenuRow> &rows, int level, const char *part, bool outline = true, bool example = true)
{
    const QString base = QString::fromUtf8(part);
    auto add = [&](const char *text, const QString &name) {
        rows.append({ level, K::Item, QString::fromUtf8(text), name, {} });
    };
    // componentParts() recognises the views by exactly these three texts. A text changed or added
    // here has to be changed there too, or that view would be listed as a part of the proposal.
    add("Guideline", base + QStringLiteral("Guideline"));
    if (example)
        add("Example", base + QStringLiteral("Example"));
    if (outline)
        add("Outline", base + QStringLiteral("Outline"));
}

// Levels start at 1 because buildRows() puts the Components menu, at level 0, right before these
// rows. The order here is the order of the menu and also that of componentNames() and
// componentParts().
QList<MenuRow> componentRows()
{
    QList<MenuRow> rows;
    // A submenu and its views share the base name, which may differ from the text shown: "Needs
    // Statement" goes by NeedStatement, so its outline is NeedStatementOutline.
    auto simple = [&](const char *text, const char *name) {
        rows.append(menu(1, text, name));
        addParts(rows, 2, name);
    };
    simple("Cover Letter", "CoverLetter");
    simple("Title Page", "TitlePage");
    simple("Table of Contents", "TableOfContents");
    simple("Executive Summary", "ExecutiveSummary");
    simple("Needs Statement", "NeedStatement");
    simple("Goals & Objectives", "Goals");

    // This menu has submenus of its own at level 2, so the views lie at level 3 here, one deeper
    // than those that simple() adds.
    rows.append(menu(1, "Project Management", "ProjectManagement"));
    rows.append(menu(2, "Administration", "Admin"));
    // The administration guideline's name starts in lower case.
    rows.append(item(3, "Guideline", "adminGuideline"));
    rows.append(item(3, "Example", "AdminExample"));
    rows.append(item(3, "Outline", "AdminOutline"));
    rows.append(menu(2, "Staffing", "Staffing"));
    addParts(rows, 3, "Staffing");

    simple("Timetable", "Timetable");
    simple("Continuity", "Continuity");
    simple("Evaluation Method", "Evaluation");
    simple("Budget", "Budget");

    rows.append(menu(1, "Addenda", "Addenda"));
    rows.append(menu(2, "Resumes'", "resumes"));
    // Without an outline, this leaves resumesGuideline and resumesExample.
    addParts(rows, 3, "resumes", false);
    rows.append(menu(2, "Letters of Support", "Letters"));
    addParts(rows, 3, "Letters", false);
    // An item with no views below it. Its text is none of the three view texts, which is how
    // componentParts() comes to count it as a part.
    rows.append(item(2, "Determination letter", "Determine"));

    rows.append(menu(1, "Bibliography", "Bibliography"));
    addParts(rows, 2, "Bibliography", false);
    return rows;
}

// The place of a row in the list is its place in the menu, and its level ties it to the menu
// before it. Moving a menu row therefore means moving the rows below it along with it.
QList<MenuRow> buildRows()
{
    QList<MenuRow> rows {
        menu(0, "File", "FileMenu"),
        item(1, "New", "FileNew", "Ctrl+N"),
        item(1, "Open...", "FileOpen", "Ctrl+O"),
        item(1, "Close", "FileClose", "Ctrl+W"),
        separator(1),
        item(1, "Spreadsheet...", "BudgetSpreadsheet"),
        item(1, "Export to Tab...", "FileExport"),
        item(1, "Export as PDF...", "FileExportPDF"),
        item(1, "Export as Word...", "FileExportWord"),
        item(1, "Export as OpenDocument...", "FileExportOpenDocument"),
        separator(1),
        item(1, "Save", "FileSave", "Ctrl+S"),
        item(1, "Save As...", "FileSaveAs"),
        // Plain S belongs to Save; Alt stands in for the option key.
        item(1, "Save To Palette", "FileSaveToPalette", "Ctrl+Alt+S"),
        item(1, "Remove From Palette", "FileRemoveFromPalette"),
        // Beside the palette it assembles; after Save As, whose letters would all be taken.
        item(1, "Assemble Proposal...", "FileAssemble"),
        separator(1),
        item(1, "Set Limit...", "FileSetLimit"),
        separator(1),
        item(1, "Page Setup...", "FilePageSetup"),
        item(1, "Print...", "FilePrint", "Ctrl+P"),
        separator(1),
        item(1, "Quit", "FileQuit", "Ctrl+Q"),

        menu(0, "Edit", "EditMenu"),
        item(1, "Undo", "EditUndo", "Ctrl+Z"),
        // Both usual keys for Redo; "; " separates alternatives.
        item(1, "Redo", "EditRedo", "Ctrl+Shift+Z; Ctrl+Y"),
        separator(1),
        item(1, "Cut", "EditCut", "Ctrl+X"),
        item(1, "Copy", "EditCopy", "Ctrl+C"),
        item(1, "Copy for Portal", "EditCopyForPortal"),
        item(1, "Paste", "EditPaste", "Ctrl+V"),
        item(1, "Clear", "EditClear"),
        separator(1),
        item(1, "Select All", "EditSelectAll", "Ctrl+A"),
        item(1, "Find...", "EditFind", "Ctrl+F"),

        menu(0, "Format", "FormatMenu"),
        menu(1, "Font", "fontMenu"),
        checkable(element(2, "FontName", "FontName")),
        menu(1, "Style", "stylemenu"),
        checkable(item(2, "Plain Text", "StylePlainText", "Ctrl+T")),
        checkable(item(2, "Bold", "StyleBold", "Ctrl+B", S::Bold)),
        checkable(item(2, "Italic", "StyleItalic", "Ctrl+I", S::Italic)),
        checkable(item(2, "Underline", "StyleUnderline", "Ctrl+U", S::Underline)),
        menu(1, "Size", "sizeMenu"),
    };
    // These level 2 rows fall under sizeMenu because that is the last row of the list above; a row
    // added between the two would take them over or split them off. The text of each element is
    // the size itself.
    for (const char *size : { "9", "10", "12", "14", "18", "24", "36", "48" })
        rows.append(checkable(element(2, size, "SizeM")));

    rows.append(menu(0, "Components", "ComponentsMenu"));
    // The level 1 rows attach to the Components row appended just before, which is not part of
    // componentRows() and so is missing from componentNames().
    rows.append(componentRows());

    // The level 0 row at the head of this list ends the Components menu, so nothing below is taken
    // for a component.
    rows.append({
        menu(0, "Background", "Background"),
        menu(1, "Organization", "BackgroundOrganization"),
        item(2, "History", "OrganizationHistory"),
        item(2, "Mission Statement ", "OrganizationMissionStatement"),
        item(2, "Management", "OrganizationManagement"),
        item(2, "Facilities", "OrganizationFacilities"),
        item(2, "Equipment", "OrganizationEquipment"),
        item(2, "Awards", "OrganizationAwards"),
        menu(1, "Project/Program", "BackgroundProject"),
        item(2, "Rationale", "ProjectRationale"),
        item(2, "Target Group", "ProjectTarget"),
        item(2, "Support ", "ProjectSupport"),
        item(2, "Commitment", "ProjectCommitment"),
        item(2, "Credibility", "ProjectCredibility"),
        item(2, "Realism", "ProjectRealism"),
        item(1, "Budget Information", "BackgroundBudget"),
        item(1, "Check List", "checkList"),
        separator(1),
        menu(1, "Donor Databases", "dbMenu"),
        item(2, "Import Database...", "ImportTextFile"),
        item(2, "Remove...", "DatabaseRemove"),
        element(2, "-", "databaseSubMenu"),

        menu(0, "Work Group", "WorkGroupMenu"),
        item(1, "Collaborators...", "WorkGroupCollaborators"),

        menu(0, "Notes", "NotesMenu"),
        item(1, "Show Notes", "ShowNotes"),
        item(1, "About Tessaly...", "AppleAboutTessaly"),

        menu(0, "Proposal", "ProposalMenu"),
        item(1, "Overview", "ProposalOverview"),
        separator(1),
        item(1, "New Proposal...", "ProposalNew"),
        item(1, "Proposal Details...", "ProposalEditDetails"),
        menu(1, "Open Proposal", "ProposalOpenMenu"),
        checkable(element(2, "Palette", "ProposalOpen")),
        separator(1),
        item(1, "Rename Proposal...", "ProposalRename"),
        item(1, "Delete Proposal...", "ProposalDelete"),

        // The turns between windows first: the list of windows grows at the end.
        menu(0, "Window", "WindowMenu"),
        item(1, "Next Window", "WindowNext", "Ctrl+F6"),
        item(1, "Previous Window", "WindowPrevious", "Ctrl+Shift+F6"),
        separator(1),
        item(1, "Cascade", "WindowCascade"),
        item(1, "Tile", "WindowTile"),
        separator(1),
        item(1, "Palette", "WindowPalette"),
        item(1, "Find", "WindowFind"),
        checkable(element(1, "-", "WindowName")),

        menu(0, "Help", "HelpMenu"),
        item(1, "Your First Proposal", "HelpFirstProposal"),
        item(1, "Keyboard Shortcuts", "HelpKeyboardShortcuts"),
        separator(1),
        item(1, "About Tessaly", "HelpAbout"),
    });
    return rows;
}

} // namespace

// Built on the first call and shared from then on; the reference stays valid until the program
// ends. The table itself is constant, and what changes while the program runs is kept in
// MenuModel.
const QList<MenuRow> &MenuTable::rows()
{
    static const QList<MenuRow> table = buildRows();
    return table;
}

// Takes menus and items alike, in menu order: the list begins CoverLetter, CoverLetterGuideline,
// CoverLetterExample, CoverLetterOutline.
QStringList MenuTable::componentNames()
{
    QStringList names;
    for (const MenuRow &row : componentRows())
        names.append(row.name);
    return names;
}

QStringList MenuTable::componentParts()
{
    static const QStringList views { QStringLiteral("Guideline"),
                                     QStringLiteral("Example"),
                                     QStringLiteral("Outline") };
    QStringList parts;
    for (const MenuRow &row : componentRows()) {
        // A menu counts whatever its text, an item only when it is not a view. "Cover Letter" is
        // kept and the three items below it are dropped. For nested menus both levels are listed,
        // "Project Management" before "Administration" and "Staffing".
        if (row.kind == MenuRow::Menu || !views.contains(row.text))
            parts.append(row.text);
    }
    return parts;
}

// SizeM stands here once for all eight sizes, since enabling an array's name enables its elements.
// A new item in the Font, Style or Size menu needs its name added here, unless it joins an array
// already listed.
QStringList MenuTable::formatNames()
{
    return { QStringLiteral("fontMenu"),       QStringLiteral("FontName"),
             QStringLiteral("stylemenu"),      QStringLiteral("StylePlainText"),
             QStringLiteral("StyleBold"),      QStringLiteral("StyleItalic"),
             QStringLiteral("StyleUnderline"), QStringLiteral("sizeMenu"),
             QStringLiteral("SizeM") };
}
