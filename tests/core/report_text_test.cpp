// What a report says, over random designs: the results the last action
// computed and nothing older, every input it read with the number it used.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/dip/dip_modes.h"
#include "core/curve/swept_path.h"
#include "core/plan/curve_plan.h"
#include "core/report/report_text.h"

#include "earlier_apply.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using Row = ReportText::Row;

// rfind with position 0 tries just the start of the text, so a long text is not searched through.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The rows of a field: its label, with a unit or a mark after it.
std::vector<const Row*> RowsOf(const std::vector<Row>& rows, const Field& field)
{
    // The pointers lead into the caller's rows and hold only while that vector lives unchanged.
    std::vector<const Row*> found;
    for (const Row& row : rows) {
        const std::string label = field.label;
        // Asking for a comma or an opening bracket after the label keeps a label that merely
        // begins another from matching; "Design grade, in percent (read-only, counted)" still
        // belongs to "Design grade".
        if (row.label == label || StartsWith(row.label, label + ",") || StartsWith(row.label, label + " ("))
            found.push_back(&row);
    }
    return found;
}

// Each result the action computed is its row, as its box shows it; each it
// did not is said to be so. notComputedAs: the row that result stands for,
// when the action wrote a text with no number behind it.
void ExpectResults(const std::vector<Row>& rows, const std::vector<ShownResult>& results, UnitSystem units,
                   const char* notComputed, const std::string& trace)
{
    SCOPED_TRACE(trace);
    // Rows and results are matched by position, so the sizes have to agree before the loop indexes
    // both. ASSERT returns from this helper alone; the caller goes on.
    ASSERT_EQ(rows.size(), results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const ShownResult& r = results[i];
        // The value decides, not the text: a box may still show a text from an earlier action, and
        // that must not reach the report.
        if (r.value) {
            EXPECT_EQ(rows[i].text, ResultText(r.field->quantity, *r.value, units)) << r.field->key;
            EXPECT_NE(rows[i].text, notComputed);
        } else {
            EXPECT_EQ(rows[i].text, notComputed) << r.field->key << " kept '" << r.text << "'";
        }
    }
}

// Every input the action read is a row with the number its computation used.
void ExpectInputs(const std::vector<Row>& rows, const std::vector<InputRead>& inputs, UnitSystem units,
                  const std::string& trace)
{
    SCOPED_TRACE(trace);
    for (const InputRead& input : inputs) {
        const std::vector<const Row*> found = RowsOf(rows, *input.field);
        ASSERT_EQ(found.size(), 1u) << input.field->key;
        const Row& row = *found.front();
        EXPECT_EQ(row.text, UsedNumberText(input, units)) << input.field->key;
        EXPECT_EQ(row.label.find("(read-only, counted)") != std::string::npos, input.readOnly) << input.field->key;
        // The row is a reference into the vector's contiguous storage, so the next row is one step
        // on; the end is tested before it is read. A row with an empty label continues the one
        // above it with the text as typed.
        const Row* next = &row + 1;
        const bool typedAs = next != rows.data() + rows.size() && next->label.empty();
        EXPECT_EQ(typedAs, input.HeldMore()) << input.field->key << " '" << input.text << "'";
        if (typedAs)
            EXPECT_EQ(next->text, "typed as \"" + input.text + "\"");
    }
}

std::vector<ShownResult> Only(const std::vector<ShownResult>& results, bool (*keep)(const ShownResult&))
{
    std::vector<ShownResult> kept;
    for (const ShownResult& r : results) {
        if (keep(r))
            kept.push_back(r);
    }
    return kept;
}

// A number as an engineer types it, now and then with words after it.
std::string Typed(std::mt19937& random, double low, double high)
{
    // Rounding to tenths gives short texts like 7.3. About one text in six gets words after it,
    // which lets the HeldMore path be tried as well.
    std::string text = NumberBoxText(std::round(std::uniform_real_distribution<double>(low, high)(random) * 10) / 10);
    if (random() % 6 == 0)
        text += " - CHECKED AND APPROVED";
    return text;
}

