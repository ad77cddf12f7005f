// The simulated swept path against numbers found without it: the
// steady-state off-tracking R - sqrt(R^2 - E^2) of a long arc, a published
// truck-turning study's 90-degree turn, and the shape of the build-up and
// die-away.
#include "core/curve/swept_path.h"

#include "core/actions/curve_action.h"
#include "core/plan/curve_plan.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Every allocation of this test program, counted: the figures of a batch
// row are meant to need none.
std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Lengths {
    VehicleType type;
    double length1, length2, length3;
};

CurveSnapshot Applied(std::int32_t foresight, std::int32_t backsight, double curveLength, Lengths v)
{
    CurveRecord record;
    record.m_foresightAzimuth = foresight;
    record.m_backsightAzimuth = backsight;
    record.m_curveLength = curveLength;
    record.m_vehicleType = v.type;
    record.m_length1 = v.length1;
    record.m_length2 = v.length2;
    record.m_length3 = v.length3;
    RecordingSink messages;
    return ApplyCurve(record, messages);
}

SweptPath SimulatedUs(const CurveSnapshot& applied) { return SimulateCurve(applied, UnitSystem::UsCustomary); }

// A right turn of this radius and central angle, from due north.
SweptPathAlignment RightTurn(double radius, int centralAngle)
{
    return CurveAlignment(radius, centralAngle, centralAngle, 180);
}

SweptPath Simulated(double radius, int centralAngle, Lengths v, double step = 0.0)
{
    SweptPathSettings settings;
    settings.step = step;
    return SimulateSweptPath(RightTurn(radius, centralAngle),
                             TrainFromLengths(v.type, v.length1, v.length2, v.length3), settings);
}

double Distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

const Lengths kFirstExample{StandardTractorTrailer, 15, 40, 0};
const Lengths kWB62{StandardTractorTrailer, 19.5, 41.0, 0};
const Lengths kWB67{StandardTractorTrailer, 19.5, 45.5, 0};
const Lengths kExampleStinger{StingerLogTruck, 20, 5, 30};

// The long-arc table: on an arc of 170 degrees the rear axle settles on the
// circle of radius sqrt(R^2 - E^2), so its largest off-tracking is the
// steady state. The radii run from about three times the effective length up.
struct LongArc {
    const char* name;
    double radius;
    Lengths vehicle;
    bool tailSwing = false;  // a hitch far behind its axle swings out and in at the PC and PT
};

void PrintTo(const LongArc& c, std::ostream* os) { *os << c.name; }

class LongArcs : public testing::TestWithParam<LongArc> {};

TEST_P(LongArcs, SettleOnTheSteadyStateOffTracking)
{
    const LongArc& c = GetParam();
    const SweptPath path = Simulated(c.radius, 170, c.vehicle);
    ASSERT_TRUE(path.simulated) << path.reason;
    ASSERT_TRUE(path.followsArc);
    const VehicleTrain train = TrainFromLengths(c.vehicle.type, c.vehicle.length1, c.vehicle.length2, c.vehicle.length3);
    const double E2 = train.EffectiveLengthSquared();
    EXPECT_DOUBLE_EQ(path.steadyStateOffTracking, c.radius - std::sqrt(c.radius * c.radius - E2));
    // Three quarters along the arc the rear axle has settled.
    const double arc = RightTurn(c.radius, 170).ArcLength();
    const OffTrackingSample* settled = nullptr;
    for (const OffTrackingSample& s : path.rearProfile) {
        if (!settled || std::fabs(s.station - 0.75 * arc) < std::fabs(settled->station - 0.75 * arc))
            settled = &s;
    }
    ASSERT_NE(settled, nullptr);
    EXPECT_NEAR(settled->offTracking, path.steadyStateOffTracking, 0.01) << "at " << settled->station;
    if (c.tailSwing) {
        EXPECT_GT(path.maxOffTracking, path.steadyStateOffTracking + 0.01);
        return;
    }
    EXPECT_NEAR(path.maxOffTracking, path.steadyStateOffTracking, 0.01);
    // Where it settled, the largest lies on the arc, not at its ends.
    EXPECT_GT(path.maxOffTrackingStation, 0.0);
    EXPECT_LT(path.maxOffTrackingStation, RightTurn(c.radius, 170).ArcLength());
    EXPECT_NEAR(path.sweptWidth, path.maxOffTracking, 0.01);
}

