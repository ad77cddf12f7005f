/*
 * Runs the clearance check on dip records and compares its two result texts, its message and the
 * position it reports. Box texts go into a record, ParseDipInputs turns them into numbers,
 * SearchClearance writes the results and, if asked, fills a ClearanceFinding, and
 * BuildClearanceProfile turns record and finding into something to draw. GroundProfile gives the
 * heights against which the reported wheel positions are measured. The other tests cover the chord
 * limit, the reasons given when ground or vehicle is not drawn, and when a finding may be shown
 * with another record.
 */
#include "core/dip/clearance_check.h"

#include "core/common/number_text.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_record.h"
#include "core/dip/dip_solver.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char* const kBottoming = kBottomingOutMessage;

// Vehicle length and clearance are in feet, while minClearance is the result text in inches: a
// clearance of 1 that nothing reduces reads "12.0". A contactDistance of "none" means that no
// point was examined.
struct ClearanceCase {
    const char* name;
    const char* approachGrade;
    const char* reverseGrade;
    const char* chordLength;
    double vehicleLength;
    double vehicleClearance;
    const char* minClearance;
    const char* contactDistance;
    bool bottomsOut;
};

void PrintTo(const ClearanceCase& c, std::ostream* os) { *os << c.name; }

class ClearanceExamples : public testing::TestWithParam<ClearanceCase> {};

TEST_P(ClearanceExamples, GiveTheirTexts)
{
    const ClearanceCase& c = GetParam();
    DipDesignRecord record;
    record.m_approachGradeText = c.approachGrade;
    record.m_reverseGradeText = c.reverseGrade;
    record.m_chordLengthText = c.chordLength;
    // The vehicle sizes are set as numbers, not texts, and the parse that follows leaves them as
    // they are.
    record.m_vehicleLength = c.vehicleLength;
    record.m_vehicleClearance = c.vehicleClearance;
    record.ParseDipInputs();
    // Copied after the parse and before the search, so it serves both as the input of the second
    // run and as the state the first run must not disturb.
    const DipDesignRecord before = record;

    RecordingSink messages;
    SearchClearance(record, messages);

    // Asking where the minimum lies changes nothing the check computes.
    DipDesignRecord again = before;
    RecordingSink againMessages;
    ClearanceFinding finding;
    // The same search with the optional finding; its texts and messages must match those of the
    // run without it.
    SearchClearance(again, againMessages, &finding);
    EXPECT_EQ(again.m_minClearanceText, record.m_minClearanceText);
    EXPECT_EQ(again.m_contactDistanceText, record.m_contactDistanceText);
    EXPECT_EQ(againMessages.shown, messages.shown);
    EXPECT_EQ(finding.bottomsOut, c.bottomsOut);
    // The text and the flag must agree: a distance in the box means contactFound, and "none" means
    // it is false. The geometry below is checked only in the first case, since the positions mean
    // nothing otherwise.
    EXPECT_EQ(finding.contactFound, std::string(c.contactDistance) != kNoContactText);
    if (finding.contactFound) {
        std::string text;
        // The finding is the minimum the boxes show.
        EXPECT_EQ(FormatFeet(text, finding.contactDistance), c.contactDistance);
        // The gap is in feet and the box in inches, hence the factor 12: a gap of 0.325 ft is 3.9
        // inches.
        EXPECT_EQ(FormatOneDecimal(finding.gap * 12), c.minClearance);
        // Both wheels stand on the ground the length of the vehicle apart, and
        // the gap is the underside's height over the examined point.
        const GroundProfile ground(before.m_approachSlope, before.m_reverseSlope, before.m_chordLength);
        // The rear wheel and the examined point must match the ground to within a few units in the
        // last place of a double; the front wheel is allowed 1e-9 ft.
        EXPECT_DOUBLE_EQ(finding.rearY, ground.HeightAt(finding.rearX));
        EXPECT_NEAR(finding.frontY, ground.HeightAt(finding.frontX), 1e-9);
        EXPECT_DOUBLE_EQ(finding.pointY, ground.HeightAt(finding.pointX));
        // The vehicle length is the straight line between the wheels, not the horizontal distance,
        // so on a grade frontX - rearX is a little less than the length.
        EXPECT_NEAR(std::hypot(finding.frontX - finding.rearX, finding.frontY - finding.rearY), c.vehicleLength, 1e-6);
        // The underside is a straight line parallel to the one through both wheel contacts, raised
        // by lift. Its height over pointX less the ground there is the gap, negative where the
        // ground stands above the underside.
        const double underside = finding.rearY + finding.slope * (finding.pointX - finding.rearX) + finding.lift;
        EXPECT_NEAR(underside - finding.pointY, finding.gap, 1e-9);

        const ClearanceProfile profile = BuildClearanceProfile(again, &finding);
        // The range is checked only with a vehicle present; it has to reach both wheels or part of
        // the vehicle would be cut off.
        ASSERT_TRUE(profile.hasVehicle);
        EXPECT_LE(profile.fromX, finding.rearX);
        EXPECT_GE(profile.toX, finding.frontX);
    }

    EXPECT_EQ(record.m_minClearanceText, c.minClearance);
    EXPECT_EQ(record.m_contactDistanceText, c.contactDistance);
    EXPECT_EQ(messages.shown, c.bottomsOut ? std::vector<std::string>{kBottoming} : std::vector<std::string>{});
    // The check writes its two results and nothing the design shows.
    EXPECT_EQ(record.m_cutDepthText, before.m_cutDepthText);
    EXPECT_EQ(record.m_approachGradeText, before.m_approachGradeText);
    EXPECT_EQ(record.m_dipDepth, before.m_dipDepth);
}

