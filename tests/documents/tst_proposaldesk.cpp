/*
 * Runs the proposal commands of the whole application through an AppFixture and checks what they
 * leave in the Open Proposal items, the palette, the dialogs and the files. The first proposal
 * keeps its parts in Data Files/Palette and its details in Data Files/Proposal.json, while a
 * further one has a folder under Data Files/Proposals holding both. A test queues its answers, and
 * a modalInput callback where fields must be filled or read, before it chooses a command, because
 * the dialogs come and go while the command runs. Files written straight to disk show up once the
 * palette or the menu is filled again.
 */
#include "support/AppFixture.h"

#include "documents/AssembleDialog.h"
#include "documents/PaletteService.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalDetailsDialog.h"
#include "documents/ProposalOverview.h"
#include "documents/ProposalPalette.h"
#include "documents/ProposalTitleDialog.h"
#include "documents/TextWindow.h"
#include "documents/core/ProposalMemory.h"
#include "documents/paletteNameWind.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/MenuModel.h"
#include "kit/core/UserSettings.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

QString dataFiles(AppFixture &f, const QString &relative)
{
    return f.path(QStringLiteral("Data Files/") + relative);
}

// The rows come in the order of the list, unsorted, so a comparison checks the order as well as
// the names.
QStringList paletteRows(AppFixture &f)
{
    QListWidget *list = f.app().documents().proposalPalette()->paletteListbox();
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// The Open Proposal items: their texts, the checked one marked with "*".
QStringList openItems(AppFixture &f)
{
    // An item is known by its name and an index together: elementIndexes() gives the indexes in
    // use under the name, and findElement() turns name and index into the position that entry()
    // takes.
    MenuModel &menu = f.app().context().menu;
    QStringList items;
    for (int index : menu.elementIndexes(QStringLiteral("ProposalOpen"))) {
        const MenuModel::Entry &entry
            = menu.entry(menu.findElement(QStringLiteral("ProposalOpen"), index));
        items.append(entry.text
                     + (menu.isElementChecked(QStringLiteral("ProposalOpen"), index)
                            ? QStringLiteral("*")
                            : QString()));
    }
    return items;
}

// Returns the element index, as choose() takes it, rather than a position in the menu. The text
// must match whole and without the "*" that openItems() adds; -1 means that no item carries it.
int openIndex(AppFixture &f, const QString &text)
{
    MenuModel &menu = f.app().context().menu;
    for (int index : menu.elementIndexes(QStringLiteral("ProposalOpen"))) {
        if (menu.entry(menu.findElement(QStringLiteral("ProposalOpen"), index)).text == text)
            return index;
    }
    return -1;
}

// Fills the details dialog as the user types into it.
void typeDetails(AppFixture &f, QStringList amounts, const QString &title = "Arts Grant")
{
    // The amounts are captured by value and the lambda is mutable, so the list shrinks from one
    // showing to the next. With "a lot" and "$125,155" the first showing gets "a lot" and the
    // second "$125,155"; once the list is used up the amount is left empty.
    f.desktop().modalInput = [amounts, title](QDialog *dialog) mutable {
        auto *details = qobject_cast<ProposalDetailsDialog *>(dialog);
        // A dialog of another kind passes through untouched.
        if (!details)
            return;
        details->field(QStringLiteral("proposalTitle"))->setText(title);
        details->field(QStringLiteral("proposalFunder"))->setText(QStringLiteral("Harrow"));
        details->setAmountTyped(amounts.isEmpty() ? QString() : amounts.takeFirst());
        details->deadlineSet()->setChecked(true);
        details->deadlineField()->setDate(QDate(2027, 3, 1));
        details->statusField()->setCurrentText(QStringLiteral("Writing"));
    };
}

// Makes a proposal through the menu command, so it becomes the current one and the Open Proposal
// items are filled again. The input and the answer must be in place before choose(), which runs
// the dialog.
void newProposal(AppFixture &f, const QString &title)
{
    typeDetails(f, { QStringLiteral("$12,500") }, title);
    f.desktop().modalAnswers << QStringLiteral("OK");
    QVERIFY(f.choose(QStringLiteral("ProposalNew")));
    // Without this the callback would also type into a details dialog that the test opens later.
    f.desktop().modalInput = nullptr;
}

} // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data supplies the rows for the
// slot of the same name without that ending.
class tst_ProposalDesk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Goes from the first proposal to a new one and back, with a part in each, to show that the
    // two folders are not mixed and that an open document outlives the change.
    void newProposalGetsAPaletteOfItsOwn()
    {
        AppFixture f;
        ProposalPalette *palette = f.app().documents().proposalPalette();
        // The file is written behind the palette's back, so the palette has to be told to read the
        // folder.
        writeTestFile(dataFiles(f, "Palette/Need Statement"), "first proposal's");
        palette->updatePalette();
        QCOMPARE(palette->title(), QStringLiteral("Palette"));
        QCOMPARE(openItems(f), QStringList({ "Palette*" }));
        QVERIFY(!f.isEnabled(QStringLiteral("ProposalDelete")));

        newProposal(f, QStringLiteral("Arts Grant"));
        ProposalDesk *desk = f.app().documents().proposals();
        QCOMPARE(desk->current().key, QStringLiteral("Arts Grant"));
        QCOMPARE(desk->details().amount, 12500.0);
        QCOMPARE(desk->details().deadline, QDate(2027, 3, 1));
        QCOMPARE(desk->details().status, ProposalDetails::Writing);
        ProposalDetails saved;
        QString error;
        // Loading the file into a second object compares what reached the disk with what the desk
        // holds in memory.
        QVERIFY(ProposalDetails::load(
            dataFiles(f, "Proposals/Arts Grant/Proposal.json"), &saved, &error));
        QCOMPARE(saved, desk->details());
        QCOMPARE(openItems(f), QStringList({ "Palette", "Arts Grant*" }));
        QVERIFY(f.isEnabled(QStringLiteral("ProposalDelete")));

        // The palette shows and says the new proposal, and takes its parts.
        QCOMPARE(palette->title(), QStringLiteral("Palette: Arts Grant"));
        QVERIFY(palette->paletteListbox()->accessibleName().contains(QStringLiteral("Arts Grant")));
        // "Need Statement" lies in the first proposal's folder and must not be carried over.
        QVERIFY(paletteRows(f).isEmpty());
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->insertPlainText(QStringLiteral("Arts needs"));
        f.desktop().modalAnswers << QStringLiteral("Save");
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        // Nothing is typed over the suggested name, so the part is called Untitled like its
        // document.
        QCOMPARE(readTestFile(dataFiles(f, "Proposals/Arts Grant/Palette/Untitled")),
                 QByteArray("Arts needs"));
        QCOMPARE(paletteRows(f), QStringList({ "Untitled" }));

        // Back to the first: its palette again, the document stays open.
        QVERIFY(f.choose(QStringLiteral("ProposalOpen"), openIndex(f, QStringLiteral("Palette"))));
        QCOMPARE(palette->title(), QStringLiteral("Palette"));
        QCOMPARE(paletteRows(f), QStringList({ "Need Statement" }));
        QVERIFY(doc->isOpen());
        QCOMPARE(openItems(f), QStringList({ "Palette*", "Arts Grant" }));
        // A second ProposalMemory on the same settings file checks what was stored, not what the
        // desk remembers. With the first proposal open the key is empty; a proposal made later has
        // one, such as "Arts Grant".
        QCOMPARE(ProposalMemory(UserSettings::fileName(), f.folder()).currentKey(), QString());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Budget is in the first proposal's palette and serves as the part that must not be offered.
    void assemblyUsesTheOpenProposalsPalette()
    {
        AppFixture f;
        writeTestFile(dataFiles(f, "Palette/Budget"), "first");
        newProposal(f, QStringLiteral("Arts Grant"));
        writeTestFile(dataFiles(f, "Proposals/Arts Grant/Palette/Needs Statement"), "arts needs");
        writeTestFile(dataFiles(f, "Proposals/Arts Grant/Palette/Cover Letter"), "dear");
        QStringList offered;
        // The parts are copied while the dialog is up, since the test gets no hold of it once
        // choose() has returned.
        f.desktop().modalInput = [&offered](QDialog *dialog) {
            if (auto *assemble = qobject_cast<AssembleDialog *>(dialog)) {
                for (const AssemblyOrder::Part &part : assemble->parts())
                    offered.append(part.name);
            }
        };
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));
        // The files were written in the opposite order, so this also shows that the parts are
        // offered by name.
        QCOMPARE(offered, QStringList({ "Cover Letter", "Needs Statement" }));
    }

    void anAmountThatDoesNotReadIsAskedAgain()
    {
        AppFixture f;
        typeDetails(f, { QStringLiteral("a lot"), QStringLiteral("$125,155") });
        // Two answers, because the refused amount brings the same dialog up a second time.
        f.desktop().modalAnswers << QStringLiteral("OK") << QStringLiteral("OK");
        QVERIFY(f.choose(QStringLiteral("ProposalEditDetails")));
        QVERIFY2(f.desktop().messages.size() == 1, qPrintable(f.desktop().messages.join("|")));
        QVERIFY2(f.desktop().messages.first().contains(
                     QStringLiteral("\u201Ca lot\u201D is not an amount")),
                 qPrintable(f.desktop().messages.first()));
        // The dollar sign and the grouping comma are read away: "$125,155" becomes 125155.
        QCOMPARE(f.app().documents().proposals()->details().amount, 125155.0);
        // The first proposal's details lie beside its palette, not in it.
        QVERIFY(QFileInfo::exists(dataFiles(f, "Proposal.json")));
        QVERIFY(!QFileInfo::exists(dataFiles(f, "Palette/Proposal.json")));
    }

    // The fields are filled before each Cancel, so there is something typed that must be thrown
    // away, once for a new proposal and once for the current one.
    void cancelledDetailsChangeNothing()
    {
        AppFixture f;
        typeDetails(f, { QStringLiteral("5") });
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("ProposalNew")));
        // Not even the folder that holds the further proposals may be made before the dialog is
        // accepted.
        QVERIFY(!QFileInfo::exists(dataFiles(f, "Proposals")));
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("ProposalEditDetails")));
        QVERIFY(!QFileInfo::exists(dataFiles(f, "Proposal.json")));
        QCOMPARE(openItems(f), QStringList({ "Palette*" }));
    }

    // Details that cannot be read cost the user a message, not the proposal: it still becomes
    // current with its parts listed.
    void damagedDetailsStillOpenTheProposal()
    {
        AppFixture f;
        // The JSON breaks off inside the title, so it does not parse.
        writeTestFile(dataFiles(f, "Proposals/Damaged/Proposal.json"), "{\"title\": \"Dam");
        writeTestFile(dataFiles(f, "Proposals/Damaged/Palette/Budget"), "kept");
        newProposal(f, QStringLiteral("Other")); // the menu is filled again
        QVERIFY(f.choose(QStringLiteral("ProposalOpen"), openIndex(f, QStringLiteral("Damaged"))));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Proposal.json")));
        // The key is the folder's name, which is known even though the title could not be read.
        QCOMPARE(f.app().documents().proposals()->current().key, QStringLiteral("Damaged"));
        QCOMPARE(paletteRows(f), QStringList({ "Budget" }));

        // Saving details keeps the damaged text aside.
        typeDetails(f, { QString() }, QStringLiteral("Repaired"));
        f.desktop().modalAnswers << QStringLiteral("OK");
        QVERIFY(f.choose(QStringLiteral("ProposalEditDetails")));
        // The broken text is kept byte for byte under a second name beside the new details, so
        // saving over it loses nothing.
        QCOMPARE(readTestFile(dataFiles(f, "Proposals/Damaged/Proposal.json.damaged")),
                 QByteArray("{\"title\": \"Dam"));
        QCOMPARE(f.app().documents().proposals()->details().title, QStringLiteral("Repaired"));
    }

    // The same promise for the first proposal, whose details are met at start-up without an Open
    // command.
    void damagedDetailsAreToldAtStartUp()
    {
        AppFixture f;
        // The P is no hex digit and so ends the escape: the file begins with the byte 0x89, which
        // can start neither JSON nor a UTF-8 character.
        writeTestFile(dataFiles(f, "Proposal.json"), "\x89PNG not details");
        writeTestFile(dataFiles(f, "Palette/Budget"), "kept");
        // The day is passed in, so the result does not hang on the date of the run.
        f.app().documents().proposals()->started(QDate(2027, 2, 1));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Proposal.json")));
        QCOMPARE(paletteRows(f), QStringList({ "Budget" }));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    // Takes one proposal through a rename, a cancelled delete, a delete refused because a part is
    // open, and at last a real one. The steps build on each other and cannot be reordered.
    void renamingAndDeleting()
    {
        AppFixture f;
        newProposal(f, QStringLiteral("Arts Grant"));
        writeTestFile(dataFiles(f, "Proposals/Arts Grant/Palette/Budget"), "budget");
        writeTestFile(dataFiles(f, "Proposals/Arts Grant/Palette/Need Statement"), "needs");

        f.desktop().modalInput = [](QDialog *dialog) {
            if (auto *title = qobject_cast<ProposalTitleDialog *>(dialog))
                title->titleField()->setText(QStringLiteral("Arts and Minds"));
        };
        f.desktop().modalAnswers << QStringLiteral("OK");
        QVERIFY(f.choose(QStringLiteral("ProposalRename")));
        // A rename changes the title shown; the folder keeps its first name, which is why the
        // paths below still say Arts Grant.
        QCOMPARE(openItems(f), QStringList({ "Palette", "Arts and Minds*" }));
        QCOMPARE(f.app().documents().proposalPalette()->title(),
                 QStringLiteral("Palette: Arts and Minds"));

        QString question;
        f.desktop().modalInput = [&question](QDialog *dialog) {
            // Copied while the question is on screen. The callback counts on a label called
            // StaticText1, so it may be in place only for dialogs that have one.
            question = dialog->findChild<QLabel *>(QStringLiteral("StaticText1"))->text();
        };
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("ProposalDelete")));
        QVERIFY(question.contains(QStringLiteral("\u201CArts and Minds\u201D")));
        QVERIFY2(question.contains(QStringLiteral("Budget, Need Statement")), qPrintable(question));
        QVERIFY(QFileInfo::exists(dataFiles(f, "Proposals/Arts Grant/Palette/Budget")));

        // Not while a window shows one of its parts.
        f.app().context().palette.openEntry(QStringLiteral("Need Statement"), false);
        Window *part = f.app().windows().frontWindow();
        QCOMPARE(part->documentFile(), dataFiles(f, "Proposals/Arts Grant/Palette/Need Statement"));
        // No answer is queued: with a part open the command gives a message in place of the
        // question.
        QVERIFY(f.choose(QStringLiteral("ProposalDelete")));
        QVERIFY(f.desktop().messages.last().contains(QStringLiteral("(Need Statement)")));
        QVERIFY(QFileInfo::exists(dataFiles(f, "Proposals/Arts Grant/Palette/Budget")));
        // Closing the part lifts the refusal, so the next try gets as far as the question.
        part->closeWithoutAsking();

        f.desktop().modalAnswers << QStringLiteral("Delete");
        QVERIFY(f.choose(QStringLiteral("ProposalDelete")));
        QVERIFY(!QFileInfo::exists(dataFiles(f, "Proposals/Arts Grant")));
        QCOMPARE(openItems(f), QStringList({ "Palette*" }));
        QCOMPARE(f.app().documents().proposalPalette()->title(), QStringLiteral("Palette"));
        QVERIFY(!f.isEnabled(QStringLiteral("ProposalDelete")));
        // Delete was chosen three times but asked twice, since the refused try shows no question.
        QCOMPARE(f.desktop().modalTitles,
                 QStringList(
                     { "New Proposal", "Rename Proposal", "Delete Proposal", "Delete Proposal" }));
    }

    // Within one proposal, saving a linked document under another name renames its entry. Across
    // proposals that would take the part away from its owner, so here a copy goes to the current
    // palette and the first entry stays.
    void anEntryPutOnAnotherProposalStaysWithItsOwn()
    {
        AppFixture f;
        f.app().documents().proposalPalette();
        writeTestFile(dataFiles(f, "Palette/Timetable"), "Month one");
        f.app().context().palette.openEntry(QStringLiteral("Timetable"), false);
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        newProposal(f, QStringLiteral("Arts Grant"));
        f.desktop().modalInput = [](QDialog *dialog) {
            if (auto *name = qobject_cast<paletteNameWind *>(dialog))
                name->nameField()->setText(QStringLiteral("Arts timetable"));
        };
        f.desktop().modalAnswers << QStringLiteral("Save");
        // Save to Palette works on the front window, so the document has to be brought there after
        // the new proposal was made.
        doc->bringToFront();
        QVERIFY(f.choose(QStringLiteral("FileSaveToPalette")));
        QCOMPARE(readTestFile(dataFiles(f, "Proposals/Arts Grant/Palette/Arts timetable")),
                 QByteArray("Month one"));
        QCOMPARE(readTestFile(dataFiles(f, "Palette/Timetable")), QByteArray("Month one"));
    }

    // The window manager cuts the palette's title; its caption line shows
    // the proposal whole, on a second line where one has no room, and a
    // screen reader and the tooltip always get it whole.
    void thePalettesCaptionShowsTheProposalWhole_data()
    {
        QTest::addColumn<QString>("title");
        // False for a title that even two lines cannot hold, which is then shown shortened.
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << "Rural Broadband Access" << true;
        QTest::newRow("two lines") << "Rural Broadband Access for Valley Schools" << true;
        QTest::newRow("longer than two lines")
            << "Rural Broadband Access for the Schools, Libraries and Clinics of the Upper "
               "Valley Counties"
            << false;
        // There is no space to break at, so the line must be broken inside the word.
        QTest::newRow("one long word") << "Telecommunicationsinfrastructureassessment" << true;
    }

    void thePalettesCaptionShowsTheProposalWhole()
    {
        QFETCH(QString, title);
        QFETCH(bool, whole);
        AppFixture f;
        ProposalPalette *palette = f.app().documents().proposalPalette();
        newProposal(f, title);
        auto *caption = palette->findChild<QLabel *>(QStringLiteral("paletteProposal"));
        // isVisibleTo() asks whether the label would show if the palette did, so the palette need
        // not be on screen.
        QVERIFY(caption && caption->isVisibleTo(palette));
        QCOMPARE(caption->accessibleName(), title);
        QCOMPARE(caption->toolTip(), title);
        const QStringList lines = caption->text().split(u'\n');
        QVERIFY(lines.size() <= 2);
        // Measured in the caption's own font, because a line wider than the label would be cut at
        // its edge.
        for (const QString &line : lines)
            QVERIFY2(caption->fontMetrics().horizontalAdvance(line) <= caption->width(),
                     qPrintable(line));
        // Puts the title together again from its lines. Between words the line break stands for a
        // space; inside a single long word it stands for nothing.
        const QString shown = lines.join(title.contains(u' ') ? QStringLiteral(" ") : QString());
        if (whole) {
            QCOMPARE(shown, title);
        } else {
            // The ellipsis is one character, so chopped(1) leaves the part of the title that is
            // shown, and that must be its beginning.
            QVERIFY2(shown.endsWith(u'\u2026'), qPrintable(shown));
            QVERIFY(title.startsWith(shown.chopped(1)));
        }
        // Nothing of it is cut at the bottom, nor covered by the list.
        QVERIFY(caption->height() >= caption->sizeHint().height());
        // bottom() is the last pixel row inside a rectangle, so the list starts one row below the
        // caption at the earliest. For a palette 400 high the list may reach row 399.
        QVERIFY(palette->paletteListbox()->geometry().top() > caption->geometry().bottom());
        QVERIFY(palette->paletteListbox()->geometry().bottom() < palette->height());
    }

    void deadlinesAreMentionedOncePerDay()
    {
        AppFixture f;
        const QDate today(2027, 2, 1);
        // Lays a proposal on disk without the dialog. mkpath() makes the proposal's folder along
        // with its Palette, and must come before save(), which writes into that folder. The
        // deadline counts from 1 February, so 3 days gives 4 February.
        auto due = [&f](const char *key,
                        const char *title,
                        int days,
                        ProposalDetails::Status status) {
            ProposalDetails details;
            details.title = QString::fromLatin1(title);
            details.funder = QStringLiteral("Harrow");
            details.deadline = QDate(2027, 2, 1).addDays(days);
            details.status = status;
            QString error;
            QVERIFY(QDir().mkpath(
                dataFiles(f, QStringLiteral("Proposals/%1/Palette").arg(QLatin1String(key)))));
            QVERIFY(details.save(
                dataFiles(f, QStringLiteral("Proposals/%1/Proposal.json").arg(QLatin1String(key))),
                &error));
        };
        // Two of the four must stay out of the reminder: one is 12 days off, and one is already
        // submitted although it is due in 2 days.
        due("a", "Later", 12, ProposalDetails::Writing);
        due("b", "Soon", 3, ProposalDetails::Writing);
        due("c", "Sent", 2, ProposalDetails::Submitted);
        due("d", "Sooner", 1, ProposalDetails::Planning);
        QString told;
        f.desktop().modalInput = [&told](QDialog *dialog) {
            told = dialog->findChild<QLabel *>(QStringLiteral("StaticText1"))->text();
        };
        f.desktop().modalAnswers << QStringLiteral("Open Overview");
        f.app().documents().proposals()->remindOfDeadlines(today);
        // The nearest deadline comes first, although Soon was written before Sooner, and one day
        // is spelled in the singular.
        QCOMPARE(told,
                 QStringLiteral("\u201CSooner\u201D for Harrow is due in 1 day.\n"
                                "\u201CSoon\u201D for Harrow is due in 3 days."));
        QVERIFY(f.app().documents().proposals()->overview());
        QVERIFY(f.app().documents().proposals()->overview()->isOpen());

        // A second call for the same day brings no dialog, so the list of titles does not grow.
        f.app().documents().proposals()->remindOfDeadlines(today);
        QCOMPARE(f.desktop().modalTitles, QStringList({ "Deadlines" }));
        f.desktop().modalAnswers << QStringLiteral("OK");
        // A day later the reminder is due again, with Soon now 2 days away.
        f.app().documents().proposals()->remindOfDeadlines(today.addDays(1));
        QCOMPARE(f.desktop().modalTitles, QStringList({ "Deadlines", "Deadlines" }));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }
};

QTEST_MAIN(tst_ProposalDesk)
#include "tst_proposaldesk.moc"