INSTANTIATE_TEST_SUITE_P(SteadyState, LongArcs,
    testing::Values(
        LongArc{"first_example_R150", 150, kFirstExample},
        LongArc{"first_example_R254", 254.64779, kFirstExample},
        LongArc{"first_example_R1000", 1000, kFirstExample},
        LongArc{"wb62_R200", 200, kWB62},
        LongArc{"wb62_R500", 500, kWB62},
        LongArc{"wb67_R200", 200, kWB67},
        LongArc{"wb67_R3000", 3000, kWB67},
        LongArc{"stinger_R120", 120, kExampleStinger},
        LongArc{"stinger_R318", 318.30989, kExampleStinger},
        LongArc{"stinger_tracking_like_the_truck_R150", 150, {StingerLogTruck, 20, 30, 30}, true},
        LongArc{"two_trailers_R300", 300, {StandardTractorTrailer, 15, 30, 25}}),
    [](const testing::TestParamInfo<LongArc>& info) { return std::string(info.param.name); });

TEST(SweptPath, SettlesExactlyWhereTheArcIsLongEnough)
{
    // A ten-mile curve: the settled part is taken turned, in bounded work.
    const SweptPath path = Simulated(52800.0 / (170 * 3.14159265358979323846 / 180), 170, kWB67);
    EXPECT_TRUE(path.reachedSteadyState);
    EXPECT_NEAR(path.maxOffTracking, path.steadyStateOffTracking, 1e-4);
    EXPECT_LT(path.RearPath().size(), 5000u);
    EXPECT_TRUE(path.diedAway);
}

// A 53-ft semitrailer in a 90-degree turn of 41 ft at the steer axle: the
// FHWA's Comprehensive Truck Size and Weight Limits Study (2015) gives about
// 20.3 ft of trailer-axle off-tracking. The study's kingpin setting and
// trailer axle position are not in our sources: a 53-ft trailer's kingpin to
// tandem centre runs from the WB-62's 41.0 ft (tandem slid forward) to the
// WB-67's 45.5 ft (slid back). The simulated peaks must bracket the study's
// figure, and the WB-67's lie within 1 ft of it (the study's number, 20.3,
// against 21.2 here: 4 per cent, what the unknown kingpin setting moves).
TEST(SweptPath, NinetyDegreeTurnOf41FeetPeaksNear20Feet)
{
    const SweptPath wb62 = Simulated(41, 90, kWB62);
    const SweptPath wb67 = Simulated(41, 90, kWB67);
    ASSERT_TRUE(wb62.followsArc);
    ASSERT_TRUE(wb67.followsArc);
    EXPECT_LT(wb62.maxOffTracking, 20.3);
    EXPECT_GT(wb67.maxOffTracking, 20.3);
    EXPECT_NEAR(wb67.maxOffTracking, 20.3, 1.0);
    // The effective length exceeds the radius: there is no steady state.
    EXPECT_TRUE(std::isnan(wb67.steadyStateOffTracking));
    // The peak comes late in the turn, about the PT.
    EXPECT_GT(wb67.maxOffTrackingStation, 0.5 * RightTurn(41, 90).ArcLength());
}

// The scheme is second order: halving the step changes the numbers by about
// a quarter of their error. Measured on the check above and on a long arc.
TEST(SweptPath, StepErrorIsBelowAThousandthOfAFoot)
{
    const SweptPath coarse = Simulated(41, 90, kWB67);
    const SweptPath fine = Simulated(41, 90, kWB67, coarse.step / 8);
    EXPECT_LE(coarse.step, 0.5);
    EXPECT_NEAR(coarse.maxOffTracking, fine.maxOffTracking, 0.001);
    const SweptPath arc = Simulated(254.64779, 170, kFirstExample);
    EXPECT_NEAR(arc.maxOffTracking, arc.steadyStateOffTracking, 0.0005);
}

// The figures of the default drive, in long adaptive steps, against the
// drive in small equal steps (an eighth of the kept paths' spacing): the
// largest off-tracking and the swept width to 0.001 ft, the peak's station
// to 0.2 ft where the peak is sharp (not the plateau of a long arc), and the same
// outcome. The kept paths change nothing of the figures.
struct Agreement {
    const char* name;
    double radius;
    int centralAngle;
    Lengths vehicle;
};

void PrintTo(const Agreement& c, std::ostream* os) { *os << c.name; }

