// Each bound at the function that holds it, and the messages of an action.
#include "core/common/action_messages.h"
#include "core/common/number_text.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_record.h"
#include "core/dip/dip_solver.h"
#include "recording_sink.h"

#include "core/fields/field_catalogue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

const char* const kImpossible = kImpossibleMessage;
const char* const kNotSettled =
    "The design does not settle on one dip depth; the results shown are those of the last design pass.";
const char* const kLongChord = kLongChordMessage;
const char* const kTooDeep = kTooDeepMessage;
const char* const kSteeper = kSteeperApproachMessage;

// Duplicates are judged per action and the order of first showing is kept: a, b, a, c, b reaches
// the sink as a, b, c, and Shown() gives the same list.
TEST(ActionMessages, ShowsEachTextOncePerActionInOrder)
{
    RecordingSink boxes;
    ActionMessages action(boxes);
    for (const char* text : {"a", "b", "a", "c", "b"})
        action.ShowMessage(text);
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(action.Shown(), boxes.shown);
    // Begin empties the action's own list but not the sink's, so the second "a" passes through:
    // Shown() then holds that one text while boxes still has all four.
    action.Begin();
    action.ShowMessage("a");
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(action.Shown(), std::vector<std::string>{"a"});
}

// One row of box texts with the exact messages expected from the run. The rows are filled by
// position, so a field added in the middle shifts the values that follow it.
struct DipRun {
    const char* name;
    DipDesignMode mode;
    double designGrade;
    const char* approachGrade, *reverseGrade, *chordLength, *dipDepth, *approachDistance, *reverseSlopeDistance;
    std::vector<std::string> messages;  // as one action shows them
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DipRun.
// It makes a failure show the row's name instead of the raw bytes.
void PrintTo(const DipRun& r, std::ostream* os) { *os << r.name; }

class ActionsOverDesigns : public testing::TestWithParam<DipRun> {};

TEST_P(ActionsOverDesigns, ShowTheirMessagesOnce)
{
    const DipRun& c = GetParam();
    DipDesignRecord record;
    record.m_designMode = c.mode;
    record.m_designGrade = c.designGrade;
    record.m_approachGradeText = c.approachGrade;
    record.m_reverseGradeText = c.reverseGrade;
    record.m_chordLengthText = c.chordLength;
    record.m_dipDepthText = c.dipDepth;
    record.m_approachDistanceText = c.approachDistance;
    record.m_reverseSlopeDistanceText = c.reverseSlopeDistance;
    // The solver works with parsed numbers, so the parse has to follow the text assignments above.
    record.ParseDipInputs();
    RecordingSink boxes;
    ActionMessages action(boxes);
    // The lambda hands the solver the clearance check to run with a design. Solver and check
    // report to the same action, so a message repeated over many passes reaches boxes once.
    DipSolver(record, action).RunSelectedMode([&] { CheckClearanceOnRecord(record, action); });
    EXPECT_EQ(boxes.shown, c.messages);
}

// The last two rows differ only in the approach grade, 4 against 6, under the same 20000 ft chord.
// Together they pin the order of the two refusals: the grade is judged first, and the chord only
// once the grade is steep enough.
INSTANTIATE_TEST_SUITE_P(Storms, ActionsOverDesigns,
    testing::Values(
        // 100 passes, each below 0: once, then why it stopped.
        DipRun{"does_not_settle", VariableDesign2, 6.47, "6", "3", "1", "-0.5", "0.49", "875", {kImpossible, kNotSettled}},
        DipRun{"two_passes_below_zero", VariableDesign1, 5, "6", "3", "30", "", "0", "0", {kImpossible}},
        // The tangent offset overflows on the walk: no depth worth quoting.
        DipRun{"overflowing_offset", ExistingDipCheck, 5, "6", "-1e307", "10000", "1.5", "0", "0", {kTooDeep}},
        DipRun{"huge_offset", ExistingDipCheck, 5, "6", "-1e300", "100", "1.5", "0", "0", {kTooDeep}},
        // A gentle approach stops Variable Design 1 before the chord matters.
        DipRun{"gentle_approach_long_chord", VariableDesign1, 5, "4", "3", "20000", "1.5", "0", "0", {kSteeper}},
        DipRun{"steep_approach_long_chord", VariableDesign1, 5, "6", "3", "20000", "1.5", "0", "0", {kLongChord}}),
    [](const testing::TestParamInfo<DipRun>& info) { return std::string(info.param.name); });

// The profile searches bound their own walk, whoever calls them.
TEST(ProfileSearch, RefusesAChordItCannotWalk)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Two finite chords over the 10000 ft limit and three values that are no length at all. Adding
    // 1 to 1e20 leaves a double unchanged, so a walk by single feet would never end there.
    for (double chord : {1e9, 1e20, nan, inf, -inf}) {
        for (bool ideal : {true, false}) {
            DipDesignRecord record;
            record.ParseDipInputs();
            // Set after the parse, which would replace it with the number read from the chord
            // text. This way the value reaches the search without passing any check on the text.
            record.m_chordLength = chord;
            record.m_targetDipDepth = 1.5;
            RecordingSink messages;
            DipSolver solver(record, messages);
            // Both searches must refuse by themselves, with false and exactly one message, so each
            // gets a fresh record and sink.
            EXPECT_FALSE(ideal ? solver.SearchIdealDipProfile() : solver.SearchDipProfile()) << chord;
            // Minus infinity is at most 10000 ft; it is no number of feet.
            const char* why = std::isfinite(chord) ? kLongChord : kChordNotANumberMessage;
            EXPECT_EQ(messages.shown, std::vector<std::string>{why}) << chord;
        }
    }
}

