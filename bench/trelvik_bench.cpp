// Times the computations that an Apply or a Check runs.
#include "core/common/message_sink.h"
#include "core/curve/curve_record.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_record.h"
#include "core/dip/dip_solver.h"

#include "tests/examples/worked_examples.h"

#include <benchmark/benchmark.h>

namespace {

class SilentSink : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

void BM_ComputeCurve(benchmark::State& state)
{
    SilentSink messages;
    const CurveRecord typed = FirstWorkedCurve();
    for (auto _ : state) {
        CurveRecord record = typed;
        benchmark::DoNotOptimize(record.ComputeCurve(messages));
    }
}
BENCHMARK(BM_ComputeCurve);

void RunDesign(benchmark::State& state, DipDesignMode mode, const char* chordLength)
{
    SilentSink messages;
    for (auto _ : state) {
        DipDesignRecord record;
        record.m_designMode = mode;
        record.m_chordLengthText = chordLength;
        record.ParseDipInputs();
        DipSolver(record, messages).RunSelectedMode([] {});
        benchmark::DoNotOptimize(record.m_actualDipDepthText.data());
    }
}

void BM_IdealDesignDefaults(benchmark::State& state) { RunDesign(state, IdealDesign, "5"); }
BENCHMARK(BM_IdealDesignDefaults);

void BM_VariableDesign1LongestChord(benchmark::State& state) { RunDesign(state, VariableDesign1, "10000"); }
BENCHMARK(BM_VariableDesign1LongestChord);

void BM_ClearanceLongestChord(benchmark::State& state)
{
    SilentSink messages;
    for (auto _ : state) {
        DipDesignRecord record;
        record.m_chordLengthText = "10000";
        // Long and high enough to span the chord without touching, so every
        // wheel position and every point is examined.
        record.m_vehicleLength = 20000;
        record.m_vehicleClearance = 1000;
        record.ParseDipInputs();
        SearchClearance(record, messages);
        benchmark::DoNotOptimize(record.m_minClearanceText.data());
    }
}
BENCHMARK(BM_ClearanceLongestChord);

}  // namespace

BENCHMARK_MAIN();