class FastFigures : public testing::TestWithParam<Agreement> {};

TEST_P(FastFigures, AgreeWithSmallSteps)
{
    const Agreement& c = GetParam();
    SweptPathSettings numbers;
    numbers.keepPaths = false;
    const SweptPath fast = Simulated(c.radius, c.centralAngle, c.vehicle);
    SweptPathSettings fine = numbers;
    fine.step = fast.step / 8;
    const SweptPath reference = SimulateSweptPath(
        RightTurn(c.radius, c.centralAngle),
        TrainFromLengths(c.vehicle.type, c.vehicle.length1, c.vehicle.length2, c.vehicle.length3), fine);
    const SweptPath figures = SimulateSweptPath(
        RightTurn(c.radius, c.centralAngle),
        TrainFromLengths(c.vehicle.type, c.vehicle.length1, c.vehicle.length2, c.vehicle.length3), numbers);
    ASSERT_TRUE(fast.simulated && reference.simulated);
    EXPECT_EQ(fast.followsArc, reference.followsArc);
    EXPECT_EQ(fast.diedAway, reference.diedAway);
    EXPECT_EQ(fast.reachedSteadyState, reference.reachedSteadyState);
    EXPECT_NEAR(fast.maxOffTracking, reference.maxOffTracking, 0.001);
    if (fast.followsArc)
        EXPECT_NEAR(fast.sweptWidth, reference.sweptWidth, 0.001);
    const bool plateau = std::fabs(fast.maxOffTracking - fast.steadyStateOffTracking) < 0.01;
    if (!plateau && fast.followsArc)
        EXPECT_NEAR(fast.maxOffTrackingStation, reference.maxOffTrackingStation, 0.2);
    if (fast.diedAway)
        EXPECT_NEAR(fast.dieAwayStation, reference.dieAwayStation, 1.0);
    EXPECT_EQ(figures.maxOffTracking, fast.maxOffTracking);
    EXPECT_EQ(figures.maxOffTrackingStation, fast.maxOffTrackingStation);
    EXPECT_EQ(figures.sweptWidth, fast.sweptWidth);
    EXPECT_TRUE(figures.axlePaths.empty() && figures.rearProfile.empty());
    // The figures alone may end the die-away by its exponential law.
    EXPECT_EQ(figures.diedAway, reference.diedAway);
    if (figures.diedAway)
        EXPECT_NEAR(figures.dieAwayStation, reference.dieAwayStation, 1.0);
}

INSTANTIATE_TEST_SUITE_P(SweptPath, FastFigures,
    testing::Values(
        Agreement{"first_example", 254.64779, 45, kFirstExample},
        Agreement{"first_example_3_degrees", 254.64779, 3, kFirstExample},
        Agreement{"first_example_long_arc", 254.64779, 170, kFirstExample},
        Agreement{"wb67_41ft_90_degrees", 41, 90, kWB67},
        Agreement{"wb62_41ft_90_degrees", 41, 90, kWB62},
        Agreement{"wb67_long_radius_5_degrees", 2000, 5, kWB67},
        Agreement{"two_trailers_long_arc", 300, 170, {StandardTractorTrailer, 15, 30, 25}},
        Agreement{"corner_E_above_R", 31.83, 90, {StandardTractorTrailer, 15, 30, 0}},
        Agreement{"jackknife", 10, 170, {StandardTractorTrailer, 15, 30, 0}},
        Agreement{"stinger_short", 50, 20, kExampleStinger},
        Agreement{"stinger_example", 318.30989, 18, kExampleStinger},
        Agreement{"stinger_long_arc", 120, 170, kExampleStinger},
        Agreement{"stinger_hitch_ahead", 60, 60, {StingerLogTruck, 20, -5, 30}},
        Agreement{"stinger_swinging_out", 500, 170, {StingerLogTruck, 20, 30, 10}},
        // A stinger's overshoot just past the PT of a long arc.
        Agreement{"stinger_overshoot_after_long_arc", 364.9, 127, {StingerLogTruck, 22.68, 5.96, 26.3}}),
    [](const testing::TestParamInfo<Agreement>& info) { return std::string(info.param.name); });