TEST(ReportText, CurveResultsAreThoseOfTheLastApply)
{
    // The seed is fixed, so a failing round comes back on the next run and the number in its trace
    // finds it.
    std::mt19937 random(20240611);
    for (int i = 0; i < 600; ++i) {
        const UnitSystem units = i % 2 ? UnitSystem::Metric : UnitSystem::UsCustomary;
        RecordingSink sink;
        CurveRecord boxes = BoxesAfterAFullApply();
        boxes.m_foresightAzimuth = static_cast<std::int32_t>(random() % 360);
        boxes.m_backsightAzimuth = static_cast<std::int32_t>(random() % 360);
        // A backsight opposite the foresight leaves no angle to turn: foresight 200 gives (200 +
        // 180) % 360 = 20. Random azimuths alone would seldom hit this.
        if (random() % 8 == 0)  // no curve
            boxes.m_backsightAzimuth = (boxes.m_foresightAzimuth + 180) % 360;
        boxes.m_curveLength = std::uniform_real_distribution<double>(1, 600)(random);
        boxes.m_vehicleType = static_cast<std::int32_t>(random() % 2);
        boxes.m_length1 = std::uniform_real_distribution<double>(0, 60)(random);
        boxes.m_length2 = std::uniform_real_distribution<double>(0, 60)(random);
        // The stinger without Length 3, and the tractor-trailer reading it.
        boxes.m_length3 = random() % 3 == 0 ? 0.0 : std::uniform_real_distribution<double>(0, 40)(random);
        const CurveSnapshot snapshot = ApplyCurve(boxes, sink);
        const CurvePlan plan = BuildCurvePlan(snapshot, units);
        const ReportText report = CurveReportText(snapshot, plan);
        const std::string trace = "curve " + std::to_string(i);
        ASSERT_EQ(report.sections.size(), 1u);
        ExpectInputs(report.sections[0].inputs, snapshot.inputs, units, trace);
        std::vector<ShownResult> results = snapshot.results;
        std::vector<Row> rows = report.sections[0].results;
        // The simulated swept path the plan drew follows the boxes' results.
        if (plan.swept) {
            // The simulation adds four rows, and a fifth when there is a note to show. They are
            // counted from the end, the first of them is checked, and then they are cut off so
            // that what is left lines up with the boxes' results.
            const std::size_t simulated = SimulationNote(*plan.swept, units).empty() ? 4 : 5;
            ASSERT_GE(rows.size(), simulated) << trace;
            EXPECT_EQ(rows[rows.size() - simulated].label, kSimulatedOffTrackingRow) << trace;
            EXPECT_EQ(rows[rows.size() - simulated].text, LengthText(plan.swept->maxOffTracking, units)) << trace;
            rows.resize(rows.size() - simulated);
        }
        if (!snapshot.rewritesBoxes) {
            // Without a curve only the central angle of 0 degrees was computed.
            EXPECT_EQ(rows.front().text, "0 degrees");
            // Row and result are dropped together, so the remaining ones still pair up by
            // position.
            rows.erase(rows.begin());
            results.erase(results.begin());
        }
        ExpectResults(rows, results, units, kNotComputedByApply, trace);
        EXPECT_EQ(report.messages, snapshot.messages);
    }
}

// The corner after a full Apply keeps the boxes' texts, and the report
// states none of them.
TEST(ReportText, TheCornerLeavesOutTheOffTrackingOfTheApplyBefore)
{
    RecordingSink sink;
    CurveRecord boxes = BoxesAfterAFullApply();
    // If this fails, the setup no longer leaves an old text behind and the rest would prove
    // nothing.
    ASSERT_EQ(boxes.m_offTrackingText, "1.8 ft");
    // 50 ft turned through 90 degrees gives a radius of 50 / (pi / 2) = 31.8 ft, less than the
    // effective length of 33.5 ft. Off-tracking and lane width are then not computed, while the
    // simulated rows still follow.
    boxes.m_curveLength = 50;
    const CurveSnapshot corner = ApplyCurve(boxes, sink);
    ASSERT_EQ(corner.shown.m_offTrackingText, "1.8 ft");  // the box keeps its text
    const ReportText report = CurveReportText(corner, BuildCurvePlan(corner));
    std::vector<std::string> results;
    for (const Row& row : report.sections[0].results)
        results.push_back(row.label + " = " + row.text);
    EXPECT_EQ(results, (std::vector<std::string>{"Central angle = 90 degrees", "Radius of the curve = 31.8 ft",
                                                  "Effective vehicle length = 33.5 ft",
                                                  "Off-tracking = not computed by this Apply",
                                                  "Maximum lane width = not computed by this Apply",
                                                  "Simulated off-tracking, largest = 13.5 ft",
                                                  "Where, from the PC = 33.1 ft",
                                                  "Steady-state off-tracking = undefined",
                                                  "Swept width = 13.5 ft"}));
}

