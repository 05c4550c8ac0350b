#include "FuzzInput.h"
#include "budget/core/BudgetFile.h"

// A sheet read from the input, every cell computed as a redraw does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSheet s;
    BudgetFile::loadData(s.sheet, textOf(data, size));
    const int last = s.sheet.lastRow();
    for (int row = 1; row <= last; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            s.sheet.displayText(column, row, s.sheet.text(column, row));
            s.sheet.getCellVal(BudgetSheet::cellName(column, row));
        }
    }
    return 0;
}
