// One row straight through the library beside the same row through the
// batch path (cells in, computed, formatted, written to memory).
#include "cli/batch.h"
#include "cli/calc_vehicles.h"
#include "core/csv/csv_table.h"
#include "core/common/action_messages.h"
#include "core/common/number_text.h"
#include "core/curve/curve_record.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_record.h"
#include "core/dip/dip_solver.h"
#include "core/plan/curve_plan.h"

#include "tests/examples/worked_examples.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const CalcCommand& Command(const char* name) { return *FindCalcCommand(name); }

const std::string* NothingGivenLookup(const char*) { return nullptr; }
const auto kNothingGiven = [](const char* name) { return NothingGivenLookup(name); };
OptionValue NothingGiven() { return OptionValue(kNothingGiven); }

void BM_CurveRowLibrary(benchmark::State& state)
{
    const CurveRecord typed = FirstWorkedCurve();
    for (auto _ : state) {
        CurveRecord record = typed;
        ActionMessages messages;
        benchmark::DoNotOptimize(record.ComputeCurve(messages));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurveRowLibrary);

// The same row with its numbers read from their texts by the library's own
// reader, as a program holding the row's cells would read them.
void BM_CurveRowLibraryFromTexts(benchmark::State& state)
{
    const std::string cells[] = {"90", "315", "200", "15", "40"};
    for (auto _ : state) {
        CurveRecord record;
        ReadWholeInteger(cells[0], record.m_foresightAzimuth);
        ReadWholeInteger(cells[1], record.m_backsightAzimuth);
        ReadWholeNumber(cells[2], record.m_curveLength);
        ReadWholeNumber(cells[3], record.m_length1);
        ReadWholeNumber(cells[4], record.m_length2);
        ActionMessages messages;
        benchmark::DoNotOptimize(record.ComputeCurve(messages));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurveRowLibraryFromTexts);

// Each row read from its CSV text, computed, and its CSV output written.
void RunBatchRows(benchmark::State& state, const char* command, const std::vector<std::string>& header,
                  const std::string& line, bool jsonLines = false)
{
    BatchRows rows(Command(command), NothingGiven(), jsonLines);
    rows.ReadHeader(header);
    CsvReader reader;
    std::vector<std::string> cells;
    std::string out;
    for (auto _ : state) {
        reader.Feed(line.data(), line.size());
        while (reader.TakeRow(cells))
            rows.AppendRow(cells, out);
        if (out.size() > (1u << 20))
            out.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CurveRowBatch(benchmark::State& state)
{
    CalcVehicles().simulate = false;
    RunBatchRows(state, "curve", {"foresight", "backsight", "curve-length", "length1", "length2"}, "90,315,200,15,40\n");
    CalcVehicles().simulate = true;
}
BENCHMARK(BM_CurveRowBatch);

// The same row with the simulated swept path, as trelvik-calc runs it
// unless --no-simulation.
void BM_CurveRowBatchSimulated(benchmark::State& state)
{
    CalcVehicles().sweptColumns = true;
    RunBatchRows(state, "curve", {"foresight", "backsight", "curve-length", "length1", "length2"}, "90,315,200,15,40\n");
    CalcVehicles().sweptColumns = false;
}
BENCHMARK(BM_CurveRowBatchSimulated);

// The same rows written as JSON Lines.
void BM_CurveRowBatchJson(benchmark::State& state)
{
    RunBatchRows(state, "curve", {"foresight", "backsight", "curve-length", "length1", "length2"}, "90,315,200,15,40\n",
                 true);
}
BENCHMARK(BM_CurveRowBatchJson);

void BM_IdealRowLibrary(benchmark::State& state)
{
    for (auto _ : state) {
        DipDesignRecord record;
        record.m_designMode = IdealDesign;
        record.m_designGrade = 5;
        FillIdealGrades(record);
        record.ParseDipInputs();
        ActionMessages messages;
        DipSolver(record, messages).RunSelectedMode([] {});
        benchmark::DoNotOptimize(record.m_actualDipDepthText.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdealRowLibrary);

// The default chord written out: a dip file must name what its design needs.
void BM_IdealRowBatch(benchmark::State& state)
{
    RunBatchRows(state, "dip", {"mode", "design-grade", "chord-length"}, "ideal,5,5\n");
}
BENCHMARK(BM_IdealRowBatch);

// The random curves of bench/make_curve_rows.py (both vehicles, with the
// rows that find no curve or stop early), as the batch reads them.
const std::string& MixedCurveRows()
{
    static const std::string text = [] {
        std::string rows;
        FILE* made = popen("/usr/bin/python3 " BENCH_DIR "/make_curve_rows.py 2000 --seed 1", "r");
        if (!made)
            throw std::runtime_error("make_curve_rows.py did not start");
        char piece[4096];
        for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, made)) > 0;)
            rows.append(piece, n);
        if (pclose(made) != 0)
            throw std::runtime_error("make_curve_rows.py failed");
        return rows;
    }();
    return text;
}

// The whole file through the batch path, a row an item.
void RunMixedRows(benchmark::State& state, bool jsonLines = false)
{
    const std::string& text = MixedCurveRows();
    const std::size_t headerEnd = text.find('\n') + 1;
    CsvReader headerReader;
    headerReader.Feed(text.data(), headerEnd);
    std::vector<std::string> header;
    headerReader.TakeRow(header);
    const std::string body = text.substr(headerEnd);
    const std::size_t rowCount = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
    BatchRows rows(Command("curve"), NothingGiven(), jsonLines);
    rows.ReadHeader(header);
    CsvReader reader;
    std::vector<std::string> cells;
    std::string out;
    for (auto _ : state) {
        reader.Feed(body.data(), body.size());
        while (reader.TakeRow(cells))
            rows.AppendRow(cells, out);
        out.clear();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rowCount));
}

void BM_MixedCurveRowsBatch(benchmark::State& state)
{
    CalcVehicles().simulate = false;
    RunMixedRows(state);
    CalcVehicles().simulate = true;
}
BENCHMARK(BM_MixedCurveRowsBatch)->Unit(benchmark::kMillisecond);

void BM_MixedCurveRowsBatchSimulated(benchmark::State& state)
{
    CalcVehicles().sweptColumns = true;
    RunMixedRows(state);
    CalcVehicles().sweptColumns = false;
}
BENCHMARK(BM_MixedCurveRowsBatchSimulated)->Unit(benchmark::kMillisecond);

// The same file as JSON Lines, which carry the simulated figures unless
// --no-simulation.
void BM_MixedCurveRowsBatchJson(benchmark::State& state) { RunMixedRows(state, true); }
BENCHMARK(BM_MixedCurveRowsBatchJson)->Unit(benchmark::kMillisecond);

// The simulation alone (the figures, no paths) of each applied row of the
// same file: us_per_row is its mean cost over every row, those that drive
// nothing included.
void BM_SimulateMixedCurveRows(benchmark::State& state)
{
    const std::string& text = MixedCurveRows();
    CsvReader reader;
    reader.Feed(text.data(), text.size());
    reader.Finish();
    std::vector<std::string> header, cells;
    reader.TakeRow(header);
    const CalcCommand& curve = Command("curve");
    std::vector<CurveSnapshot> applied;
    std::size_t rowCount = 0;
    CalcVehicles().simulate = false;
    while (reader.TakeRow(cells)) {
        ++rowCount;
        const auto lookup = [&](const char* name) -> const std::string* {
            for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) {
                const int option = OptionNamedBy(curve, header[i]);
                if (option >= 0 && std::strcmp(curve.options[option].name, name) == 0)
                    return cells[i].empty() ? nullptr : &cells[i];
            }
            return nullptr;
        };
        try {
            CalcResult result = curve.run(OptionValue(lookup), true);
            if (result.curve)
                applied.push_back(*result.curve);
        } catch (const UsageError&) {
        }
    }
    CalcVehicles().simulate = true;
    SweptPathSettings numbers;
    numbers.keepPaths = false;
    for (auto _ : state) {
        for (const CurveSnapshot& row : applied)
            benchmark::DoNotOptimize(SimulateCurve(row, UnitSystem::UsCustomary, numbers).maxOffTracking);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rowCount));
    state.counters["us_per_row"] = benchmark::Counter(static_cast<double>(state.iterations() * rowCount) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulateMixedCurveRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
