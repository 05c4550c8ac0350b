// Opening a large donor database: splitting the file's text into lines and
// showing them in the list window.
#include "app/App.h"
#include "app/MainFrame.h"
#include "platform/QtDesktop.h"
#include "tools/core/DatabaseFile.h"
#include "tools/databaseWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

// Street numbers start over after 900 lines: with i = 901 the line is Foundation 901 at 1 Main
// Street.
QString database(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text
            += QStringLiteral("Foundation %1\t%2 Main Street\tSpringfield\r\n").arg(i).arg(i % 900);
    return text;
}

void splitLines(benchmark::State &state)
{
    // Built before the loop, so that only the splitting is timed.
    const QString text = database(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DatabaseFile::lines(text));
}
BENCHMARK(splitLines)->Arg(100000)->Unit(benchmark::kMillisecond);

// From the lines to a painted window, scrolled to the end.
void openWindow(benchmark::State &state)
{
    QTemporaryDir folder;
    QtDesktop desktop;
    App app(desktop, ContentFolders(folder.path()));
    app.mainFrame()->show();
    const QStringList lines = DatabaseFile::lines(database(int(state.range(0))));
    for (auto _ : state) {
        auto *window = new databaseWindow(app);
        app.adopt(window);
        window->setLines(lines);
        window->showWindow();
        window->DBList()->scrollToBottom();
        // Whatever showing and scrolling left queued is handled first; the repaint then draws the
        // list inside the timing.
        QApplication::processEvents();
        window->DBList()->viewport()->repaint();
        // Closing stays out of the time, but is done in each turn so that open windows do not pile
        // up.
        state.PauseTiming();
        window->closeWithoutAsking();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(openWindow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform while QApplication is constructed, so the variable has to be set
    // before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication has already taken out the arguments Qt knows, so the benchmark library parses
    // what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
