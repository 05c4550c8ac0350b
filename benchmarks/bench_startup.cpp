// Start-up and memory against a minimal Qt Widgets window. Each run is a
// fresh process of this same program, so both sides load the same
// libraries; the parent times them and reads their peak memory.
#include "BenchMain.h"
#include "app/App.h"
#include "app/TessalyApplication.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuTable.h"
#include "platform/FontConfigLoader.h"
#include "support/ScriptedDesktop.h"

#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *const appChild = "--child-app";
const char *const componentsChild = "--child-components";
const char *const minimalChild = "--child-minimal";

// Peak resident memory of this process, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Calls done once the widget has been painted the first time.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *widget, std::function<void()> done)
        : m_done(std::move(done))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_done) {
            QTimer::singleShot(0, m_done);
            m_done = nullptr;
        }
        return false;
    }

private:
    std::function<void()> m_done;
};

[[noreturn]] void finish()
{
    std::printf("peak %.3f\n", peakMegabytes());
    std::fflush(stdout);
    // Tearing down is no part of starting up.
    std::_Exit(0);
}

int runApp(int argc, char **argv, bool components)
{
    // As the program starts.
    FontConfigLoader fonts;
    TessalyApplication application(argc, argv);
    // No modal answers: the splash closes at once, as if skipped.
    ScriptedDesktop desktop;
    App app(desktop, ContentFolders(QStringLiteral(TESSALY_CONTENT_FOLDER)));
    fonts.wait();
    app.start();
    FirstPaint painted(app.documents().startupDocument()->textField()->viewport(),
                       [&app, &desktop, components] {
                           if (components) {
                               const int before = app.windows().windowCount();
                               int items = 0;
                               for (const QString &name : MenuTable::componentNames())
                                   items += app.dispatch(name) ? 1 : 0;
                               QApplication::processEvents();
                               // Every item opens a window of its own; a missing
                               // content folder would measure none.
                               if (items == 0 || !desktop.messages.isEmpty()
                                   || app.windows().windowCount() - before != items)
                                   std::_Exit(1);
                           }
                           finish();
                       });
    return application.exec();
}

int runMinimal(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto *field = new QPlainTextEdit;
    window.setCentralWidget(field);
    window.resize(440, 440);
    window.show();
    FirstPaint painted(field->viewport(), [] { finish(); });
    return application.exec();
}

// Runs this program as a child; its time in ms and its peak memory in MB.
bool runChild(const char *mode, double *milliseconds, double *megabytes)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({ QString::fromLatin1(mode) });
    *milliseconds = Comparison::milliseconds([&] {
        child.start();
        child.waitForFinished(-1);
    });
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("peak ");
    *megabytes = at < 0 ? 0 : out.mid(at + 5).trimmed().toDouble();
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && at >= 0;
}

void startup(benchmark::State &state)
{
    Comparison comparison(1.3);
    bool ran = true;
    for (auto _ : state) {
        double appMs = 0;
        double minimalMs = 0;
        double unused = 0;
        ran = runChild(appChild, &appMs, &unused) && ran;
        ran = runChild(minimalChild, &minimalMs, &unused) && ran;
        comparison.add(appMs, minimalMs);
        state.SetIterationTime(appMs / 1000.0);
    }
    Comparison::check(state, ran, "a start-up did not reach its first paint");
    comparison.report(state, "start-up to the first document painted", "minimal window");
}
// A start-up moves by a millisecond on a busy machine: more turns, a steadier median.
BENCHMARK(startup)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void peakMemory(benchmark::State &state)
{
    Comparison comparison(1.35, "MB");
    bool ran = true;
    for (auto _ : state) {
        double appMb = 0;
        double minimalMb = 0;
        double ms = 0;
        ran = runChild(componentsChild, &ms, &appMb) && ran;
        state.SetIterationTime(ms / 1000.0);
        ran = runChild(minimalChild, &ms, &minimalMb) && ran;
        comparison.add(appMb, minimalMb);
    }
    Comparison::check(state, ran, "a child did not report its memory");
    comparison.report(state, "peak memory, start and every Components window", "minimal window");
}
BENCHMARK(peakMemory)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], appChild) == 0)
        return runApp(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], componentsChild) == 0)
        return runApp(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], minimalChild) == 0)
        return runMinimal(argc, argv);
    return benchMain(argc, argv);
}
