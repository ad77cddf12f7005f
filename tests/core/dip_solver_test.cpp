/*
 * Runs the dip solver on whole designs and compares the texts it leaves in the result boxes, the
 * messages it shows and, where a row lists them, the depths of its passes. A table row goes
 * through RecordFor, which fills and parses a record, then RunSelectedMode, then ExpectResults.
 * Result boxes start out with a marker text, which tells a design that wrote nothing from one that
 * did. Separate tests cover the check made before an existing dip is designed, the limit on the
 * chord length, and the single compute operations.
 */
#include "core/dip/dip_solver.h"

#include "core/dip/chord_limit.h"
#include "core/dip/dip_record.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

namespace {

// A text the design does not write keeps what its box showed.
const char* const K = "kept";

const char* const kImpossible = kImpossibleMessage;
const char* const kSteeper = kSteeperApproachMessage;
const char* const kNotSettled =
    "The design does not settle on one dip depth; the results shown are those of the last design pass.";
const char* const kLongChord = kLongChordMessage;
const char* const kTooDeep = kTooDeepMessage;

// What a user would have entered, mostly as box texts so that parsing is part of the test. The
// defaults describe one ordinary dip, and a row states only what differs from it.
struct Inputs {
    std::int32_t mode;
    double designGrade = 5;
    const char* approachGrade = "6";
    const char* reverseGrade = "3";
    const char* chordLength = "5";
    const char* dipDepth = "1.5";
    const char* approachDistance = "0";
    const char* reverseSlopeDistance = "0";
};

// A field left alone means that the solver must not write that box.
struct Results {
    const char* approachGrade = K;
    const char* reverseGrade = K;
    const char* reverseSlopeDistance = K;
    const char* approachDistance = K;
    const char* cutDepth = K;
    const char* tangentDistance = K;
    const char* actualDipDepth = K;
};

// Messages are compared as a whole list, so their order and repetition count: variable1_impossible
// expects the same text twice.
struct DesignCase {
    const char* name;
    Inputs in;
    Results out;
    std::vector<std::string> messages;
    std::vector<double> passDepths;  // empty: not checked
};

// Fills a record as its boxes would be, with every result box showing "kept"
// wherever the mode reads nothing from it.
DipDesignRecord RecordFor(const Inputs& in)
{
    DipDesignRecord r;
    r.m_designMode = in.mode;
    r.m_designGrade = in.designGrade;
    r.m_approachGradeText = in.approachGrade;
    r.m_reverseGradeText = in.reverseGrade;
    r.m_chordLengthText = in.chordLength;
    r.m_dipDepthText = in.dipDepth;
    r.m_approachDistanceText = in.approachDistance;
    r.m_reverseSlopeDistanceText = in.reverseSlopeDistance;
    r.m_cutDepthText = r.m_tangentDistanceText = r.m_actualDipDepthText = K;
    // Parsing has to come before the markers are put into the boxes below: the solver works from
    // the numbers taken here, and the marker holds no number.
    r.ParseDipInputs();
    // Boxes that are results in this mode start as "kept" once parsed.
    if (in.mode == VariableDesign2) {
        r.m_approachGradeText = r.m_reverseGradeText = K;
    } else {
        r.m_approachDistanceText = r.m_reverseSlopeDistanceText = K;
    }
    return r;
}

// Boxes that are inputs in the mode must still show the entered text, so they are compared with
// the inputs. A row's expected value for such a box is not looked at.
void ExpectResults(const DipDesignRecord& r, const Inputs& in, const Results& out)
{
    if (in.mode == VariableDesign2) {
        EXPECT_EQ(r.m_approachGradeText, out.approachGrade);
        EXPECT_EQ(r.m_reverseGradeText, out.reverseGrade);
        EXPECT_EQ(r.m_approachDistanceText, in.approachDistance);
        EXPECT_EQ(r.m_reverseSlopeDistanceText, in.reverseSlopeDistance);
    } else {
        EXPECT_EQ(r.m_approachGradeText, in.approachGrade);
        EXPECT_EQ(r.m_reverseGradeText, in.reverseGrade);
        EXPECT_EQ(r.m_approachDistanceText, out.approachDistance);
        EXPECT_EQ(r.m_reverseSlopeDistanceText, out.reverseSlopeDistance);
    }
    EXPECT_EQ(r.m_cutDepthText, out.cutDepth);
    EXPECT_EQ(r.m_tangentDistanceText, out.tangentDistance);
    EXPECT_EQ(r.m_actualDipDepthText, out.actualDipDepth);
    EXPECT_EQ(r.m_dipDepthText, in.dipDepth) << "the entered dip depth is never written";
}

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

class DipDesigns : public testing::TestWithParam<DesignCase> {};

TEST_P(DipDesigns, GiveTheirResultsAndMessages)
{
    const DesignCase& c = GetParam();
    DipDesignRecord record = RecordFor(c.in);
    RecordingSink messages;
    DipSolver solver(record, messages);
    int checks = 0;
    solver.RunSelectedMode([&] { ++checks; });

    ExpectResults(record, c.in, c.out);
    EXPECT_EQ(messages.shown, c.messages);
    if (!c.passDepths.empty()) {
        // The depths are compared exactly, so the rows carry the digits left by repeated addition:
        // 1.0 plus seven steps of 0.1 gives 1.7000000000000006, not 1.7.
        EXPECT_EQ(solver.PassDepths(), c.passDepths);
    }
    // None of the table rows uses ExistingDipCheck, so the callback must not run.
    EXPECT_EQ(checks, 0);
}

// For the modes that work out distances. The grades keep the marker, which does no harm because
// ExpectResults compares them with the inputs there.
Results Distances(const char* rsd, const char* ad, const char* cut, const char* tan, const char* actual)
{
    Results r;
    r.reverseSlopeDistance = rsd;
    r.approachDistance = ad;
    r.cutDepth = cut;
    r.tangentDistance = tan;
    r.actualDipDepth = actual;
    return r;
}

// For variable design 2. The reverse grade comes first here, while Grades1 below takes the
// approach grade first.
Results Grades(const char* rg, const char* ag, const char* cut, const char* tan, const char* actual)
{
    Results r;
    r.reverseGrade = rg;
    r.approachGrade = ag;
    r.cutDepth = cut;
    r.tangentDistance = tan;
    r.actualDipDepth = actual;
    return r;
}

// Leaves the grades at 5, 6 and 3 percent and both distances at 0.
Inputs With(std::int32_t mode, const char* chord, const char* dip)
{
    Inputs in;
    in.mode = mode;
    in.chordLength = chord;
    in.dipDepth = dip;
    return in;
}

// The dip depth comes first and the chord last, the opposite of With. The arguments share one
// type, so the compiler does not notice a swap.
Inputs Variable2(const char* dip, const char* rsd, const char* ad, const char* chord)
{
    Inputs in = With(VariableDesign2, chord, dip);
    in.reverseSlopeDistance = rsd;
    in.approachDistance = ad;
    return in;
}

Inputs Grades1(const char* approach, const char* reverse, const char* chord, const char* dip)
{
    Inputs in = With(VariableDesign1, chord, dip);
    in.approachGrade = approach;
    in.reverseGrade = reverse;
    return in;
}

const Results kUnchanged{};

// In variable1_defaults the last pass is 1.7 ft deep, and 1.7 / 0.03 gives the 56.7 ft of reverse
// slope. The approach runs 226.7 ft at 0.06 - 0.05, which makes the cut of 2.3 ft. In variable2
// the distances are given, so 1.9 / 30 gives a reverse grade of 6.3%. The three at_start_depth
// rows enter the depth of their mode's first pass, 1, 0.4 or 1.4, and expect no result and no
// message.
INSTANTIATE_TEST_SUITE_P(Worked, DipDesigns,
    testing::Values(
        DesignCase{"ideal_defaults", With(IdealDesign, "5", "1.5"),
                   Distances("56.7 ft", "226.7 ft", "2.3 ft", "52.7 ft", "1.4 ft"), {}, {1.4, 1.7000000000000006}},
        DesignCase{"variable1_defaults", With(VariableDesign1, "5", "1.5"),
                   Distances("56.7 ft", "226.7 ft", "2.3 ft", "52.7 ft", "1.4 ft"), {}, {1.0, 1.7000000000000006}},
        DesignCase{"variable1_deep", With(VariableDesign1, "5", "2.0"),
                   Distances("73.3 ft", "293.3 ft", "2.9 ft", "69.3 ft", "1.9 ft"), {}, {}},
        DesignCase{"variable1_first_attempt_in_band", With(VariableDesign1, "5", "0.8"),
                   Distances("36.7 ft", "146.7 ft", "1.5 ft", "32.7 ft", "0.8 ft"), {}, {1.0, 1.1}},
        DesignCase{"variable1_impossible", With(VariableDesign1, "30", ""),
                   Distances("40.0 ft", "160.0 ft", "1.6 ft", "20.0 ft", "-0.1 ft"), {kImpossible, kImpossible}, {}},
        DesignCase{"variable1_approach_below_design", Grades1("4", "3", "5", "1.5"), kUnchanged, {kSteeper}, {}},
        DesignCase{"variable1_approach_equal_design", Grades1("5%", "3", "5", "1.5"), kUnchanged, {kSteeper}, {}},
        DesignCase{"variable1_at_start_depth", With(VariableDesign1, "5", "1"), kUnchanged, {}, {}},
        DesignCase{"variable2_at_start_depth", Variable2("0.4", "30", "100", "10"), kUnchanged, {}, {}},
        DesignCase{"ideal_at_start_depth", With(IdealDesign, "5", "1.4"), kUnchanged, {}, {}},
        DesignCase{"variable2", Variable2("1.5", "30", "100", "10"),
                   Grades("6.3%", "6.7%", "1.7 ft", "20.0 ft", "1.5 ft"), {},
                   {0.4, 2.000000000000001, 1.9000000000000008}},
        // Both distances 0 divide by zero.
        DesignCase{"variable2_defaults", Variable2("1.5", "0", "0", "5"),
                   Grades("undefined", "undefined", "undefined", "-10.0 ft", "1.4 ft"), {}, {}},
        DesignCase{"ideal_short_chord", With(IdealDesign, "0.5", "1.5"),
                   Distances("50.0 ft", "200.0 ft", "2.0 ft", "49.0 ft", "1.4 ft"), {}, {}},
        DesignCase{"no_mode", With(-1, "5", "1.5"), kUnchanged, {}, {}}),
    [](const testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

// Designs that cannot be finished, or do not settle.
INSTANTIATE_TEST_SUITE_P(Unfinished, DipDesigns,
    testing::Values(
        DesignCase{"variable1_chord_too_long", With(VariableDesign1, "10001", "1.5"), kUnchanged, {kLongChord}, {}},
        DesignCase{"ideal_chord_too_long", With(IdealDesign, "1e999", "1.5"), kUnchanged, {kChordNotANumberMessage}, {}},
        DesignCase{"ideal_chord_minus_infinite", With(IdealDesign, "-1e999", "1.5"), kUnchanged,
                   {kChordNotANumberMessage}, {}},
        DesignCase{"variable1_band_below_first_depth", With(VariableDesign1, "5", "0.5"), kUnchanged,
                   {"The dip depth is too small for these grades and this chord length: "
                    "the smallest actual dip depth they give is 0.8 ft."},
                   {}},
        DesignCase{"variable1_band_beyond_reach", With(VariableDesign1, "5", "1e6"), kUnchanged, {kTooDeep}, {}},
        // Grades adding up below 0 bend the transition upwards.
        DesignCase{"variable1_grades_below_zero", Grades1("6", "-20", "5", "1.5"), kUnchanged,
                   {"The dip depth is too small for these grades and this chord length: "
                    "the smallest actual dip depth they give is 1.7 ft."},
                   {}},
        DesignCase{"variable2_cycle", Variable2("1.5", "50", "200", "20"),
                   Grades("4.6%", "6.2%", "2.4 ft", "32.0 ft", "1.4 ft"), {kNotSettled},
                   {0.4, 2.6000000000000014, 2.200000000000001, 2.300000000000001}},
        DesignCase{"variable1_tied_stations", Grades1("14", "2", "20", "0.9"),
                   Distances("175.0 ft", "68.1 ft", "6.1 ft", "169.0 ft", "0.9 ft"), {kNotSettled},
                   {1.0, 3.300000000000002, 3.500000000000002}}),
    [](const testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

TEST(DipSolver, UnfinishedDesignLeavesTheWholeRecordAsItWas)
{
    // 0.5 ft is below the smallest dip these grades give, so this design ends with a message and
    // no result.
    DipDesignRecord record = RecordFor(With(VariableDesign1, "5", "0.5"));
    // Even the working text, which the compute operations write to as they go, has to be back to
    // its old content after a refused design.
    record.m_workText = "before";
    const DipDesignRecord before = record;
    RecordingSink messages;
    DipSolver(record, messages).RunSelectedMode([] {});
    EXPECT_EQ(record.m_workText, before.m_workText);
    EXPECT_EQ(record.m_cutDepthText, before.m_cutDepthText);
    EXPECT_EQ(record.m_dipDepth, before.m_dipDepth);
    ASSERT_EQ(messages.shown.size(), 1u);
}

TEST(DipSolver, ExistingDipChecksFirstThenDesignsOnTheCheckedGrades)
{
    DipDesignRecord record;
    record.m_designMode = ExistingDipCheck;
    record.m_approachGradeText = "10";
    record.m_reverseGradeText = "5";
    record.m_chordLengthText = "30";
    record.m_vehicleLength = 60;
    record.m_vehicleClearance = 0.8;
    record.ParseDipInputs();
    RecordingSink messages;
    DipSolver solver(record, messages);
    // The callback sees the record before the design has written to it, so the empty cut depth
    // proves the order of the two steps.
    solver.RunSelectedMode([&] {
        EXPECT_TRUE(record.m_cutDepthText.empty()) << "the check runs before the design";
        CheckClearanceOnRecord(record, messages);
    });
    EXPECT_EQ(messages.shown, std::vector<std::string>{"You are bottoming out!!"});
    EXPECT_EQ(record.m_minClearanceText, "-4.3");
    EXPECT_EQ(record.m_contactDistanceText, "31.0 ft");
    // On this steep dip the second pass is 3.5 ft deep: 3.5 / 0.05 = 70 ft.
    EXPECT_EQ(record.m_reverseSlopeDistanceText, "70.0 ft");
    // The approach climbs at 0.10 against a design slope of 0.05. The difference is 0.05 again,
    // hence the same 70 ft as on the reverse slope.
    EXPECT_EQ(record.m_approachDistanceText, "70.0 ft");
    EXPECT_EQ(record.m_cutDepthText, "3.5 ft");
    EXPECT_EQ(record.m_tangentDistanceText, "50.0 ft");
    EXPECT_EQ(record.m_actualDipDepthText, "1.4 ft");
    // The first pass is 1.4 ft deep, as in the ideal design.
    EXPECT_EQ(solver.PassDepths(), (std::vector<double>{1.4, 3.500000000000002}));
    EXPECT_EQ(record.m_approachGradeText, "10") << "the grades are inputs here";
    EXPECT_EQ(record.m_reverseGradeText, "5");
}

TEST(DipSolver, ExistingDipWithTooLongAChordRefusesBeforeTheCheck)
{
    DipDesignRecord record;
    record.m_designMode = ExistingDipCheck;
    record.m_chordLengthText = "20000";
    record.ParseDipInputs();
    RecordingSink messages;
    // Set only by the callback, so it shows whether the check ran before the chord was refused.
    bool checked = false;
    DipSolver(record, messages).RunSelectedMode([&] { checked = true; });
    EXPECT_FALSE(checked);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kLongChord});
}

// 10000 is the longest chord accepted; the table above shows 10001 being refused.
TEST(DipSolver, LongestChordFinishes)
{
    DipDesignRecord record = RecordFor(With(VariableDesign1, "10000", "1.5"));
    RecordingSink messages;
    DipSolver(record, messages).RunSelectedMode([] {});
    // Any written text will do: the test asks that the design ends with a result, not which one.
    EXPECT_NE(record.m_actualDipDepthText, K);
    // Other messages may appear; only the one about the chord would mean that the limit is set too
    // low.
    for (const std::string& m : messages.shown)
        EXPECT_NE(m, kLongChord);
}

TEST(DipSolver, ComputeOperationsBuildInTheWorkingText)
{
    DipDesignRecord record;
    record.ParseDipInputs();
    RecordingSink messages;
    DipSolver solver(record, messages);
    // The order of these calls matters. The two distances are stored in the record, and the grade
    // operations divide by them: 1.5 / 50 is 3.0% only because the first call left 50 behind.
    EXPECT_EQ(solver.ComputeReverseSlopeDistance(1.5), "50.0 ft");
    EXPECT_EQ(record.m_reverseSlopeDistance, 50.0);
    EXPECT_EQ(solver.ComputeApproachDistance(2.0), "200.0 ft");  // 2 / (0.06 - 0.05)
    EXPECT_EQ(solver.ComputeReverseGrade(1.5), "3.0%");           // 1.5 / 50
    EXPECT_EQ(solver.ComputeApproachGrade(2.0), "6.0%");          // 2 / 200 + 0.05
    // Holds the text of the latest operation, so an earlier result is no longer found here.
    EXPECT_EQ(record.m_workText, "6.0%");
}

}  // namespace
