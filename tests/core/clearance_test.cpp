#include "dip/clearance_check.h"

#include "dip/dip_record.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

namespace {

const char* const kBottoming = "You are bottoming out!!";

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
    record.m_vehicleLength = c.vehicleLength;
    record.m_vehicleClearance = c.vehicleClearance;
    record.ParseDipInputs();
    const DipDesignRecord before = record;

    RecordingSink messages;
    SearchClearance(record, messages);

    EXPECT_EQ(record.m_minClearanceText, c.minClearance);
    EXPECT_EQ(record.m_contactDistanceText, c.contactDistance);
    EXPECT_EQ(messages.shown, c.bottomsOut ? std::vector<std::string>{kBottoming} : std::vector<std::string>{});
    // The check writes its two results and nothing the design shows.
    EXPECT_EQ(record.m_cutDepthText, before.m_cutDepthText);
    EXPECT_EQ(record.m_approachGradeText, before.m_approachGradeText);
    EXPECT_EQ(record.m_dipDepth, before.m_dipDepth);
}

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

TEST(Clearance, LongestChordIsSearched)
{
    DipDesignRecord record;
    record.m_chordLengthText = "10000";
    record.m_vehicleLength = 60;
    record.m_vehicleClearance = 1;
    record.ParseDipInputs();
    RecordingSink messages;
    SearchClearance(record, messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(record.m_minClearanceText, "12.0") << "a long gentle dip never comes closer than the clearance";
}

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
