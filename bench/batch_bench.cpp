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

#include "tests/examples/worked_examples.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
