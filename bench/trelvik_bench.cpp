// Times the computations that an Apply or a Check runs.
#include "core/actions/curve_action.h"
#include "core/common/message_sink.h"
#include "core/plan/curve_plan.h"
#include "core/curve/curve_record.h"
#include "core/curve/swept_path.h"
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

// The simulated swept path, as an Apply runs it (paths kept for the drawing).
void Simulate(benchmark::State& state, CurveRecord typed, bool keepPaths = true)
{
    SilentSink messages;
    const CurveSnapshot applied = ApplyCurve(typed, messages);
    SweptPathSettings settings;
    settings.keepPaths = keepPaths;
    for (auto _ : state) {
        const SweptPath path = SimulateCurve(applied, UnitSystem::UsCustomary, settings);
        benchmark::DoNotOptimize(path.maxOffTracking);
    }
}

CurveRecord Curve(std::int32_t foresight, std::int32_t backsight, double curveLength, double l1, double l2)
{
    CurveRecord record;
    record.m_foresightAzimuth = foresight;
    record.m_backsightAzimuth = backsight;
    record.m_curveLength = curveLength;
    record.m_length1 = l1;
    record.m_length2 = l2;
    return record;
}

void BM_SimulateFirstWorkedCurve(benchmark::State& state) { Simulate(state, FirstWorkedCurve()); }
BENCHMARK(BM_SimulateFirstWorkedCurve)->Unit(benchmark::kMicrosecond);

void BM_SimulateFirstWorkedCurveNumbersOnly(benchmark::State& state) { Simulate(state, FirstWorkedCurve(), false); }
BENCHMARK(BM_SimulateFirstWorkedCurveNumbersOnly)->Unit(benchmark::kMicrosecond);

// A WB-67 in a 90-degree turn of 41 ft: the effective length exceeds the radius.
void BM_SimulateTightTurn(benchmark::State& state)
{
    Simulate(state, Curve(90, 180, 41 * 90 * 0.0174533, 19.5, 45.5));
}
BENCHMARK(BM_SimulateTightTurn)->Unit(benchmark::kMicrosecond);

// The curve length box takes any number: the work is bounded by the vehicle,
// not the curve, since a settled arc is taken turned. A ten-mile curve of 170
// degrees, and one of a million million feet.
void BM_SimulateTenMileCurve(benchmark::State& state) { Simulate(state, Curve(0, 10, 52800, 19.5, 45.5)); }
BENCHMARK(BM_SimulateTenMileCurve)->Unit(benchmark::kMicrosecond);

void BM_SimulateLongestCurve(benchmark::State& state) { Simulate(state, Curve(0, 10, 1e12, 19.5, 45.5)); }
BENCHMARK(BM_SimulateLongestCurve)->Unit(benchmark::kMicrosecond);

// The longest vehicle a library entry may have (1000 ft units) on a long arc.
void BM_SimulateLongestVehicle(benchmark::State& state) { Simulate(state, Curve(0, 10, 52800, 1000, 1000)); }
BENCHMARK(BM_SimulateLongestVehicle)->Unit(benchmark::kMicrosecond);

// An Apply of the curve page as the program runs it: the computation and
// the plan, which drives the vehicle and keeps its paths for the drawing.
// The curve length box takes any number; the plan's simulation bounds its
// work whatever the length.
void ApplyAndPlan(benchmark::State& state, const CurveRecord& typed)
{
    SilentSink messages;
    for (auto _ : state) {
        const CurvePlan plan = BuildCurvePlan(ApplyCurve(typed, messages));
        benchmark::DoNotOptimize(plan.swept.get());
    }
}

void BM_ApplyFirstWorkedCurve(benchmark::State& state) { ApplyAndPlan(state, FirstWorkedCurve()); }
BENCHMARK(BM_ApplyFirstWorkedCurve)->Unit(benchmark::kMicrosecond);

// A million million feet over 170 degrees: the settled arc kept a degree at a time.
void BM_ApplyLongestCurve(benchmark::State& state) { ApplyAndPlan(state, Curve(0, 10, 1e12, 19.5, 45.5)); }
BENCHMARK(BM_ApplyLongestCurve)->Unit(benchmark::kMicrosecond);

// The longest the boxes hold, with the longest vehicle a library entry may have.
void BM_ApplyLongestCurveLongestVehicle(benchmark::State& state)
{
    ApplyAndPlan(state, Curve(0, 10, 1e300, 1000, 1000));
}
BENCHMARK(BM_ApplyLongestCurveLongestVehicle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
