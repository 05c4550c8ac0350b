/*
 * Proposals and budget sheets are exported here as .docx and .odt files and then read back, so the
 * checks are on what a reader finds in the files. One test calls the exporter directly, unpacks
 * the .odt and compares its contents lines with the page numbers that printing's own pagination
 * gives. The other goes through the menu commands and has LibreOffice turn the files into text and
 * PDF. Both start from a proposal assembled from palette files, which have to be on disk before
 * the assemble command is chosen. Answers to dialogs are likewise queued on the fixture's desktop
 * before the command that asks for them.
 */
#include "support/AppFixture.h"
#include "support/OfficeFiles.h"
#include "support/PdfFile.h"
#include "support/TestFiles.h"

#include "budget/spreadSheetWind.h"
#include "documents/DocumentPrinter.h"
#include "documents/ExportFile.h"
#include "documents/OfficeExport.h"
#include "documents/ProposalDesk.h"
#include "documents/TextWindow.h"
#include "documents/core/AssemblyMemory.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"
#include "kit/core/UserSettings.h"
#include "platform/PageSetupText.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QXmlStreamReader>

#include <utility>

namespace {

// Ends in a slash, so callers append an entry's name directly.
QString paletteDir(AppFixture &f)
{
    return f.path(QStringLiteral("Data Files/Palette/"));
}

// A proposal of three parts, one a budget, assembled with its title page and contents.
TextWindow *assembledProposal(AppFixture &f, bool withBudget = true)
{
    // Left out, the proposal has two parts only, which is what the contents test expects of its
    // headings.
    if (withBudget) {
        // Cells are parted by tabs, six to a row, each with its text after the colon. The third
        // cell of the first row doubles the second: 41500 * 2 = 83000, looked for later as
        // "83,000".
        writeTestFile(paletteDir(f) + QStringLiteral("Budget"),
                      ",,,,:Personnel\t,,,,:41500\t,,,,:=B1*2\t,,,,:\t,,,,:\t,,,,:\r\n"
                      ",,,,:Travel\t,,,,:1250\t,,,,:\t,,,,:\t,,,,:\t,,,,:\r\n");
    }
    // Two lines, so that the order within a part can be checked in the exported text too.
    writeTestFile(paletteDir(f) + QStringLiteral("Needs Statement"),
                  "Homebound seniors miss their check-ups.\r\nNurses cannot visit them all.\r\n");
    writeTestFile(paletteDir(f) + QStringLiteral("Cover Letter"), "Dear Ms. Lee,\r\n");
    AssemblyMemory memory;
    memory.title = QStringLiteral("Connected at Home");
    memory.titlePage = true;
    memory.tableOfContents = true;
    // Saved beside the entries before the command is chosen. If it fails, the caller gets null and
    // stops at its QVERIFY.
    if (!memory.save(paletteDir(f), nullptr))
        return nullptr;
    // The answer has to be waiting before the command runs, because the lines after it already
    // take the front window for the assembled document.
    f.desktop().modalAnswers << QStringLiteral("Assemble");
    if (!f.choose(QStringLiteral("FileAssemble")))
        return nullptr;
    auto *doc = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
    if (!doc)
        return nullptr;
    // The writer's own formatting in the needs: one bold, one italic, one underlined word.
    const QString text = doc->textField()->toPlainText();
    // Selects the first occurrence of the word and merges in just the properties that were set, so
    // the rest of its formatting stays. The positions come from text read once, which holds
    // because formatting moves no characters. The word must occur in the text, or indexOf gives -1
    // and there is no valid position.
    const auto format = [&](const QString &word, auto set) {
        QTextCursor cursor(doc->textField()->document());
        cursor.setPosition(int(text.indexOf(word)));
        cursor.setPosition(int(text.indexOf(word) + word.size()), QTextCursor::KeepAnchor);
        QTextCharFormat chars;
        set(chars);
        cursor.mergeCharFormat(chars);
    };
    // The second test looks for bold and slanted faces among the fonts of the PDF.
    format(QStringLiteral("Homebound"), [](QTextCharFormat &c) { c.setFontWeight(QFont::Bold); });
    format(QStringLiteral("seniors"), [](QTextCharFormat &c) { c.setFontItalic(true); });
    format(QStringLiteral("Nurses"), [](QTextCharFormat &c) { c.setFontUnderline(true); });
    return doc;
}

struct OdtBody
{
    // Text of the "h" elements, in document order. A contents line is not among them, as it is a
    // "p".
    QStringList headings;
    QStringList paragraphs; // a TAB for each tab
};

// The body's paragraphs and headings of an .odt, as a reader finds them.
OdtBody odtBody(const QString &path)
{
    // A file that can't be opened or has no content.xml gives an empty body, so the caller's
    // comparison fails instead of the reading.
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("content.xml")))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    OdtBody body;
    // name() leaves out the namespace prefix, so text:p is matched as "p".
    QXmlStreamReader xml(file.readAll());
    // One buffer serves for paragraphs and headings. A start tag clears it, which drops white
    // space between elements, and an end tag moves it into its list and leaves it empty. A
    // paragraph of "Needs Statement", a tab element and "4" comes out as "Needs Statement\t4".
    QString paragraph;
    // Broken XML ends the loop as well, with what was read up to there.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()
            && (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("h")))
            paragraph.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("tab"))
            paragraph += QLatin1Char('\t');
        else if (xml.isCharacters())
            paragraph += xml.text();
        else if (xml.isEndElement() && xml.name() == QLatin1String("h"))
            body.headings.append(std::exchange(paragraph, QString()));
        else if (xml.isEndElement() && xml.name() == QLatin1String("p"))
            body.paragraphs.append(std::exchange(paragraph, QString()));
    }
    return body;
}

