/*
 * Checks stations, distances along a line written as whole stations, a plus and the rest, from
 * text to number and back, and then for the ends of a curve. Tables fix the accepted and the
 * written forms, and random distances check that reading and writing agree. The curve tests apply
 * a record, hand the snapshot and the PI's station in feet to StationsOfCurve, and compare the PC
 * and PT as text in the example's unit system. The tests share no state and can run in any order.
 */
#include "core/actions/curve_action.h"
#include "core/common/quantity_text.h"
#include "core/curve/station.h"
#include "core/plan/curve_plan.h"

#include "../examples/worked_examples.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr UnitSystem kUs = UnitSystem::UsCustomary;
constexpr UnitSystem kMetric = UnitSystem::Metric;

struct ReadCase {
    const char* text;
    UnitSystem system;
    bool reads;
    double distance;  // feet or metres, when it reads
};

// A station is 100 ft with two digits after the plus, or 1000 m with three, so 12+34.56 is 12 x
// 100 + 34.56 and the wrong digit count for the system is refused. The sign covers the whole:
// -1+20 is -120, not -80. Distances of 1e11 and beyond are refused in either notation.
TEST(Station, ReadsAsSurveyorsWriteIt)
{
    const ReadCase cases[] = {
        {"12+34.56", kUs, true, 1234.56},
        {"0+00", kUs, true, 0.0},
        {"0+05.5", kUs, true, 5.5},
        {"-0+50.00", kUs, true, -50.0},
        {"-1+20", kUs, true, -120.0},
        {"+12+34.56", kUs, true, 1234.56},
        {"  12+34.56\t", kUs, true, 1234.56},
        {"12+34.", kUs, true, 1234.0},
        {"99999999+99.99", kUs, true, 9999999999.99},
        {"1+234.567", kMetric, true, 1234.567},
        {"12+345", kMetric, true, 12345.0},
        {"-0+012.5", kMetric, true, -12.5},
        // A plain number, as any number box reads it.
        {"1234.56", kUs, true, 1234.56},
        {"-50", kMetric, true, -50.0},
        {"1e3", kUs, true, 1000.0},
        {"-0+00", kUs, true, 0.0},
        // Not stations.
        {"12+345", kUs, false, 0},
        {"1+234.567", kUs, false, 0},
        {"12+34.56", kMetric, false, 0},
        {"12+3", kUs, false, 0},
        {"12+34.5.6", kUs, false, 0},
        {"12+34+56", kUs, false, 0},
        {"12 + 34", kUs, false, 0},
        {"12+", kUs, false, 0},
        {"+", kUs, false, 0},
        {"-", kUs, false, 0},
        {"--0+50", kUs, false, 0},
        {"12+34.56 ft", kUs, false, 0},
        {"STA 12+34.56", kUs, false, 0},
        {"12+34,56", kUs, false, 0},
        {"", kUs, false, 0},
        {"   ", kMetric, false, 0},
        {"nan", kUs, false, 0},
        {"inf", kUs, false, 0},
        {"1e400", kUs, false, 0},
        {"1e11", kUs, false, 0},
        {"-1000000000+00", kUs, false, 0},
        {"99999999999999999999+00.00", kUs, false, 0},
    };
    for (const ReadCase& c : cases) {
        // No case reads as -7, so finding it afterwards proves that a refused text left the
        // caller's variable alone.
        double distance = -7.0;
        EXPECT_EQ(ReadStation(c.text, c.system, distance), c.reads) << '"' << c.text << '"';
        if (c.reads) {
            EXPECT_EQ(distance, c.distance) << c.text;
            // Minus zero compares equal to zero, so the check above would let it through for
            // -0+00. The sign bit has to be looked at separately.
            EXPECT_FALSE(std::signbit(distance) && distance == 0.0) << c.text << " reads as minus zero";
        } else {
            EXPECT_EQ(distance, -7.0) << c.text << " changed the value it did not read";
        }
    }
}

TEST(Station, ReadsInFeetFromEitherSystem)
{
    double feet = 0.0;
    ASSERT_TRUE(ReadStationFeet("0+304.800", kMetric, feet));
    // 304.8 / 0.3048 is 1000 up to rounding, hence the comparison with a small tolerance. The
    // station in feet needs no conversion and is compared exactly.
    EXPECT_DOUBLE_EQ(feet, 1000.0);
    ASSERT_TRUE(ReadStationFeet("10+00", kUs, feet));
    EXPECT_EQ(feet, 1000.0);
}

struct WriteCase {
    double distance;
    UnitSystem system;
    const char* text;
};

