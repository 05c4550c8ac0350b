/*
 * Checks how the entries of a palette folder become one proposal: the order they take, the choices
 * remembered per folder, the dialog that offers them, the assembled text and the exported PDF. The
 * early tests call the ordering, memory and dialog code directly; the later ones drive a whole
 * application through its menu commands. Those later tests write entries into the fixture's
 * palette folder, queue the answers its dialogs will need, choose a command, and then read the
 * front window, the settings file or the PDF. Answers have to be queued before the command that
 * uses them. The settings file is the state that outlives a fixture, so it is removed before each
 * test.
 */
#include "support/AppFixture.h"
#include "support/PdfFile.h"
#include "support/TestFiles.h"

#include "documents/AssembleDialog.h"
#include "documents/ChoiceDialog.h"
#include "documents/PartMarks.h"
#include "documents/ProposalAssembler.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalDetailsDialog.h"
#include "documents/TextWindow.h"
#include "documents/core/AssemblyMemory.h"
#include "documents/core/AssemblyOrder.h"
#include "documents/core/LimitStore.h"
#include "documents/core/ProposalDetails.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"
#include "kit/core/MenuMnemonics.h"
#include "kit/core/UserSettings.h"
#include "platform/PageSetupText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using Part = AssemblyOrder::Part;

namespace {

// The closing slash matters, because callers append an entry's name straight to the result.
QString paletteDir(AppFixture &f)
{
    return f.path(QStringLiteral("Data Files/Palette/"));
}

// The file name is the name the part goes by in ordering and headings. The text is written as raw
// bytes, so a test decides exactly which line ends the entry has.
void addEntry(AppFixture &f, const QString &name, const QByteArray &text)
{
    writeTestFile(paletteDir(f) + name, text);
}

// A palette of four parts out of order.
void fillPalette(AppFixture &f)
{
    // Two rows of six tab-separated cells. The third cell of the first row is a formula over the
    // second: 41500 * 2 = 83000. Tests look for 83,000 and for the absence of "=B1", which shows
    // that the value and not the formula reaches the proposal.
    addEntry(f,
             QStringLiteral("Budget"),
             ",,,,:Personnel\t,,,,:41500\t,,,,:=B1*2\t,,,,:\t,,,,:\t,,,,:\r\n"
             ",,,,:Travel\t,,,,:1250\t,,,,:\t,,,,:\t,,,,:\t,,,,:\r\n");
    // Two lines of five words each, ten in all with "check-ups" counted as one, and no closing
    // line end. The word limit test depends on this count.
    addEntry(f,
             QStringLiteral("Needs Statement"),
             "Homebound seniors miss their check-ups.\r\nNurses cannot visit them all.");
    // 27 characters and a closing line end. The line end is what tests use to see that no empty
    // line follows in the proposal, and it makes the entry count 28 characters while the assembled
    // part counts 27.
    addEntry(f, QStringLiteral("Executive Summary"), "Connected at Home in brief.\r\n");
    // Matches no known section, so its place comes from the rule for unnamed parts: just before
    // the budget.
    addEntry(f, QStringLiteral("Zebra Notes"), "A part no section names.");
}

// Runs the assemble command with its dialog accepted as it opens, and returns the front window.
// Null means the command could not be chosen or the front window holds no text. A test that wants
// other settings in the dialog saves an AssemblyMemory first or sets modalInput to edit the
// dialog.
TextWindow *assemble(AppFixture &f)
{
    f.desktop().modalAnswers << QStringLiteral("Assemble");
    if (!f.choose(QStringLiteral("FileAssemble")))
        return nullptr;
    return qobject_cast<TextWindow *>(f.app().windows().frontWindow());
}

// Where each text starts in the document, -1 when it is missing.
QList<qsizetype> positions(const QString &text, const QStringList &parts)
{
    // Each search starts at the beginning of the text and not after the previous find. A phrase
    // that occurs twice gives its first place, so with a table of contents tests pass sentences
    // from the bodies: a heading would already be found in the contents.
    QList<qsizetype> at;
    for (const QString &part : parts)
        at.append(text.indexOf(part));
    return at;
}

// Each part's contents line names the page its heading starts on.
void checkContents(const QStringList &pages, const QStringList &parts)
{
    for (const QString &part : parts) {
        // Matches the part's name, blanks or tabs, a page number and the end of the line. The name
        // is escaped so that punctuation in it is taken literally.
        const QRegularExpression line(QRegularExpression::escape(part)
                                      + QStringLiteral("[ \\t]+(\\d+)[ \\t]*\\n"));
        // The contents are read from the second page, so callers must have turned on both the
        // title page and the table of contents, and the export must have given at least two pages.
        const QRegularExpressionMatch match = line.match(pages[1]);
        QVERIFY2(match.hasMatch(), qPrintable(pages[1]));
        const int page = match.captured(1).toInt();
        // Page numbers count from 1 and the first two pages are the title and the contents, so a
        // part cannot start before page 3. The upper bound also protects the lookup below, where
        // page 3 is pages[2].
        QVERIFY2(page >= 3 && page <= pages.size(), qPrintable(part));
        // A narrow page wraps a long heading.
        QVERIFY2(pages[page - 1].simplified().startsWith(part),
                 qPrintable(part + QStringLiteral(" on ") + QString::number(page)
                            + QStringLiteral(": ") + pages[page - 1].left(200)));
    }
}

// Changes the page setup through the menu command, as a user would. On Letter paper, 8.5 by 11
// inches, margins of 3 inches leave 2.5 by 5 inches for text, and margins of 1 inch leave 6.5 by
// 9.
void setMargins(AppFixture &f, qreal inches)
{
    f.desktop().pageSetupAnswer
        = PageSetupText::fromLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                                QPageLayout::Portrait,
                                                QMarginsF(inches, inches, inches, inches),
                                                QPageLayout::Inch));
    QVERIFY(f.choose(QStringLiteral("FilePageSetup")));
}

// Exports the front window and returns the text of each page, the first page at index 0. The
// result is empty when the command could not be chosen. Use a new name for each export in a test,
// so that an earlier file is not read by mistake.
QStringList exportPages(AppFixture &f, const QString &name)
{
    const QString path = f.path(name);
    f.desktop().saveAnswers << path;
    if (!f.choose(QStringLiteral("FileExportPDF")))
        return {};
    return PdfFile(path).pages();
}