TEST(ProfileSearch, WalksTheLongestAllowedChord)
{
    DipDesignRecord record;
    record.ParseDipInputs();
    // The limit itself is still allowed. Whether a profile is found does not matter here, so the
    // result of the search is ignored and only the chord message is ruled out.
    record.m_chordLength = 10000;
    RecordingSink messages;
    DipSolver solver(record, messages);
    solver.SearchIdealDipProfile();
    for (const std::string& m : messages.shown)
        EXPECT_NE(m, kLongChord);
}

TEST(ClearanceSearch, RefusesAChordThatIsNoNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double chord : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        DipDesignRecord record;
        record.ParseDipInputs();
        record.m_chordLength = chord;
        record.m_vehicleLength = 40;
        record.m_vehicleClearance = 1;
        // A marker text: if the refused search wrote any result, this would be gone.
        record.m_minClearanceText = "kept";
        RecordingSink messages;
        SearchClearance(record, messages);
        EXPECT_EQ(messages.shown, std::vector<std::string>{kChordNotANumberMessage});
        EXPECT_EQ(record.m_minClearanceText, "kept");
    }
}

TEST(ModeBoxes, NoModeHoldsNothingReadOnly)
{
    for (const DipField& field : DipFields()) {
        if (!FollowsTheChoice(field))
            continue;
        for (int mode : {-1, 4, INT_MAX, INT_MIN})
            EXPECT_FALSE(IsReadOnlyFor(field, mode)) << field.key << " in " << mode;
    }
    // The counterpart to the loop: without it, a function that answered false for everything would
    // pass.
    EXPECT_TRUE(IsReadOnlyFor(*FindField("approach_grade"), IdealDesign));
}

TEST(ResultTexts, TheLargestDoublesAreWrittenWhole)
{
    std::string text;
    // The result is a reference and the next call is given the same buffer, so the checks on
    // largest have to come before text is used again.
    const std::string& largest = FormatFeet(text, DBL_MAX);
    EXPECT_EQ(largest.size(), 309u + 5u);  // 309 digits, ".0 ft"
    EXPECT_EQ(largest.substr(0, 6), "179769");
    EXPECT_EQ(FormatFeet(text, -DBL_MAX).substr(0, 7), "-179769");
    EXPECT_EQ(FormatPercent(text, std::nan("")), "undefined");
}

}  // namespace
