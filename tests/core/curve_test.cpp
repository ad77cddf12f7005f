/*
 * Feeds azimuths, a curve length and vehicle lengths to ComputeCurve and compares the five result
 * texts, the message and the returned flag. The results are computed in the order angle, radius,
 * effective length, off-tracking and lane width, and a refusal stops at its step. The table fills
 * the boxes with a marker first, so each row shows how far its computation came. Two further tests
 * pin the case where the effective length equals the radius and what the working texts hold
 * afterwards.
 */
#include "core/curve/curve_record.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A result the computation does not reach keeps the text its box showed.
const char* const kKept = "kept";

const char* const kNoCurve = kNoCurveMessage;
const char* const kThreeLengths = kThreeLengthsMessage;
const char* const kCorner = kCannotMakeCornerMessage;

struct CurveCase {
    const char* name;
    std::int32_t foresight, backsight;
    double curveLength;
    VehicleType vehicle;
    double length1, length2, length3;
    // The expected return value of ComputeCurve. Among these rows it is false only for the one
    // without a curve; a refusal over the vehicle still returns true, as angle and radius are new
    // by then.
    bool showAgain;
    const char* angle;
    const char* radius;
    const char* effective;
    const char* offTracking;
    const char* laneWidth;
    const char* message;  // nullptr: none
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveExamples : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveExamples, GiveTheirResultTexts)
{
    const CurveCase& c = GetParam();
    CurveRecord record;
    record.m_foresightAzimuth = c.foresight;
    record.m_backsightAzimuth = c.backsight;
    record.m_curveLength = c.curveLength;
    record.m_vehicleType = c.vehicle;
    record.m_length1 = c.length1;
    record.m_length2 = c.length2;
    record.m_length3 = c.length3;
    // The boxes start with a text no computation produces, so one left untouched can be told from
    // one rewritten with the same value.
    record.m_centralAngleText = record.m_radiusText = record.m_effectiveLengthText = record.m_offTrackingText =
        record.m_maxLaneWidthText = kKept;

    RecordingSink messages;
    EXPECT_EQ(record.ComputeCurve(messages), c.showAgain);

    EXPECT_EQ(record.m_centralAngleText, c.angle);
    EXPECT_EQ(record.m_radiusText, c.radius);
    EXPECT_EQ(record.m_effectiveLengthText, c.effective);
    EXPECT_EQ(record.m_offTrackingText, c.offTracking);
    EXPECT_EQ(record.m_maxLaneWidthText, c.laneWidth);
    std::vector<std::string> expected;
    // A null message stands for silence and must not reach push_back, because a std::string cannot
    // be built from a null pointer.
    if (c.message)
        expected.push_back(c.message);
    EXPECT_EQ(messages.shown, expected);
}

