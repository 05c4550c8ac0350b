// Changing A1 of the budget's 480-cell formula chain: every value is
// computed again and both grids are repainted, against a repaint of the
// same window holding plain numbers.
#include "BudgetBench.h"

#include "budget/core/BudgetSheet.h"
#include "budget/spreadSheetWind.h"

#include <QApplication>
#include <cstdio>

namespace {

BudgetBench *bench = nullptr;

void changeA1(benchmark::State &state)
{
    BudgetSheet &sheet = bench->chain()->sheet();
    bool two = false;
    for (auto _ : state) {
        two = !two;
        sheet.setText(1, 1, two ? QStringLiteral("2") : QStringLiteral("1"));
        BudgetBench::repaint(bench->chain());
    }
    sheet.setText(1, 1, QStringLiteral("1"));
}
BENCHMARK(changeA1)->Unit(benchmark::kMillisecond);

void numbersRepaint(benchmark::State &state)
{
    for (auto _ : state)
        BudgetBench::repaint(bench->numbers());
}
BENCHMARK(numbersRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BudgetBench fixture;
    bench = &fixture;
    benchmark::Initialize(&argc, argv);
    RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    // The chain changed back and forth; it must show A1 = 1's values again.
    if (!BudgetBench::checkChain(fixture.chain()))
        return 1;
    // With A1 = 2 every value doubles.
    fixture.chain()->sheet().setText(1, 1, QStringLiteral("2"));
    if (fixture.chain()->sheet().getCellVal(QStringLiteral("F80"))
        != 2 * BudgetBench::chainValue(6, 80)) {
        std::fprintf(stderr, "F80 does not follow a change of A1\n");
        return 1;
    }
    report.print("changeA1", "numbersRepaint", 1.5);
    return 0;
}
