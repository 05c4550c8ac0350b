/*
 * Parses arbitrary text as a cell style, checks that its record is stable, and runs the flag and
 * size readers on fields and raw input.
 */
#include "FuzzInput.h"
#include "grid/core/CellStyle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = textOf(data, size);
    const CellStyle style(text);
    const QString record = style.record();
    // A record written once reads back as itself.
    FUZZ_CHECK(CellStyle(record).record() == record);
    CellStyle::readFlag(style.field(CellStyle::Bold), false);
    CellStyle::readSize(style.field(CellStyle::Size), 9);
    CellStyle::readSize(text, 12);
    return 0;
}
