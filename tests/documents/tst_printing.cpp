/*
 * Runs printing and PDF export through the application's menu commands and reads the resulting
 * files back with PdfFile. AppFixture's desktop stands in for the dialogs: a test queues paths in
 * saveAnswers or printAnswers, calls choose() with a command, then looks at the file and at the
 * messages shown to the user. Answers must be queued before the command that uses them, and a page
 * setup is chosen before the export it should affect. The later tables check the file names
 * proposed for an export and the rules that portals set for them, without any application.
 */
#include "support/AppFixture.h"
#include "support/AsNobody.h"
#include "support/PdfFile.h"
#include "support/TestFiles.h"

#include "budget/spreadSheetWind.h"
#include "documents/ExportFile.h"
#include "documents/PrintJob.h"
#include "documents/TextWindow.h"
#include "documents/core/PortalFileName.h"
#include "kit/EditFieldPlus.h"
#include "platform/PageSetupText.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Enough numbered paragraphs to fill several pages.
QString longText()
{
    // The number is followed by a space in the text, which lets a search for "Paragraph1 " miss
    // Paragraph12 and Paragraph120.
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs
            << QStringLiteral("Paragraph%1 tells the reviewers about the seniors served.").arg(i);
    return paragraphs.join(QStringLiteral("\r\n"));
}

TextWindow *styledDocument(AppFixture &f, const QString &text)
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    // The text goes in before the formatting, because the cursor below selects the first block of
    // the text as it then stands.
    doc->textField()->setModelText(text);
    // The first line bold and large, as a heading typed by the user.
    QTextCursor cursor(doc->textField()->document()->firstBlock());
    // Keeping the anchor at the block's start selects the whole line without the paragraph break
    // after it.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(24);
    // Merging changes only the weight and size set above and keeps the rest of the line's format.
    cursor.mergeCharFormat(heading);
    return doc;
}

void setPageSetup(AppFixture &f, const QPageLayout &layout)
{
    f.app().documents().startupDocument();
    f.desktop().pageSetupAnswer = PageSetupText::fromLayout(layout);
    // A failing QVERIFY leaves only this helper; the calling test is marked as failed but runs on.
    QVERIFY(f.choose(QStringLiteral("FilePageSetup")));
}

} // namespace

