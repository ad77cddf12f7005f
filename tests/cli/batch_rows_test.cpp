// The rows of a batch, one at a time in memory, as RunBatch and its workers
// compute them.
#include "cli/batch.h"
#include "cli/calc_vehicles.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <thread>

namespace {

const std::string* NothingGiven(const char*) { return nullptr; }
const auto kNothingGiven = [](const char* name) { return NothingGiven(name); };

struct RowsCase {
    const char* command;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Random rows over every column, with texts that stop a row, hold more
// than their number or name the other unit system.
std::vector<std::vector<std::string>> RandomRows(std::size_t columns, const std::vector<std::string>& firsts,
                                                  unsigned seed)
{
    const std::vector<std::string> texts = {"",    "",   "90",  "315", "200", "15.5", "4",  "40", "-3",
                                            "0",   "abc", "7.2", "12", "1e3", "10 - CHECKED", "2.5 ft"};
    const std::vector<std::string> units = {"", "us", "metric"};
    std::mt19937 random(seed);
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 120; ++i) {
        std::vector<std::string> row = {pick(firsts)};
        while (row.size() + 1 < columns)
            row.push_back(pick(texts));
        row.push_back(pick(units));
        rows.push_back(row);
    }
    return rows;
}

// The row's output without its row number, which counts the rows before it.
std::string WithoutRowNumber(const std::string& out) { return std::regex_replace(out, std::regex("^\\{\"row\":\\d+"), "{"); }

// A row writes what it writes as the first row of a batch on a thread of its
// own, whose sheets are new: nothing of an earlier row (its boxes, read-only
// states, unit system, messages, error, inputs) reaches it through the sheet
// or the row's reused result.
TEST(BatchRows, EachRowWritesWhatItWritesAloneOnANewSheet)
{
    const std::vector<RowsCase> cases = {
        {"curve",
         {"site", "vehicle", "foresight", "backsight", "curve_length", "length1", "length2", "length3", "pi_station",
          "units"},
         RandomRows(10, {"", "stinger", "tractor-trailer", "Stinger", "truck"}, 1)},
        {"dip",
         {"mode", "design_grade", "approach_grade", "reverse_grade", "dip_depth", "chord_length", "approach_distance",
          "reverse_slope_distance", "vehicle_length", "vehicle_clearance", "units"},
         RandomRows(11, {"vd1", "vd2", "existing", "ideal", "Ideal Design", "ideal", "wrong"}, 2)},
        {"check",
         {"approach_grade", "reverse_grade", "chord_length", "vehicle_length", "vehicle_clearance", "units"},
         RandomRows(6, {"", "6", "12", "x"}, 3)},
    };
    // The simulation's columns follow the rows' curves too.
    CalcVehicles().sweptColumns = true;
    for (const RowsCase& c : cases) {
        std::vector<std::vector<std::string>> rows = c.rows;
        // A design that stops early between two that do not, and a row of more cells than the header.
        if (std::string(c.command) == "curve") {
            rows.insert(rows.begin() + 5, {"", "stinger", "90", "270", "200", "15", "4", "", "1+00", ""});
            rows.insert(rows.begin() + 7, {"", "stinger", "90", "315", "20", "15", "4", "", "", "metric"});
        }
        rows.push_back(std::vector<std::string>(c.header.size() + 1, "9"));
        const CalcCommand& command = *FindCalcCommand(c.command);
        for (const bool jsonLines : {false, true}) {
            BatchRows batch(command, OptionValue(kNothingGiven), jsonLines);
            batch.ReadHeader(c.header);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                std::string out, alone;
                const bool computed = batch.AppendRow(rows[i], out);
                bool computedAlone = false;
                std::thread([&] {
                    BatchRows first(command, OptionValue(kNothingGiven), jsonLines);
                    first.ReadHeader(c.header);
                    computedAlone = first.AppendRow(rows[i], alone);
                }).join();
                EXPECT_EQ(computed, computedAlone) << c.command << " row " << i + 1;
                ASSERT_EQ(WithoutRowNumber(out), WithoutRowNumber(alone))
                    << c.command << " row " << i + 1 << (jsonLines ? " as JSON Lines" : " as CSV");
            }
        }
    }
    CalcVehicles().sweptColumns = false;
}

}  // namespace
