#include "core/report/report_text.h"

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/curve/curve_plan.h"
#include "core/fields/field_catalogue.h"
#include "core/units/box_units.h"
#include "core/units/units.h"

namespace {

using Row = ReportText::Row;

ReportText Begin(const char* title, UnitSystem units)
{
    ReportText report;
    report.title = title;
    report.units = units == UnitSystem::Metric ? "Metric units" : "US customary units";
    return report;
}

// A field's row: its label and its box's text in the report's units (a
// choice by its title).
template <class Record>
Row FieldRow(const RecordField<Record>& field, const Record& record, UnitSystem units)
{
    if (IsChoice(field.quantity)) {
        const std::vector<Choice>& choices = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        const std::int32_t index = record.*std::get<std::int32_t Record::*>(field.member);
        const bool known = index >= 0 && static_cast<std::size_t>(index) < choices.size();
        return {field.label, known ? choices[index].title : "none"};
    }
    const std::optional<double> value = field.value ? record.*(field.value) : std::nullopt;
    BoxUnits shown(units);
    const std::string text = shown.Show(field, MemberText(record, field.member), value);
    return {LabelWithUnit(field, text, units), text};
}

}  // namespace

ReportText CurveReportText(const CurveSnapshot& snapshot, const CurvePlan& plan)
{
    ReportText report = Begin("Trelvik: Horizontal Curve", plan.units);
    ReportText::Section section;
    for (const CurveField& f : CurveFields())
        (f.result ? section.results : section.inputs).push_back(FieldRow(f, snapshot.shown, plan.units));
    report.sections.push_back(section);
    report.messages = snapshot.messages;
    report.method = {
        "Central angle \u0394 = |180 \u2212 |foresight \u2212 backsight||, in whole degrees; radius R = L / (\u0394 "
        "\u00d7 0.0174533).",
        "Effective vehicle length E = \u221a(L1\u00b2 + L2\u00b2 + L3\u00b2); for the stinger-type log truck "
        "\u221a(L1\u00b2 \u2212 L2\u00b2 + L3\u00b2).",
        plan.units == UnitSystem::Metric
            ? "Off-tracking = (R \u2212 \u221a(R\u00b2 \u2212 E\u00b2)) \u00d7 (1 \u2212 e^(0.216 \u2212 0.015 R "
              "\u0394 / E)) with R and E in the US customary unit, then converted; maximum lane width = 3.6576 m + "
              "off-tracking. Every rule is the US customary rule, converted to metres."
            : "Off-tracking = (R \u2212 \u221a(R\u00b2 \u2212 E\u00b2)) \u00d7 (1 \u2212 e^(0.216 \u2212 0.015 R "
              "\u0394 / E)); maximum lane width = 12 ft + off-tracking.",
    };
    return report;
}

ReportText DipReportText(const DipShown& dip)
{
    const bool metric = dip.units == UnitSystem::Metric;
    ReportText report = Begin("Trelvik: Broad-Based Dip", dip.units);
    if (const auto& r = dip.design) {
        ReportText::Section design;
        design.heading = "Design";
        // A box the mode lets the user type is an input; the others are results.
        for (const DipField& f : DipFields()) {
            if (!f.designs)
                continue;
            // A box the mode neither reads nor writes is left out; the design
            // grade is read in every mode.
            if (FollowsTheChoice(f) && IsReadOnlyFor(f, r->m_designMode) && !f.result &&
                std::string(f.key) != "design_grade")
                continue;
            const bool typed = !f.result || (FollowsTheChoice(f) && !IsReadOnlyFor(f, r->m_designMode));
            (typed ? design.inputs : design.results).push_back(FieldRow(f, *r, dip.units));
        }
        report.sections.push_back(design);
        report.messages = dip.designMessages;
        report.method.push_back(
            metric ? "Cut depth = (design grade + reverse grade) \u00d7 reverse slope distance / 2; the approach distance "
                     "or grade follows from it. Each design pass tries dip depths from 0.3048 m in steps of 0.03048 m "
                     "until the actual dip depth lies in its band (the typed depth \u00b1 0.03048 m; 0.42672 to 0.48768 "
                     "m in Ideal Design); passes repeat until the depth settles. These are the US customary rules, "
                     "converted to metres."
                   : "Cut depth = (design grade + reverse grade) \u00d7 reverse slope distance / 2; the approach distance "
                     "or grade follows from it. Each design pass tries dip depths from 1.0 ft in steps of 0.1 ft until "
                     "the actual dip depth lies in its band (the typed depth \u00b1 0.1 ft; 1.4 to 1.6 ft in Ideal "
                     "Design); passes repeat until the depth settles.");
    }
    if (dip.check) {
        const DipDesignRecord& r = dip.check->record;
        ReportText::Section check;
        check.heading = "Clearance check";
        for (const DipField& f : DipFields()) {
            // With a design above, the ground it shares is listed there.
            if (f.checks && !(f.designs && dip.design))
                (f.result && !f.designs ? check.results : check.inputs).push_back(FieldRow(f, r, dip.units));
        }
        report.sections.push_back(check);
        report.messages.insert(report.messages.end(), dip.checkMessages.begin(), dip.checkMessages.end());
        report.method.push_back(
            metric ? "The check rolls the rear wheel over the first 12.192 m of the approach in steps of 0.3048 m, the "
                     "front wheel on the reverse grade, and measures the underside, raised by cos(slope) \u00d7 "
                     "clearance, above the transition every 0.3048 m; below 0 the vehicle bottoms out. These are the US "
                     "customary rules, converted to metres."
                   : "The check rolls the rear wheel over the first 40 ft of the approach in 1 ft steps, the front wheel "
                     "on the reverse grade, and measures the underside, raised by cos(slope) \u00d7 clearance, above "
                     "the transition every foot; below 0 the vehicle bottoms out.");
    }
    return report;
}