TEST(Station, WritesWholeStationsAPlusAndTheRest)
{
    // Rounding comes before the split at the plus: 99.999 becomes 100.00 and so 1+00.00, not
    // 0+100.00. A small negative that rounds to zero loses its minus sign, and what is not finite
    // is written as a word.
    const WriteCase cases[] = {
        {1234.56, kUs, "12+34.56"},
        {0.0, kUs, "0+00.00"},
        {-0.0, kUs, "0+00.00"},
        {-0.004, kUs, "0+00.00"},
        {5.0, kUs, "0+05.00"},
        {-50.0, kUs, "-0+50.00"},
        {-120.0, kUs, "-1+20.00"},
        {99.999, kUs, "1+00.00"},
        {1299.996, kUs, "13+00.00"},
        {1e10, kUs, "100000000+00.00"},
        {1234.567, kMetric, "1+234.567"},
        {12.5, kMetric, "0+012.500"},
        {-0.0004, kMetric, "0+000.000"},
        {999.9996, kMetric, "1+000.000"},
        {std::nan(""), kUs, "undefined"},
        {std::numeric_limits<double>::infinity(), kMetric, "undefined"},
        {-std::numeric_limits<double>::infinity(), kUs, "undefined"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(StationText(c.distance, c.system), c.text) << c.distance;
    EXPECT_EQ(StationTextOfFeet(1000.0, kMetric), "0+304.800");
}

// What is written reads back as the same station, and writes again the same.
TEST(Station, RoundTripsThroughItsText)
{
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> near(-500.0, 500.0);
    // Powers of ten from 0.001 to about 3.2e10, so small and large distances come up equally often
    // and all stay below the reader's limit.
    std::uniform_real_distribution<double> exponent(-3.0, 10.5);
    // Picked by hand: values at or near half of the last decimal in feet, the step to a full
    // station, and both signs close to the limit of 1e11.
    std::vector<double> distances = {0.0, 0.005, 0.0049999, 99.995, 100.0, -99.995, 9.99e10, -9.99e10};
    for (int i = 0; i < 2000; ++i) {
        distances.push_back(near(random));
        distances.push_back((i % 2 ? -1 : 1) * std::pow(10.0, exponent(random)));
    }
    for (UnitSystem system : {kUs, kMetric}) {
        const int decimals = system == kMetric ? 3 : 2;
        for (double distance : distances) {
            const std::string text = StationText(distance, system);
            double back = 0.0;
            ASSERT_TRUE(ReadStation(text, system, back)) << text;
            EXPECT_EQ(StationText(back, system), text);
            // Writing may move a distance by half its last decimal, 0.005 ft or 0.0005 m. The
            // second term allows for the spacing of doubles, which near 9.99e10 is about 0.000015.
            EXPECT_NEAR(back, distance, 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::fabs(distance) * 1e-15)
                << text;
        }
    }
}

TEST(Station, MessageGivesAnExampleOfItsOwnSystem)
{
    // Each example is a station of its system, and none of the other.
    double distance = 0.0;
    EXPECT_TRUE(ReadStation("12+34.56", kUs, distance));
    EXPECT_FALSE(ReadStation("12+34.56", kMetric, distance));
    EXPECT_TRUE(ReadStation("1+234.567", kMetric, distance));
    EXPECT_FALSE(ReadStation("1+234.567", kUs, distance));
    // The lines above show that each example reads in its own system alone. These tie them to the
    // message, which has to quote the same text.
    EXPECT_NE(EnterStationMessage(kUs).find("12+34.56"), std::string::npos);
    EXPECT_NE(EnterStationMessage(kMetric).find("1+234.567"), std::string::npos);
}

// The first worked curve at PI 10+00: T = R tan(22.5 degrees) with the
// unrounded radius 200 / (45 x 0.0174533) = 254.6478 ft, so T = 105.4786 ft,
// the PC at 10+00 - 1+05.48 = 8+94.52 and the PT 200 ft on at 10+94.52.
// The stinger's 500 ft at 90 degrees: R = T = 318.3097 ft, PC 6+81.69,
// PT 11+81.69. The corner it cannot make still has its stations: 50 ft at
// 90 degrees, T = 31.8310 ft, PC 9+68.17, PT 10+18.17.
struct StationExample {
    const char* example;
    UnitSystem system;
    const char* pi;
    // In feet for the metric examples too, while pi, pc and pt are texts in the example's own
    // system.
    double tangentLength;  // ft
    const char* pc;
    const char* pt;
};

TEST(CurveStations, OfTheWorkedExamplesFromTheUnroundedTangent)
{
    const StationExample cases[] = {
        {"tractor_trailer", kUs, "10+00", 105.4786, "8+94.52", "10+94.52"},
        {"stinger", kUs, "10+00.00", 318.3097, "6+81.69", "11+81.69"},
        {"stinger_without_length3", kUs, "1000", 318.3097, "6+81.69", "11+81.69"},
        {"cannot_make_the_corner", kUs, "10+00", 31.8310, "9+68.17", "10+18.17"},
        // 304.8 m is 1000 ft: PC 894.5214 ft = 272.650 m, PT 1094.5214 ft = 333.610 m.
        {"metric_tractor_trailer", kMetric, "0+304.800", 105.4786, "0+272.650", "0+333.610"},
        // 152.4 m at 90 degrees: T = R = 97.0203 m, PC 207.779 m, PT 360.179 m.
        {"metric_stinger", kMetric, "304.8", 318.3097, "0+207.779", "0+360.179"},
    };
    for (const StationExample& c : cases) {
        const std::vector<WorkedExample>& examples = c.system == kMetric ? MetricWorkedExamples() : WorkedExamples();
        const WorkedExample* example = nullptr;
        // Runs through the whole list and leaves the pointer null when no name matches, which the
        // ASSERT reports before it is used.
        for (const WorkedExample& e : examples)
            example = std::string(e.name) == c.example ? &e : example;
        ASSERT_TRUE(example) << c.example;
        RecordingSink sink;
        const CurveSnapshot snapshot = ApplyCurve(TypedCurve(*example), sink);
        double pi = 0.0;
        ASSERT_TRUE(ReadStationFeet(c.pi, c.system, pi)) << c.pi;
        const std::optional<CurveStations> stations = StationsOfCurve(snapshot, pi);
        ASSERT_TRUE(stations) << c.example;
        // Half a unit of the fourth decimal, the precision the table's tangents are given to.
        EXPECT_NEAR(stations->tangentLength, c.tangentLength, 5e-5) << c.example;
        EXPECT_EQ(StationTextOfFeet(stations->pc, c.system), c.pc) << c.example;
        // Compared through the writer, because the PI is typed in several forms: 10+00 and 1000
        // both come out as 10+00.00.
        EXPECT_EQ(StationTextOfFeet(stations->pi, c.system), StationTextOfFeet(pi, c.system)) << c.example;
        EXPECT_EQ(StationTextOfFeet(stations->pt, c.system), c.pt) << c.example;
        // The PT is reached along the curve and not along the tangents: 200 ft on from the PC in
        // the first example, where two tangents would make 210.96 ft.
        EXPECT_EQ(stations->pt - stations->pc, snapshot.shown.m_curveLength) << "the curve length as typed";
    }
}

// A curve the plan cannot draw has no PC and PT to give stations to.
TEST(CurveStations, NoneWhereThePlanHasNoCurve)
{
    struct Case {
        const char* name;
        std::int32_t foresight, backsight;
        double length;
    };
    // The angle is the backsight less 180 less the foresight: 225 - 180 - 45 = 0 has no turn, and
    // 675 - 180 - 90 = 405 is more than a full circle. The last case has a good angle but no
    // length.
    const Case cases[] = {
        {"azimuths 180 apart", 45, 225, 200},
        {"equal azimuths, 180 degrees", 0, 0, 200},
        {"azimuths that give 405 degrees", 90, 675, 200},
        {"no curve length", 90, 315, 0},
    };
    for (const Case& c : cases) {
        // Starts from a curve that can be drawn, so the three values set below are what takes the
        // stations away.
        CurveRecord record = FirstWorkedCurve();
        record.m_foresightAzimuth = c.foresight;
        record.m_backsightAzimuth = c.backsight;
        record.m_curveLength = c.length;
        RecordingSink sink;
        const CurveSnapshot snapshot = ApplyCurve(record, sink);
        // Asks the plan as well, so that the two cannot come to disagree on which curves exist.
        EXPECT_FALSE(BuildCurvePlan(snapshot).drawable) << c.name;
        EXPECT_FALSE(StationsOfCurve(snapshot, 1000.0)) << c.name;
    }
    RecordingSink sink;
    const CurveSnapshot first = ApplyCurve(FirstWorkedCurve(), sink);
    EXPECT_FALSE(StationsOfCurve(first, std::nan(""))) << "a PI station that is no number";
}

TEST(CurveStations, FromAPiAreATangentBackAndACurveOn)
{
    // PC = -20 - 30 = -50 and PT = -50 + 100 = 50. A PT taken as the PI plus the tangent would be
    // 10.
    const CurveStations s = StationsFromPi(-20.0, 30.0, 100.0);
    EXPECT_EQ(s.pc, -50.0);
    EXPECT_EQ(s.pt, 50.0);
    EXPECT_EQ(StationText(s.pc, kUs), "-0+50.00");
    // T = R tan(angle / 2): at 90 degrees tan 45 is 1 and the tangent equals the radius, and at 60
    // degrees tan 30 is 1 over the root of 3.
    EXPECT_DOUBLE_EQ(TangentLength(100.0, 90.0), 100.0);
    EXPECT_DOUBLE_EQ(TangentLength(100.0, 60.0), 100.0 / std::sqrt(3.0));
}

}  // namespace
