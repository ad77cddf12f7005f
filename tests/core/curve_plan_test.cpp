/*
 * Computes curves from box values and checks the geometry of the plan drawn from them. Computed
 * fills a CurveRecord and applies it, and BuildCurvePlan turns the resulting snapshot into points,
 * a stick vehicle and a description. The points are measured again with small helpers for
 * distance, azimuth and angle at the centre, so the plan is compared with the result texts and not
 * with its own formulas. One suite checks chosen curves, one test draws many random ones, and
 * another suite checks the reason given when there is no plan or no off-tracking.
 */
#include "core/plan/curve_plan.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// What the curve page's boxes hold before Apply.
struct CurveInputs {
    // Whole degrees, foresight first. The rows below are filled by position, and swapping the two
    // turns the curve to the other side.
    std::int32_t foresight, backsight;
    double curveLength;
    VehicleType vehicle;
    double length1, length2, length3;
};

// The sink lives only in this call, so messages are dropped here; refused inputs show up through
// the plan's reasons instead.
CurveSnapshot Computed(const CurveInputs& in)
{
    CurveRecord record;
    record.m_foresightAzimuth = in.foresight;
    record.m_backsightAzimuth = in.backsight;
    record.m_curveLength = in.curveLength;
    record.m_vehicleType = in.vehicle;
    record.m_length1 = in.length1;
    record.m_length2 = in.length2;
    record.m_length3 = in.length3;
    RecordingSink messages;
    return ApplyCurve(record, messages);
}