// The contents lines as printing numbers them on that layout.
QStringList printedContents(const QTextDocument &document, const QPageLayout &layout)
{
    // The PDF itself is not used: the writer is only the device whose layout and metrics the
    // pagination needs. The buffer is declared first so that it outlives the writer.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setPageLayout(layout);
    const std::unique_ptr<QTextDocument> pages = DocumentPrinter::paginate(document, &device);
    QStringList lines;
    // Name, tab and page, the same shape as odtBody gives a contents line, so the two lists
    // compare directly.
    for (const PartMarks::Heading &heading : PartMarks::headings(*pages))
        lines.append(heading.name + QLatin1Char('\t') + QString::number(heading.page));
    return lines;
}

} // namespace

class tst_OfficeExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests and points QStandardPaths at its test locations instead of the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Exported again after an edit and after another page setup, the .odt's
    // contents give the pages as printing would, and the parts stay headings.
    void openDocumentContentsFollowEditsAndPageSetup()
    {
        AppFixture f;
        TextWindow *proposal = assembledProposal(f, false);
        QVERIFY(proposal);
        QTextDocument &document = *proposal->textField()->document();
        const QString path = f.path(QStringLiteral("Proposal.odt"));
        // Sizes and margins are in points. Letter is 612 by 792, so margins of 200 on each side
        // leave 212 by 392 for the text in the narrow layout, and the parts fall on later pages.
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
        const QPageLayout narrow(
            QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(200, 200, 200, 200));
        // Each call writes to the same path, so the body read is that of the latest export. A
        // failed export is logged and gives an empty body, which the comparisons then reject.
        const auto exported = [&](const QPageLayout &layout) {
            QString error;
            if (!OfficeExport::write(
                    ExportFile::openDocument, document, layout, {}, path, &error)) {
                qWarning() << error;
                return OdtBody();
            }
            return odtBody(path);
        };
        // Keeps the paragraphs that are a part's name, a tab and a page number, such as "Cover
        // Letter\t3", and passes over the text of the parts.
        const auto contentsOf = [](const OdtBody &body) {
            QStringList lines;
            for (const QString &line : body.paragraphs) {
                if (QRegularExpression(QStringLiteral("^(Cover Letter|Needs Statement)\t\\d+$"))
                        .match(line)
                        .hasMatch())
                    lines.append(line);
            }
            return lines;
        };
        const QStringList parts { "Cover Letter", "Needs Statement" };

        OdtBody body = exported(letter);
        QCOMPARE(body.headings, parts);
        const QStringList first = printedContents(document, letter);
        QCOMPARE(contentsOf(body), first);
        // A second export with nothing changed has to give the same lines, so exporting may not
        // leave its mark on the document.
        QCOMPARE(contentsOf(exported(letter)), first);

        // Two pages of lines typed into the cover letter move the needs on.
        QTextCursor cursor(&document);
        // The lines go in ahead of the greeting, inside the cover letter's part, so the heading
        // above them stays where it is and what follows moves down.
        cursor.setPosition(int(document.toPlainText().indexOf(QStringLiteral("Dear Ms. Lee,"))));
        cursor.insertText(QStringLiteral("A line of the letter.\n").repeated(120));
        const QStringList edited = printedContents(document, letter);
        // Without a page number that really moved, the next comparison would also pass for
        // contents left as they were.
        QVERIFY(edited != first);
        body = exported(letter);
        QCOMPARE(contentsOf(body), edited);
        QCOMPARE(body.headings, parts);

        const QStringList smaller = printedContents(document, narrow);
        QVERIFY(smaller != edited);
        QCOMPARE(contentsOf(exported(narrow)), smaller);
        // Back on the first layout the numbers return, so the narrow export has left nothing
        // behind in the document.
        QCOMPARE(contentsOf(exported(letter)), edited);
    }

    // One run of each reader over every file: LibreOffice takes seconds to start.
    void wordAndOpenDocumentFilesReadBackInLibreOffice()
    {
        // Done before the fixture is built, so that settings of an earlier run don't reach the
        // application.
        QFile::remove(UserSettings::fileName());
        AppFixture f;
        ProposalDetails details = f.app().documents().proposals()->details();
        // Expected further down as the Author of the PDF.
        details.applicant = QStringLiteral("Riverside Senior Services");
        QVERIFY(f.app().documents().proposals()->setDetails(details));
        // Legal paper is 612 by 1008 points, the page size checked in the PDF, and 72 points make
        // a margin of one inch.
        f.desktop().pageSetupAnswer = PageSetupText::fromLayout(QPageLayout(
            QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF(72, 72, 72, 72)));
        QVERIFY(f.choose(QStringLiteral("FilePageSetup")));

        TextWindow *proposal = assembledProposal(f);
        QVERIFY(proposal);
        const QString out = f.path(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        // Names of their own: the readers' files are named after them.
        const QStringList proposalFiles { out + QStringLiteral("/Proposal Word.docx"),
                                          out + QStringLiteral("/Proposal ODF.odt") };
        // Taken in order, so the Word path has to stand before the OpenDocument one, as the
        // commands below do.
        f.desktop().saveAnswers << proposalFiles;
        QVERIFY(f.choose(QStringLiteral("FileExportWord")));
        QVERIFY(f.choose(QStringLiteral("FileExportOpenDocument")));
        // Each entry is the dialog's title and its file filter, parted by a bar.
        QCOMPARE(f.desktop().exportDialogs,
                 QStringList({ "Export as Word|Word documents (*.docx)",
                               "Export as OpenDocument|OpenDocument text (*.odt)" }));
        // The suggested names come from the proposal's title, set in the assembly memory.
        QCOMPARE(f.desktop().saveSuggestions,
                 QStringList({ "Connected at Home.docx", "Connected at Home.odt" }));

        f.choose(QStringLiteral("BudgetSpreadsheet"));
        spreadSheetWind *budget = f.app().budgets().existingBudgetSpreadsheet();
        QVERIFY(budget);
        // Column first, then row, both counted from 1: (2, 1) is B1, so the formula in the third
        // column gives 9800 / 2 = 4900.
        budget->sheet().setText(1, 1, QStringLiteral("Equipment"));
        budget->sheet().setText(2, 1, QStringLiteral("9800"));
        budget->sheet().setText(3, 1, QStringLiteral("=B1/2"));
        const QStringList budgetFiles { out + QStringLiteral("/Sheet Word.docx"),
                                        out + QStringLiteral("/Sheet ODF.odt") };
        f.desktop().saveAnswers << budgetFiles;
        // The same commands as for the proposal, now with the budget sheet opened last.
        QVERIFY(f.choose(QStringLiteral("FileExportWord")));
        QVERIFY(f.choose(QStringLiteral("FileExportOpenDocument")));
        // Covers the exports of both the proposal and the sheet, as neither list is cleared in
        // between.
        QVERIFY2(f.desktop().messages.isEmpty(), qPrintable(f.desktop().messages.join('\n')));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);

        const QStringList all = proposalFiles + budgetFiles;
        const QString text = f.path(QStringLiteral("text"));
        const QString pdf = f.path(QStringLiteral("pdf"));
        QVERIFY(OfficeFiles::convert(all, QStringLiteral("txt:Text (encoded):UTF8"), text));
        QVERIFY(OfficeFiles::convert(all, QStringLiteral("pdf"), pdf));

        for (const QString &file : proposalFiles) {
            const QString words
                = QString::fromUtf8(readTestFile(OfficeFiles::converted(file, text, "txt")));
            // Words from the parts themselves, not the part names, since those stand in the
            // contents as well.
            const QStringList inOrder { "Connected at Home",
                                        "Table of Contents",
                                        "Dear Ms. Lee,",
                                        "Homebound seniors miss their check-ups.",
                                        "Nurses cannot visit them all.",
                                        "Personnel",
                                        "Travel" };
            // Each search starts behind the last find, so a part in the wrong place is missed and
            // the test fails.
            qsizetype at = 0;
            for (const QString &part : inOrder) {
                const qsizetype found = words.indexOf(part, at);
                QVERIFY2(found >= 0, qPrintable(file + QLatin1Char(':') + part + '\n' + words));
                at = found + part.size();
            }
            QCOMPARE(words.count(QStringLiteral("Nurses cannot visit them all.")), 1);
            // Formulas go out as their results: 41500 * 2 shows as 83,000, and the formula's own
            // text must not appear.
            QVERIFY(words.contains(QStringLiteral("83,000")));
            QVERIFY(!words.contains(QStringLiteral("=B1")));

            // pages() counts from 0, while the bookmarks and horizontalRules count from 1: the
            // budget is pages()[4] and page 5.
            const PdfFile pages(OfficeFiles::converted(file, pdf, "pdf"));
            QCOMPARE(pages.pageSize(), QSizeF(612, 1008));
            // A page each for the title, the contents and the three parts.
            QCOMPARE(pages.pages().size(), 5);
            // Numbered at the foot as printing numbers them.
            for (int i = 0; i < pages.pages().size(); ++i)
                QCOMPARE(PdfFile::footer(pages.pages()[i]), QString::number(i + 1));
            QCOMPARE(pages.property(QStringLiteral("Title")), QStringLiteral("Connected at Home"));
            QCOMPARE(pages.property(QStringLiteral("Author")), details.applicant);
            // The part names are headings: LibreOffice makes bookmarks of them.
            const QList<PdfFile::Bookmark> headings { { "Cover Letter", 3 },
                                                      { "Needs Statement", 4 },
                                                      { "Budget", 5 } };
            QCOMPARE(pages.bookmarks(), headings);
            // The contents give the pages the parts fall on.
            const QString contents = pages.pages().value(1);
            QVERIFY2(QRegularExpression(QStringLiteral("Needs Statement\\s+4"))
                         .match(contents)
                         .hasMatch(),
                     qPrintable(contents));
            // The budget's rows are a table: each row's values on its line.
            QVERIFY2(QRegularExpression(QStringLiteral("Personnel\\s+41500\\s+83,000"))
                         .match(pages.pages().value(4))
                         .hasMatch(),
                     qPrintable(pages.pages().value(4)));
            // Two rows with a line above, between and below make three.
            QVERIFY2(pages.horizontalRules(5) >= 3, qPrintable(file));
            const QString fonts = pages.fonts();
            QVERIFY2(fonts.contains(QStringLiteral("Bold")), qPrintable(fonts));
            // Slanted faces are named one way or the other, depending on the font used.
            QVERIFY2(fonts.contains(QStringLiteral("Oblique"))
                         || fonts.contains(QStringLiteral("Italic")),
                     qPrintable(fonts));
        }
        // The sheet alone, without title page or contents, has to fit on a single page, with B1 /
        // 2 shown as 4,900.
        for (const QString &file : budgetFiles) {
            const PdfFile pages(OfficeFiles::converted(file, pdf, "pdf"));
            QVERIFY2(QRegularExpression(QStringLiteral("Equipment\\s+9800\\s+4,900"))
                         .match(pages.text())
                         .hasMatch(),
                     qPrintable(file + '\n' + pages.text()));
            QCOMPARE(pages.pages().size(), 1);
        }
    }
};

// The class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_OfficeExport)
#include "tst_officeexport.moc"
