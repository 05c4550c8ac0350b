#pragma once

#include "budget/core/BudgetSheet.h"
#include "grid/core/GridModel.h"

// The budget's two grids without a display: labels 1 x 80, values 5 x 80.
struct BudgetSheetFixture
{
    BudgetSheetFixture()
        : sheet(labels, values)
    {
        labels.setCells(1, BudgetSheet::rowCount);
        values.setCells(5, BudgetSheet::rowCount);
    }

    GridModel labels;
    GridModel values;
    BudgetSheet sheet;
};
