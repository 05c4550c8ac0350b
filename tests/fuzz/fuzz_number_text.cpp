#include "FuzzInput.h"
#include "budget/core/NumberText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const double value = NumberText::read(textOf(data, size));
    const QString written = NumberText::write(value);
    FUZZ_CHECK(!written.isEmpty());
    // What the program writes it reads back as a number again.
    const double back = NumberText::read(written);
    FUZZ_CHECK(std::isnan(value) == std::isnan(back));
    return 0;
}
