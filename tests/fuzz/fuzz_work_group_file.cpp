/*
 * Parses arbitrary text as a work group file, whose tables must have their fixed size whatever the
 * input holds, then composes it again.
 */
#include "FuzzInput.h"
#include "budget/core/WorkGroupFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WorkGroupFile::Contents contents = WorkGroupFile::parse(textOf(data, size));
    FUZZ_CHECK(contents.rows.size() == WorkGroupFile::rowCount);
    for (const QStringList &row : contents.rows)
        FUZZ_CHECK(row.size() == WorkGroupFile::columnCount);
    FUZZ_CHECK(contents.beyond.size() == WorkGroupFile::rowCount);
    WorkGroupFile::compose(contents.rows, contents.overflow, contents.beyond);
    return 0;
}
