// Donor databases against the bare toolkit: opening one in its window
// against a QTreeView over a QStringListModel reading the same file, and
// importing one against a plain QSaveFile copy of the same bytes.
#include "BenchMain.h"
#include "app/App.h"
#include "kit/WindowManager.h"
#include "support/AppFixture.h"
#include "tools/core/DBListModel.h"
#include "tools/core/DatabaseFile.h"
#include "tools/databaseWindow.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringListModel>
#include <QTreeView>

namespace {

// One donor per line, tab-separated fields, LF line ends as an export from
// another program would have them.
QByteArray donors(int lines)
{
    QByteArray text;
    // The longest line here, with a six-digit donor and a three-digit street number, takes 46
    // bytes, so 48 a line holds a million donors without the buffer growing.
    text.reserve(qsizetype(lines) * 48);
    for (int i = 0; i < lines; ++i)
        text += "Foundation " + QByteArray::number(i) + "\t" + QByteArray::number(i % 900)
            + " Main Street\tSpringfield\n";
    return text;
}

// Creates the parent folders and ends the program if the file cannot be written in full, so no
// benchmark runs on a short file. Answers the path, so that a call can stand where the path is
// needed.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A file that cannot be opened reads as empty, which the callers' comparisons then see as wrong
// content or missing rows.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool plainCopy(const QString &source, const QString &target)
{
    const QByteArray bytes = readFile(source);
    QSaveFile file(target);
    // QSaveFile writes to a temporary file and puts it in the target's place on commit(). After a
    // failed open or a short write, commit() is not reached and an existing target keeps its
    // content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The bare toolkit's way to show a list file: read, decode, split, paint.
int bareList(const QString &path, const QString &lineEnd)
{
    // The text ends with a line end, so a plain split would add an empty last row; skipping empty
    // parts makes the row count equal the number of donors. The model is declared before the view
    // and so outlives it.
    QStringListModel model(QString::fromUtf8(readFile(path)).split(lineEnd, Qt::SkipEmptyParts));
    QTreeView view;
    view.setHeaderHidden(true);
    view.setRootIsDecorated(false);
    // Lets the view take one row's height for all of them instead of measuring each of up to a
    // million rows.
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(395, 293);
    view.show();
    view.viewport()->repaint();
    return model.rowCount();
}

// Relies on being called right after the command that opens the list, while that window is in
// front. The cast gives null when the front window is of another class.
databaseWindow *frontList(App &app)
{
    return qobject_cast<databaseWindow *>(app.windows().frontWindow());
}

// The row count is compared before the last row is read, so cell() is asked only for a row that
// exists. Count and last row together reveal a list cut short or shifted without comparing every
// line.
bool listHolds(databaseWindow *window, int lines, const QString &lastRow)
{
    return window && window->model()->rowCount() == lines
        && window->model()->cell(lines - 1, 0) == lastRow;
}

// Has to match the line format of donors(), without its line end. For 100,000 lines i is 99,999
// and the street number 99,999 % 900 = 99.
QString lastDonor(int lines)
{
    const int i = lines - 1;
    return QStringLiteral("Foundation %1\t%2 Main Street\tSpringfield").arg(i).arg(i % 900);
}

void openDatabase(benchmark::State &state)
{
    const int lines = int(state.range(0));
    AppFixture fixture;
    const QString name = QStringLiteral("Donors");
    const QString path = DatabaseFile::filePath(fixture.folder(), name);
    // The bare list splits this same file at CR LF, so its row count comes out right only if
    // copyBytes() has turned the LF line ends into CR LF.
    writeFile(path, DatabaseFile::copyBytes(donors(lines)));
    Comparison comparison(1.1);
    int bareRows = 0;
    for (auto _ : state) {
        databaseWindow *window = nullptr;
        comparison.measure(
            state,
            [&] {
                fixture.app().tools().databases().showDBwindow(name);
                window = frontList(fixture.app());
                window->DBList()->viewport()->repaint();
            },
            [&] { bareRows = bareList(path, QStringLiteral("\r\n")); });
        // Checked in each turn, while the window is still open. A wrong list ends the benchmark
        // before any ratio is reported.
        if (!Comparison::check(state,
                               listHolds(window, lines, lastDonor(lines)) && bareRows == lines,
                               "the rows differ from the file"))
            return;
        // Outside measure(), so closing counts for neither side, and the next turn has to open the
        // database anew.
        window->closeWithoutAsking();
        deleteClosedWindows();
    }
    comparison.report(
        state, "open database, " + std::to_string(lines) + " lines", "bare QTreeView");
}
// With five turns the median is the third of the sorted times, so up to two slow turns cannot set
// the result.
BENCHMARK(openDatabase)
    ->ArgName("lines")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The file step: the source read and its copy with CR LF line ends written.
void importFile(benchmark::State &state)
{
    const int lines = int(state.range(0));
    AppFixture fixture;
    const QByteArray bytes = donors(lines);
    const QString source = writeFile(fixture.path(QStringLiteral("Elsewhere/Donors")), bytes);
    // Made before the loop, so that creating the folder is no part of the timed import.
    QDir().mkpath(DatabaseFile::folderPath(fixture.folder()));
    const QString target = DatabaseFile::filePath(fixture.folder(), QStringLiteral("Donors"));
    const QString plainTarget = fixture.path(QStringLiteral("Plain copy"));
    Comparison comparison(1.5);
    QByteArray copy;
    QString error;
    bool stored = false;
    bool copied = false;
    for (auto _ : state)
        comparison.measure(
            state,
            [&] { stored = DatabaseFile::storeCopy(source, target, &copy, &error); },
            [&] { copied = plainCopy(source, plainTarget); });
    // donors() writes bare LF, so replacing each one gives exactly the bytes the import should
    // produce.
    QByteArray expected = bytes;
    expected.replace("\n", "\r\n");
    // Runs once, after the loop, on what the last turn left: the stored file and the bytes handed
    // back in copy must both have CR LF, while the plain copy must equal the source byte for byte.
    Comparison::check(state,
                      stored && copied && readFile(target) == expected && copy == expected
                          && readFile(plainTarget) == bytes,
                      "the copy is not the source with CR LF line ends");
    comparison.report(
        state, "import file step, " + std::to_string(lines) + " lines", "QSaveFile copy");
}
BENCHMARK(importFile)
    ->ArgName("lines")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole command, from Import Database... to the list painted, against
// the plain copy followed by the bare list reading it.
void importCommand(benchmark::State &state)
{
    const int lines = int(state.range(0));
    AppFixture fixture;
    const QString source
        = writeFile(fixture.path(QStringLiteral("Elsewhere/Donors")), donors(lines));
    QDir().mkpath(DatabaseFile::folderPath(fixture.folder()));
    const QString plainTarget = fixture.path(QStringLiteral("Plain copy"));
    Comparison comparison(1.5);
    int bareRows = 0;
    for (auto _ : state) {
        databaseWindow *window = nullptr;
        // Names the file the import is to open. It is set afresh before each turn, outside the
        // timing.
        fixture.desktop().openAnswers = { source };
        comparison.measure(
            state,
            [&] {
                fixture.app().dispatch(QStringLiteral("ImportTextFile"));
                window = frontList(fixture.app());
                window->DBList()->viewport()->repaint();
            },
            [&] {
                plainCopy(source, plainTarget);
                // The plain copy keeps the source's LF line ends, so this list is split at LF,
                // where openDatabase splits its file at CR LF.
                bareRows = bareList(plainTarget, QStringLiteral("\n"));
            });
        // The command must also have shown no message, so an import that complained does not count
        // even if its rows are right.
        if (!Comparison::check(state,
                               listHolds(window, lines, lastDonor(lines)) && bareRows == lines
                                   && fixture.desktop().messages.isEmpty(),
                               "the imported list differs from the file"))
            return;
        window->closeWithoutAsking();
        deleteClosedWindows();
    }
    comparison.report(state,
                      "import command, " + std::to_string(lines) + " lines",
                      "QSaveFile copy + bare QTreeView");
}
BENCHMARK(importCommand)
    ->ArgName("lines")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
