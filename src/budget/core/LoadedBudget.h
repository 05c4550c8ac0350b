#pragma once

#include "BudgetSheet.h"
#include "grid/core/GridModel.h"

#include <QString>

// A budget file's text read into a sheet of its own, with no window: for
// printing a palette entry and for reading its totals.
class LoadedBudget
{
public:
    explicit LoadedBudget(const QString &budgetText);
    LoadedBudget(const LoadedBudget &) = delete;
    LoadedBudget &operator=(const LoadedBudget &) = delete;

    const BudgetSheet &sheet() const { return m_sheet; }

private:
    GridModel m_labels;
    GridModel m_values;
    BudgetSheet m_sheet;
};
