/*
 * Checks that three file formats keep their contents when written and read again. The first input
 * byte picks the format and the rest is the file, so one set of inputs serves all three. Each
 * check compares the models or lines read before and after, not the bytes written.
 */
#include "FuzzInput.h"
#include "budget/core/BudgetFile.h"
#include "budget/core/WorkGroupFile.h"
#include "tools/core/DatabaseFile.h"

namespace {

// Read, write, read: the second model is the first as the format holds it.
void budgetRoundTrip(const QString &text)
{
    FuzzSheet first;
    BudgetFile::loadData(first.sheet, text);
    FuzzSheet second;
    BudgetFile::loadData(second.sheet, BudgetFile::budgetText(first.sheet));
    for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            // Writing may change a text, so the first sheet's side goes through writtenText; the
            // second sheet must already hold that form.
            FUZZ_CHECK(BudgetFile::writtenText(first.sheet.text(column, row))
                       == second.sheet.text(column, row));
            FUZZ_CHECK(BudgetFile::writtenText(first.sheet.style(column, row))
                       == second.sheet.style(column, row));
        }
    }
}

void workGroupRoundTrip(const QString &text)
{
    const WorkGroupFile::Contents first = WorkGroupFile::parse(text);
    const WorkGroupFile::Contents second
        = WorkGroupFile::parse(WorkGroupFile::compose(first.rows, first.overflow, first.beyond));
    for (int row = 0; row < WorkGroupFile::rowCount; ++row) {
        FUZZ_CHECK(first.beyond.at(row) == second.beyond.at(row));
        for (int column = 0; column < WorkGroupFile::columnCount; ++column)
            FUZZ_CHECK(WorkGroupFile::fieldText(first.rows.at(row).at(column))
                       == second.rows.at(row).at(column));
    }
}

// The stored copy holds the same rows as its source.
void databaseRoundTrip(const QByteArray &bytes)
{
    // The copy is bytes, so it is decoded as eight-bit text on both sides before the lines are
    // compared.
    const QString copy = TextCoding::decodeEightBit(DatabaseFile::copyBytes(bytes)).text;
    FUZZ_CHECK(DatabaseFile::lines(copy)
               == DatabaseFile::lines(TextCoding::decodeEightBit(bytes).text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = textOf(data + 1, size - 1);
    // A first byte of 7 gives 7 % 3 = 1, the work group file.
    switch (data[0] % 3) {
    case 0:
        budgetRoundTrip(text);
        break;
    case 1:
        workGroupRoundTrip(text);
        break;
    default:
        databaseRoundTrip(bytesOf(data + 1, size - 1));
        break;
    }
    return 0;
}