constexpr auto TT = StandardTractorTrailer;
constexpr auto SL = StingerLogTruck;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The first row traced: |90 - 315| - 180 = 45 degrees, 200 / (45 x 0.0174533) = 254.6 ft,
// sqrt(15^2 + 40^2) = 42.7 ft, and a lane of 12 + 3.5 ft. For the stinger Length 2 is subtracted:
// 3, 5, 1 gives 9 - 25 + 1 = -15 under the root. The extreme azimuths differ by 4294967295, too
// much for 32-bit signed arithmetic; their radius is tiny but above 0, so dividing it by a length
// of 0 gives infinity and not the undefined 0 / 0 of the defaults.
INSTANTIATE_TEST_SUITE_P(Curves, CurveExamples,
    testing::Values(
        CurveCase{"tractor_trailer", 90, 315, 200, TT, 15, 40, 0, true,
                  "45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft", nullptr},
        CurveCase{"stinger", 10, 100, 500, SL, 20, 5, 30, true,
                  "90 degrees", "318.3 ft", "35.7 ft", "2.0 ft", "14.0 ft", nullptr},
        CurveCase{"long_trailer", 30, 150, 100, TT, 60, 60, 0, true,
                  "60 degrees", "95.5 ft", "84.9 ft", "28.4 ft", "40.4 ft", nullptr},
        CurveCase{"azimuths_swapped", 315, 90, 200, TT, 15, 40, 0, true,
                  "45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft", nullptr},
        // All lengths 0 divide by zero in the exponent; nothing stops it.
        CurveCase{"defaults", 0, 0, 0, TT, 0, 0, 0, true,
                  "180 degrees", "0.0 ft", "0.0 ft", "undefined", "undefined", nullptr},
        CurveCase{"across_north", 350, 10, 0, TT, 0, 0, 0, true,
                  "160 degrees", "0.0 ft", "0.0 ft", "undefined", "undefined", nullptr},
        CurveCase{"no_curve", 45, 225, 100, TT, 15, 40, 0, false,
                  "0 degrees", kKept, kKept, kKept, kKept, kNoCurve},
        CurveCase{"stinger_without_length3", 10, 100, 500, SL, 20, 5, 0, true,
                  "90 degrees", "318.3 ft", kKept, kKept, kKept, kThreeLengths},
        CurveCase{"stinger_negative_length3", 10, 100, 500, SL, 20, 5, -3, true,
                  "90 degrees", "318.3 ft", kKept, kKept, kKept, kThreeLengths},
        CurveCase{"too_long_for_corner", 0, 90, 50, TT, 15, 30, 0, true,
                  "90 degrees", "31.8 ft", "33.5 ft", kKept, kKept, kCorner},
        // Length 3 counts for the tractor-trailer too.
        CurveCase{"tractor_trailer_with_length3", 90, 315, 200, TT, 15, 40, 20, true,
                  "45 degrees", "254.6 ft", "47.2 ft", "4.3 ft", "16.3 ft", nullptr},
        // sqrt of a negative: the corner test lets it through.
        CurveCase{"stinger_square_root_of_negative", 10, 100, 500, SL, 3, 5, 1, true,
                  "90 degrees", "318.3 ft", "undefined", "undefined", "undefined", nullptr},
        CurveCase{"extreme_azimuths", kMax, kMin, 100, TT, 0, 0, 0, true,
                  "4294967115 degrees", "0.0 ft", "0.0 ft", "0.0 ft", "12.0 ft", nullptr},
        CurveCase{"extreme_azimuths_swapped", kMin, kMax, 100, TT, 0, 0, 0, true,
                  "4294967115 degrees", "0.0 ft", "0.0 ft", "0.0 ft", "12.0 ft", nullptr}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// Pins the edge of the corner test: a vehicle exactly as long as the radius is accepted, and only
// a longer one is refused. The inputs are chosen so that no rounding falls between the two values.
TEST(Curve, EffectiveLengthEqualToTheRadiusPasses)
{
    CurveRecord record;
    record.m_foresightAzimuth = 0;
    record.m_backsightAzimuth = 90;
    // Azimuths 0 and 90 give a central angle of 90 degrees, so the radius is 100 / 1.570797 =
    // 63.66 ft.
    record.m_curveLength = 100;
    // The same division as the radius, so the two are the same double.
    record.m_length1 = 100 / (90 * 0.0174533);
    RecordingSink messages;
    // The test stops here if the computation gave up, since the texts below would then say nothing
    // about the edge.
    ASSERT_TRUE(record.ComputeCurve(messages));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(record.m_radiusText, "63.7 ft");
    EXPECT_EQ(record.m_effectiveLengthText, "63.7 ft");
    // R (1 - exp(-1.35 + 0.216)): 63.66 x 0.6783
    EXPECT_EQ(record.m_offTrackingText, "43.2 ft");
    // The lane is 12 ft plus the off-tracking: 12 + 43.2.
    EXPECT_EQ(record.m_maxLaneWidthText, "55.2 ft");
}

// Radius, effective length, off-tracking and lane width pass through one shared working text, so
// what remains is the lane width, the last one built. Angles have a working text of their own,
// which still holds the central angle.
TEST(Curve, WorkingTextsHoldTheLastTextBuilt)
{
    CurveRecord record;
    record.m_foresightAzimuth = 90;
    record.m_backsightAzimuth = 315;
    record.m_curveLength = 200;
    record.m_length1 = 15;
    record.m_length2 = 40;
    RecordingSink messages;
    record.ComputeCurve(messages);
    EXPECT_EQ(record.m_lengthWorkText, "15.5 ft");
    EXPECT_EQ(record.m_angleWorkText, "45 degrees");
}

}  // namespace
