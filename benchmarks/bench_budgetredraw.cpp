// Redrawing the budget window scrolled to its last rows: all 480 cells in
// one formula chain against the same window holding the values as plain
// numbers, timed in turns. Formula values are computed once per change, so
// a redraw only looks them up. Also opening a 4.7 MB budget of long
// chained formulas, against opening the same budget holding numbers.
#include "BenchMain.h"
#include "BudgetBench.h"

#include "budget/core/BudgetSheet.h"
#include "budget/spreadSheetWind.h"

#include <QStringList>

namespace {

void chainRedraw(benchmark::State &state)
{
    BudgetBench budgets;
    std::string wrong;
    Comparison::check(state,
                      BudgetBench::showsChainValues(budgets.chain(), &wrong),
                      "the formula chain shows wrong values");
    Comparison comparison(1.3);
    for (auto _ : state)
        comparison.measure(
            state,
            [&] { BudgetBench::repaint(budgets.chain()); },
            [&] { BudgetBench::repaint(budgets.numbers()); });
    comparison.report(state, "budget redraw, 480-cell formula chain", "numbers-only redraw");
}
BENCHMARK(chainRedraw)->Iterations(201)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every cell's text is about 9,800 characters: a formula of its chain
// link, then thousands more references to A1, which holds 0; the anchor
// holds numbers padded to the same length.
QString longBudget(bool formulas)
{
    QString text;
    const QString padding = QStringLiteral("+A1").repeated(3260);
    for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
        QStringList fields;
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            const bool first = column == 1 && row == 1;
            const QString cell = !formulas ? QStringLiteral("0") + QString(9780, u' ')
                : first                    ? QStringLiteral("0")
                                           : BudgetBench::chainFormula(column, row) + padding;
            fields << QStringLiteral(":") + cell;
        }
        text += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

// Opens the text in a new budget window, paints it and closes it again;
// answers F80's value.
double openAndPaint(BudgetBench &budgets, const QString &text)
{
    spreadSheetWind *budget = budgets.newBudget();
    budget->loadData(text);
    BudgetBench::repaint(budget);
    const double value = budget->sheet().getCellVal(QStringLiteral("F80"));
    budget->closeWithoutAsking();
    deleteClosedWindows();
    return value;
}

void openLongFormulas(benchmark::State &state)
{
    const QString formulas = longBudget(true);
    const QString numbers = longBudget(false);
    state.counters["MB"] = double(formulas.size()) / 1e6;
    BudgetBench budgets;
    // Reading 4.7 MB of formulas may cost a third more than the same
    // budget of numbers.
    Comparison comparison(1.3);
    double value = -1;
    for (auto _ : state)
        comparison.measure(
            state,
            [&] { value = openAndPaint(budgets, formulas); },
            [&] { openAndPaint(budgets, numbers); });
    Comparison::check(state, value == 0, "the long formulas computed a wrong value");
    comparison.report(state, "open 4.7 MB of long chained formulas", "the same of numbers");
}
BENCHMARK(openLongFormulas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
