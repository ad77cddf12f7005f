#include "dip/dip_record.h"

#include <gtest/gtest.h>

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
