#pragma once

// The main() of the benchmarks that need widgets: the offscreen platform
// unless told otherwise, and exit status 1 when a result check failed.
#include "Comparison.h"

#include <QApplication>

inline int benchMain(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Comparison::failures() > 0 ? 1 : 0;
}
