/*
 * Loads arbitrary bytes as a budget file into a sheet, checks the row and cell length limits, then
 * runs both writers on the result.
 */
#include "FuzzInput.h"
#include "budget/core/BudgetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSheet s;
    const BudgetFile::Losses losses = BudgetFile::loadData(s.sheet, textOf(data, size));
    BudgetFile::lossesMessage(losses);
    FUZZ_CHECK(s.sheet.lastRow() <= BudgetSheet::rowCount);
    for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            const QString text = s.sheet.text(column, row);
            FUZZ_CHECK(text.size() <= BudgetFile::maximumCellLength);
            // A text cut at the limit must not split a surrogate pair; a shorter one may end in a
            // lone half that the input itself held.
            FUZZ_CHECK(text.isEmpty() || !text.back().isHighSurrogate()
                       || text.size() < BudgetFile::maximumCellLength);
        }
    }
    BudgetFile::budgetText(s.sheet);
    BudgetFile::tabExport(s.sheet);
    return 0;
}