struct PlanCase {
    const char* name;
    CurveInputs in;
    bool turnsRight;
    const char* description;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

double Distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Azimuth of the direction from a to b, 0 up to 360.
double AzimuthFrom(PlanPoint a, PlanPoint b)
{
    // x is passed before y, so the angle runs clockwise from north, the +y axis: due east gives
    // atan2(1, 0) = 90. Due west gives -90, which becomes 270.
    const double degrees = std::atan2(b.x - a.x, b.y - a.y) * 180.0 / kPi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// The angle between two points as seen from the centre of the arc, degrees.
double AngleAtCentre(const CurvePlan& plan, PlanPoint a, PlanPoint b)
{
    // Takes the shorter way round: azimuths 350 and 10 differ by 340, which gives 20. The side is
    // lost, so the result is between 0 and 180.
    double turn = std::fabs(AzimuthFrom(plan.centre, a) - AzimuthFrom(plan.centre, b));
    return turn > 180.0 ? 360.0 - turn : turn;
}

class CurvePlans : public testing::TestWithParam<PlanCase> {};

TEST_P(CurvePlans, FollowTheResultBoxes)
{
    const PlanCase& c = GetParam();
    const CurveSnapshot snapshot = Computed(c.in);
    const CurveRecord& record = snapshot.shown;
    const CurvePlan plan = BuildCurvePlan(snapshot);
    // Asserted, not expected, because the points of an undrawable plan would make each check below
    // fail without adding anything.
    ASSERT_TRUE(plan.drawable) << plan.reason;

    // The plan is built from the rounded texts, so 1e-9 can be asked for: the first row uses
    // 254.6, not 254.648. std::stod reads the leading number and ignores the unit behind it.
    const double R = std::stod(record.m_radiusText);
    const double delta = std::stod(record.m_centralAngleText) * kPi / 180.0;
    // The road comes in along the backsight plus 180 and leaves along the foresight. The first row
    // goes from 315 + 180 - 360 = 135 to 90, a left turn of 45; the second from 280 to 10, a right
    // turn of 90.
    EXPECT_EQ(plan.turnsRight, c.turnsRight);
    // Both tangents have the length R tan(delta / 2), about 105.5 ft in the first row, and PC and
    // PT lie 2 R sin(delta / 2) apart, about 194.9 ft.
    EXPECT_NEAR(Distance(plan.pc, plan.pi), R * std::tan(delta / 2), 1e-9);
    EXPECT_NEAR(Distance(plan.pt, plan.pi), R * std::tan(delta / 2), 1e-9);
    EXPECT_NEAR(Distance(plan.pc, plan.pt), 2 * R * std::sin(delta / 2), 1e-9);
    EXPECT_NEAR(Distance(plan.centre, plan.pc), R, 1e-9);
    EXPECT_NEAR(Distance(plan.centre, plan.pt), R, 1e-9);
    // The tangents run in the directions of travel the azimuths give.
    EXPECT_NEAR(AzimuthFrom(plan.pc, plan.pi), std::fmod(c.in.backsight + 180.0, 360.0), 1e-9);
    EXPECT_NEAR(AzimuthFrom(plan.pi, plan.pt), std::fmod(c.in.foresight, 360.0), 1e-9);
    // The arc ends where the tangents do.
    EXPECT_NEAR(Distance(plan.OnArc(R, 1.0), plan.pt), 0.0, 1e-9);
    EXPECT_NEAR(Distance(plan.OnArc(R, 0.0), plan.pc), 0.0, 1e-9);

    // The texts read next are numbers only if the off-tracking was computed; std::stod throws on
    // "undefined".
    ASSERT_TRUE(plan.hasOffTracking) << plan.offTrackingReason;
    const double T = std::stod(record.m_offTrackingText);
    const double E = std::stod(record.m_effectiveLengthText);
    // The front axle runs on the alignment itself; off-tracking moves only the rear axle inward.
    EXPECT_NEAR(Distance(plan.vehicleFront, plan.centre), R, 1e-9);
    // Exactly at the PC the direction from the rear axle to the PC is undefined, so the azimuth is
    // compared only when the two are apart. A rear axle on the arc is checked by its distance from
    // the centre, R - T, instead.
    if (plan.rearOnTangent && Distance(plan.vehicleRear, plan.pc) > 1e-9) {
        // Behind the PC, on the incoming tangent.
        EXPECT_NEAR(AzimuthFrom(plan.vehicleRear, plan.pc), std::fmod(c.in.backsight + 180.0, 360.0), 1e-9);
    } else if (!plan.rearOnTangent) {
        EXPECT_NEAR(Distance(plan.vehicleRear, plan.centre), R - T, 1e-9);
    }
    // Tied to the row's name: among these rows only the long trailer, 84.9 ft on a 95.5 ft radius,
    // still has its rear axle on the tangent. A renamed or added row may need a change here.
    EXPECT_EQ(plan.rearOnTangent, std::string(c.name) == "long_trailer");
    EXPECT_NEAR(Distance(plan.vehicleFront, plan.vehicleRear), E, 1e-9);
    // The rear axle trails the front one, toward the PC.
    EXPECT_LT(AngleAtCentre(plan, plan.pc, plan.vehicleRear), AngleAtCentre(plan, plan.pc, plan.vehicleFront));
    // The two offsets from the alignment share out the whole lane width, with nothing lost or
    // counted twice.
    EXPECT_DOUBLE_EQ(plan.LaneInsideOffset() + plan.LaneOutsideOffset(), std::stod(record.m_maxLaneWidthText));
    EXPECT_EQ(plan.Description(), c.description);
}

// The simulated figures come from following the rear axle and need not equal the off-tracking box:
// 3.6 against 3.5 ft in the first row, 24.5 against 28.4 ft for the long trailer, whose curve is
// too short to build up the full value. Swapping the azimuths changes the side and none of the
// numbers.
INSTANTIATE_TEST_SUITE_P(Curves, CurvePlans,
    testing::Values(
        PlanCase{"tractor_trailer_turns_left", {90, 315, 200, StandardTractorTrailer, 15, 40, 0}, false,
                 "Left turn of 45 degrees, radius 254.6 ft; off-tracking 3.5 ft, lane 15.5 ft wide."
                 " The simulated rear-axle path builds up after the PC to 3.6 ft inside the front axle's path,"
                 " 156.4 ft from the PC,"
                 " and dies away after the PT; swept width 3.6 ft."},
        PlanCase{"stinger_turns_right", {10, 100, 500, StingerLogTruck, 20, 5, 30}, true,
                 "Right turn of 90 degrees, radius 318.3 ft; off-tracking 2.0 ft, lane 14.0 ft wide."
                 " The simulated rear-axle path builds up after the PC to 2.0 ft inside the front axle's path,"
                 " 458.5 ft from the PC,"
                 " and dies away after the PT; swept width 2.0 ft."},
        PlanCase{"azimuths_swapped_turn_right", {315, 90, 200, StandardTractorTrailer, 15, 40, 0}, true,
                 "Right turn of 45 degrees, radius 254.6 ft; off-tracking 3.5 ft, lane 15.5 ft wide."
                 " The simulated rear-axle path builds up after the PC to 3.6 ft inside the front axle's path,"
                 " 156.4 ft from the PC,"
                 " and dies away after the PT; swept width 3.6 ft."},
        PlanCase{"long_trailer", {30, 150, 100, StandardTractorTrailer, 60, 60, 0}, true,
                 "Right turn of 60 degrees, radius 95.5 ft; off-tracking 28.4 ft, lane 40.4 ft wide."
                 " The simulated rear-axle path builds up after the PC to 24.5 ft inside the front axle's path,"
                 " 63.5 ft from the PC,"
                 " and dies away after the PT; swept width 24.5 ft."}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Over many ordinary curves the stick vehicle is as long as its box says,
// its axles on the alignment and on the road, the rear one never ahead of
// where the rear-axle path leaves the tangent.
TEST(CurvePlan, StickVehicleIsTheEffectiveLengthLong)
{
    // A fixed seed repeats the same engine output on each run, but the standard leaves the
    // algorithm of uniform_real_distribution open. The curves can differ between libraries, so the
    // counts at the end are loose lower bounds.
    std::mt19937 random(1789);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    int drawn = 0, behindThePc = 0, atThePc = 0;
    for (int i = 0; i < 100000; ++i) {
        // Braces evaluate their values from left to right, which fixes the order of the draws. The
        // curve length is uniform in its logarithm, so 10 to 50 ft comes up as often as 1000 to
        // 5000 ft, and tight curves are not crowded out.
        CurveInputs in{std::int32_t(random() % 360), std::int32_t(random() % 360),
                       std::round(std::exp(uniform(std::log(10.0), std::log(5000.0)))),
                       i % 3 == 0 ? StingerLogTruck : StandardTractorTrailer,
                       std::round(uniform(0, 80)), std::round(uniform(0, 60)), std::round(uniform(0, 60))};
        // The simulated path is skipped because nothing here reads it and it would be built for
        // each of the 100000 curves.
        const CurvePlan plan = BuildCurvePlan(Computed(in), UnitSystem::UsCustomary, PlanSimulation::Skip);
        // Curves without a vehicle to draw are passed over; the count after the loop keeps this
        // from hollowing out the test.
        if (!plan.hasOffTracking)
            continue;
        ++drawn;
        // Adds the inputs to any failure in this pass, since a random curve has no name to find it
        // by.
        SCOPED_TRACE(testing::Message() << "curve " << in.foresight << "/" << in.backsight << "/" << in.curveLength
                                        << ", vehicle " << in.vehicle << " " << in.length1 << "/" << in.length2
                                        << "/" << in.length3);
        const double E = plan.effectiveLength;
        // The tolerance grows with the length but does not fall below 1e-9, so that an effective
        // length near 0 is not held to an impossible one.
        EXPECT_NEAR(Distance(plan.vehicleFront, plan.vehicleRear), E, 1e-9 * std::max(1.0, E));
        EXPECT_NEAR(Distance(plan.vehicleFront, plan.centre), plan.radius, 1e-9 * plan.radius);
        const double fromCentre = Distance(plan.vehicleRear, plan.centre);
        if (!plan.rearOnTangent) {
            EXPECT_NEAR(fromCentre, plan.radius - plan.offTracking, 1e-9 * plan.radius);
        } else {
            // Along the incoming tangent from the PC: never past it.
            const double ux = std::sin(plan.inAzimuth * kPi / 180), uy = std::cos(plan.inAzimuth * kPi / 180);
            // The rear axle's offset projected on the direction of travel: negative is before the
            // PC. With an incoming azimuth of 90 the direction is (1, 0), so an axle 3 ft west of
            // the PC gives -3.
            const double along = (plan.vehicleRear.x - plan.pc.x) * ux + (plan.vehicleRear.y - plan.pc.y) * uy;
            EXPECT_LE(along, 1e-9 * plan.radius);
            if (along < -1e-9 * plan.radius) {
                ++behindThePc;
                EXPECT_NEAR(AzimuthFrom(plan.vehicleRear, plan.pc), plan.inAzimuth, 1e-6);
            } else {
                ++atThePc;
                // With the rear axle at the PC its distance from the centre lies between R - T and
                // R, the radii of the rear-axle path and the alignment.
                EXPECT_LE(fromCentre, plan.radius * (1 + 1e-12));
                EXPECT_GE(fromCentre, (plan.radius - plan.offTracking) * (1 - 1e-12));
            }
        }
        // EXPECT does not stop the loop, so without this one fault could be reported for thousands
        // of curves.
        if (HasFailure())
            return;
    }
    // The draw covers each place the rear axle can be.
    EXPECT_GT(drawn, 20000);
    // The rear axle seldom falls behind or at the PC, so these bounds make sure that both branches
    // above were really run.
    EXPECT_GT(behindThePc, 50);
    EXPECT_GT(atThePc, 50);
}

// The drawable flag also picks which text is compared: offTrackingReason when the alignment stands
// without a vehicle, reason when there is no plan at all.
struct NoPlanCase {
    const char* name;
    CurveInputs in;
    bool drawable;  // the alignment, without the off-tracking
    const char* reason;
};

void PrintTo(const NoPlanCase& c, std::ostream* os) { *os << c.name; }

class CurvesWithoutAPlan : public testing::TestWithParam<NoPlanCase> {};

TEST_P(CurvesWithoutAPlan, SayWhy)
{
    const NoPlanCase& c = GetParam();
    const CurvePlan plan = BuildCurvePlan(Computed(c.in));
    EXPECT_EQ(plan.drawable, c.drawable);
    EXPECT_FALSE(plan.hasOffTracking);
    EXPECT_EQ(c.drawable ? plan.offTrackingReason : plan.reason, c.reason);
}

// The central angle is the difference of the azimuths less 180, without its sign: 45 and 225 give
// 0, equal azimuths give 180. The corner row has a radius of 50 / (90 x 0.0174533) = 31.8 ft and
// an effective length of sqrt(15^2 + 30^2) = 33.5 ft.
INSTANTIATE_TEST_SUITE_P(Curves, CurvesWithoutAPlan,
    testing::Values(
        NoPlanCase{"no_curve", {45, 225, 100, StandardTractorTrailer, 15, 40, 0}, false,
                   "The azimuths differ by 180 degrees: there is no curve to draw."},
        NoPlanCase{"same_azimuths", {0, 0, 100, StandardTractorTrailer, 15, 40, 0}, false,
                   "A central angle of 180 degrees turns the road back on itself: there is no curve to draw."},
        NoPlanCase{"zero_curve_length", {90, 315, 0, StandardTractorTrailer, 15, 40, 0}, false,
                   "The radius is 0.0 ft: give the curve a length above 0 ft."},
        // 400 and 0 give 220 degrees, but the tangents turn by 140.
        NoPlanCase{"azimuth_outside_a_circle", {400, 0, 100, StandardTractorTrailer, 15, 40, 0}, false,
                   "The central angle of 220 degrees is not the turn between the tangents; give azimuths from 0 to 359 degrees."},
        NoPlanCase{"cannot_make_the_corner", {0, 90, 50, StandardTractorTrailer, 15, 30, 0}, true,
                   "The effective length is larger than the radius, so the vehicle cannot make the corner."},
        NoPlanCase{"stinger_without_length3", {10, 100, 500, StingerLogTruck, 20, 5, 0}, true,
                   "Without Length 3 the off-tracking was not computed."},
        NoPlanCase{"square_root_of_negative", {10, 100, 500, StingerLogTruck, 3, 5, 1}, true,
                   "The off-tracking is undefined, which cannot be drawn."}),
    [](const testing::TestParamInfo<NoPlanCase>& info) { return std::string(info.param.name); });

// An empty snapshot, as before any Apply, must give a reason too and not a blank drawing; the
// wording is left open.
TEST(CurvePlan, NothingBeforeTheFirstComputation)
{
    const CurvePlan plan = BuildCurvePlan(CurveSnapshot{});
    EXPECT_FALSE(plan.drawable);
    EXPECT_FALSE(plan.reason.empty());
}

}  // namespace
