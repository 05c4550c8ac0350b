/*
 * Parses arbitrary text into table rows of a chosen width.
 */
#include "FuzzInput.h"
#include "kit/core/ExampleTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks 1 to 8 columns: 10 gives 1 + 2 = 3.
    const int columns = 1 + data[0] % 8;
    const QString text = textOf(data + 1, size - 1);
    for (const QStringList &row : ExampleTable::rows(text, columns))
        FUZZ_CHECK(row.size() == columns);
    ExampleTable::percentWidths(text);
    return 0;
}
