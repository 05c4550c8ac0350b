// Cost of the formula values one redraw of the budget shows: every formula
// cell in view is computed afresh, through the formulas it refers to.
#include "budget/core/BudgetSheet.h"
#include "grid/core/GridModel.h"

#include <benchmark/benchmark.h>

namespace {

// Each value cell adds the cell above it and its left neighbour, so the
// last rows reach back through the whole sheet.
void fillChained(BudgetSheet &sheet)
{
    for (int column = 2; column <= BudgetSheet::columnCount; ++column)
        sheet.setText(column, 1, QString::number(column));
    for (int row = 2; row <= BudgetSheet::rowCount; ++row) {
        sheet.setText(1, row, QStringLiteral("Item %1").arg(row));
        sheet.setText(2, row, QStringLiteral("=%1+1").arg(BudgetSheet::cellName(2, row - 1)));
        for (int column = 3; column <= BudgetSheet::columnCount; ++column)
            sheet.setText(column,
                          row,
                          QStringLiteral("=%1+%2").arg(BudgetSheet::cellName(column, row - 1),
                                                       BudgetSheet::cellName(column - 1, row)));
    }
}

void formulasInView(benchmark::State &state)
{
    GridModel labels;
    GridModel values;
    labels.setCells(1, BudgetSheet::rowCount);
    values.setCells(5, BudgetSheet::rowCount);
    BudgetSheet sheet(labels, values);
    fillChained(sheet);
    const int first = int(state.range(0));
    for (auto _ : state) {
        for (int row = first; row < first + 24; ++row) {
            for (int column = 1; column <= BudgetSheet::columnCount; ++column)
                benchmark::DoNotOptimize(sheet.displayText(column, row, sheet.text(column, row)));
        }
    }
}
BENCHMARK(formulasInView)->Arg(1)->Arg(57)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