class tst_Printing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportedPdfHoldsTheTextInOrderWithPageNumbers()
    {
        AppFixture f;
        TextWindow *doc = styledDocument(f, QStringLiteral("Needs Statement\r\n") + longText());
        const QString path = f.path(QStringLiteral("Needs.pdf"));
        // Queued as the reply to the save dialog that the export is about to open.
        f.desktop().saveAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        // The dialog was opened once, with a name made from the untitled window's title.
        QCOMPARE(f.desktop().saveSuggestions, QStringList { QStringLiteral("Untitled.pdf") });
        QVERIFY(f.desktop().messages.isEmpty());

        const PdfFile pdf(path);
        const QStringList pages = pdf.pages();
        // At least three pages are needed for the page numbers and page breaks checked below to
        // mean anything.
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (qsizetype i = 0; i < pages.size(); ++i)
            QCOMPARE(PdfFile::footer(pages[i]), QString::number(i + 1));
        // Every paragraph once, in order: none lost or doubled at a page break.
        const QString text = pdf.text();
        qsizetype at = text.indexOf(QStringLiteral("Needs Statement"));
        QVERIFY(at >= 0);
        for (int i = 1; i <= 120; ++i) {
            const QString paragraph = QStringLiteral("Paragraph%1 ").arg(i);
            // The search starts at the previous paragraph, so one that comes too early is not
            // found and gives -1, which fails the next check just as a missing one does.
            const qsizetype next = text.indexOf(paragraph, at);
            QVERIFY2(next > at, qPrintable(paragraph));
            // The order check alone would not notice a paragraph repeated further on, as at the
            // top of the next page.
            QCOMPARE(text.count(paragraph), 1);
            at = next;
        }
        // The heading's bold face is a font of its own in the file.
        QVERIFY2(pdf.fonts().contains(QStringLiteral("Bold")), qPrintable(pdf.fonts()));
        // Exporting is no save.
        QVERIFY(doc->isChanged());
        QVERIFY(doc->documentFile().isEmpty());
    }

    void pageSetupLayoutTakesEffect_data()
    {
        // The enum values travel as int and are cast back in the test.
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QMarginsF>("margins"); // points
        QTest::addColumn<QSizeF>("pageSize"); // points, as the PDF reports it
        // A point is 1/72 inch, so these margins are one inch and 8.5 by 11 inches gives 612 by
        // 792.
        QTest::newRow("letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait)
                                         << QMarginsF(72, 72, 72, 72) << QSizeF(612, 792);
        // A4 is about 595 by 842 points upright; landscape swaps the two. The unequal margins
        // would show up if left and top were mixed up.
        QTest::newRow("A4 landscape, wide left margin")
            << int(QPageSize::A4) << int(QPageLayout::Landscape) << QMarginsF(144, 36, 36, 36)
            << QSizeF(842, 595);
        QTest::newRow("legal, small margins") << int(QPageSize::Legal) << int(QPageLayout::Portrait)
                                              << QMarginsF(18, 18, 18, 18) << QSizeF(612, 1008);
    }

    void pageSetupLayoutTakesEffect()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QMarginsF, margins);
        QFETCH(QSizeF, pageSize);
        AppFixture f;
        setPageSetup(f,
                     QPageLayout(QPageSize(QPageSize::PageSizeId(paper)),
                                 QPageLayout::Orientation(orientation),
                                 margins,
                                 QPageLayout::Point));
        styledDocument(f, QStringLiteral("Goals\r\nObjectives follow."));
        const QString path = f.path(QStringLiteral("Goals.pdf"));
        f.desktop().saveAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));

        const PdfFile pdf(path);
        const QSizeF size = pdf.pageSize();
        // The sizes need not be whole points: A4's 210 mm come to about 595.3, so a difference
        // below one point is accepted.
        QVERIFY2(qAbs(size.width() - pageSize.width()) < 1
                     && qAbs(size.height() - pageSize.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // The text starts at the margins' corner.
        const QPointF word = pdf.words().value(0).topLeft;
        // For a left margin of 144 the first word may start from 143 up to just under 150; for a
        // top margin of 36, from 35 up to just under 48. With no words at all, value(0) gives a
        // default word instead of reading past the end.
        QVERIFY2(word.x() >= margins.left() - 1 && word.x() < margins.left() + 6,
                 qPrintable(QString::number(word.x())));
        QVERIFY2(word.y() >= margins.top() - 1 && word.y() < margins.top() + 12,
                 qPrintable(QString::number(word.y())));
    }

    void tabsAdvanceAsOnScreen()
    {
        AppFixture f;
        // QPageLayout takes margins in points unless told otherwise, so these are half an inch.
        setPageSetup(f,
                     QPageLayout(QPageSize(QPageSize::Letter),
                                 QPageLayout::Portrait,
                                 QMarginsF(36, 36, 36, 36)));
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->setModelText(QStringLiteral("Goal\tObjective"));
        const QString path = f.path(QStringLiteral("Tabs.pdf"));
        f.desktop().saveAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        // The field's stop of 80 screen pixels is 60 points on paper.
        const QList<PdfFile::Word> words = PdfFile(path).words();
        QVERIFY(words.size() >= 2);
        QCOMPARE(words[1].text, QStringLiteral("Objective"));
        // At 96 pixels to the inch, 80 / 96 * 72 = 60. Taking the distance between the two words
        // leaves the page margin out of the sum.
        QVERIFY2(qAbs(words[1].topLeft.x() - words[0].topLeft.x() - 60) < 2,
                 qPrintable(QString::number(words[1].topLeft.x() - words[0].topLeft.x())));
    }

    void printGoesThroughThePrintDialog()
    {
        AppFixture f;
        setPageSetup(f, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, {}));
        styledDocument(f, QStringLiteral("Timetable\r\nMonth one: recruiting."));
        const QString path = f.path(QStringLiteral("printed.pdf"));

        // Cancelled: nothing printed, nothing said.
        QVERIFY(f.choose(QStringLiteral("FilePrint")));
        QCOMPARE(f.desktop().printDialogs, 1);
        QVERIFY(!QFile::exists(path));

        f.desktop().printAnswers << path;
        QVERIFY(f.choose(QStringLiteral("FilePrint")));
        QCOMPARE(f.desktop().printDialogs, 2);
        QVERIFY(f.desktop().messages.isEmpty());
        // The printed output is read as a PDF too, so the same checks work for printing and for
        // export.
        const PdfFile pdf(path);
        QVERIFY(pdf.text().contains(QStringLiteral("Month one: recruiting.")));
        QCOMPARE(PdfFile::footer(pdf.pages().value(0)), QStringLiteral("1"));
        QVERIFY(pdf.pageSize().width() > pdf.pageSize().height()); // Page Setup's landscape
    }

    void printToAnUnwritableFileIsReported()
    {
        AppFixture f;
        styledDocument(f, QStringLiteral("Continuity"));
        // The parent folder is never created. The message is expected to name just the file, not
        // its whole path, and to give the reason.
        f.desktop().printAnswers << f.path(QStringLiteral("no such folder/out.pdf"));
        QVERIFY(f.choose(QStringLiteral("FilePrint")));
        QCOMPARE(f.desktop().messages.size(), 1);
        QCOMPARE(f.desktop().messages[0],
                 QStringLiteral("The file \u201Cout.pdf\u201D could not be printed to: its folder "
                                "does not exist."));
    }

    void failedExportLeavesTheOldFileWhole()
    {
        AppFixture f;
        styledDocument(f, QStringLiteral("Evaluation"));
        // A missing folder, and a folder that cannot be written.
        f.desktop().saveAnswers << f.path(QStringLiteral("gone/Evaluation.pdf"));
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages[0].contains(QStringLiteral("Evaluation.pdf")));

        const QString locked = f.path(QStringLiteral("locked"));
        // The old file has to be written before its folder loses the write permission.
        writeTestFile(locked + QStringLiteral("/Evaluation.pdf"), "old bytes");
        // Read and execute for everybody: without the execute bit the folder could not be entered,
        // and the test would fail on reaching the file rather than on writing it.
        const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(locked, readOnly));
        // The fixture's folder is opened to other users as well, since a different user must pass
        // through it to get to the locked one.
        QVERIFY(QFile::setPermissions(f.folder(), readOnly | QFile::WriteOwner));
        f.desktop().saveAnswers << locked + QStringLiteral("/Evaluation.pdf");
        // Root is not held back by permission bits, so the export has to run as an ordinary user
        // for the folder to be read-only at all. The checks are gathered into one bool, to be
        // judged after the permissions are restored.
        const bool told = runAsNobodyWhenRoot([&] {
            f.choose(QStringLiteral("FileExportPDF"));
            // Two messages, because the export into the missing folder above has already left one.
            return f.desktop().messages.size() == 2
                && f.desktop().messages[1].contains(QStringLiteral("Evaluation.pdf"))
                && readTestFile(locked + QStringLiteral("/Evaluation.pdf")) == "old bytes";
        });
        // Write permission comes back before the check below, as a failing QVERIFY2 returns at
        // once and would leave a folder whose contents cannot be deleted.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(told, "the export into a read-only folder was not told or harmed the old file");
        QCOMPARE(readTestFile(locked + QStringLiteral("/Evaluation.pdf")), QByteArray("old bytes"));
    }

    void proposedName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("untitled") << "Untitled"
                                  << ""
                                  << "Untitled.pdf";
        // With a file known, the PDF is proposed in that file's folder; without one, only a bare
        // name is proposed.
        QTest::newRow("beside its file") << "Needs"
                                         << "/home/ann/grant/Needs"
                                         << "/home/ann/grant/Needs.pdf";
        QTest::newRow("text suffix dropped") << "Budget.txt"
                                             << "/tmp/Budget.txt"
                                             << "/tmp/Budget.pdf";
        QTest::newRow("other dots kept") << "Plan v1.2"
                                         << ""
                                         << "Plan v1.2.pdf";
        // A document opened from the palette gets a bare name, so the export is not steered into
        // the palette folder.
        QTest::newRow("not onto the palette") << "Budget"
                                              << "/opt/Data Files/Palette/Budget"
                                              << "Budget.pdf";
        // The colon turns into a spaced hyphen and the cut falls between words: up to Homebound it
        // is 44 characters, 48 with .pdf, while adding Seniors would make 56, over the limit of
        // 50.
        QTest::newRow("a portal's characters only")
            << "Connected at Home: Telehealth for Homebound Seniors in Rural Counties"
            << ""
            << "Connected at Home - Telehealth for Homebound.pdf";
        // A slash also becomes a spaced hyphen, é loses its accent, and the curly quotes, question
        // mark and asterisk vanish without a replacement.
        QTest::newRow("accents dropped, others left out") << "Résumé/CV \u201Cfinal\u201D?*"
                                                          << ""
                                                          << "Resume - CV final.pdf";
        // Both characters are dropped, which would leave an empty name, so Proposal takes its
        // place.
        QTest::newRow("nothing left") << "\u00BF?"
                                      << ""
                                      << "Proposal.pdf";
        // There is no gap between words to cut at, so the word itself is cut: 46 characters and
        // the 4 of .pdf make 50.
        QTest::newRow("one long word cut")
            << QString(60, QLatin1Char('x')) << "" << QString(46, QLatin1Char('x')) + ".pdf";
    }

    void proposedName()
    {
        QFETCH(QString, title);
        QFETCH(QString, file);
        QFETCH(QString, proposed);
        const QString name = ExportFile::proposedName(
            title, file, QStringLiteral("/opt/Data Files/Palette/"), QStringLiteral(".pdf"));
        QCOMPARE(name, proposed);
        // Ties the two rules together: what proposedName() makes must pass
        // PortalFileName::problem(). Only the last part is tested, since the slashes of a folder
        // path would be refused.
        QCOMPARE(PortalFileName::problem(QFileInfo(name).fileName()), QString());
    }

    void portalNameProblems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fine") << "Needs (v2) & Budget_2026 ~draft!.pdf"
                              << "";
        QTest::newRow("colon") << "Part: Needs.pdf"
                               << "it holds \u201C:\u201D, which portals refuse";
        // The suffix counts: 47 + 4 = 51, one more than allowed.
        QTest::newRow("too long") << QString(47, QLatin1Char('a')) + ".pdf"
                                  << "it is 51 characters long, more than 50";
        // 50 letters, two é, a slash and .pdf make 57. The é occurs twice but is named once, and
        // the refused characters come in the order in which they appear.
        QTest::newRow("both, each character once")
            << QString(50, QLatin1Char('b')) + "\u00E9\u00E9/.pdf"
            << "it is 57 characters long, more than 50, and it holds \u201C\u00E9/\u201D, which "
               "portals refuse";
    }

    void portalNameProblems()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(PortalFileName::problem(name), problem);
    }

    void budgetPrintsItsValuesNotFormulas()
    {
        AppFixture f;
        f.choose(QStringLiteral("BudgetSpreadsheet"));
        spreadSheetWind *budget = f.app().budgets().existingBudgetSpreadsheet();
        QVERIFY(budget);
        // The arguments are column, row, text, both counted from 1: column 2 of row 1 is the cell
        // that the formulas call B1.
        budget->sheet().setText(1, 1, QStringLiteral("Personnel"));
        budget->sheet().setText(2, 1, QStringLiteral("41500"));
        budget->sheet().setText(3, 1, QStringLiteral("=B1*2"));
        budget->sheet().setText(1, 2, QStringLiteral("Travel"));
        budget->sheet().setText(2, 2, QStringLiteral("1250"));
        budget->sheet().setText(1, 3, QStringLiteral("Total"));
        budget->sheet().setText(2, 3, QStringLiteral("=B1+B2"));
        budget->sheet().setStyle(1, 3, QStringLiteral(",,1,,"));

        const QString exported = f.path(QStringLiteral("Budget.pdf"));
        const QString printed = f.path(QStringLiteral("Budget printed.pdf"));
        f.desktop().saveAnswers << exported;
        f.desktop().printAnswers << printed;
        QVERIFY(f.choose(QStringLiteral("FileExportPDF")));
        QVERIFY(f.choose(QStringLiteral("FilePrint")));
        QVERIFY(f.desktop().messages.isEmpty());
        for (const QString &path : { exported, printed }) {
            const QString text = PdfFile(path).text();
            // 41500 * 2 = 83,000 and 41500 + 1250 = 42,750; the values are printed with a
            // thousands separator.
            QVERIFY2(text.contains(QStringLiteral("83,000")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("42,750")));
            // An equals sign could only come from a formula printed as it was typed.
            QVERIFY(!text.contains(QLatin1Char('=')));
            const qsizetype personnel = text.indexOf(QStringLiteral("Personnel"));
            // Must hold before the order is compared: a missing word gives -1, and any later find
            // would count as coming after it.
            QVERIFY(personnel >= 0);
            QVERIFY(text.indexOf(QStringLiteral("Travel")) > personnel);
            QVERIFY(text.indexOf(QStringLiteral("Total")) > text.indexOf(QStringLiteral("Travel")));
            QCOMPARE(PdfFile::footer(PdfFile(path).pages().value(0)), QStringLiteral("1"));
        }
        QVERIFY(PdfFile(exported).fonts().contains(QStringLiteral("Bold")));
        // Grid lines above, between and below the three rows.
        QCOMPARE(PdfFile(exported).horizontalRules(), 4);
    }
};

QTEST_MAIN(tst_Printing)
#include "tst_printing.moc"
