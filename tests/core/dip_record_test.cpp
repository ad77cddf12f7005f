#include "core/dip/dip_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(DipRecord, DefaultsParseToTheDefaultDip)
{
    DipDesignRecord record;
    EXPECT_EQ(record.m_designMode, IdealDesign);
    record.ParseDipInputs();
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
    EXPECT_NE(record.m_approachSlope, 7.3 * 1.2 * 0.01);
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
    using B = ModeBox;
    struct Row {
        DipDesignMode mode;
        std::vector<ModeBox> editable;
    };
    const Row rows[] = {
        {VariableDesign1, {B::DipDepth, B::ReverseGrade, B::ApproachGrade, B::DesignGrade}},
        {VariableDesign2, {B::DipDepth, B::ReverseSlopeDistance, B::ApproachDistance, B::DesignGrade}},
        {ExistingDipCheck, {B::ApproachGrade, B::ReverseGrade}},
        {IdealDesign, {B::DesignGrade}},
    };
    const ModeBox all[] = {B::DesignGrade, B::ReverseGrade, B::ApproachDistance,
                           B::ReverseSlopeDistance, B::DipDepth, B::ApproachGrade};
    for (const Row& row : rows) {
        for (ModeBox box : all) {
            const bool editable = std::find(row.editable.begin(), row.editable.end(), box) != row.editable.end();
            EXPECT_EQ(IsModeBoxReadOnly(row.mode, box), !editable)
                << "mode " << row.mode << ", box " << static_cast<int>(box);
        }
    }
}

}  // namespace
