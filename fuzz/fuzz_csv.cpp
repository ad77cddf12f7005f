// The batch's CSV reader on any bytes, fed in two pieces split anywhere;
// every row it reads writes out and reads back the same.
#include "core/csv/csv_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    CsvReader reader;
    reader.Feed(bytes, split);
    reader.Feed(bytes + split, size - split);
    reader.Finish();
    std::vector<std::string> row;
    std::size_t cells = 0;
    while (reader.TakeRow(row)) {
        cells += row.size();
        // A row of one empty cell writes as a blank line, which reading skips.
        if (row.size() == 1 && row[0].empty())
            continue;
        std::string written;
        AppendCsvRow(written, row);
        CsvReader again;
        again.Feed(written.data(), written.size());
        again.Finish();
        std::vector<std::string> back;
        if (!again.TakeRow(back) || back != row)
            fuzz::Fail("a row does not read back as it was written: " + written);
        if (again.TakeRow(back))
            fuzz::Fail("one row wrote as two: " + written);
    }
    if (cells > size + 1)
        fuzz::Fail("more cells than bytes");
    return 0;
}