// The 40 ft vehicle has 3.9 inches left at 20 ft with 1 ft of clearance. With 0.5 ft the result is
// -0.1 at 19 ft, not about 3.9 - 6 = -2.1: the search reports the first point that touches, not
// the deepest. The "-0.0" row shows that the message follows the unrounded gap, while "defaults"
// shows 0.0 without a message because no point was examined.
INSTANTIATE_TEST_SUITE_P(Vehicles, ClearanceExamples,
    testing::Values(
        ClearanceCase{"clears", "6", "3", "20", 40, 1, "3.9", "20.0 ft", false},
        ClearanceCase{"long_vehicle_clears", "6", "3", "20", 60, 1.5, "4.5", "30.0 ft", false},
        ClearanceCase{"low_vehicle_touches", "6", "3", "20", 40, 0.5, "-0.1", "19.0 ft", true},
        ClearanceCase{"gap_just_below_zero", "6", "3", "25", 50, 0.75, "-0.0", "24.0 ft", true},
        ClearanceCase{"front_wheel_never_on_reverse_grade", "6", "3", "20", 20, 1, "12.0", "none", false},
        ClearanceCase{"chord_too_short", "6", "3", "0.5", 60, 1, "12.0", "none", false},
        ClearanceCase{"defaults", "6", "3", "5", 0, 0, "0.0", "none", false},
        ClearanceCase{"steep_dip_first_point", "10", "5", "30", 60, 0.8, "-4.3", "31.0 ft", true},
        ClearanceCase{"results_left_in_grade_boxes", "6.0%", "3.0%", "20 ft", 40, 1, "3.9", "20.0 ft", false}),
    [](const testing::TestParamInfo<ClearanceCase>& info) { return std::string(info.param.name); });

// Half a foot over the limit is refused. The result texts are filled beforehand to show that a
// refusal leaves the last results standing, and the message is spelled out here so that its
// wording is pinned too.
TEST(Clearance, RefusesTooLongAChordAndKeepsItsTexts)
{
    DipDesignRecord record;
    record.m_chordLengthText = "10000.5";
    record.m_vehicleLength = 60;
    record.m_vehicleClearance = 1;
    record.m_minClearanceText = "3.9";
    record.m_contactDistanceText = "20.0 ft";
    record.ParseDipInputs();
    RecordingSink messages;
    SearchClearance(record, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"The chord length must be at most 10000 ft."});
    EXPECT_EQ(record.m_minClearanceText, "3.9");
    EXPECT_EQ(record.m_contactDistanceText, "20.0 ft");
}

