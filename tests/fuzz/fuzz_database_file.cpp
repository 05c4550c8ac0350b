/*
 * Splits arbitrary text into lines, at least one even for empty input and none holding a line end,
 * then runs the byte copy and name check.
 */
#include "FuzzInput.h"
#include "tools/core/DatabaseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = textOf(data, size);
    const QStringList lines = DatabaseFile::lines(text);
    FUZZ_CHECK(!lines.isEmpty());
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    DatabaseFile::copyBytes(bytesOf(data, size));
    DatabaseFile::isSafeName(text);
    return 0;
}
