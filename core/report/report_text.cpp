/*
 * Puts a curve's or a dip's last actions into words as a ReportText: rows of inputs and results,
 * messages and the lines of the method. CurveReportText and DipReportText each start from Begin,
 * format inputs through InputRows and computed values through ResultRow, and append the method
 * that fits the sections they made. Nothing is computed anew here; values come from the snapshots,
 * the plan and its swept path, and are only formatted in the report's units. A value the action
 * did not compute is said to be so rather than shown from an older text.
 */
#include "core/report/report_text.h"

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/curve/swept_path.h"
#include "core/fields/field_catalogue.h"
#include "core/plan/curve_plan.h"

#include <algorithm>
#include <cstring>

// A const pointer at namespace scope is local to its file by default; the extern declarations in
// the header included above give these their external linkage.
const char* const kNotComputedByApply = "not computed by this Apply";
const char* const kSimulatedOffTrackingRow = "Simulated off-tracking, largest";
const char* const kSimulatedOffTrackingAtRow = "Where, from the PC";
const char* const kSteadyStateOffTrackingRow = "Steady-state off-tracking";
const char* const kSweptWidthRow = "Swept width";
const char* const kSimulationNoteRow = "Simulation";
const char* const kSimulationMethod =
    "Simulated: the vehicle driven without slip along the curve as drawn, each trailing axle toward its hitch; swept "
    "width between the outermost and innermost axle centres.";
const char* const kNotComputedByCheck = "not computed by this Check";
const char* const kEffectiveLengthMethod =
    "Effective vehicle length E = \u221a(L1\u00b2 + L2\u00b2 + L3\u00b2); for the stinger-type log truck "
    "\u221a(L1\u00b2 \u2212 L2\u00b2 + L3\u00b2).";

// Both texts are fixed literals, so a change to the formula or its constants must be made in each
// by hand. Only the lane width is converted, 12 x 0.3048 = 3.6576; the exponent's constants are
// the same in both because R and E enter it in the US customary unit.
std::string OffTrackingMethod(UnitSystem units)
{
    return units == UnitSystem::Metric
               ? "Off-tracking = (R \u2212 \u221a(R\u00b2 \u2212 E\u00b2)) \u00d7 (1 \u2212 e^(0.216 \u2212 0.015 R "
                 "\u0394 / E)) with R and E in the US customary unit, then converted; maximum lane width = 3.6576 m + "
                 "off-tracking."
               : "Off-tracking = (R \u2212 \u221a(R\u00b2 \u2212 E\u00b2)) \u00d7 (1 \u2212 e^(0.216 \u2212 0.015 R "
                 "\u0394 / E)); maximum lane width = 12 ft + off-tracking.";
}

namespace {

using Row = ReportText::Row;

ReportText Begin(const char* title, UnitSystem units)
{
    ReportText report;
    report.title = title;
    report.units = units == UnitSystem::Metric ? "Metric units" : "US customary units";
    return report;
}

// A result the action computed, as its box shows it in the report's units;
// one it did not, said so.
Row ResultRow(const ShownResult& result, UnitSystem units, const char* notComputed)
{
    // Without a value there is no number to carry a unit, so the label stays bare.
    if (!result.value)
        return {result.field->label, notComputed};
    // The text is made first because the label depends on it: LabelWithUnit takes it to settle the
    // label's unit.
    const std::string text = ResultText(result.field->quantity, *result.value, units);
    return {LabelWithUnit(*result.field, text, units), text};
}

// Two inputs are the same only when both the field and its text agree. If the check read another
// text for a field than the design did, the input counts as not listed and appears again under the
// check.
bool Listed(const std::vector<InputRead>& listed, const InputRead& input)
{
    return std::any_of(listed.begin(), listed.end(), [&input](const InputRead& l) {
        return l.field == input.field && l.text == input.text;
    });
}

// The check models the dip otherwise than the design draws it; a reader of
// both must know which road each is.
const char* const kCheckModel =
    "The clearance check models the vehicle crossing the break between the approach grade and the reverse grade: "
    "the approach grade rising into the parabolic transition of the chord length, the reverse grade falling from it, "
    "a crest of the same change of grade as the dip. The drawing of the check shows that model, not the road of the "
    "design.";

}  // namespace

// Gives one row for each input in the order read, or two where TypedAs has something to say. The
// second row has an empty label, which ties it to the row above, so the rows must not be sorted or
// filtered one by one.
std::vector<Row> InputRows(const std::vector<InputRead>& inputs, UnitSystem units)
{
    std::vector<Row> rows;
    for (const InputRead& input : inputs) {
        const std::string text = UsedNumberText(input, units);
        std::string label = LabelWithUnit(*input.field, text, units);
        if (input.readOnly)
            label += " (read-only, counted)";
        rows.push_back({label, text});
        const std::string typed = TypedAs(input);
        if (!typed.empty())
            rows.push_back({"", typed});
    }
    return rows;
}