// The same number after a write means the file was not replaced.
ino_t fileNumber(const QString &path)
{
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The test for -1 is needed beside the sort check: a missing first phrase gives a list such as {
// -1, 5, 9 }, which is sorted and would otherwise pass.
bool ascending(const QList<qsizetype> &at)
{
    return !at.contains(-1) && std::is_sorted(at.begin(), at.end());
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data supplies the rows for the test of the same name, which then runs once per row, fetching
// its columns by name.
class tst_Assembly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test and turns the locations given by QStandardPaths into test
    // ones, so it has to come before anything asks for such a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs before each test and before each data row. Assembly choices and part limits are kept in
    // the settings file, so without the removal one test's order, title or limits would appear in
    // the next one's dialog. The result of the removal is ignored because the file may not exist
    // yet.
    void init()
    {
        Globals::dialogResult.clear();
        QFile::remove(UserSettings::fileName());
    }

    void proposalOrder_data()
    {
        QTest::addColumn<QStringList>("entries"); // in the folder's order
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("parts the example contents leave out come first")
            << QStringList { "Budget", "Executive Summary", "Cover Letter", "Title Page" }
            << QStringList { "Cover Letter", "Title Page", "Executive Summary", "Budget" };
        // The entries are the exact reverse of the expected order, so each neighbouring pair has
        // to be swapped, and a name that is not recognised shows up as a wrong place. Several
        // names differ from those in proposalParts, such as "Statement of Need" for "Needs
        // Statement", so other wordings must be matched too.
        QTest::newRow("the whole course")
            << QStringList { "Bibliography",
                             "Determination letter",
                             "Letters of Support",
                             "Resumes",
                             "Budget",
                             "Evaluation",
                             "Continuity",
                             "Timetable",
                             "Staffing Plan",
                             "Administration",
                             "Goals and Objectives",
                             "Statement of Need",
                             "Executive Summary",
                             "Contents",
                             "Title Page",
                             "Cover Letter" }
            << QStringList { "Cover Letter",      "Title Page",         "Contents",
                             "Executive Summary", "Statement of Need",  "Goals and Objectives",
                             "Administration",    "Staffing Plan",      "Timetable",
                             "Continuity",        "Evaluation",         "Budget",
                             "Resumes",           "Letters of Support", "Determination letter",
                             "Bibliography" };
        // Both names contain "Letter". If that word alone decided, the two would rank equal and
        // keep the folder's order, which here is the wrong one.
        QTest::newRow("a cover letter is no letter of support")
            << QStringList { "Letters of Support", "Cover Letter" }
            << QStringList { "Cover Letter", "Letters of Support" };
        // Again the reverse of the expected order. If the accented and the lower-case name both
        // went unrecognised, they would keep the folder's order and "Résumés" would stay in front
        // of "timetable".
        QTest::newRow("case, accents and punctuation")
            << QStringList { "Résumés", "timetable", "GOALS & OBJECTIVES" }
            << QStringList { "GOALS & OBJECTIVES", "timetable", "Résumés" };
        // "Zebra Notes" and "Organization Background" fit no section, so they stand together right
        // before "Budget", after the recognised "Needs Statement". Between themselves they stay as
        // the folder gave them; sorting by name would turn them round.
        QTest::newRow("parts of no name go before the budget, folder order kept")
            << QStringList { "Bibliography",
                             "Zebra Notes",
                             "Budget",
                             "Organization Background",
                             "Needs Statement" }
            << QStringList { "Needs Statement",
                             "Zebra Notes",
                             "Organization Background",
                             "Budget",
                             "Bibliography" };
        // Both entries count as the budget, so this is a tie and the sort has to be stable. The
        // longer name is given first because sorting by name would put "Budget" in front.
        QTest::newRow("one part, folder order kept")
            << QStringList { "Budget Justification", "Budget" }
            << QStringList { "Budget Justification", "Budget" };
    }

    void proposalOrder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        QCOMPARE(AssemblyOrder::proposalOrder(entries), expected);
    }

    void theOrderIsTheComponentsMenus()
    {
        const QStringList parts = AssemblyOrder::proposalParts();
        // The opening six parts are compared exactly. The checks after it compare pairs or the
        // last part, so sections may be added in between without changing this test.
        QCOMPARE(parts.mid(0, 6),
                 QStringList({ "Cover Letter",
                               "Title Page",
                               "Table of Contents",
                               "Executive Summary",
                               "Needs Statement",
                               "Goals & Objectives" }));
        QCOMPARE(parts.last(), QStringLiteral("Bibliography"));
        QVERIFY(parts.indexOf("Budget") < parts.indexOf("Addenda"));
        QVERIFY(parts.indexOf("Staffing") < parts.indexOf("Timetable"));
        QVERIFY(!parts.contains("Guideline"));
    }

    void headingsLeaveOffAFileExtension_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("heading");
        // The rows mark the rule from both sides. What follows the last dot comes off when it is
        // up to four letters or digits: "txt", "DOCX" and "md5" go, while the five letters of
        // "final" stay.
        QTest::newRow("text file") << "Needs Statement.txt"
                                   << "Needs Statement";
        QTest::newRow("four letters, any case") << "Budget.DOCX"
                                                << "Budget";
        QTest::newRow("letters and digits") << "Timetable.md5"
                                            << "Timetable";
        // The blank left in front of the dot goes as well, otherwise the heading would end in a
        // space.
        QTest::newRow("space before the dot") << "Evaluation .txt"
                                              << "Evaluation";
        // One extension is removed per name, so "Addenda.tar.gz" keeps its ".tar".
        QTest::newRow("only the last") << "Addenda.tar.gz"
                                       << "Addenda.tar";
        // Here the text after the last dot is " Smith"; the blank in it shows that the dot belongs
        // to a title and not to a file extension.
        QTest::newRow("a title with a dot") << "Dr. Smith"
                                            << "Dr. Smith";
        QTest::newRow("a version first") << "v1.5 Budget"
                                         << "v1.5 Budget";
        QTest::newRow("a version last") << "Budget v1.5"
                                        << "Budget v1.5";
        // Digits alone after the dot are a number and not an extension, so the ".1" here and the
        // ".5" of "v1.5" stay, although "md5", which mixes letters and digits, comes off.
        QTest::newRow("a numbered appendix") << "Appendix A.1"
                                             << "Appendix A.1";
        QTest::newRow("too long to be one") << "Budget.final"
                                            << "Budget.final";
        // Taking the extension off would leave an empty heading, so the name is kept whole.
        QTest::newRow("nothing before it") << ".txt"
                                           << ".txt";
        QTest::newRow("an ending dot") << "Acme Inc."
                                       << "Acme Inc.";
        QTest::newRow("no dot") << "Budget"
                                << "Budget";
    }

    void headingsLeaveOffAFileExtension()
    {
        QFETCH(QString, entry);
        QFETCH(QString, heading);
        QCOMPARE(AssemblyOrder::heading(entry), heading);
    }

    // The entry's file name stays on the palette; the proposal reads without it.
    void anAssembledPartIsHeadedWithoutItsExtension()
    {
        AppFixture f;
        addEntry(f, QStringLiteral("Needs Statement.txt"), "Seniors miss their check-ups.");
        AssemblyMemory start;
        // With the contents turned on the part's name appears twice, in its contents line and
        // above its text, so the test covers both places.
        start.tableOfContents = true;
        QVERIFY(start.save(paletteDir(f)));
        TextWindow *doc = assemble(f);
        QVERIFY(doc);
        const QString text = doc->text();
        QVERIFY2(!text.contains(u".txt"), qPrintable(text));
        // A tab follows the name in its contents line, whereas the heading itself is followed by a
        // line end and the body. The two checks therefore cannot be met by the same occurrence.
        QVERIFY2(text.contains(QStringLiteral("Needs Statement\t")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Needs Statement\r\nSeniors")), qPrintable(text));
    }

    // A part's text becomes one plain block a line, whatever its line ends;
    // none takes the heading's format or its page break along.
    void aPartsLinesBecomePlainBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("LF") << QStringLiteral("one\ntwo") << QStringList { "one", "two" };
        QTest::newRow("closing CR LF")
            << QStringLiteral("one\r\ntwo\r\n") << QStringList { "one", "two" };
        // The two CRs in a row are two line ends with an empty line between them, while CR LF
        // further on is a single one. That gives a, an empty block, b, c and d.
        QTest::newRow("every kind, an empty line")
            << QStringLiteral("a\r\rb\nc\r\nd") << QStringList { "a", "", "b", "c", "d" };
        // In this order the two characters are not a pair. LF ends "a", CR ends an empty line, and
        // as the closing line end it starts no further block, which leaves "a" and one empty
        // block.
        QTest::newRow("LF then CR") << QStringLiteral("a\n\r") << QStringList { "a", "" };
        // U+2029 separates paragraphs and so starts a new block. U+2028 is a line break inside a
        // paragraph and stays in the block's text.
        QTest::newRow("paragraph separator")
            << QStringLiteral("a\u2029b\u2028c") << QStringList { "a", "b\u2028c" };
        // A part without text still gets one empty block under its heading. A lone line end gives
        // the same result, since a closing line end adds nothing.
        QTest::newRow("empty") << QString() << QStringList { "" };
        QTest::newRow("a line end alone") << QStringLiteral("\r\n") << QStringList { "" };
    }

    void aPartsLinesBecomePlainBlocks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, blocks);
        QTextDocument document;
        // The first part ends in CR LF so that the walk below would meet an extra empty block
        // before "Two" if the closing line end were kept.
        const QString first = QStringLiteral("First\r\n");
        // Called directly, without a palette or a dialog. No title page or contents are asked for,
        // so the document's first block is the heading of the first part.
        ProposalAssembler::assemble(
            document, { { "One", first, {} }, { "Two", text, {} } }, {}, QPageLayout());
        QTextBlock block = document.begin();
        QCOMPARE(block.text(), QStringLiteral("One"));
        block = block.next();
        QCOMPARE(block.text(), QStringLiteral("First"));
        block = block.next();
        QCOMPARE(block.text(), QStringLiteral("Two"));
        // The second heading carries the heading mark and the page break. It is the format that
        // the body blocks after it could inherit, which is what the loop below looks for.
        QVERIFY(PartMarks::isHeading(block.blockFormat()));
        QCOMPARE(block.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
        QStringList body;
        for (block = block.next(); block.isValid(); block = block.next()) {
            body.append(block.text());
            // Equality with a default-constructed format means that no property at all is set. The
            // fragments are checked separately, because text can carry a character format that
            // differs from its block's.
            QCOMPARE(block.blockFormat(), QTextBlockFormat());
            QCOMPARE(block.charFormat(), QTextCharFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                QCOMPARE(it.fragment().charFormat(), QTextCharFormat());
        }
        QCOMPARE(body, blocks);
    }

    void restoreRemembered_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("remembered");
        QTest::addColumn<QStringList>("unchecked");
        QTest::addColumn<QList<Part>>("expected");
        // Without a memory the result is the usual proposal order with each part checked.
        QTest::newRow("nothing remembered")
            << QStringList { "Budget", "Cover Letter" } << QStringList() << QStringList()
            << QList<Part> { { "Cover Letter", true }, { "Budget", true } };
        // The names fit no section, so the order can come from the remembered list alone. The
        // check marks are looked up by name and not by position: "A" is first in the folder and
        // second in the result.
        QTest::newRow("order and choice")
            << QStringList { "A", "B", "C" } << QStringList { "C", "A", "B" } << QStringList { "A" }
            << QList<Part> { { "C", true }, { "A", false }, { "B", true } };
        // "Executive Summary" is missing from the remembered list and therefore new. It is not
        // added at the end but set before "Needs Statement", where the usual order has it, and it
        // starts checked.
        QTest::newRow("a summary written last goes in its place")
            << QStringList { "Budget", "Executive Summary", "Needs Statement", "Cover Letter" }
            << QStringList { "Cover Letter", "Needs Statement", "Budget" } << QStringList()
            << QList<Part> { { "Cover Letter", true },
                             { "Executive Summary", true },
                             { "Needs Statement", true },
                             { "Budget", true } };
        // "Gone" has no entry and disappears from both lists. The writer's "Budget" before "Needs
        // Statement" stays, although the usual order is the other way round. The new parts fit in
        // around them: "Cover Letter" in front, "Timetable" after "Needs Statement",
        // "Bibliography" at the end. Only "Budget" is unchecked.
        QTest::newRow("gone dropped, new ones checked, the writer's order kept")
            << QStringList { "Bibliography",
                             "Budget",
                             "Timetable",
                             "Cover Letter",
                             "Needs Statement" }
            << QStringList { "Budget", "Gone", "Needs Statement" }
            << QStringList { "Gone", "Budget" }
            << QList<Part> { { "Cover Letter", true },
                             { "Budget", false },
                             { "Needs Statement", true },
                             { "Timetable", true },
                             { "Bibliography", true } };
    }

    void restoreRemembered()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, remembered);
        QFETCH(QStringList, unchecked);
        QFETCH(QList<Part>, expected);
        QCOMPARE(AssemblyOrder::restore(entries, remembered, unchecked), expected);
    }

    void memoryIsKeptPerPaletteFolder()
    {
        AssemblyMemory memory;
        memory.order = QStringList { "Budget", "Needs Statement" };
        memory.unchecked = QStringList { "Needs Statement" };
        memory.title = QStringLiteral("Connected at Home");
        memory.titlePage = true;
        // Saved with a closing slash and loaded below without one: both spellings have to lead to
        // the same memory. The path serves as a key here, and the test creates no such folder.
        QVERIFY(memory.save(QStringLiteral("/home/ann/Data Files/Palette/")));

        const AssemblyMemory again
            = AssemblyMemory::load(QStringLiteral("/home/ann/Data Files/Palette"));
        QCOMPARE(again.order, memory.order);
        QCOMPARE(again.unchecked, memory.unchecked);
        QCOMPARE(again.title, memory.title);
        QVERIFY(again.titlePage);
        // This flag was left at its default and has to come back as false, independently of the
        // title page flag saved as true beside it.
        QVERIFY(!again.tableOfContents);

        // Another folder, though it ends in the same name, must find nothing: the whole path
        // counts.
        const AssemblyMemory other = AssemblyMemory::load(QStringLiteral("/home/ann/Palette"));
        QVERIFY(other.order.isEmpty());
        QVERIFY(other.title.isEmpty());
    }

    void dialogMovesAndChecksWithTheKeyboard()
    {
        AssembleDialog dialog({ { "A", true }, { "B", true }, { "C", true } });
        dialog.show();
        QListWidget *list = dialog.partList();
        list->setFocus();
        // The current row is the first one, so there is nowhere to move up to. The call reports
        // that with false and leaves the order alone.
        QVERIFY(!dialog.moveCurrent(-1));
        // Ctrl+Down carries the current part along and keeps it current. "A" goes from A B C to B
        // A C, now at row 1, and with the second press to B C A. There moveCurrent(1) has no row
        // left and returns false, and Space then unchecks "A".
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(list->currentRow(), 1);
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(!dialog.moveCurrent(1));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(dialog.parts(), (QList<Part> { { "B", true }, { "C", true }, { "A", false } }));

        QPushButton *assemble = nullptr;
        // The button is found by its accessible name, since its visible text also carries the
        // marker for its access key.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->accessibleName() == QLatin1String("Assemble"))
                assemble = button;
        QVERIFY(assemble && assemble->isEnabled());
        // "A" was unchecked with the keyboard above, so taking the checks from the other two rows
        // leaves none. The button must follow such changes at once, not only when the dialog
        // opens.
        list->item(0)->setCheckState(Qt::Unchecked);
        list->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(!assemble->isEnabled()); // nothing to assemble
    }

    // Tab from the list reaches the title field before the check boxes
    // below it, so a typed title with its spaces lands in the field.
    // Every field, box and button has an access key of its own, the buttons'
    // first, each given as the dialog reads; the title page's facts are worded as the details
    // dialog words them.
    void everyControlHasAKeyAndTheDetailsWording()
    {
        AssembleDialog dialog({ { "A", true }, { "B", true } });
        // The facts tested below belong to the title page, so it is turned on before the dialog is
        // shown.
        dialog.titlePageBox()->setChecked(true);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Access keys and keyboard focus work in the active window, so the test waits for
        // activation before it sends keys.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        // Maps each control to the caption a user sees for it. Buttons and check boxes show their
        // own text; a field has none and takes the text of the label whose buddy it is.
        QHash<QWidget *, QString> captionOf;
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            captionOf.insert(button, button->text());
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->buddy())
                captionOf.insert(label->buddy(), label->text());
        }
        QSet<QChar> keys;
        // The keys gather in one set for the whole dialog, so a second control with the same
        // letter is caught whatever its kind. A missing key is tested first, because two null
        // characters would be reported as a shared key.
        for (const QString &caption : std::as_const(captionOf)) {
            const QChar key = MenuMnemonics::keyOf(caption);
            QVERIFY2(!key.isNull(), qPrintable(caption + QStringLiteral(" has no key")));
            QVERIFY2(!keys.contains(key), qPrintable(caption + QStringLiteral(" shares its key")));
            keys.insert(key);
        }

        // Each fact is labelled, key and all, as in the details dialog.
        ProposalDetailsDialog details(QStringLiteral("Proposal Details"), ProposalDetails());
        // Labels of the details dialog, found by the accessible name of the field they belong to.
        // That name is also what factField is given, so the two dialogs can be compared fact by
        // fact, including the position of the access key.
        QHash<QString, QString> detailsLabel;
        for (QLabel *label : details.findChildren<QLabel *>()) {
            if (label->buddy())
                detailsLabel.insert(label->buddy()->accessibleName(), label->text());
        }
        for (const char *fact : { "Applicant",
                                  "Funder",
                                  "Program",
                                  "Amount requested",
                                  "Project period",
                                  "Contact",
                                  "Contact's title",
                                  "Telephone",
                                  "E-mail" }) {
            QLineEdit *field = dialog.factField(QString::fromLatin1(fact));
            QVERIFY2(field, fact);
            QCOMPARE(captionOf.value(field), detailsLabel.value(QString::fromLatin1(fact)));
            // Its label's key takes the keyboard to it.
            const QChar key = MenuMnemonics::keyOf(captionOf.value(field));
            // The key goes to the dialog and not to the field. The label's shortcut has to pass
            // the focus on to its buddy, which the next check confirms.
            QTest::keyClick(&dialog, key.toLatin1(), Qt::AltModifier);
            QVERIFY2(field->hasFocus(), fact);
        }
        const QChar contents = MenuMnemonics::keyOf(dialog.contentsBox()->text());
        const bool before = dialog.contentsBox()->isChecked();
        QTest::keyClick(&dialog, contents.toLatin1(), Qt::AltModifier);
        // A button pressed through its access key is released a moment later by a timer, so the
        // state is polled until it changes instead of being read once.
        QTRY_COMPARE(dialog.contentsBox()->isChecked(), !before); // pressed as if clicked
    }

    void aTitleTypedAfterTabLandsInItsField()
    {
        AssembleDialog dialog({ { "A", true }, { "B", true } });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.partList()->setFocus();
        const bool titlePage = dialog.titlePageBox()->isChecked();
        const bool contents = dialog.contentsBox()->isChecked();
        // The limit of ten presses keeps the test from going round the dialog without end if the
        // field cannot be reached by Tab. Each stop on the way is also checked not to be a check
        // box.
        for (int i = 0; i < 10 && QApplication::focusWidget() != dialog.titleField(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!qobject_cast<QCheckBox *>(QApplication::focusWidget()));
        }
        QCOMPARE(QApplication::focusWidget(), dialog.titleField());
        // The title contains two spaces, and a space typed into a check box would toggle it. That
        // is why the state of both boxes is noted beforehand and compared afterwards.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Connected at Home"));
        QCOMPARE(dialog.titleField()->text(), QStringLiteral("Connected at Home"));
        QCOMPARE(dialog.titlePageBox()->isChecked(), titlePage);
        QCOMPARE(dialog.contentsBox()->isChecked(), contents);
    }

    void assemblesTheCheckedEntriesInOrder()
    {
        AppFixture f;
        fillPalette(f);
        AssemblyMemory start;
        start.titlePage = true;
        start.tableOfContents = true;
        // Saving a memory is how the test sets the dialog's boxes without touching them: the
        // dialog opens with what was remembered for this folder. No order or title is given, so
        // both take their defaults.
        QVERIFY(start.save(paletteDir(f)));

        TextWindow *doc = assemble(f);
        QVERIFY(doc);
        QCOMPARE(f.desktop().modalTitles, QStringList { QStringLiteral("Assemble Proposal") });
        QCOMPARE(doc->title(), QStringLiteral("Grant Proposal"));
        QVERIFY(doc->isChanged());
        const QString text = doc->text();
        // The list has sentences from the bodies in place of headings, since the headings already
        // occur in the contents. The budget comes last, although it is first by name in the
        // folder.
        QVERIFY2(ascending(positions(text,
                                     { "Grant Proposal",
                                       "Table of Contents",
                                       "Connected at Home in brief.",
                                       "Homebound seniors miss their check-ups.",
                                       "Nurses cannot visit them all.",
                                       "A part no section names.",
                                       "Personnel",
                                       "Travel" })),
                 qPrintable(text));
        // A part's closing line end adds no empty line before the next heading.
        QVERIFY(text.contains(QStringLiteral("Connected at Home in brief.\r\nNeeds Statement")));
        QVERIFY(text.contains(QStringLiteral("83,000")));
        QVERIFY(!text.contains(QStringLiteral("=B1")));

        // Undo goes back to the assembled text, never before it, and the
        // unsaved proposal stays changed.
        EditFieldPlus *field = doc->textField();
        // Assembling must leave nothing on the undo stack, otherwise a first undo would take the
        // proposal apart.
        QVERIFY(!field->undoStep());
        field->setTypingClock([] { return qint64(0); }); // one step, however slow the keys
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, QStringLiteral(" Thanks"));
        // The typed word goes in a single step and a second step finds nothing. The text is then
        // the assembled one again, but the window still counts as changed because the proposal has
        // not been saved.
        QVERIFY(field->undoStep());
        QVERIFY(!field->undoStep());
        QCOMPARE(doc->text(), text);
        QVERIFY(doc->isChanged());

        // What was shown is remembered for this palette folder.
        const AssemblyMemory memory = AssemblyMemory::load(paletteDir(f));
        // The remembered list is the order shown in the dialog, with the unnamed part before the
        // budget, and not the folder's order.
        QCOMPARE(memory.order,
                 QStringList({ "Executive Summary", "Needs Statement", "Zebra Notes", "Budget" }));
        QVERIFY(memory.unchecked.isEmpty());

        // Printed: a title page, the contents, then a page per part, each
        // page where the contents say it is.
        const QString path = f.path(QStringLiteral("Proposal.pdf"));
        f.desktop().saveAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        const QStringList pages = PdfFile(path).pages();
        // One title page, one contents page and four parts of a page each.
        QCOMPARE(pages.size(), 6);
        QVERIFY(pages[0].contains(QStringLiteral("Grant Proposal")));
        // The title stands well down its page, not at the top margin.
        const QList<PdfFile::Word> words = PdfFile(path).words();
        QVERIFY(!words.isEmpty());
        QCOMPARE(words[0].text, QStringLiteral("Grant"));
        // Word positions are measured from the top of the page. A quarter of the page height is
        // well below an ordinary top margin, so text that merely starts the page would fail.
        QVERIFY2(words[0].topLeft.y() > PdfFile(path).pageSize().height() / 4,
                 qPrintable(QString::number(words[0].topLeft.y())));
        QVERIFY(pages[1].contains(QStringLiteral("Table of Contents")));
        // The numbering counts from the title page as 1. The numbers in the contents are therefore
        // the same as the position of a page in the file.
        for (qsizetype i = 0; i < pages.size(); ++i)
            QCOMPARE(PdfFile::footer(pages[i]), QString::number(i + 1));
        checkContents(pages, { "Executive Summary", "Needs Statement", "Zebra Notes", "Budget" });
        QVERIFY(pages[5].contains(QStringLiteral("83,000")));
        QVERIFY(pages[5].contains(QStringLiteral("41500")));
    }

    void contentsFollowTheLayoutAndTheEditsOfPrintTime()
    {
        AppFixture f;
        QByteArray needs;
        // Ninety lines make this part several pages long, so the page on which "Budget" starts
        // depends on the margins. With one page per part a stale page number would not be noticed.
        for (int i = 1; i <= 90; ++i)
            needs += "Line " + QByteArray::number(i) + " of the needs of homebound seniors.\r\n";
        addEntry(f, QStringLiteral("Needs Statement"), needs);
        addEntry(f, QStringLiteral("Executive Summary"), "Connected at Home in brief.\r\n");
        addEntry(
            f, QStringLiteral("Budget"), ",,,,:Travel\t,,,,:1250\t,,,,:\t,,,,:\t,,,,:\t,,,,:\r\n");
        AssemblyMemory start;
        start.titlePage = true;
        start.tableOfContents = true;
        QVERIFY(start.save(paletteDir(f)));
        const QStringList parts { "Executive Summary", "Needs Statement", "Budget" };

        // "wide" and "narrow" in the file names speak of the margins and not of the text. The
        // margins are set before assembling here and changed afterwards for the second export.
        setMargins(f, 3);
        TextWindow *doc = assemble(f);
        QVERIFY(doc);
        const QStringList wide = exportPages(f, QStringLiteral("wide.pdf"));
        checkContents(wide, parts);

        setMargins(f, 1);
        // The same window is exported again without assembling anew, so the right page numbers can
        // only come from working them out when exporting.
        const QStringList narrow = exportPages(f, QStringLiteral("narrow.pdf"));
        // At least three pages fewer are required, so that the contents have really had to change
        // between the two exports.
        QVERIFY2(narrow.size() < wide.size() - 2, qPrintable(QString::number(narrow.size())));
        checkContents(narrow, parts);

        // Written into after assembling: the summary grows by pages.
        QTextCursor cursor(doc->textField()->document());
        // Positions in the plain text agree with cursor positions, since each block end counts as
        // one character in both. The first occurrence is the opening of the summary's text, so the
        // new lines go in under its heading.
        cursor.setPosition(int(doc->textField()->toPlainText().indexOf("Connected at Home")));
        // Each line feed starts a new block, so this adds 150 short paragraphs. They push the two
        // later parts back while the first part's heading stays where it was.
        cursor.insertText(QString(QStringLiteral("More of the summary.\n")).repeated(150));
        const QStringList edited = exportPages(f, QStringLiteral("edited.pdf"));
        QVERIFY(edited.size() > narrow.size() + 1);
        checkContents(edited, parts);
    }

    void exportsAPdfAPortalTakes()
    {
        AppFixture f;
        // The sentence is made of words with fi, ffi and ffl in them, the letter groups that fonts
        // like to draw as one sign. They are searched for in the PDF's text further down.
        addEntry(f,
                 QStringLiteral("Executive Summary"),
                 "The Office of Aging figures: fifty offices, affluent and afflicted.\r\n");
        addEntry(f, QStringLiteral("Needs Statement"), "Nurses cannot visit them all.\r\n");
        addEntry(f, QStringLiteral("Cover Letter"), "Dear Ms. Lee,\r\n");
        // The details are read, changed and set again as a whole, so the fields not mentioned keep
        // their values.
        ProposalDetails details = f.app().documents().proposals()->details();
        details.applicant = QStringLiteral("Riverside Senior Services");
        QVERIFY(f.app().documents().proposals()->setDetails(details));
        AssemblyMemory start;
        start.title
            = QStringLiteral("Connected at Home: A Telehealth Course for Homebound Seniors");
        start.titlePage = true;
        start.tableOfContents = true;
        QVERIFY(start.save(paletteDir(f)));
        QVERIFY(assemble(f));

        // A name the portal refuses is questioned; Rename offers one it takes.
        const QString refused = f.path(QStringLiteral("Connected at Home: final.pdf"));
        const QString taken = f.path(QStringLiteral("Connected at Home - final.pdf"));
        // Two file names are needed because "Rename" opens the file dialog a second time: the
        // first answer is the name with the colon, the second accepts what is then offered.
        f.desktop().saveAnswers << refused << taken;
        f.desktop().modalAnswers << QStringLiteral("Rename");
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        // The first suggestion comes from the proposal's title: the colon becomes a spaced hyphen
        // and the long title is cut at a word, losing "Homebound Seniors". The second comes from
        // the refused name, with the colon replaced in the same way.
        QCOMPARE(f.desktop().saveSuggestions,
                 QStringList({ "Connected at Home - A Telehealth Course for.pdf", taken }));
        QCOMPARE(f.desktop().exportDialogs,
                 QStringList(2, QStringLiteral("Export as PDF|PDF files (*.pdf)")));
        QCOMPARE(f.desktop().modalTitles.last(), QStringLiteral("Export as PDF"));
        QVERIFY(!QFile::exists(refused));
        QVERIFY(f.desktop().messages.isEmpty());

        const PdfFile pdf(taken);
        QCOMPARE(pdf.property(QStringLiteral("Title")), start.title);
        QCOMPARE(pdf.property(QStringLiteral("Author")), details.applicant);
        QCOMPARE(pdf.property(QStringLiteral("Encrypted")), QStringLiteral("no"));
        // Page numbers count from 1. The title page and the contents take the first two pages and
        // have no bookmark, so the first part is at 3.
        const QList<PdfFile::Bookmark> expected { { "Cover Letter", 3 },
                                                  { "Executive Summary", 4 },
                                                  { "Needs Statement", 5 } };
        QCOMPARE(pdf.bookmarks(), expected);
        const QStringList pages = pdf.pages();
        // value() gives an empty string for a page that is not there, so a wrong bookmark fails
        // the check without reading past the list.
        for (const PdfFile::Bookmark &mark : expected)
            QVERIFY(pages.value(mark.page - 1).trimmed().startsWith(mark.title));
        // Searchable as typed: no ligature stands for two or three letters.
        const QString text = pdf.text();
        for (const char *word :
             { "Office", "figures", "fifty", "offices", "affluent", "afflicted" })
            QVERIFY2(text.contains(QLatin1String(word)), qPrintable(text));
        // Bookmarks and properties added, the fonts stay in the file.
        QVERIFY(pdf.fontsEmbedded());

        // Kept as typed when the writer wants it so.
        f.desktop().saveAnswers << refused;
        // The same name as before, but now the question is answered the other way. The file dialog
        // is not opened again, so one queued name is enough.
        f.desktop().modalAnswers << QStringLiteral("Keep Name");
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        QVERIFY(QFile::exists(refused));
    }

    void unsavedPartsAreAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("assembled");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << "Cancel" << false << false;
        // What is left out are the unsaved changes, not the part: it goes into the proposal as it
        // was last saved.
        QTest::newRow("without them") << "Assemble Without Them" << true << false;
        QTest::newRow("saved first") << "Save" << true << true;
    }

    void unsavedPartsAreAskedAbout()
    {
        QFETCH(QString, answer);
        QFETCH(bool, assembled);
        QFETCH(bool, saved);
        AppFixture f;
        fillPalette(f);
        const QString entry = paletteDir(f) + QStringLiteral("Needs Statement");
        TextWindow *open = f.app().documents().openDocument(entry, readTestFile(entry), true);
        QVERIFY(open);
        // A new cursor stands at the start of the document, so the sentence becomes the beginning
        // of the part. It is in the window but not yet in the file, which is what makes the
        // command ask.
        QTextCursor(open->textField()->document())
            .insertText(QStringLiteral("Nurses visit a few. "));
        QVERIFY(open->isChanged());
        QString question;
        // The hook sees both dialogs of the command. The cast picks the question and skips the
        // assemble dialog, and the text is kept because the dialog is gone when the command
        // returns.
        f.desktop().modalInput = [&](QDialog *dialog) {
            if (auto *choice = qobject_cast<ChoiceDialog *>(dialog))
                question = choice->textLabel()->text();
        };
        // Counted after the part was opened, so that a difference later on can only come from the
        // proposal.
        const int windows = f.app().windows().windowCount();
        f.desktop().modalAnswers << QStringLiteral("Assemble") << answer;
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));

        QCOMPARE(f.desktop().modalTitles,
                 QStringList({ "Assemble Proposal", "Assemble Proposal" }));
        // The names of the unsaved parts stand at the end of the question, after an empty line.
        // Only the changed one may be listed, although the palette has four.
        QVERIFY2(question.endsWith(QStringLiteral("\n\nNeeds Statement")), qPrintable(question));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
        QCOMPARE(readTestFile(entry).startsWith("Nurses visit a few."), saved);
        QCOMPARE(open->isChanged(), !saved);
        if (!assembled) {
            QCOMPARE(f.app().windows().windowCount(), windows);
            return;
        }
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc && doc != open);
        // The saved text is there with both answers that assemble. The new sentence is there only
        // after "Save", which has to write the file before the part is read.
        QVERIFY(doc->text().contains(QStringLiteral("Homebound seniors miss their check-ups.")));
        QCOMPARE(doc->text().contains(QStringLiteral("Nurses visit a few.")), saved);
    }

    void partsOverTheirLimitsAreListedBeforeTheyGoOut()
    {
        AppFixture f;
        fillPalette(f);
        // The entry has ten words, so a limit of eight is exceeded by two. The limit is stored
        // under the full path of the entry.
        QVERIFY(LimitStore(UserSettings::fileName())
                    .setLimit(paletteDir(f) + QStringLiteral("Needs Statement"),
                              { 8, DocumentLimit::Words }));
        // Counted in characters: the 27 of the sentence and one for its closing line end make 28,
        // over the limit of 20.
        QVERIFY(LimitStore(UserSettings::fileName())
                    .setLimit(paletteDir(f) + QStringLiteral("Executive Summary"),
                              { 20, DocumentLimit::Characters }));
        QStringList questions;
        f.desktop().modalInput = [&](QDialog *dialog) {
            if (auto *choice = qobject_cast<ChoiceDialog *>(dialog))
                questions.append(choice->textLabel()->text());
        };
        // The parts are listed in the order they have in the proposal and not in the order their
        // limits were set. Each line gives the count, the limit and the unit.
        const QString listed = QStringLiteral("Executive Summary: 28 of 20 characters\n"
                                              "Needs Statement: 10 of 8 words");

        const int windows = f.app().windows().windowCount();
        f.desktop().modalAnswers << QStringLiteral("Assemble") << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));
        // Cancelling at the question stops the whole command, although the assemble dialog had
        // been accepted before it.
        QCOMPARE(f.app().windows().windowCount(), windows);
        QVERIFY2(questions.value(0).endsWith(listed), qPrintable(questions.value(0)));

        f.desktop().modalAnswers << QStringLiteral("Assemble") << QStringLiteral("Assemble Anyway");
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));
        auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(doc);
        QCOMPARE(f.app().windows().windowCount(), windows + 1);

        // Exported: asked again from the text as it stands, the limits having come along.
        const QString path = f.path(QStringLiteral("Proposal.pdf"));
        f.desktop().saveAnswers << path;
        // Cancelling the question about the limits must also keep the file from being written.
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.desktop().modalTitles.last(), QStringLiteral("Export as PDF"));
        // The summary's closing line end starts no line in the proposal.
        QVERIFY2(questions.last().endsWith(QStringLiteral("Executive Summary: 27 of 20 characters\n"
                                                          "Needs Statement: 10 of 8 words")),
                 qPrintable(questions.last()));

        // Cut to fit after assembling: nothing to ask.
        QTextCursor cut(doc->textField()->document());
        cut.setPosition(int(doc->text().indexOf(QStringLiteral("Nurses"))));
        cut.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        // Leaves "Connected at Home", 17 characters and so within the limit of 20. Moving to the
        // end of the block keeps the block's own end out of the selection, so the next heading is
        // not joined to this line.
        cut.setPosition(int(doc->textField()->toPlainText().indexOf(QStringLiteral(" in brief."))));
        cut.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        const int asked = int(questions.size());
        // No new file name is queued, yet the file has to appear under the path given for the
        // cancelled export. The number of questions staying the same shows that parts within their
        // limits are exported without asking.
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        QCOMPARE(questions.size(), asked);
        QVERIFY(QFile::exists(path));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void theTitlePageGivesTheProposalsDetailsAsEdited()
    {
        AppFixture f;
        fillPalette(f);
        ProposalDesk *desk = f.app().documents().proposals();
        ProposalDetails details = desk->details();
        details.applicant = QStringLiteral("Riverside Senior Services");
        details.funder = QStringLiteral("Hartley Foundation");
        details.program = QStringLiteral("Community Health");
        details.amount = 125155;
        details.projectPeriod = QStringLiteral("July 2027 to June 2028");
        details.contactName = QStringLiteral("Ann Lee");
        details.contactEmail = QStringLiteral("ann@example.org");
        QVERIFY(desk->setDetails(details));
        AssemblyMemory start;
        // The contents stay off, so the first "Executive Summary" in the text is the part's
        // heading and can mark the end of the title page in the list below.
        start.titlePage = true;
        QVERIFY(start.save(paletteDir(f)));

        // What the writer types goes on the page and back into the details; a
        // fact left empty leaves its line out.
        QString shownPeriod;
        // The hook edits the dialog before the queued answer accepts it, so the changes are part
        // of what is assembled.
        f.desktop().modalInput = [&](QDialog *dialog) {
            auto *assemble = qobject_cast<AssembleDialog *>(dialog);
            QVERIFY(assemble);
            shownPeriod = assemble->factField(QStringLiteral("Project period"))->text();
            assemble->factField(QStringLiteral("Project period"))
                ->setText(QStringLiteral("July 2027 to December 2028"));
            assemble->factField(QStringLiteral("Program"))->clear();
        };
        TextWindow *doc = assemble(f);
        QVERIFY(doc);
        QCOMPARE(shownPeriod, details.projectPeriod);
        // The amount is written with a currency sign and a thousands separator: 125155 becomes
        // $125,155. The contact line joins name and e-mail with a comma and skips the title and
        // telephone, which are empty.
        const QStringList page { "Grant Proposal",
                                 "Submitted to Hartley Foundation",
                                 "by Riverside Senior Services",
                                 "Amount requested: $125,155",
                                 "Project period: July 2027 to December 2028",
                                 "Contact: Ann Lee, ann@example.org",
                                 "Executive Summary" };
        QVERIFY2(ascending(positions(doc->text(), page)), qPrintable(doc->text()));
        QVERIFY(!doc->text().contains(QStringLiteral("Community Health")));
        // The title page fields write back into the shared details: the new period replaces the
        // old one, and the cleared program is stored as empty and not ignored.
        QCOMPARE(desk->details().projectPeriod, QStringLiteral("July 2027 to December 2028"));
        QVERIFY(desk->details().program.isEmpty());
        const QStringList pages = exportPages(f, QStringLiteral("Title.pdf"));
        QVERIFY2(pages.value(0).contains(QStringLiteral("Amount requested: $125,155")),
                 qPrintable(pages.value(0)));

        // An amount that is none is told, and nothing is made of it.
        f.desktop().modalInput = [](QDialog *dialog) {
            qobject_cast<AssembleDialog *>(dialog)
                ->factField(QStringLiteral("Amount requested"))
                ->setText(QStringLiteral("a lot"));
        };
        const int windows = f.app().windows().windowCount();
        // The assemble dialog is accepted, but the amount cannot be read as a number. One message
        // quotes the typed text, no window opens, and the details keep the earlier amount.
        f.desktop().modalAnswers << QStringLiteral("Assemble");
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));
        QCOMPARE(f.app().windows().windowCount(), windows);
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages[0].contains(QStringLiteral("\u201Ca lot\u201D")));
        QCOMPARE(desk->details().amount, 125155.0);
    }

    void remembersTheOrderAndTheChoice()
    {
        AppFixture f;
        fillPalette(f);
        AssemblyMemory start;
        // The list names an entry that does not exist and lacks two that do. The two new ones go
        // in front, as the usual order has them, and "Gone Part" is dropped.
        start.order = QStringList { "Zebra Notes", "Budget", "Gone Part" };
        start.unchecked = QStringList { "Budget" };
        start.title = QStringLiteral("Connected at Home");
        QVERIFY(start.save(paletteDir(f)));

        TextWindow *doc = assemble(f);
        QVERIFY(doc);
        QCOMPARE(doc->title(), QStringLiteral("Connected at Home"));
        const QString text = doc->text();
        QVERIFY2(
            ascending(positions(text, { "Executive Summary", "Needs Statement", "Zebra Notes" })),
            qPrintable(text));
        // "Personnel" occurs in the budget alone, so its absence shows that the unchecked part was
        // left out.
        QVERIFY(!text.contains(QStringLiteral("Personnel")));
        QVERIFY(!text.contains(QStringLiteral("Table of Contents")));

        const AssemblyMemory memory = AssemblyMemory::load(paletteDir(f));
        // The unchecked part is still remembered with its place and its missing check, so that it
        // is offered again next time. The entry that is gone is not written back.
        QCOMPARE(memory.order,
                 QStringList({ "Executive Summary", "Needs Statement", "Zebra Notes", "Budget" }));
        QCOMPARE(memory.unchecked, QStringList { "Budget" });
    }

    // The choice is written only when it changed: the same one again leaves
    // the settings file as it was, a new title replaces it.
    void theChoiceIsWrittenWhenItChanged()
    {
        AppFixture f;
        fillPalette(f);
        QVERIFY(assemble(f));
        const QString settings = UserSettings::fileName();
        const QByteArray first = readTestFile(settings);
        // A write replaces the settings file by a new one with another number. Comparing the
        // number finds even a write of identical contents, which comparing the text alone would
        // miss.
        const ino_t written = testFileNumber(settings);
        QVERIFY(first.contains("title=Grant Proposal"));
        QVERIFY(written != 0);

        // Accepting the dialog unchanged gives the same order, checks and title, so nothing may be
        // written.
        QVERIFY(assemble(f));
        QCOMPARE(testFileNumber(settings), written);
        QCOMPARE(readTestFile(settings), first);

        f.desktop().modalInput = [](QDialog *dialog) {
            qobject_cast<AssembleDialog *>(dialog)->titleField()->setText(
                QStringLiteral("Arts Grant"));
        };
        TextWindow *doc = assemble(f);
        QVERIFY(doc);
        QCOMPARE(doc->title(), QStringLiteral("Arts Grant"));
        QVERIFY(testFileNumber(settings) != written);
        QVERIFY(readTestFile(settings).contains("title=Arts Grant"));
        QCOMPARE(AssemblyMemory::load(paletteDir(f)).title, QStringLiteral("Arts Grant"));
    }

    void cancelOrAnEmptyPaletteMakesNothing()
    {
        AppFixture f;
        // The palette has no entries yet. The command can still be chosen, but it gives one
        // message and opens no dialog.
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().modalTitles.isEmpty());

        fillPalette(f);
        f.desktop().modalAnswers << QStringLiteral("Cancel");
        const int windows = f.app().windows().windowCount();
        QVERIFY(f.choose(QStringLiteral("FileAssemble")));
        QCOMPARE(f.app().windows().windowCount(), windows);
        // Cancelling the dialog must not save what it showed. The settings file was removed before
        // this test, so an order found here could only come from the cancelled dialog.
        QVERIFY(AssemblyMemory::load(paletteDir(f)).order.isEmpty());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }
};

// Supplies the main function, with the application object that the widgets need. The class is
// declared in a source file and uses Q_OBJECT, so the generated moc code has to be included after
// it.
QTEST_MAIN(tst_Assembly)
#include "tst_assembly.moc"
