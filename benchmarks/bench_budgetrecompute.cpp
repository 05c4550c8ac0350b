// Changing A1 of the budget's 480-cell formula chain: every value is
// computed again and both grids are repainted, against a repaint of the
// same window holding plain numbers, timed in turns.
#include "BenchMain.h"
#include "BudgetBench.h"

#include "budget/core/BudgetSheet.h"
#include "budget/spreadSheetWind.h"

namespace {

void changeA1(benchmark::State &state)
{
    BudgetBench budgets;
    BudgetBench *bench = &budgets;
    BudgetSheet &sheet = bench->chain()->sheet();
    Comparison comparison(1.5);
    bool two = false;
    for (auto _ : state) {
        comparison.measure(
            state,
            [&] {
                two = !two;
                sheet.setText(1, 1, two ? QStringLiteral("2") : QStringLiteral("1"));
                BudgetBench::repaint(bench->chain());
            },
            [&] { BudgetBench::repaint(bench->numbers()); });
    }
    // Every value doubles with A1 = 2, and comes back with A1 = 1.
    sheet.setText(1, 1, QStringLiteral("2"));
    Comparison::check(state,
                      sheet.getCellVal(QStringLiteral("F80")) == 2 * BudgetBench::chainValue(6, 80),
                      "F80 does not follow a change of A1");
    sheet.setText(1, 1, QStringLiteral("1"));
    std::string wrong;
    Comparison::check(state,
                      BudgetBench::showsChainValues(bench->chain(), &wrong),
                      "the formula chain shows wrong values");
    comparison.report(state, "budget recompute and repaint after A1", "numbers-only repaint");
}
BENCHMARK(changeA1)->Iterations(201)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