// Two different causes leave the vehicle out: a chord under 1 ft, and a vehicle too short to get
// its front wheel past the transition. Only the first reason quotes a length, so only that one
// changes with the units.
TEST(ClearanceProfile, SaysWhyNoVehicleIsDrawn)
{
    struct Case {
        const char* chord;
        double vehicleLength;
        const char* reason;
        UnitSystem units;
    } const cases[] = {
        {"0.5", 60, "The check examines no point under a chord shorter than 1 ft.", UnitSystem::UsCustomary},
        {"0.5", 60, "The check examines no point under a chord shorter than 0.3048 m.", UnitSystem::Metric},
        {"20", 20, "The front wheel never reaches the reverse grade, so the check examined no point.",
         UnitSystem::UsCustomary},
        {"5", 0, "The front wheel never reaches the reverse grade, so the check examined no point.",
         UnitSystem::Metric},
    };
    for (const Case& c : cases) {
        DipDesignRecord record;
        record.m_chordLengthText = c.chord;
        record.m_vehicleLength = c.vehicleLength;
        record.m_vehicleClearance = 1;
        record.ParseDipInputs();
        RecordingSink messages;
        ClearanceFinding finding;
        SearchClearance(record, messages, &finding);
        // Nothing was examined, so the finding holds no position to draw.
        EXPECT_FALSE(finding.examined) << c.chord;
        const ClearanceProfile profile = BuildClearanceProfile(record, &finding, c.units);
        // The ground can still be drawn; only the vehicle is left out, with its own reason apart
        // from the one for the ground.
        EXPECT_TRUE(profile.drawable);
        EXPECT_FALSE(profile.hasVehicle);
        EXPECT_EQ(profile.noVehicleReason, c.reason);
    }
}

// The longest chord drawn, quoted in the units the user reads.
TEST(ClearanceProfile, SaysWhyNoGroundIsDrawnInEachSystem)
{
    DipDesignRecord record;
    record.m_chordLengthText = "10000.5";
    record.ParseDipInputs();
    // No finding is needed to ask about the ground, and without a unit argument the text is in
    // feet. The metric limit is the same length: 10000 x 0.3048 = 3048.
    EXPECT_EQ(BuildClearanceProfile(record, nullptr).reason,
              "The chord length must be from 0 to 10000 ft to draw the dip.");
    EXPECT_EQ(BuildClearanceProfile(record, nullptr, UnitSystem::Metric).reason,
              "The chord length must be from 0 to 3048 m to draw the dip.");
}

TEST(ClearanceProfile, GroundIsContinuousAndSampledWithinItsBudget)
{
    // Slopes are fractions here, 0.06 for 6 percent. The transition starts at x = 40 and, with a
    // 20 ft chord, ends at x = 60.
    const GroundProfile ground(0.06, 0.03, 20);
    // The pieces meet: no step at either end of the transition.
    EXPECT_NEAR(ground.HeightAt(40.0), ground.HeightAt(40.0 + 1e-9), 1e-9);
    // On a 3 percent grade the height changes by only 3e-11 over 1e-9 ft, well inside the
    // tolerance, so a failure means a real step.
    EXPECT_NEAR(ground.HeightAt(60.0), ground.HeightAt(60.0 + 1e-9), 1e-9);
    const std::vector<ProfilePoint> points = ground.Sample(0, 100, 50);
    // The count passed in is not exact: up to 4 points may be added to the 50 asked for, and the
    // same 4 to the 2400 below.
    EXPECT_LE(points.size(), 54u);
    EXPECT_DOUBLE_EQ(points.front().x, 0.0);
    EXPECT_DOUBLE_EQ(points.back().x, 100.0);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(points[i - 1].x, points[i].x);

    // The longest allowed chord with 40 ft of grade on either side: 40 + 10000 + 40 = 10080.
    const GroundProfile longest(0.06, 0.03, 10000);
    EXPECT_LE(longest.Sample(0, 10080, 2400).size(), 2404u);
}

TEST(ClearanceProfile, WithoutATransitionTheGradesMeetAtAKink)
{
    const GroundProfile ground(1.014, 0.0, 0.0);
    // The approach grade runs for 40 ft at a slope of 1.014, so it climbs 40.56 ft, and the flat
    // reverse grade holds that height.
    EXPECT_DOUBLE_EQ(ground.HeightAt(40.0), 40.56);
    EXPECT_DOUBLE_EQ(ground.HeightAt(80.0), 40.56) << "a 0 reverse grade is flat, not undefined";
    const std::vector<ProfilePoint> points = ground.Sample(0, 80, 100);
    // Straight grades need no samples between their ends: 100 are asked for, but 0, 40 and 80 are
    // enough. The size is asserted first because points[1] is read next.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[1].x, 40.0);
}

