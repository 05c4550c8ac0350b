/*
 * The proposal overview is tested here through its two tables: the parts of the open proposal, and
 * the proposals by deadline. A test puts palette files, limits and details in place, opens the
 * overview by its menu command and compares the cells of the models with what those files should
 * give. Others press keys in the tables or save, rename and switch through the application, then
 * check that the tables, windows and files agree. A change reaches the tables by way of the event
 * loop, so settle() has to run between a change and a look at a row. Dialog answers are queued
 * before the command that opens the dialog.
 */
#include "support/AppFixture.h"

#include "documents/LimitDialog.h"
#include "documents/PaletteService.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalOverview.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "documents/core/LimitStore.h"
#include "documents/paletteNameWind.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/UserSettings.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// Without a name it gives the folder itself, slash included. With one it gives the full path under
// which a limit is stored and which a document opened from the palette reports as its file.
QString palettePath(AppFixture &f, const QString &name = {})
{
    return f.path(QStringLiteral("Data Files/Palette/") + name);
}

// The total is a formula, so the overview has to work it out: 38500 + 10440 = 48940, shown as
// $48,940.
QString budgetText()
{
    return QStringLiteral(":Salaries\t:38500\t:\t:\t:\t:\r\n"
                          ":Travel\t:10440\t:\t:\t:\t:\r\n"
                          ":Total\t:=SUM(B1:B2)\t:\t:\t:\t:\r\n");
}

// Null if the command fails or if the window is absent, closed or under another title, so one
// QVERIFY in the caller covers each of these.
ProposalOverview *openOverview(AppFixture &f)
{
    if (!f.choose(QStringLiteral("ProposalOverview")))
        return nullptr;
    ProposalOverview *overview = f.app().documents().proposals()->overview();
    return overview && overview->isOpen() && overview->title() == QLatin1String("Overview")
        ? overview
        : nullptr;
}

// One column from top to bottom as text, so that order and content are compared together. Each row
// needs an item in that column.
QStringList column(QStandardItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->item(row, column)->text());
    return texts;
}

// findItems looks for the exact text in column 0, so this relies on the names standing there. An
// absent name gives -1, which is no valid row.
int rowOf(QStandardItemModel *model, const QString &name)
{
    const QList<QStandardItem *> found = model->findItems(name);
    return found.isEmpty() ? -1 : found.first()->row();
}

// Settles the refresh that changes ask for.
void settle()
{
    // The second pass is for events that are posted while the first is being handled.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Makes the row current by its first cell and sends the key straight to the table. It doesn't wait
// for a refresh, so callers that need one call settle() themselves.
void pressReturnOn(QTableView *table, int row)
{
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, 0));
    QTest::keyClick(table, Qt::Key_Return);
}

// The window list can hold windows that are closed, so these are left out. Callers compare the
// count before and after an action, and take the last entry for the document just opened.
QList<TextWindow *> documents(AppFixture &f)
{
    QList<TextWindow *> found;
    for (Window *window : f.app().windows().windows()) {
        if (auto *doc = qobject_cast<TextWindow *>(window); doc && doc->isOpen())
            found.append(doc);
    }
    return found;
}

// An empty key stands for the proposal kept in Data Files itself, another key for a folder under
// Proposals: "Arts" gives Data Files/Proposals/Arts/Proposal.json. Creating the Palette folder
// creates the folders above it too. The function returns nothing because QVERIFY leaves it with a
// plain return.
void saveDetails(AppFixture &f, const QString &key, const ProposalDetails &details)
{
    const QString folder = key.isEmpty() ? f.path(QStringLiteral("Data Files"))
                                         : f.path(QStringLiteral("Data Files/Proposals/") + key);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Palette")));
    QString error;
    QVERIFY2(details.save(folder + QStringLiteral("/Proposal.json"), &error), qPrintable(error));
}

} // namespace