TEST(SweptPath, FiguresAloneAllocateNothing)
{
    SweptPathSettings numbers;
    numbers.keepPaths = false;
    for (const Lengths v : {kFirstExample, kExampleStinger, Lengths{StandardTractorTrailer, 15, 30, 25}}) {
        const VehicleTrain train = TrainFromLengths(v.type, v.length1, v.length2, v.length3);
        const SweptPathAlignment alignment = RightTurn(254.64779, 45);
        const long before = g_allocations.load();
        const SweptPath path = SimulateSweptPath(alignment, train, numbers);
        EXPECT_EQ(g_allocations.load() - before, 0) << v.length1;
        EXPECT_TRUE(path.simulated && path.diedAway);
    }
    // The count sees what the kept paths allocate.
    const long before = g_allocations.load();
    const SweptPath kept = SimulateSweptPath(RightTurn(254.64779, 45), TrainFromLengths(0, 15, 40, 0));
    EXPECT_GT(g_allocations.load() - before, 0);
    EXPECT_FALSE(kept.RearPath().empty());
}

// Short arcs give the off-tracking no room to build up.
class ShortArcs : public testing::TestWithParam<int> {};

TEST_P(ShortArcs, OffTrackLessThanTheSteadyState)
{
    const int angle = GetParam();
    const SweptPath path = Simulated(254.64779, angle, kFirstExample);
    EXPECT_FALSE(path.reachedSteadyState);
    EXPECT_GT(path.maxOffTracking, 0.0);
    EXPECT_LT(path.maxOffTracking, path.steadyStateOffTracking - 0.01);
}

INSTANTIATE_TEST_SUITE_P(SteadyState, ShortArcs, testing::Values(1, 3, 10, 20));

TEST(SweptPath, BuildsUpFromThePcAndDiesAwayAfterThePt)
{
    const SweptPath path = Simulated(254.64779, 45, kFirstExample);
    const double arc = RightTurn(254.64779, 45).ArcLength();
    ASSERT_TRUE(path.diedAway);
    EXPECT_GT(path.dieAwayStation, arc);
    ASSERT_EQ(path.rearProfile.size(), path.RearPath().size());
    double before = 0.0, peakStation = path.maxOffTrackingStation;
    for (std::size_t i = 0; i < path.rearProfile.size(); ++i) {
        const OffTrackingSample& s = path.rearProfile[i];
        // Straight, 55 ft long, until its front axle reaches the PC.
        if (s.station < -55.0)
            EXPECT_NEAR(s.offTracking, 0.0, 1e-9) << "before the PC, at " << s.station;
        // No step anywhere: the rear moves at most one step sideways.
        if (i > 0)
            EXPECT_LE(std::fabs(s.offTracking - before), path.step) << "at " << s.station;
        // Past the peak and the PT it only dies away.
        if (i > 0 && s.station > std::fmax(peakStation, arc) + 1.0)
            EXPECT_LE(s.offTracking, before + 1e-12) << "at " << s.station;
        before = s.offTracking;
    }
    EXPECT_LT(std::fabs(path.rearProfile.back().offTracking), 0.01);
    // Every axle's path ends straight on the outgoing tangent.
    const SweptPathAlignment a = RightTurn(254.64779, 45);
    for (const auto& axle : path.axlePaths) {
        const PlanPoint end = axle.back();
        const double along = (end.x - a.pt.x) * std::sin(a.outAzimuth * 3.14159265358979323846 / 180) +
                             (end.y - a.pt.y) * std::cos(a.outAzimuth * 3.14159265358979323846 / 180);
        EXPECT_LT(Distance(end, a.pt), along + 0.01);
    }
}

// Where the rear axle's off-tracking tops out, against the top of a drive
// in small equal steps with its paths kept: the parabola through its
// three largest samples.
double TopOfSmallSteps(const SweptPathAlignment& alignment, const VehicleTrain& train)
{
    SweptPathSettings fine;
    fine.step = 0.005;
    const SweptPath path = SimulateSweptPath(alignment, train, fine);
    const std::vector<OffTrackingSample>& rear = path.rearProfile;
    std::size_t top = 1;
    for (std::size_t i = 1; i + 1 < rear.size(); ++i) {
        if (std::fabs(rear[i].offTracking) > std::fabs(rear[top].offTracking))
            top = i;
    }
    const double y0 = std::fabs(rear[top - 1].offTracking), y1 = std::fabs(rear[top].offTracking),
                 y2 = std::fabs(rear[top + 1].offTracking);
    const double half = 0.5 * (rear[top + 1].station - rear[top - 1].station);
    return rear[top].station + half * 0.5 * (y0 - y2) / (y0 - 2.0 * y1 + y2);
}

