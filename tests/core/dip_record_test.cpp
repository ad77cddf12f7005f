/*
 * Checks how a dip design record turns the texts of its boxes into numbers, how the ideal grades
 * are filled in as rounded texts, and which boxes a mode leaves open for typing. Because parsing
 * starts from the shown text, digits lost in rounding do not come back in the calculation.
 */
#include "core/dip/dip_record.h"

#include "core/fields/control_ids.h"
#include "core/fields/field_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(DipRecord, DefaultsParseToTheDefaultDip)
{
    DipDesignRecord record;
    EXPECT_EQ(record.m_designMode, IdealDesign);
    record.ParseDipInputs();
    // Slopes are fractions, not percentages: a grade of 3% is held as 0.03.
    EXPECT_EQ(record.m_designSlope, 0.05);
    EXPECT_EQ(record.m_reverseSlope, 0.03);
    EXPECT_EQ(record.m_dipDepth, 1.5);
    EXPECT_EQ(record.m_approachSlope, 0.06);
    EXPECT_EQ(record.m_approachDistance, 0.0);
    EXPECT_EQ(record.m_chordLength, 5.0);
    EXPECT_EQ(record.m_reverseSlopeDistance, 0.0);
}

TEST(DipRecord, ResultsLeftInBoxesReadBackAsTheirNumbers)
{
    DipDesignRecord record;
    record.m_approachDistanceText = "12.3 ft";
    record.m_approachGradeText = "8.8%";  // the rounded fill, not 7.3 x 1.2
    record.m_reverseGradeText = "";
    record.m_reverseSlopeDistanceText = "undefined";
    record.ParseDipInputs();
    EXPECT_EQ(record.m_approachDistance, 12.3);
    EXPECT_EQ(record.m_approachSlope, 8.8 * 0.01);
    // 7.3 x 1.2 is 8.76, which would give 0.0876 where the shown text gives 0.088.
    EXPECT_NE(record.m_approachSlope, 7.3 * 1.2 * 0.01);
    // An empty text and one without a number both read as 0; neither falls back to the default.
    EXPECT_EQ(record.m_reverseSlope, 0.0);
    EXPECT_EQ(record.m_reverseSlopeDistance, 0.0);
}

}  // namespace

#include "core/dip/dip_modes.h"

namespace {

TEST(IdealFill, ShowsTheGradesRoundedToOneDecimal)
{
    DipDesignRecord record;
    FillIdealGrades(record);
    EXPECT_EQ(record.m_reverseGradeText, "3.0%");
    EXPECT_EQ(record.m_approachGradeText, "6.0%");
    // The approach grade is 1.2 times this, 8.76, shown as 8.8%. FillIdealApproachGrade must leave
    // the reverse grade alone.
    record.m_designGrade = 7.3;
    record.m_reverseGradeText = "untouched";
    FillIdealApproachGrade(record);
    EXPECT_EQ(record.m_approachGradeText, "8.8%");
    EXPECT_EQ(record.m_reverseGradeText, "untouched");
    record.ParseDipInputs();
    EXPECT_EQ(record.m_approachSlope, 8.8 * 0.01);
}

TEST(ModeBoxes, EachModeLeavesItsInputsEditable)
{
    using namespace res;
    struct Row {
        DipDesignMode mode;
        std::vector<int> editable;
    };
    const Row rows[] = {
        {VariableDesign1, {kDipDepthBox, kReverseGradeBox, kApproachGradeBox, kDesignGradeBox}},
        {VariableDesign2, {kDipDepthBox, kReverseSlopeDistanceBox, kApproachDistanceBox, kDesignGradeBox}},
        {ExistingDipCheck, {kApproachGradeBox, kReverseGradeBox}},
        {IdealDesign, {kDesignGradeBox}},
    };
    const int all[] = {kDesignGradeBox, kReverseGradeBox, kApproachDistanceBox,
                       kReverseSlopeDistanceBox, kDipDepthBox, kApproachGradeBox};
    // Counting over the whole catalogue catches a field that follows the mode but is not listed in
    // the array above.
    int following = 0;
    for (const DipField& field : DipFields())
        following += FollowsTheChoice(field) ? 1 : 0;
    EXPECT_EQ(following, 6) << "six boxes follow the mode";
    for (const Row& row : rows) {
        for (int id : all) {
            const bool editable = std::find(row.editable.begin(), row.editable.end(), id) != row.editable.end();
            ASSERT_TRUE(FieldOfControl(id));
            EXPECT_TRUE(FollowsTheChoice(*FieldOfControl(id))) << id;
            // Read-only has to be the exact opposite of being listed in the row, so an extra open
            // box fails as well as a closed one.
            EXPECT_EQ(IsReadOnlyFor(*FieldOfControl(id), row.mode), !editable) << "mode " << row.mode << ", box " << id;
        }
    }
}

}  // namespace