// The report gives the simulated figures of the curve as drawn, and where
// the formula of the boxes leaves its range it says so with the simulated
// value: the same words as the drawing and the command line.
TEST(ReportText, GivesTheSimulatedSweptPath)
{
    struct Case {
        const char* name;
        CurveRecord typed;
        std::vector<std::string> rows;  // after the boxes' results
    };
    // Backsight 315 less 180 is 135, which is 45 degrees from the foresight of 90; 200 ft over
    // that angle is a radius of about 254.6 ft. The curve is long enough for the simulated value
    // to reach the steady 3.6 ft.
    CurveRecord first = BoxesAfterAFullApply();
    first.m_foresightAzimuth = 90;
    first.m_backsightAzimuth = 315;
    first.m_curveLength = 200;
    first.m_vehicleType = StandardTractorTrailer;
    first.m_length1 = 15;
    first.m_length2 = 40;
    first.m_length3 = 0;
    // 265 less 180 is 85, which is 5 degrees from 90, and 10 ft over that angle is a radius of
    // about 114.6 ft. The curve ends long before the steady state, 1.3 ft against 8.3 ft, so a
    // fifth row with the note is expected.
    CurveRecord shortCurve = first;  // 10 ft of 5 degrees: R D / E below 14.4
    shortCurve.m_backsightAzimuth = 265;
    shortCurve.m_curveLength = 10;
    const Case cases[] = {
        {"first_worked_example", first,
         {"Simulated off-tracking, largest = 3.6 ft", "Where, from the PC = 156.4 ft",
          "Steady-state off-tracking = 3.6 ft", "Swept width = 3.6 ft"}},
        {"formula_out_of_range", shortCurve,
         {"Simulated off-tracking, largest = 1.3 ft", "Where, from the PC = 6.2 ft",
          "Steady-state off-tracking = 8.3 ft", "Swept width = 1.3 ft",
          "Simulation = The off-tracking formula does not hold for so short a curve: the simulated off-tracking is "
          "1.3 ft."}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        const CurveSnapshot snapshot = ApplyCurve(c.typed, sink);
        const CurvePlan plan = BuildCurvePlan(snapshot);
        const ReportText report = CurveReportText(snapshot, plan);
        std::vector<std::string> rows;
        // The boxes' results come first, so starting at their count leaves the simulated rows to
        // be compared, the note included when there is one.
        for (std::size_t i = snapshot.results.size(); i < report.sections[0].results.size(); ++i)
            rows.push_back(report.sections[0].results[i].label + " = " + report.sections[0].results[i].text);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(report.method.back(), kSimulationMethod) << c.name;
        EXPECT_NE(plan.Description().find("simulated rear-axle path"), std::string::npos) << c.name;
    }
}

// Takes the boxes by value and overwrites the inputs, so results left by the action before stay in
// place; the report must not pass those off as new.
DipDesignRecord RandomDip(std::mt19937& random, DipDesignRecord boxes)
{
    boxes.m_designMode = static_cast<std::int32_t>(random() % 4);
    boxes.m_designGrade = std::round(std::uniform_real_distribution<double>(-2, 12)(random) * 10) / 10;
    boxes.m_approachGradeText = Typed(random, -2, 16);
    boxes.m_reverseGradeText = Typed(random, 0.5, 8);
    boxes.m_dipDepthText = Typed(random, 0.5, 3);
    // About one round in ten exceeds the limit of 10000 ft; the others start from -5, so negative
    // chords occur as well.
    boxes.m_chordLengthText = random() % 10 == 0 ? "20000" : Typed(random, -5, 60);  // now and then refused
    boxes.m_approachDistanceText = Typed(random, 0, 200);
    boxes.m_reverseSlopeDistanceText = Typed(random, 0, 200);
    boxes.m_vehicleLength = std::uniform_real_distribution<double>(0, 80)(random);
    boxes.m_vehicleClearance = std::uniform_real_distribution<double>(0, 2)(random);
    // Comes last, so that the random grades set above do not overwrite what this fills in for the
    // mode.
    if (boxes.m_designMode == IdealDesign)
        FillIdealGrades(boxes);
    return boxes;
}

// The two filters divide the results between the sections without overlap: a field that both
// designs and checks counts as a design result.
bool DesignResult(const ShownResult& r) { return r.field->designs; }
bool CheckResult(const ShownResult& r) { return r.field->checks && !r.field->designs; }

TEST(ReportText, DipResultsAreThoseOfTheLastApplyOrCheck)
{
    std::mt19937 random(7);
    RecordingSink sink;
    DipDesignRecord boxes;
    // An Ideal Design first, so the boxes hold results a stopped one keeps.
    boxes.m_designGrade = 6;
    boxes.m_chordLengthText = "10";
    FillIdealGrades(boxes);
    // These two carry over from round to round: the last Apply, and the last check, whether it ran
    // alone or inside an Apply.
    std::optional<DipSnapshot> lastApply = ApplyDip(boxes, sink);
    std::optional<DipCheck> lastCheck;
    boxes = lastApply->record;
    for (int i = 0; i < 800; ++i) {
        const UnitSystem units = i % 2 ? UnitSystem::Metric : UnitSystem::UsCustomary;
        boxes = RandomDip(random, boxes);
        const bool check = random() % 3 == 0;
        DipSnapshot action = check ? CheckDip(boxes, sink) : ApplyDip(boxes, sink);
        // A check on its own leaves the last Apply standing. An Apply replaces both, and one
        // without a check inside clears the earlier check, so an old check is not shown beside a
        // new design.
        if (check) {
            lastCheck = action.check;
        } else {
            lastApply = action;
            lastCheck = action.check;
        }
        // The next round starts from the boxes this action left, old results included.
        boxes = action.record;
        // A null pointer stands for an action there is no result of. The units are set afterwards,
        // but before the report is made, because its numbers are written in them.
        DipShown shown = ShownDip(boxes, lastApply ? &*lastApply : nullptr, lastCheck ? &*lastCheck : nullptr);
        shown.units = units;
        const ReportText report = DipReportText(shown);
        const std::string trace = "dip " + std::to_string(i) + (check ? " check" : " apply") + " in " +
                                  ModeChoices()[boxes.m_designMode].title;
        // Counts the sections seen. Design comes before the check when both are shown, and the
        // last comparison in the loop rules out an extra one.
        std::size_t section = 0;
        if (shown.design) {
            ASSERT_GT(report.sections.size(), section);
            const ReportText::Section& design = report.sections[section++];
            EXPECT_EQ(design.heading, "Design");
            std::vector<InputRead> inputs;
            for (const InputRead& input : shown.designInputs) {
                if (input.field->designs)
                    inputs.push_back(input);
            }
            ExpectInputs(design.inputs, inputs, units, trace);
            std::vector<ShownResult> results = Only(ShownResults(DipFields(), *shown.design), DesignResult);
            // A box can be a result in one mode and an input in another. What this mode reads
            // belongs to the input rows, so it is taken out of the results expected.
            results.erase(std::remove_if(results.begin(), results.end(),
                                         [&](const ShownResult& r) { return ApplyReads(*r.field, shown.design->m_designMode); }),
                          results.end());
            ExpectResults(design.results, results, units, kNotComputedByApply, trace);
        }
        if (shown.check) {
            ASSERT_GT(report.sections.size(), section);
            const ReportText::Section& checked = report.sections[section++];
            EXPECT_EQ(checked.heading, "Clearance check");
            // An input is looked for under the check first. When it has no row there and a design
            // is shown, it must be in the first section, which is then the design's. Passing one
            // input at a time lets each find its own list.
            for (const InputRead& input : shown.check->inputs) {
                // The ground a design above shares is listed there.
                const std::vector<Row>& rows = RowsOf(checked.inputs, *input.field).empty() && shown.design
                                                   ? report.sections[0].inputs
                                                   : checked.inputs;
                ExpectInputs(rows, {input}, units, trace);
            }
            const std::vector<ShownResult> results = Only(ShownResults(DipFields(), shown.check->record), CheckResult);
            ASSERT_EQ(checked.results.size(), 2u);
            const ShownResult& clearance = results[0];
            const ShownResult& contact = results[1];
            // The wording depends on what ran the check: an Apply that includes one, or the check
            // by itself.
            const char* notComputed = shown.check->insideApply ? kNotComputedByApply : kNotComputedByCheck;
            ExpectResults({checked.results[0]}, {clearance}, units, notComputed, trace);
            // A check that ran and came nowhere near the clearance says it found no contact.
            if (clearance.value && !contact.value)
                EXPECT_EQ(checked.results[1].text, "none") << trace;
            else
                ExpectResults({checked.results[1]}, {contact}, units, notComputed, trace);
        }
        EXPECT_EQ(report.sections.size(), section);
    }
}

// A box that held more than its number: the report prints the number the
// computation used, and says once, neutrally, what was typed.
TEST(ReportText, ATypedTextThatHeldMoreThanItsNumberIsSaidOnce)
{
    RecordingSink sink;
    DipDesignRecord boxes;
    // In this mode the design grade and the dip depth count although their boxes are read-only,
    // hence the marked rows expected below. The vehicle's figures are not among the design
    // section's inputs.
    boxes.m_designMode = ExistingDipCheck;
    boxes.m_designGrade = 8;
    boxes.m_approachGradeText = "10 - CHECKED AND APPROVED";
    boxes.m_reverseGradeText = "5";
    boxes.m_chordLengthText = "30";
    boxes.m_vehicleLength = 60;
    boxes.m_vehicleClearance = 0.8;
    const DipSnapshot apply = ApplyDip(boxes, sink);
    const ReportText report = DipReportText(ShownDip(apply.record, &apply, &*apply.check));
    std::vector<std::string> inputs;
    for (const Row& row : report.sections[0].inputs)
        inputs.push_back(row.label + " = " + row.text);
    EXPECT_EQ(inputs, (std::vector<std::string>{
                          "Design mode = Existing Dip/Clearance Checking",
                          "Design grade, in percent (read-only, counted) = 8",
                          "Approach grade, in percent = 10",
                          " = typed as \"10 - CHECKED AND APPROVED\"",
                          "Reverse grade, in percent = 5",
                          "Dip depth, in feet (read-only, counted) = 1.5",
                          "Chord length, in feet = 30",
                      }));
    const InputRead& approach = *FindInput(apply.inputs, "approach_grade");
    EXPECT_EQ(TypedAsLine(approach, UnitSystem::UsCustomary),
              "Approach grade typed as \"10 - CHECKED AND APPROVED\"; computed with 10%.");
    // The box holds 30 ft, and 30 * 0.3048 = 9.144 m.
    EXPECT_EQ(UsedText(*FindInput(apply.inputs, "chord_length"), UnitSystem::Metric), "9.144 m");
    // A result read back with its own unit is a number.
    boxes.m_designMode = VariableDesign1;
    // The percent sign is the box's own unit, so the text counts as a bare number, unlike the
    // words after the 10 above.
    boxes.m_approachGradeText = "7.2%";
    EXPECT_FALSE(FindInput(ApplyDip(boxes, sink).inputs, "approach_grade")->HeldMore());
}

}  // namespace
