#pragma once

// The main() of the benchmarks that need widgets: the offscreen platform
// unless told otherwise, settings of its own, and exit status 1 when a
// result check failed.
#include "Comparison.h"
#include "FreshHome.h"

#include <QApplication>
#include <functional>

// A closed window is deleted later, by the event loop; a benchmark's next
// turn must not find it, nor carry its memory.
inline void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whatever a benchmark keeps between runs goes in beforeExit, while the
// application still exists.
inline int benchMain(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const FreshHome home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no home folder of its own could be made for the run\n");
        return 1;
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return Comparison::failures() > 0 ? 1 : 0;
}
