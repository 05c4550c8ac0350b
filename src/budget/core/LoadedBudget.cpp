/*
 * Gives both grids their full size first, then fills them from the text through m_sheet.
 */
#include "LoadedBudget.h"

#include "BudgetFile.h"

LoadedBudget::LoadedBudget(const QString &budgetText)
    : m_sheet(m_labels, m_values)
{
    m_labels.setCells(1, BudgetSheet::rowCount);
    m_values.setCells(BudgetSheet::columnCount - 1, BudgetSheet::rowCount);
    BudgetFile::loadData(m_sheet, budgetText);
}