// A curve and a vehicle, as the agreement table above has them.
using Top = Agreement;

class RearTops : public testing::TestWithParam<Top> {};

TEST_P(RearTops, WhereTheSmallStepsTopOut)
{
    const Top& c = GetParam();
    const SweptPathAlignment alignment = RightTurn(c.radius, c.centralAngle);
    const VehicleTrain train = TrainFromLengths(c.vehicle.type, c.vehicle.length1, c.vehicle.length2, c.vehicle.length3);
    SweptPathSettings numbers;
    numbers.keepPaths = false;
    EXPECT_NEAR(SimulateSweptPath(alignment, train, numbers).maxOffTrackingStation, TopOfSmallSteps(alignment, train),
                0.01);
}

INSTANTIATE_TEST_SUITE_P(SweptPath, RearTops,
    testing::Values(Top{"first_example", 254.64779, 45, kFirstExample},
                    Top{"stinger_overshoot_after_the_pt", 318.30989, 90, kExampleStinger},
                    Top{"wb67_41ft_90_degrees", 41, 90, kWB67}),
    [](const testing::TestParamInfo<Top>& info) { return std::string(info.param.name); });

// Corners the vehicle cannot make (E > R), the trailer swinging through
// 80 degrees and more after the PT: the largest off-tracking, often of two
// all but equal tops, near a drive in small steps.
TEST(SweptPath, CornersFarFromAnySteadyStateStayNearSmallSteps)
{
    const Top corners[] = {{"tractor_trailer", 16, 147, {StandardTractorTrailer, 14, 32.9, 0}},
                           {"stinger", 11.4, 76, {StingerLogTruck, 18.25, 3, 38}},
                           {"short_tractor", 10.5, 57, {StandardTractorTrailer, 19.49, 30.24, 0}}};
    for (const Top& c : corners) {
        const VehicleTrain train =
            TrainFromLengths(c.vehicle.type, c.vehicle.length1, c.vehicle.length2, c.vehicle.length3);
        SweptPathSettings numbers, fine;
        numbers.keepPaths = fine.keepPaths = false;
        fine.step = 0.01;
        const SweptPath fast = SimulateSweptPath(RightTurn(c.radius, c.centralAngle), train, numbers);
        const SweptPath small = SimulateSweptPath(RightTurn(c.radius, c.centralAngle), train, fine);
        EXPECT_NEAR(fast.maxOffTracking, small.maxOffTracking, 0.005) << c.name;
        EXPECT_NEAR(fast.sweptWidth, small.sweptWidth, 0.005) << c.name;
    }
}

// The same curve laid out in any direction off-tracks alike: a rear axle
// on a tangent has no direction of its own to grow in.
TEST(SweptPath, TurnedCurvesOffTrackAlike)
{
    const VehicleTrain stinger = TrainFromLengths(StingerLogTruck, 23.9, 5.9, 20);
    SweptPathSettings numbers;
    numbers.keepPaths = false;
    const SweptPath north = SimulateSweptPath(CurveAlignment(194.6, 23, 23, 180), stinger, numbers);
    for (const auto& azimuths : {std::pair{297, 94}, std::pair{113, 270}, std::pair{68, 225}, std::pair{338, 135}}) {
        const SweptPath turned =
            SimulateSweptPath(CurveAlignment(194.6, 23, azimuths.first, azimuths.second), stinger, numbers);
        EXPECT_NEAR(turned.maxOffTracking, north.maxOffTracking, 1e-6) << azimuths.first << " " << azimuths.second;
        EXPECT_NEAR(turned.maxOffTrackingStation, north.maxOffTrackingStation, 1e-3);
        EXPECT_NEAR(turned.sweptWidth, north.sweptWidth, 1e-6);
    }
}

TEST(SweptPath, MirroredTurnsOffTrackAlike)
{
    const SweptPath right = SimulateSweptPath(CurveAlignment(100, 60, 30, 150), TrainFromLengths(0, 15, 40, 0));
    const SweptPath left = SimulateSweptPath(CurveAlignment(100, 60, 150, 30), TrainFromLengths(0, 15, 40, 0));
    ASSERT_NE(CurveAlignment(100, 60, 30, 150).turnsRight, CurveAlignment(100, 60, 150, 30).turnsRight);
    EXPECT_NEAR(right.maxOffTracking, left.maxOffTracking, 1e-9);
    // A peak's station is found on a flat top: to the root of the rounding.
    EXPECT_NEAR(right.maxOffTrackingStation, left.maxOffTrackingStation, 1e-6);
}