TEST(ClearanceProfile, GradesBeyondADoubleGiveNoDrawing)
{
    DipDesignRecord record;
    record.m_approachGradeText = "1.7e308";  // finite, but not times 10000 ft
    record.m_chordLengthText = "10000";
    record.ParseDipInputs();
    // The chord is exactly at its limit and so allowed, which leaves the overflowing heights as
    // the only ground for refusal.
    const ClearanceProfile profile = BuildClearanceProfile(record, nullptr);
    EXPECT_FALSE(profile.drawable);
    EXPECT_EQ(profile.reason, "These grades and this chord length give no ground that can be drawn.");
}

// A check's vehicle belongs to the ground its grade and chord texts read as,
// however the boxes write them.
TEST(ClearanceProfile, ShowsTheVehicleOnlyOnTheGroundItWasCheckedOn)
{
    DipDesignRecord checked;
    checked.m_chordLengthText = "20";
    checked.m_vehicleLength = 40;
    checked.m_vehicleClearance = 1;
    RecordingSink messages;
    ClearanceFinding finding;
    // This record was never parsed by the test, unlike those given to SearchClearance. The vehicle
    // it yields below shows that this call reads the texts itself.
    CheckClearanceOnRecord(checked, messages, &finding);

    // The grades of the checked record are left at their defaults, which read as the same 6 and 3
    // percent as the texts set here.
    DipDesignRecord shown;
    shown.m_approachGradeText = "6.0%";
    shown.m_reverseGradeText = "3.0%";
    shown.m_chordLengthText = "20 ft";
    EXPECT_TRUE(SameGround(shown, checked));
    EXPECT_TRUE(ShownProfile(shown, &checked, &finding).hasVehicle);

    shown.m_chordLengthText = "30";
    EXPECT_FALSE(SameGround(shown, checked));
    // With another chord the finding is dropped but the ground is still that of the shown record:
    // 30 ft, not the 20 ft that was checked.
    const ClearanceProfile other = ShownProfile(shown, &checked, &finding);
    EXPECT_FALSE(other.hasVehicle);
    EXPECT_EQ(other.chordLengthText, "30.0 ft");
}

TEST(ClearanceProfile, NoProfileForAChordTheCheckRefuses)
{
    DipDesignRecord record;
    record.m_chordLengthText = "20000";
    record.ParseDipInputs();
    EXPECT_FALSE(BuildClearanceProfile(record, nullptr).drawable);
    record.m_chordLengthText = "20";
    // A new text does not change the parsed number, so the parse has to be repeated before the
    // record is used again.
    record.ParseDipInputs();
    const ClearanceProfile profile = BuildClearanceProfile(record, nullptr);
    EXPECT_TRUE(profile.drawable);
    EXPECT_FALSE(profile.hasVehicle);
}

TEST(Clearance, LongestChordIsSearched)
{
    DipDesignRecord record;
    record.m_chordLengthText = "10000";
    record.m_vehicleLength = 60;
    record.m_vehicleClearance = 1;
    record.ParseDipInputs();
    RecordingSink messages;
    // Exactly 10000 ft passes, where 10000.5 is refused. The minimum stays at the vehicle's own
    // clearance, 1 ft x 12 = 12.0 inches.
    SearchClearance(record, messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(record.m_minClearanceText, "12.0") << "a long gentle dip never comes closer than the clearance";
}

// An infinite clearance must not print as a number. The vehicle length is left at its default of
// 0, so no point is examined and the contact distance stays "none".
TEST(Clearance, InfiniteClearanceIsUndefined)
{
    DipDesignRecord record;
    record.m_vehicleClearance = std::numeric_limits<double>::infinity();
    record.ParseDipInputs();
    RecordingSink messages;
    SearchClearance(record, messages);
    EXPECT_EQ(record.m_minClearanceText, "undefined");
    EXPECT_EQ(record.m_contactDistanceText, "none");
}

}  // namespace
