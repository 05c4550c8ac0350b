// Exporting a proposal of about a hundred pages, assembled with its title
// page and contents, in each format, against the bare toolkit writing the
// same document: the PDF (contents numbered, no ligatures, bookmarks, the
// checked save) beside QPdfWriter printing it, the .odt beside
// QTextDocumentWriter, the .docx beside that same .odt writer.
#include "BenchMain.h"
#include "Prose.h"
#include "documents/DocumentProperties.h"
#include "documents/ExportFile.h"
#include "documents/OfficeExport.h"
#include "documents/PrintJob.h"
#include "documents/TextWindow.h"
#include "documents/core/AssemblyMemory.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowManager.h"
#include "support/AppFixture.h"
#include "support/PdfFile.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace {

// The bookmark check counts against this number, but exportOffice looks for the literal "Part 10",
// so a change here needs that text changed too.
constexpr int parts = 10;
const QByteArray lastLine = "the closing line of the proposal";

// Ten parts of 450 lines each; the last ends with a line to look for.
struct Proposal
{
    // Builds everything the benchmarks read: files on disk, then the kept choice, then the
    // assembly command. Each step needs the one before it, and a failure ends the program, since
    // timings of a smaller document would mean nothing.
    Proposal()
    {
        const QString palette = fixture.path(QStringLiteral("Data Files/Palette/"));
        QDir().mkpath(palette);
        for (int i = 0; i < parts; ++i) {
            // Padded to two digits, "Part 01" to "Part 10", so sorting by name keeps the numeric
            // order; unpadded, "Part 10" would sort before "Part 2" and the closing line would not
            // come last.
            QFile file(palette + QStringLiteral("Part %1").arg(i + 1, 2, 10, QLatin1Char('0')));
            QByteArray text = prose(450, 60);
            if (i == parts - 1)
                text += lastLine + "\r\n";
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                qFatal("cannot write the palette");
        }
        AssemblyMemory memory;
        memory.titlePage = true;
        memory.tableOfContents = true;
        memory.title = QStringLiteral("Connected at Home");
        if (!memory.save(palette, nullptr))
            qFatal("cannot keep the assembly's choice");
        // Set before the dispatch, because the command asks its question while it runs and the
        // next line already expects the assembled window in front.
        fixture.desktop().modalAnswers = { QStringLiteral("Assemble") };
        fixture.app().dispatch(QStringLiteral("FileAssemble"));
        // Null when there is no front window and also when it is of another kind, so the test
        // below covers both.
        window = qobject_cast<TextWindow *>(fixture.app().windows().frontWindow());
        if (!window)
            qFatal("nothing was assembled");
        layout = PrintJob(fixture.app().context(), nullptr).pageLayout();
    }

    const QTextDocument &document() const { return *window->textField()->document(); }

    // Declared first and so destroyed last; window is a plain pointer into this fixture's
    // application and must not be used after it.
    AppFixture fixture;
    TextWindow *window = nullptr;
    QPageLayout layout;
};

// Hands out the holder itself, so that main can empty it before static destruction would.
std::unique_ptr<Proposal> &keptProposal()
{
    static std::unique_ptr<Proposal> kept;
    return kept;
}

Proposal &proposal()
{
    std::unique_ptr<Proposal> &kept = keptProposal();
    // Built on the first call, which both benchmarks make ahead of their loops, so assembling is
    // never timed and both export the same document.
    if (!kept)
        kept = std::make_unique<Proposal>();
    return *kept;
}

// The text of one file of a zipped package.
QByteArray packaged(const QString &path, const QString &name)
{
    // Any failure gives an empty array, which then fails the caller's search for the last line.
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void exportPdf(benchmark::State &state)
{
    Proposal &p = proposal();
    const QString path = p.fixture.path(QStringLiteral("Proposal.pdf"));
    const QString bare = p.fixture.path(QStringLiteral("Bare.pdf"));
    const DocumentProperties properties { QStringLiteral("Connected at Home"), QString() };
    Comparison comparison(1.5);
    for (auto _ : state) {
        QString error;
        // Kept outside the lambda so that the check after the timing can see the result.
        bool written = false;
        comparison.measure(
            state,
            [&] { written = PrintJob::writePdf(p.document(), p.layout, properties, path, &error); },
            [&] {
                // Lives only inside the lambda, so creating and finishing the bare file count
                // towards its time.
                QPdfWriter writer(bare);
                writer.setPageLayout(p.layout);
                p.document().print(&writer);
            });
        const PdfFile pdf(path);
        // Read back after the measuring, outside both times. The size is tested before last() is
        // called, so an empty list is never asked for its last page.
        const QStringList pages = pdf.pages();
        if (!Comparison::check(state,
                               written && pages.size() >= 100
                                   && pages.last().contains(QString::fromLatin1(lastLine))
                                   && pdf.bookmarks().size() == parts,
                               "the PDF lacks pages, the last line or the bookmarks"))
            return;
    }
    comparison.report(state, "export a 100-page proposal, pdf", "QPdfWriter printing it");
}
// With manual time only the reported times count, not the reading back.
BENCHMARK(exportPdf)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void exportOffice(benchmark::State &state)
{
    Proposal &p = proposal();
    // Argument 0 exports the .odt, 1 the .docx; the bare side writes an .odt in both runs.
    const bool word = state.range(0) == 1;
    const ExportFile::Format &format = word ? ExportFile::word : ExportFile::openDocument;
    const QString path
        = p.fixture.path(word ? QStringLiteral("Proposal.docx") : QStringLiteral("Proposal.odt"));
    const QString bare = p.fixture.path(QStringLiteral("Bare.odt"));
    const DocumentProperties properties { QStringLiteral("Connected at Home"), QString() };
    Comparison comparison(1.5);
    for (auto _ : state) {
        QString error;
        bool written = false;
        comparison.measure(
            state,
            [&] {
                written
                    = OfficeExport::write(format, p.document(), p.layout, properties, path, &error);
            },
            [&] { QTextDocumentWriter(bare, "odf").write(&p.document()); });
        // The package member that holds the body text. It is searched as raw XML, so the closing
        // line must stand there unbroken by markup.
        const QByteArray body = packaged(
            path, word ? QStringLiteral("word/document.xml") : QStringLiteral("content.xml"));
        if (!Comparison::check(state,
                               written && body.contains(lastLine)
                                   && body.count("Part 10") >= 2, // heading and contents line
                               "the file lacks the last part"))
            return;
    }
    comparison.report(state,
                      word ? "export a 100-page proposal, docx" : "export a 100-page proposal, odt",
                      "QTextDocumentWriter, odf");
}
BENCHMARK(exportOffice)
    ->ArgName("word")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Closed while the application still exists, not after, where closing it crashed.
    return benchMain(argc, argv, [] {
        // Destroys the proposal with its fixture first, then deletes the windows this closed. When
        // a filter ran neither benchmark the holder is empty and the reset does nothing.
        keptProposal().reset();
        deleteClosedWindows();
    });
}