// Every text is made in plan.units, not in units of the snapshot's own, so the rows agree with the
// drawing. The snapshot supplies the inputs, results and messages; the plan supplies the stations
// and the swept path, and either may be absent.
ReportText CurveReportText(const CurveSnapshot& snapshot, const CurvePlan& plan)
{
    ReportText report = Begin("Trelvik: Horizontal Curve", plan.units);
    ReportText::Section section;
    section.inputs = InputRows(snapshot.inputs, plan.units);
    for (const ShownResult& r : snapshot.results) {
        // Without a curve the central angle of 0 degrees was computed, though
        // its box keeps what it showed.
        if (!r.value && !snapshot.rewritesBoxes && std::strcmp(r.field->key, "central_angle") == 0 &&
            !snapshot.angleWritten.empty()) {
            // The continue keeps ResultRow from adding a second row for the same field that says
            // it was not computed.
            section.results.push_back({r.field->label, snapshot.angleWritten});
            continue;
        }
        section.results.push_back(ResultRow(r, plan.units, kNotComputedByApply));
    }
    // The PI station places the curve on its road; the PC and PT follow
    // from it only for a curve that was drawn.
    if (snapshot.piStation) {
        // The PI station is listed even when the plan has no stations, since it was given; the PC
        // and PT rows then say they were not computed, so the three rows appear together or not at
        // all.
        section.inputs.push_back({"PI station", StationTextOfFeet(*snapshot.piStation, plan.units)});
        section.results.push_back({"PC station", plan.stations ? StationTextOfFeet(plan.stations->pc, plan.units)
                                                               : kNotComputedByApply});
        section.results.push_back({"PT station", plan.stations ? StationTextOfFeet(plan.stations->pt, plan.units)
                                                               : kNotComputedByApply});
    }
    // The simulated swept path the plan draws, beside the boxes' results.
    if (plan.swept) {
        const SweptPath& s = *plan.swept;
        const auto length = [&plan](double feet) { return LengthText(feet, plan.units); };
        section.results.push_back({kSimulatedOffTrackingRow, length(s.maxOffTracking)});
        section.results.push_back({kSimulatedOffTrackingAtRow, length(s.maxOffTrackingStation)});
        section.results.push_back({kSteadyStateOffTrackingRow, length(s.steadyStateOffTracking)});
        section.results.push_back({kSweptWidthRow, length(s.sweptWidth)});
        // The note may be empty, and then no row is made, so that the report has no label without
        // a text.
        const std::string note = SimulationNote(s, plan.units);
        if (!note.empty())
            section.results.push_back({kSimulationNoteRow, note});
    }
    report.sections.push_back(section);
    report.messages = snapshot.messages;
    // These lines are given whether or not the curve was drawn. As an example of the first,
    // backsight 10 and foresight 230 differ by 220, so the central angle is |180 - 220| = 40
    // degrees, and with L = 100 the radius is 100 / (40 x 0.0174533), about 143.24.
    report.method = {
        "Central angle \u0394 = |180 \u2212 |foresight \u2212 backsight||, in whole degrees; radius R = L / (\u0394 "
        "\u00d7 0.0174533).",
        kEffectiveLengthMethod,
        OffTrackingMethod(plan.units) +
            (plan.units == UnitSystem::Metric ? " Every rule is the US customary rule, converted to metres." : ""),
    };
    // Tested as for the rows above, so the report describes the simulation exactly when it shows
    // its results.
    if (plan.swept)
        report.method.push_back(kSimulationMethod);
    return report;
}

