// Cost of one redraw of the budget's value grid: every visible cell asks
// drawCell and reads its five style fields again.
#include "grid/spreadSheet.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void valueGridRedraw(benchmark::State &state)
{
    spreadSheet grid;
    grid.resize(375, 407);
    grid.open();
    grid.setGridWidth(75);
    grid.setGridHeight(17);
    grid.setAlignRight(true);
    grid.setDefaultFontSize(10);
    grid.setCells(5, 80);
    for (int y = 1; y <= 80; ++y) {
        for (int x = 1; x <= 5; ++x)
            grid.cells().setText(x, y, QString::number(x * 1000 + y));
        grid.setCellBold(y % 2 == 0, 1, y);
    }
    grid.setDrawCellHandler([](int, int, const QString &text) {
        return text.startsWith(u'=') ? QStringLiteral("0") : QString();
    });
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.picture());
}
BENCHMARK(valueGridRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
