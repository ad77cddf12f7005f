// The program's own words, exactly as the user reads them (typos and all):
// the one place the tests spell them out.
#include "core/curve/curve_record.h"
#include "core/curve/station.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_solver.h"
#include "core/landxml/alignment.h"

#include <gtest/gtest.h>

namespace {

// Pins the wording by comparing what the constants and functions give with literal text written
// out here. Changing a message therefore means changing its row too; a changed constant alone
// fails the test.
TEST(Messages, AreTheProgramsOwnWords)
{
    // Left is what the program gives, right the words expected. Three rows call a function instead
    // of naming a constant: 0.84 comes out as 0.8 ft, with one decimal, and the station example
    // follows the unit system, 12+34.56 for US customary and 1+234.567 for metric.
    const std::pair<std::string, std::string> messages[] = {
        {kNoCurveMessage, "There is no curve to analyze, check your azimuths."},
        {kThreeLengthsMessage, "You must enter a value in all three lengths to run this analysis."},
        {kCannotMakeCornerMessage, "The effective length is larger than the radius,\n you can't make the corner."},
        {kSteeperApproachMessage, "Your approach grade must be greater than your design grade!"},
        {kImpossibleMessage, "You're design is impossible to build."},
        {kBottomingOutMessage, "You are bottoming out!!"},
        {kNotSettledMessage,
         "The design does not settle on one dip depth; the results shown are those of the last design pass."},
        {kTooDeepMessage, "No dip up to 100000 ft deep fits these grades and this chord length."},
        {kLongChordMessage, "The chord length must be at most 10000 ft."},
        {kChordNotANumberMessage, "The chord length must be a finite number of feet."},
        {TooShallowMessage(0.84), "The dip depth is too small for these grades and this chord length: "
                                  "the smallest actual dip depth they give is 0.8 ft."},
        {EnterStationMessage(UnitSystem::UsCustomary), "Please enter a station, such as 12+34.56."},
        {EnterStationMessage(UnitSystem::Metric), "Please enter a station, such as 1+234.567."},
        {kOwnRadiusNote, "Computed from the curve's own radius and central angle, in decimal degrees."},
        {kNoOwnCurveMessage, "This curve has no radius and central angle to analyze."},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run reports each message that differs.
    for (const auto& [shown, words] : messages)
        EXPECT_EQ(shown, words);
}

}  // namespace