namespace {

// The metric text is the US one with each length times 0.3048: the step 0.1 ft is 0.03048 m and
// the band 1.4 to 1.6 ft is 0.42672 to 0.48768 m. Change the two together.
const char* DesignMethod(UnitSystem units)
{
    return units == UnitSystem::Metric
               ? "Cut depth = (design grade + reverse grade) \u00d7 reverse slope distance / 2; the approach distance "
                 "or grade follows from it. Each design pass tries dip depths from 0.3048 m in steps of 0.03048 m "
                 "until the actual dip depth lies in its band (the typed depth \u00b1 0.03048 m; 0.42672 to 0.48768 "
                 "m in Ideal Design); passes repeat until the depth settles. These are the US customary rules, "
                 "converted to metres."
               : "Cut depth = (design grade + reverse grade) \u00d7 reverse slope distance / 2; the approach distance "
                 "or grade follows from it. Each design pass tries dip depths from 1.0 ft in steps of 0.1 ft until "
                 "the actual dip depth lies in its band (the typed depth \u00b1 0.1 ft; 1.4 to 1.6 ft in Ideal "
                 "Design); passes repeat until the depth settles.";
}

// As in DesignMethod, the lengths are the same in both texts: 40 ft x 0.3048 = 12.192 m, and the 1
// ft step is 0.3048 m.
const char* CheckMethod(UnitSystem units)
{
    return units == UnitSystem::Metric
               ? "The check rolls the rear wheel over the first 12.192 m of the approach in steps of 0.3048 m, the "
                 "front wheel on the reverse grade, and measures the underside, raised by cos(slope) \u00d7 "
                 "clearance, above the transition every 0.3048 m; below 0 the vehicle bottoms out. These are the US "
                 "customary rules, converted to metres."
               : "The check rolls the rear wheel over the first 40 ft of the approach in 1 ft steps, the front wheel "
                 "on the reverse grade, and measures the underside, raised by cos(slope) \u00d7 clearance, above "
                 "the transition every foot; below 0 the vehicle bottoms out.";
}

// The inputs the design read; the vehicle an Existing Dip Apply reads is
// its check's, listed there.
std::vector<InputRead> DesignInputs(const DipShown& dip)
{
    std::vector<InputRead> inputs;
    for (const InputRead& input : dip.designInputs) {
        if (input.field->designs)
            inputs.push_back(input);
    }
    return inputs;
}

// What the mode reads is its input; what it writes, its results.
ReportText::Section DesignSection(const DipShown& dip, const std::vector<InputRead>& inputs)
{
    // The design must be present; DipReportText tests it before calling.
    const DipDesignRecord& r = *dip.design;
    ReportText::Section design;
    design.heading = "Design";
    design.inputs = InputRows(inputs, dip.units);
    // The mode decides the side a field falls on: one that ApplyReads reports for this design mode
    // is left out of the results, so it isn't shown both as given and as found.
    for (const ShownResult& result : ShownResults(DipFields(), r)) {
        if (result.field->designs && !ApplyReads(*result.field, r.m_designMode))
            design.results.push_back(ResultRow(result, dip.units, kNotComputedByApply));
    }
    return design;
}

// The check's inputs, less the ground a design above it lists, and its results.
ReportText::Section CheckSection(const DipCheck& c, UnitSystem units, const std::vector<InputRead>& designInputs)
{
    ReportText::Section check;
    check.heading = "Clearance check";
    // With no design above, designInputs is empty and every input of the check is listed here.
    std::vector<InputRead> inputs;
    for (const InputRead& input : c.inputs) {
        if (!Listed(designInputs, input))
            inputs.push_back(input);
    }
    check.inputs = InputRows(inputs, units);
    // A check made as part of an Apply names the Apply in its uncomputed rows, one made by itself
    // the Check.
    const char* notComputed = c.insideApply ? kNotComputedByApply : kNotComputedByCheck;
    const std::vector<ShownResult> results = ShownResults(DipFields(), c.record);
    // The clearance's value tells whether the check ran. With it, an empty contact distance shows
    // the text of its own result; without it, the contact distance is reported as not computed
    // like the others.
    const ShownResult* clearance = FindResult(results, "min_clearance");
    // A field flagged for both the check and the design is skipped, so this section holds only
    // results that belong to the check alone.
    for (const ShownResult& result : results) {
        if (!result.field->checks || result.field->designs)
            continue;
        // A check that ran and found no point below the clearance wrote
        // that it found none.
        if (!result.value && clearance && clearance->value && std::strcmp(result.field->key, "contact_distance") == 0)
            check.results.push_back({result.field->label, result.text});
        else
            check.results.push_back(ResultRow(result, units, notComputed));
    }
    return check;
}

}  // namespace

// The design goes first because the check depends on what it leaves behind: its inputs, which
// CheckSection omits, and its messages, which are not repeated. With neither present the report
// has only its title and units.
ReportText DipReportText(const DipShown& dip)
{
    ReportText report = Begin("Trelvik: Broad-Based Dip", dip.units);
    std::vector<InputRead> designInputs;
    if (dip.design) {
        designInputs = DesignInputs(dip);
        report.sections.push_back(DesignSection(dip, designInputs));
        report.messages = dip.designMessages;
        report.method.push_back(DesignMethod(dip.units));
    }
    if (dip.check) {
        report.sections.push_back(CheckSection(*dip.check, dip.units, designInputs));
        // Existing Dip's design runs the same check: its finding is said once.
        for (const std::string& message : dip.checkMessages) {
            // The comparison is of the whole text, and the list searched grows as messages are
            // added, so a message repeated within the check's own list is also said once.
            if (std::find(report.messages.begin(), report.messages.end(), message) == report.messages.end())
                report.messages.push_back(message);
        }
        report.method.push_back(kCheckModel);
        report.method.push_back(CheckMethod(dip.units));
    }
    return report;
}