TEST(SweptPath, DrawsInTheCurvePlansFrame)
{
    const CurveSnapshot snapshot = Applied(90, 315, 200, kFirstExample);
    const CurvePlan plan = BuildCurvePlan(snapshot);
    const SweptPath path = SimulatedUs(snapshot);
    ASSERT_TRUE(path.simulated) << path.reason;
    // The front axle passes the plan's PC and PT: both drive the radius as
    // its box shows it, 254.6 ft.
    double toPc = 1e9, toPt = 1e9;
    for (PlanPoint p : path.FrontPath()) {
        toPc = std::fmin(toPc, Distance(p, plan.pc));
        toPt = std::fmin(toPt, Distance(p, plan.pt));
    }
    EXPECT_LT(toPc, 1e-9);
    EXPECT_LT(toPt, 1e-9);
    // Each axle trails the one ahead of it by its unit's length.
    for (std::size_t i = 0; i < path.FrontPath().size(); i += 97) {
        EXPECT_NEAR(Distance(path.axlePaths[0][i], path.axlePaths[1][i]), 15.0, 1e-9);
        EXPECT_NEAR(Distance(path.axlePaths[1][i], path.axlePaths[2][i]), 40.0, 1e-9);
    }
    EXPECT_FALSE(path.formulaOutOfRange);
    // The simulation stands beside the boxes' empirical 3.5 ft.
    EXPECT_NEAR(path.maxOffTracking, 3.55, 0.01);
    // The plan's own simulation is this one, figure for figure.
    ASSERT_TRUE(plan.swept);
    EXPECT_EQ(plan.swept->maxOffTracking, path.maxOffTracking);
    EXPECT_EQ(plan.swept->maxOffTrackingStation, path.maxOffTrackingStation);
    EXPECT_EQ(plan.swept->sweptWidth, path.sweptWidth);
}

// A record and a drawing never disagree: the figures are those of the
// radius as shown, in each unit system, and the paths kept for a drawing
// change none of them.
TEST(SweptPath, RunsOnTheRadiusTheBoxesShow)
{
    const CurveSnapshot snapshot = Applied(90, 315, 200, kFirstExample);
    SweptPathSettings numbers;
    numbers.keepPaths = false;
    const SweptPath us = SimulateCurve(snapshot, UnitSystem::UsCustomary, numbers);
    const SweptPath metric = SimulateCurve(snapshot, UnitSystem::Metric, numbers);
    const SweptPath shownUs = SimulateSweptPath(CurveAlignment(254.6, 45, 90, 315), TrainFromLengths(0, 15, 40, 0), numbers);
    // 77.62 m, in feet.
    const SweptPath shownMetric =
        SimulateSweptPath(CurveAlignment(77.62 / 0.3048, 45, 90, 315), TrainFromLengths(0, 15, 40, 0), numbers);
    EXPECT_EQ(us.maxOffTracking, shownUs.maxOffTracking);
    EXPECT_NEAR(metric.maxOffTracking, shownMetric.maxOffTracking, 1e-9);
    EXPECT_NE(us.maxOffTracking, metric.maxOffTracking);
    const CurvePlan metricPlan = BuildCurvePlan(snapshot, UnitSystem::Metric);
    ASSERT_TRUE(metricPlan.swept);
    EXPECT_EQ(metricPlan.swept->maxOffTracking, metric.maxOffTracking);
    EXPECT_EQ(metricPlan.swept->sweptWidth, metric.sweptWidth);
}

TEST(SweptPath, SaysWhereTheFormulaLeavesItsRange)
{
    // A 10-ft curve of 5 degrees for a 42.7-ft vehicle: R D / E below 14.4, T negative.
    const CurveSnapshot applied = Applied(90, 265, 10, kFirstExample);
    ASSERT_EQ(applied.shown.m_outcome, CurveOutcome::Complete);
    ASSERT_LT(*applied.shown.m_offTrackingValue, 0.0);
    const SweptPath path = SimulatedUs(applied);
    EXPECT_TRUE(path.formulaOutOfRange);
    EXPECT_GT(path.maxOffTracking, 0.0);
    EXPECT_FALSE(OffTrackingFormulaOutOfRange(254.64779, 45, 42.72));
    EXPECT_TRUE(OffTrackingFormulaOutOfRange(10, 10, 42.72));
}

