/*
 * Holds the table of content commands and derives titles, folders and file names from it.
 * buildItems fills one ContentItem per command through helpers that set just the fields its shape
 * uses. title, folder and files then switch on the shape to read those fields, so a new shape
 * needs a branch in all three. contentPath joins a holder, a folder and a file name into the full
 * path.
 */
#include "ContentMap.h"

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The shape is left at its default, ReadOnlyText.
ContentItem readOnly(const QString &command, const QString &kind, const QString &component)
{
    ContentItem item;
    item.command = command;
    item.kind = kind;
    item.component = component;
    return item;
}

// The three kinds of one component; parts without an outline or an example
// name only the kinds they have.
void addComponent(QList<ContentItem> &items,
                  const char *prefix,
                  const char *component,
                  const QStringList &kinds = { "Guideline", "Example", "Outline" })
{
    // The kind ends the command name and is also the folder read later: prefix "Goals" gives
    // GoalsGuideline, GoalsExample and GoalsOutline, each with the file name "Goals & Objectives".
    for (const QString &kind : kinds)
        items.append(readOnly(text(prefix) + kind, kind, text(component)));
}

ContentItem background(const char *command, const char *group, const char *topic)
{
    ContentItem item;
    item.command = text(command);
    item.shape = ContentItem::Background;
    item.group = text(group);
    item.topic = text(topic);
    return item;
}

// The kind stays empty here, since folder() supplies "Example" for tables by itself.
ContentItem table(const char *command,
                  const char *component,
                  const char *title,
                  const char *widths,
                  int windowWidth)
{
    ContentItem item;
    item.command = text(command);
    item.shape = ContentItem::Table;
    item.component = text(component);
    item.tableTitle = text(title);
    item.columnWidths = text(widths);
    item.windowWidth = windowWidth;
    return item;
}

// Command names must differ by more than case, because find returns the first match and a later
// twin would never be reached.
QList<ContentItem> buildItems()
{
    QList<ContentItem> items;
    addComponent(items, "CoverLetter", "Cover Letter");
    addComponent(items, "TitlePage", "Title Page");
    addComponent(items, "TableOfContents", "Table Of Contents", { "Guideline", "Outline" });
    // This example is a table, not a read-only text, which is why the call above leaves "Example"
    // out of its kinds.
    items.append(table(
        "TableOfContentsExample", "Table Of Contents", "Table of Contents Example", "75%,25%", 0));
    addComponent(items, "ExecutiveSummary", "Executive Summary");
    addComponent(items, "NeedStatement", "Need Statement");
    addComponent(items, "Goals", "Goals & Objectives");
    // The administration guideline's command starts in lower case.
    items.append(readOnly(text("adminGuideline"), text("Guideline"), text("Administration")));
    addComponent(items, "Admin", "Administration", { "Example", "Outline" });
    addComponent(items, "Staffing", "Staffing");
    addComponent(items, "Timetable", "Timetable");
    addComponent(items, "Continuity", "Continuity");
    addComponent(items, "Evaluation", "Evaluation Method");
    addComponent(items, "Budget", "Budget", { "Guideline", "Outline" });
    // Three columns, whose shares add up to 100%, in a window with a width of its own.
    items.append(table("BudgetExample", "Budget", "Budget Example", "50%,25%,25%", 596));
    addComponent(items, "resumes", "Resumes", { "Guideline", "Example" });
    addComponent(items, "Letters", "Letters Of Support", { "Guideline", "Example" });
    // The command has no kind at its end, so addComponent cannot build it; the title still becomes
    // "Determination Guideline".
    items.append(readOnly(text("Determine"), text("Guideline"), text("Determination")));
    addComponent(items, "Bibliography", "Bibliography", { "Guideline", "Example" });

    items.append(background("OrganizationHistory", "Organization", "History"));
    items.append(background("OrganizationMissionStatement", "Organization", "Mission Statement"));
    items.append(background("OrganizationManagement", "Organization", "Management"));
    items.append(background("OrganizationFacilities", "Organization", "Facilities"));
    items.append(background("OrganizationEquipment", "Organization", "Equipment"));
    items.append(background("OrganizationAwards", "Organization", "Awards"));
    items.append(background("ProjectRationale", "Project", "Rationale"));
    items.append(background("ProjectTarget", "Project", "Target Group"));
    items.append(background("ProjectSupport", "Project", "Support"));
    items.append(background("ProjectCommitment", "Project", "Commitment"));
    items.append(background("ProjectCredibility", "Project", "Credibility"));
    items.append(background("ProjectRealism", "Project", "Realism"));
    // With no topic the files lie directly in "Background/Budget".
    items.append(background("BackgroundBudget", "Budget", ""));

    // Command and shape are enough, as the title, folder and file of this shape are fixed.
    ContentItem notes;
    notes.command = text("ShowNotes");
    notes.shape = ContentItem::Notes;
    items.append(notes);
    return items;
}

} // namespace

QString ContentItem::title() const
{
    switch (shape) {
    case ReadOnlyText:
        return ContentMap::staticTitle(kind, component);
    case Background:
        return ContentMap::backgroundTitle(group, topic);
    case Notes:
        return QStringLiteral("Notes");
    case Table:
        return tableTitle;
    }
    // Reached only if shape holds a value outside the enum.
    return {};
}

QString ContentItem::folder() const
{
    switch (shape) {
    case ReadOnlyText:
        return kind;
    case Background:
        return ContentMap::backgroundFolder(group, topic);
    case Notes:
        return QStringLiteral("Notes");
    case Table:
        return QStringLiteral("Example");
    }
    return {};
}

// These are names within folder(), so a background command reads two files side by side, for
// example "Background/Project/Support/Static" and "Background/Project/Support/Editable".
QStringList ContentItem::files() const
{
    switch (shape) {
    case ReadOnlyText:
    case Table:
        return { component };
    case Background:
        return { QStringLiteral("Static"), QStringLiteral("Editable") };
    case Notes:
        return { QStringLiteral("Notes") };
    }
    return {};
}

const QList<ContentItem> &ContentMap::items()
{
    // Built once, at the first call, and constant from then on, so the pointers find hands out
    // stay good while the program runs.
    static const QList<ContentItem> all = buildItems();
    return all;
}

const ContentItem *ContentMap::find(const QString &command)
{
    // Goes through the list by reference, since the address of the element itself is returned.
    for (const ContentItem &item : items()) {
        if (item.command.compare(command, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

QString ContentMap::staticTitle(const QString &kind, const QString &component)
{
    return component + QLatin1Char(' ') + kind;
}

QString ContentMap::backgroundFolder(const QString &group, const QString &topic)
{
    QString folder = QStringLiteral("Background/") + group;
    // Without this test an empty topic would leave a slash at the end of the folder.
    if (!topic.isEmpty())
        folder += QLatin1Char('/') + topic;
    return folder;
}

QString ContentMap::backgroundTitle(const QString &group, const QString &topic)
{
    // The budget's title keeps its blank although it has no topic.
    return group + QLatin1Char(' ') + topic;
}

// Holder "/home/u", folder "Guideline" and name "Staffing" give "/home/u/Data
// Files/Guideline/Staffing". The parts are joined as they are, without looking at the disk.
QString ContentMap::contentPath(const QString &holder, const QString &folder, const QString &name)
{
    return holder + QStringLiteral("/Data Files/") + folder + QLatin1Char('/') + name;
}