class tst_Overview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsInTheProposalsOrderWithTheirCountsAndWhatIsMissing()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        // Written in another order than the one expected below, so the rows can't simply follow
        // the order of writing.
        writeTestFile(palettePath(f, "Budget"), budgetText().toLatin1());
        writeTestFile(palettePath(f, "Needs Statement"), "many needs here");
        writeTestFile(palettePath(f, "Project diary"), "one");
        writeTestFile(palettePath(f, "Cover Letter"), "Dear funder,\r\nthank you");
        QString error;
        // Stored under the entry's full path, before the overview is opened and reads it. Three
        // words against a limit of 2 put this part one over.
        QVERIFY(
            LimitStore(UserSettings::fileName())
                .setLimit(palettePath(f, "Needs Statement"), { 2, DocumentLimit::Words }, &error));
        QVERIFY(LimitStore(UserSettings::fileName())
                    .setLimit(
                        palettePath(f, "Cover Letter"), { 30, DocumentLimit::Characters }, &error));
        ProposalOverview *overview = openOverview(f);
        QVERIFY(overview);
        QStandardItemModel *parts = overview->partsModel();

        // The diary is not one of the proposal's usual parts, and still has its place between the
        // needs and the budget.
        const QStringList written { "Cover Letter", "Needs Statement", "Project diary", "Budget" };
        QCOMPARE(column(parts, ProposalOverview::PartName).mid(0, 4), written);
        QCOMPARE(column(parts, ProposalOverview::PartKind).mid(0, 4),
                 QStringList({ "Document", "Document", "Document", "Budget" }));
        // The cover letter has 12 characters, a line break counted as one and 9 more, which makes
        // 22. With a limit in characters the words are still given, and without a limit only the
        // words are.
        QCOMPARE(column(parts, ProposalOverview::PartLength).mid(0, 4),
                 QStringList({ "4 words, 22 of 30 characters",
                               "3 of 2 words, 1 over",
                               "1 word",
                               "Total requested: $48,940" }));
        // Red marks the length over its limit. The cover letter, with 22 of 30, has to keep
        // another colour.
        QCOMPARE(parts->item(1, ProposalOverview::PartLength)->foreground().color(),
                 QColor(200, 0, 0));
        QVERIFY(parts->item(0, ProposalOverview::PartLength)->foreground().color()
                != QColor(200, 0, 0));
        // Only checked for being there, as the text depends on when the test runs.
        QVERIFY(!parts->item(0, ProposalOverview::PartChanged)->text().isEmpty());

        // Below: what the proposal has no entry for yet.
        QCOMPARE(column(parts, ProposalOverview::PartName).mid(4),
                 QStringList({ "Title Page",
                               "Executive Summary",
                               "Goals & Objectives",
                               "Administration",
                               "Staffing",
                               "Timetable",
                               "Continuity",
                               "Evaluation Method",
                               "Resumes'",
                               "Letters of Support",
                               "Determination letter",
                               "Bibliography" }));
        // The first row after the four written parts.
        QCOMPARE(parts->item(4, ProposalOverview::PartKind)->text(), QStringLiteral("Missing"));

        // A screen reader reads each cell, the state over the limit in words.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(overview->partsTable());
        // Checked before use, as an interface that is no table gives null here.
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *over
            = table->tableInterface()->cellAt(1, ProposalOverview::PartLength);
        QVERIFY(over);
        QCOMPARE(over->text(QAccessible::Name), QStringLiteral("3 of 2 words, 1 over"));
        // The mark is a check box on screen, so its state has to be put in words here too.
        QCOMPARE(table->tableInterface()
                     ->cellAt(1, ProposalOverview::PartFinal)
                     ->text(QAccessible::Name),
                 QStringLiteral("Not final"));
    }

    void finalMarksAreKeptInTheDetails_data()
    {
        // The rows are selected whole: the current cell may be any of the row's.
        QTest::addColumn<int>("column");
        // The cell of the check box itself, then two others of the same row, which must act alike.
        QTest::newRow("on the mark") << int(ProposalOverview::PartFinal);
        QTest::newRow("on the part's name") << int(ProposalOverview::PartName);
        QTest::newRow("on its length") << int(ProposalOverview::PartLength);
    }

    void finalMarksAreKeptInTheDetails()
    {
        QFETCH(int, column);
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        // The only part written, so it comes before the missing ones and is row 0.
        writeTestFile(palettePath(f, "Budget"), budgetText().toLatin1());
        ProposalOverview *overview = openOverview(f);
        QVERIFY(overview);
        QTableView *table = overview->partsTable();
        table->setFocus();
        table->setCurrentIndex(overview->partsModel()->index(0, column));
        // Space marks the row's part as final, whichever of its cells is current.
        QTest::keyClick(table, Qt::Key_Space);
        settle();
        QCOMPARE(f.app().documents().proposals()->details().finalParts, QStringList({ "Budget" }));
        // Loaded from disk into a fresh object, to show that the mark was saved and not just held
        // in memory.
        ProposalDetails saved;
        QString error;
        QVERIFY(ProposalDetails::load(
            f.path(QStringLiteral("Data Files/Proposal.json")), &saved, &error));
        QCOMPARE(saved.finalParts, QStringList({ "Budget" }));
        // The table has to show the new state as well, after the refresh.
        QCOMPARE(overview->partsModel()->item(0, ProposalOverview::PartFinal)->checkState(),
                 Qt::Checked);
    }

    // Opened, each table is on a row already: the first key acts at once.
    void theKeyboardActsAtOnce()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        writeTestFile(palettePath(f, "Timetable"), "Month one");
        ProposalOverview *overview = openOverview(f);
        QVERIFY(overview);
        // No row has been chosen by the test up to here: opening the overview must have done it.
        QCOMPARE(overview->partsTable()->currentIndex().row(), 0);
        QCOMPARE(overview->proposalsTable()->currentIndex().row(), 0);
        overview->partsTable()->setFocus();
        QTest::keyClick(overview->partsTable(), Qt::Key_Space);
        settle();
        QCOMPARE(f.app().documents().proposals()->details().finalParts,
                 QStringList({ "Timetable" }));
        // Counted after the mark is set, so that only the document opened by Return makes the
        // difference.
        const int before = documents(f).size();
        QTest::keyClick(overview->partsTable(), Qt::Key_Return);
        QCOMPARE(documents(f).size(), before + 1);
    }

    void followsSavesEntriesLimitsAndSwitches()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        // An empty palette, so the table starts with missing parts only.
        QVERIFY(QDir().mkpath(palettePath(f)));
        ProposalOverview *overview = openOverview(f);
        QVERIFY(overview);
        QStandardItemModel *parts = overview->partsModel();
        QCOMPARE(parts->item(0, ProposalOverview::PartKind)->text(), QStringLiteral("Missing"));

        // A new entry.
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->insertPlainText(QStringLiteral("Our timetable"));
        // Fills in the dialog while it is open. The cast gives null for a dialog of another kind,
        // which is then left alone, and the queued answer names the button to press.
        f.desktop().modalInput = [](QDialog *dialog) {
            if (auto *name = qobject_cast<paletteNameWind *>(dialog))
                name->nameField()->setText(QStringLiteral("Timetable"));
        };
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        settle();
        // Once written, the part moves up from the missing ones to the first row.
        QCOMPARE(parts->item(0, ProposalOverview::PartName)->text(), QStringLiteral("Timetable"));
        QCOMPARE(parts->item(0, ProposalOverview::PartLength)->text(), QStringLiteral("2 words"));

        // A save of the linked document.
        doc->textField()->insertPlainText(QStringLiteral(" in months"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        settle();
        QCOMPARE(parts->item(0, ProposalOverview::PartLength)->text(), QStringLiteral("4 words"));

        // A limit set on the document follows its palette copy.
        f.desktop().modalInput = [](QDialog *dialog) {
            // A limit of 3 for a text of 4 words, so the row must turn to one over without another
            // save.
            if (auto *limit = qobject_cast<LimitDialog *>(dialog))
                limit->countField()->setValue(3);
        };
        f.desktop().modalAnswers << QStringLiteral("OK");
        // The command applies to the document in front, so it is brought there first.
        doc->bringToFront();
        QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        settle();
        QCOMPARE(parts->item(0, ProposalOverview::PartLength)->text(),
                 QStringLiteral("4 of 3 words, 1 over"));

        // A switch shows the other proposal's parts.
        ProposalDetails arts;
        arts.title = QStringLiteral("Arts Grant");
        // The other proposal's folder, details and palette have to exist before the switch.
        saveDetails(f, QStringLiteral("Arts"), arts);
        writeTestFile(f.path(QStringLiteral("Data Files/Proposals/Arts/Palette/Bibliography")),
                      "x");
        f.app().documents().proposals()->switchTo(QStringLiteral("Arts"));
        settle();
        // The pointer to the model was taken before the switch, so the same model must have been
        // filled anew.
        QCOMPARE(parts->item(0, ProposalOverview::PartName)->text(),
                 QStringLiteral("Bibliography"));
        // Timetable is an entry of the first proposal only, so here it counts as missing. Its row
        // has changed, hence the search by name.
        QCOMPARE(parts->item(rowOf(parts, QStringLiteral("Timetable")), ProposalOverview::PartKind)
                     ->text(),
                 QStringLiteral("Missing"));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void proposalsByDeadline()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        // Deadlines are set relative to today, so the expected texts are the same whatever the
        // date.
        const QDate today = QDate::currentDate();
        // Title, deadline and status vary. Funder and amount are the same throughout, so they
        // can't account for the order.
        auto details = [&](const char *title, int days, ProposalDetails::Status status) {
            ProposalDetails one;
            one.title = QString::fromLatin1(title);
            one.funder = QStringLiteral("Harrow");
            one.amount = 125155;
            one.deadline = today.addDays(days);
            one.status = status;
            return one;
        };
        // The empty key is the proposal that is open when the test starts, the others are folders
        // of their own.
        saveDetails(f, {}, details("First", 40, ProposalDetails::Writing));
        saveDetails(f, QStringLiteral("a"), details("Missed", -3, ProposalDetails::Writing));
        saveDetails(f, QStringLiteral("b"), details("Soon", 5, ProposalDetails::Planning));
        saveDetails(f, QStringLiteral("c"), details("Sent", -3, ProposalDetails::Submitted));
        saveDetails(f, QStringLiteral("d"), details("Twelve days", 12, ProposalDetails::Writing));
        f.app().documents().proposals()->switchTo(QString()); // the first, read afresh
        f.app().documents().proposals()->setDetails(details("First", 40, ProposalDetails::Writing));
        ProposalOverview *overview = openOverview(f);
        QVERIFY(overview);
        QStandardItemModel *all = overview->proposalsModel();
        // Deadlines 5 and 12 days ahead come first, then the two that passed 3 days ago, then the
        // one 40 days ahead. Being open doesn't decide the place: Soon is still first after it is
        // opened below.
        QCOMPARE(column(all, ProposalOverview::ProposalTitle),
                 QStringList({ "Soon", "Twelve days", "Missed", "Sent", "First (open)" }));
        // Two deadlines passed 3 days ago, but only the proposal still being written counts as
        // missed. The submitted one just gives the days.
        QCOMPARE(column(all, ProposalOverview::ProposalDaysLeft),
                 QStringList({ "5 days",
                               "12 days",
                               "passed 3 days ago, missed",
                               "passed 3 days ago",
                               "40 days" }));
        // Row 2 is the missed proposal, shown in the same red as a part over its limit.
        QCOMPARE(all->item(2, ProposalOverview::ProposalDaysLeft)->foreground().color(),
                 QColor(200, 0, 0));
        QCOMPARE(all->item(0, ProposalOverview::ProposalAmount)->text(),
                 QStringLiteral("$125,155"));
        QCOMPARE(all->item(0, ProposalOverview::ProposalStatus)->text(),
                 QStringLiteral("Planning"));

        // Return on a proposal opens it.
        pressReturnOn(overview->proposalsTable(), 0);
        settle();
        // The key is the name of the proposal's folder, not its title.
        QCOMPARE(f.app().documents().proposals()->current().key, QStringLiteral("b"));
        // The same model again, now with the mark for open on another row.
        QCOMPARE(column(all, ProposalOverview::ProposalTitle).first(),
                 QStringLiteral("Soon (open)"));
    }

    void returnOnAPartOpensItOnce()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        writeTestFile(palettePath(f, "Timetable"), "Month one");
        ProposalOverview *overview = openOverview(f);
        QVERIFY(overview);
        // Taken after the overview is open, so its own window can't affect the difference.
        const int before = documents(f).size();
        pressReturnOn(overview->partsTable(), 0);
        QCOMPARE(documents(f).size(), before + 1);
        TextWindow *opened = documents(f).constLast();
        // The document is linked to the palette entry itself and not to a copy.
        QCOMPARE(opened->documentFile(), palettePath(f, "Timetable"));
        // Puts the document behind, so that finding it in front afterwards shows that Return
        // brought it there.
        overview->bringToFront();
        pressReturnOn(overview->partsTable(), 0);
        QCOMPARE(documents(f).size(), before + 1);
        QCOMPARE(f.app().windows().frontWindow(), opened);
        // A missing part has nothing to open.
        pressReturnOn(overview->partsTable(), 1);
        // Row 1 is the first missing part, as Timetable is the only one written.
        QCOMPARE(documents(f).size(), before + 1);
    }

    void thePaletteCopyOfAnOpenDocumentComesForward()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        QVERIFY(QDir().mkpath(palettePath(f)));
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->insertPlainText(QStringLiteral("untitled two"));
        // The document is saved outside the palette, and the Yes to the question that follows puts
        // a copy into it. The document then has two files, and paletteFile() is the one in the
        // palette.
        f.desktop().saveAnswers << f.path(QStringLiteral("Second"));
        f.desktop().modalAnswers << QStringLiteral("Yes");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        QCOMPARE(doc->paletteFile(), palettePath(f, "Second"));

        // A second document in front, so that the first has to come forward to pass.
        TextWindow *other = f.app().documents().newDocument();
        other->showWindow();
        const int before = documents(f).size();
        f.app().context().palette.openEntry(QStringLiteral("Second"), false);
        // The entry's file is not the document's own, yet it must be recognized as belonging to
        // the open window, with no second one opened.
        QCOMPARE(documents(f).size(), before);
        QCOMPARE(f.app().windows().frontWindow(), doc);
    }

    void aRenamedEntryTakesItsWindowMarkAndLimitAlong()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        writeTestFile(palettePath(f, "Second"), "untitled two");
        QString error;
        // Limit, final mark and file are put in place under the old name before the entry is
        // opened, so each has something to carry over.
        QVERIFY(LimitStore(UserSettings::fileName())
                    .setLimit(palettePath(f, "Second"), { 100, DocumentLimit::Words }, &error));
        ProposalDetails details;
        details.finalParts = QStringList { QStringLiteral("Second") };
        QVERIFY(f.app().documents().proposals()->setDetails(details));
        f.app().context().palette.openEntry(QStringLiteral("Second"), false);
        TextWindow *doc = documents(f).constLast();
        QCOMPARE(doc->documentFile(), palettePath(f, "Second"));
        // The window takes the stored limit of the entry it was opened from.
        QCOMPARE(doc->limit().count, 100);

        // Moved to the end first, so that the new word follows the old text and the file reads
        // "untitled two plus".
        doc->textField()->moveCursor(QTextCursor::End);
        doc->textField()->insertPlainText(QStringLiteral(" plus"));
        f.desktop().modalInput = [](QDialog *dialog) {
            if (auto *name = qobject_cast<paletteNameWind *>(dialog))
                name->nameField()->setText(QStringLiteral("Third"));
        };
        // Save under another name in the dialog renames the entry of a document opened from the
        // palette: the old file has to be gone and not left beside the new one.
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(readTestFile(palettePath(f, "Third")), QByteArray("untitled two plus"));
        QVERIFY(!QFileInfo::exists(palettePath(f, "Second")));
        // The open window follows the new name in its file and its title, so a later save goes to
        // the renamed entry.
        QCOMPARE(doc->documentFile(), palettePath(f, "Third"));
        QCOMPARE(doc->title(), QStringLiteral("Third"));
        // Limits are stored by path and final marks by name, so both have to be rewritten when an
        // entry is renamed.
        QCOMPARE(LimitStore(UserSettings::fileName()).limitFor(palettePath(f, "Third")).count, 100);
        QCOMPARE(f.app().documents().proposals()->details().finalParts, QStringList({ "Third" }));
        // The palette's own list must hold the new name once, with no row left for the old one.
        QStringList rows;
        for (int i = 0; i < f.app().documents().proposalPalette()->paletteListbox()->count(); ++i)
            rows.append(f.app().documents().proposalPalette()->paletteListbox()->item(i)->text());
        QCOMPARE(rows, QStringList({ "Third" }));
    }

    void aPaletteCopyTakesItsDocumentsLimit()
    {
        AppFixture f;
        f.app().documents().proposalPalette(); // there from start-up on
        QVERIFY(QDir().mkpath(palettePath(f)));
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        // Set before the document has a file, so the limit can reach the store only through the
        // save below.
        doc->setLimit({ 100, DocumentLimit::Words });
        doc->textField()->insertPlainText(QStringLiteral("Needs"));
        f.desktop().saveAnswers << f.path(QStringLiteral("Needs"));
        // Agrees to the palette copy that saving offers.
        f.desktop().modalAnswers << QStringLiteral("Yes");
        QVERIFY(f.choose(QStringLiteral("FileSave")));
        // Asked for by the path of the copy, not of the document's own file, and compared whole,
        // so both the count and the unit have to match.
        QCOMPARE(LimitStore(UserSettings::fileName()).limitFor(palettePath(f, "Needs")),
                 DocumentLimit({ 100, DocumentLimit::Words }));
    }
};

// Creates the application object that the windows need and runs the test slots in turn.
QTEST_MAIN(tst_Overview)
#include "tst_overview.moc"
