// Redrawing the budget window scrolled to its last rows: all 480 cells in
// one formula chain against the same window holding the values as plain
// numbers. Formula values are computed once per change, so a redraw only
// looks them up. Also opening a 4.7 MB budget of long chained formulas.
#include "BudgetBench.h"

#include "budget/core/BudgetSheet.h"
#include "budget/core/NumberText.h"
#include "budget/spreadSheetWind.h"

#include <QApplication>
#include <cstdio>

namespace {

BudgetBench *bench = nullptr;

void chainRedraw(benchmark::State &state)
{
    for (auto _ : state)
        BudgetBench::repaint(bench->chain());
}
BENCHMARK(chainRedraw)->Unit(benchmark::kMillisecond);

void numbersRedraw(benchmark::State &state)
{
    for (auto _ : state)
        BudgetBench::repaint(bench->numbers());
}
BENCHMARK(numbersRedraw)->Unit(benchmark::kMillisecond);

// Every cell's formula is about 9,800 characters: its chain link, then
// thousands more references to A1, which holds 0 here.
QString longFormulaBudget()
{
    QString text;
    const QString padding = QStringLiteral("+A1").repeated(3260);
    for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
        QStringList fields;
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            const QString formula = column == 1 && row == 1
                ? QStringLiteral("0")
                : BudgetBench::chainFormula(column, row) + padding;
            fields << QStringLiteral(":") + formula;
        }
        text += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

void openLongFormulas(benchmark::State &state)
{
    const QString text = longFormulaBudget();
    state.counters["MB"] = double(text.size()) / 1e6;
    bool right = true;
    for (auto _ : state) {
        spreadSheetWind *budget = bench->newBudget();
        budget->loadData(text);
        BudgetBench::repaint(budget);
        state.PauseTiming();
        // A1 holds 0 here, so the whole chain is 0.
        right = right && budget->sheet().getCellVal(QStringLiteral("F80")) == 0
            && budget->sheet().displayText(6, 80, budget->sheet().text(6, 80)) == "0";
        budget->closeWithoutAsking();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!right)
        state.SkipWithError("the long formulas computed a wrong value");
}
BENCHMARK(openLongFormulas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BudgetBench fixture;
    bench = &fixture;

    if (!BudgetBench::checkChain(fixture.chain()))
        return 1;
    benchmark::Initialize(&argc, argv);
    RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.print("chainRedraw", "numbersRedraw", 1.3);
    std::printf("openLongFormulas: %.1f ms for the 4.7 MB budget (goal: well under 1000 ms)\n",
                report.time("openLongFormulas/iterations:3"));
    return 0;
}