TEST(SweptPath, RunsWhereTheEffectiveLengthExceedsTheRadius)
{
    // The corner message of the boxes: 90 degrees, radius 31.8 ft, E 33.5 ft.
    const CurveSnapshot corner = Applied(0, 90, 50, {StandardTractorTrailer, 15, 30, 0});
    ASSERT_EQ(corner.shown.m_outcome, CurveOutcome::CannotMakeCorner);
    const SweptPath made = SimulatedUs(corner);
    ASSERT_TRUE(made.simulated) << made.reason;
    EXPECT_TRUE(made.followsArc);
    EXPECT_GT(made.maxOffTracking, 0.0);
    EXPECT_LT(made.maxOffTracking, 31.83);
    // A long tight arc makes the trailer jackknife: the run stops and says so.
    const SweptPath jackknife = Simulated(10, 170, {StandardTractorTrailer, 15, 30, 0});
    ASSERT_TRUE(jackknife.simulated);
    EXPECT_FALSE(jackknife.followsArc);
    EXPECT_FALSE(jackknife.jackknifeReason.empty());
    EXPECT_FALSE(jackknife.diedAway);
}

TEST(SweptPath, StingerLongerThanItsTrailerTracksOutside)
{
    const SweptPath path = Simulated(500, 170, {StingerLogTruck, 20, 30, 10});
    EXPECT_LT(path.steadyStateOffTracking, 0.0);
    EXPECT_LT(path.maxOffTracking, path.steadyStateOffTracking);  // the hitch swings out at the PC and PT
    EXPECT_GT(path.sweptWidth, -path.maxOffTracking);             // the drive axles inside, the trailer outside
}

struct Refused {
    const char* name;
    SweptPathAlignment alignment;
    VehicleTrain vehicle;
};

TEST(SweptPath, RefusesWhatItCannotDrive)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const Refused cases[] = {
        {"radius_0", RightTurn(0, 45), TrainFromLengths(0, 15, 40, 0)},
        {"radius_infinite", RightTurn(inf, 45), TrainFromLengths(0, 15, 40, 0)},
        {"angle_180", RightTurn(100, 180), TrainFromLengths(0, 15, 40, 0)},
        {"length_nan", RightTurn(100, 45), TrainFromLengths(0, nan, 40, 0)},
        {"length_infinite", RightTurn(100, 45), TrainFromLengths(1, 20, inf, 30)},
    };
    for (const Refused& c : cases) {
        const SweptPath path = SimulateSweptPath(c.alignment, c.vehicle);
        EXPECT_FALSE(path.simulated) << c.name;
        EXPECT_FALSE(path.reason.empty()) << c.name;
        EXPECT_TRUE(path.axlePaths.empty()) << c.name;
    }
    // A curve record that reached no radius, or a stinger without Length 3.
    EXPECT_FALSE(SimulatedUs(Applied(45, 225, 100, kFirstExample)).simulated);
    EXPECT_FALSE(SimulatedUs(Applied(10, 100, 500, {StingerLogTruck, 20, 5, 0})).simulated);
    EXPECT_FALSE(SimulatedUs(CurveSnapshot{}).simulated);
    // Azimuths beyond 360 give a central angle that is not the turn.
    EXPECT_FALSE(SimulatedUs(Applied(90, 675, 200, kFirstExample)).simulated);
    // A vehicle of no length.
    EXPECT_FALSE(SimulatedUs(Applied(90, 315, 200, {StandardTractorTrailer, 0, 0, 0})).simulated);
}

TEST(SweptPath, TinyAndHugeVehiclesStayBounded)
{
    for (const Lengths v : {Lengths{StandardTractorTrailer, 0, 0, 0}, Lengths{StandardTractorTrailer, 0.001, 900, 0},
                            Lengths{StingerLogTruck, 1000, 1, 1000}}) {
        const SweptPath path = Simulated(254.64779, 45, v);
        ASSERT_TRUE(path.simulated);
        for (const auto& axle : path.axlePaths) {
            EXPECT_LT(axle.size(), 450000u);
            for (PlanPoint p : axle)
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
        EXPECT_TRUE(std::isfinite(path.maxOffTracking));
    }
}

}  // namespace
