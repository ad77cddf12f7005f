/*
 * Keeps two tables of examples, one typed and shown in US customary units and one in metres, and
 * turns an entry into what a test needs. Arguments builds a command line from the typed pairs,
 * while TypedCurve and TypedDip put the same pairs into a record through the field catalogue, so
 * both routes start from one entry. The shown texts and messages are only stored here, for the
 * callers to compare with. FindWorkedExample looks a name up in both tables. The tables are
 * constant and live as long as the program, so references into them stay valid.
 */
#include "worked_examples.h"

#include "core/common/number_text.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_solver.h"
#include "core/fields/box_units.h"
#include "core/fields/field_catalogue.h"

#include <stdexcept>

namespace {

using A = WorkedExample::Action;


// clang-format off
const std::vector<WorkedExample> kExamples = {
    {"tractor_trailer", A::CurveApply,
     {{"foresight", "90"}, {"backsight", "315"}, {"curve-length", "200"}, {"length1", "15"}, {"length2", "40"}},
     {{"central_angle", "45 degrees"}, {"radius", "254.6 ft"}, {"effective_length", "42.7 ft"},
      {"off_tracking", "3.5 ft"}, {"max_lane_width", "15.5 ft"}},
     {}},
    {"stinger", A::CurveApply,
     {{"foresight", "10"}, {"backsight", "100"}, {"curve-length", "500"}, {"vehicle", "stinger"},
      {"length1", "20"}, {"length2", "5"}, {"length3", "30"}},
     {{"central_angle", "90 degrees"}, {"radius", "318.3 ft"}, {"effective_length", "35.7 ft"},
      {"off_tracking", "2.0 ft"}, {"max_lane_width", "14.0 ft"}},
     {}},
    {"stinger_without_length3", A::CurveApply,
     {{"foresight", "10"}, {"backsight", "100"}, {"curve-length", "500"}, {"vehicle", "stinger"},
      {"length1", "20"}, {"length2", "5"}},
     {{"central_angle", "90 degrees"}, {"radius", "318.3 ft"}, {"effective_length", ""}},
     {kThreeLengthsMessage}},
    {"cannot_make_the_corner", A::CurveApply,
     {{"foresight", "0"}, {"backsight", "90"}, {"curve-length", "50"}, {"length1", "15"}, {"length2", "30"}},
     {{"central_angle", "90 degrees"}, {"radius", "31.8 ft"}, {"effective_length", "33.5 ft"}, {"off_tracking", ""}},
     {kCannotMakeCornerMessage}},
    {"no_curve", A::CurveApply, {{"foresight", "45"}, {"backsight", "225"}},
     {{"central_angle", ""}, {"radius", ""}},
     {kNoCurveMessage}},
    {"ideal_defaults", A::DipApply, {{"mode", "ideal"}},
     {{"approach_distance", "226.7 ft"}, {"approach_grade", "6.0%"}, {"reverse_slope_distance", "56.7 ft"},
      {"reverse_grade", "3.0%"}, {"tangent_distance", "52.7 ft"}, {"actual_dip_depth", "1.4 ft"},
      {"cut_depth", "2.3 ft"}},
     {}},
    {"ideal_steeper_road", A::DipApply, {{"mode", "ideal"}, {"design-grade", "7.3"}},
     {{"approach_distance", "217.4 ft"}, {"approach_grade", "8.8%"}, {"reverse_slope_distance", "63.3 ft"},
      {"tangent_distance", "61.3 ft"}, {"actual_dip_depth", "1.4 ft"}, {"cut_depth", "3.3 ft"}},
     {}},
    {"variable1_deep", A::DipApply, {{"mode", "vd1"}, {"dip-depth", "2.0"}},
     {{"approach_distance", "293.3 ft"}, {"reverse_slope_distance", "73.3 ft"}, {"tangent_distance", "69.3 ft"},
      {"actual_dip_depth", "1.9 ft"}, {"cut_depth", "2.9 ft"}},
     {}},
    {"variable1_impossible", A::DipApply, {{"mode", "vd1"}, {"chord-length", "30"}, {"dip-depth", "0"}},
     {{"approach_distance", "160.0 ft"}, {"actual_dip_depth", "-0.1 ft"}, {"cut_depth", "1.6 ft"}},
     {kImpossibleMessage}},
    {"variable2", A::DipApply,
     {{"mode", "vd2"}, {"dip-depth", "1.5"}, {"reverse-slope-distance", "30"}, {"approach-distance", "100"},
      {"chord-length", "10"}},
     {{"approach_grade", "6.7%"}, {"reverse_grade", "6.3%"}, {"tangent_distance", "20.0 ft"},
      {"actual_dip_depth", "1.5 ft"}, {"cut_depth", "1.7 ft"}},
     {}},
    {"existing_dip_bottoming_out", A::DipApply,
     {{"mode", "existing"}, {"approach-grade", "10"}, {"reverse-grade", "5"}, {"chord-length", "30"},
      {"vehicle-length", "60"}, {"vehicle-clearance", "0.8"}},
     {{"approach_distance", "70.0 ft"}, {"reverse_slope_distance", "70.0 ft"}, {"tangent_distance", "50.0 ft"},
      {"actual_dip_depth", "1.4 ft"}, {"cut_depth", "3.5 ft"}, {"min_clearance", "-4.3"},
      {"contact_distance", "31.0 ft"}},
     {kBottomingOutMessage}},
    {"check_bottoming_out", A::DipCheck,
     {{"chord-length", "20"}, {"vehicle-length", "40"}, {"vehicle-clearance", "0.5"}},
     {{"min_clearance", "-0.1"}, {"contact_distance", "19.0 ft"}},
     {kBottomingOutMessage}},
    {"check_clearing", A::DipCheck,
     {{"chord-length", "20"}, {"vehicle-length", "40"}, {"vehicle-clearance", "1"}},
     {{"min_clearance", "3.9"}, {"contact_distance", "20.0 ft"}},
     {}},
    // Steep enough that the lift of the underside, cos(slope) times the
    // clearance, differs from the clearance itself in the shown digit.
    {"check_steep", A::DipCheck,
     {{"approach-grade", "40"}, {"reverse-grade", "30"}, {"chord-length", "20"}, {"vehicle-length", "40"},
      {"vehicle-clearance", "3"}},
     {{"min_clearance", "-6.0"}, {"contact_distance", "21.5 ft"}},
     {kBottomingOutMessage}},
};

// Each length of the examples above in metres, rounded to 0.01 m. The texts
// expected are the US customary computation on the same lengths in feet
// (metres / 0.3048), its unrounded results times 0.3048 at two decimals and
// its clearances in millimetres, worked out apart from this program's unit
// layer.
const std::vector<WorkedExample> kMetricExamples = {
    {"metric_tractor_trailer", A::CurveApply,
     {{"foresight", "90"}, {"backsight", "315"}, {"curve-length", "60.96"}, {"length1", "4.57"}, {"length2", "12.19"}},
     {{"central_angle", "45 degrees"}, {"radius", "77.62 m"}, {"effective_length", "13.02 m"},
      {"off_tracking", "1.08 m"}, {"max_lane_width", "4.73 m"}},
     {}, UnitSystem::Metric},
    {"metric_stinger", A::CurveApply,
     {{"foresight", "10"}, {"backsight", "100"}, {"curve-length", "152.4"}, {"vehicle", "stinger"},
      {"length1", "6.10"}, {"length2", "1.52"}, {"length3", "9.14"}},
     {{"central_angle", "90 degrees"}, {"radius", "97.02 m"}, {"effective_length", "10.88 m"},
      {"off_tracking", "0.61 m"}, {"max_lane_width", "4.27 m"}},
     {}, UnitSystem::Metric},
    {"metric_stinger_without_length3", A::CurveApply,
     {{"foresight", "10"}, {"backsight", "100"}, {"curve-length", "152.4"}, {"vehicle", "stinger"},
      {"length1", "6.10"}, {"length2", "1.52"}},
     {{"central_angle", "90 degrees"}, {"radius", "97.02 m"}, {"effective_length", ""}},
     {kThreeLengthsMessage}, UnitSystem::Metric},
    {"metric_cannot_make_the_corner", A::CurveApply,
     {{"foresight", "0"}, {"backsight", "90"}, {"curve-length", "15.24"}, {"length1", "4.57"}, {"length2", "9.14"}},
     {{"central_angle", "90 degrees"}, {"radius", "9.70 m"}, {"effective_length", "10.22 m"}, {"off_tracking", ""}},
     {kCannotMakeCornerMessage}, UnitSystem::Metric},
    {"metric_ideal_defaults", A::DipApply, {{"mode", "ideal"}},
     {{"approach_distance", "69.09 m"}, {"approach_grade", "6.0%"}, {"reverse_slope_distance", "17.27 m"},
      {"reverse_grade", "3.0%"}, {"tangent_distance", "16.05 m"}, {"actual_dip_depth", "0.44 m"},
      {"cut_depth", "0.69 m"}},
     {}, UnitSystem::Metric},
    {"metric_ideal_steeper_road", A::DipApply, {{"mode", "ideal"}, {"design-grade", "7.3"}},
     {{"approach_distance", "66.28 m"}, {"approach_grade", "8.8%"}, {"reverse_slope_distance", "19.30 m"},
      {"tangent_distance", "18.69 m"}, {"actual_dip_depth", "0.43 m"}, {"cut_depth", "0.99 m"}},
     {}, UnitSystem::Metric},
    {"metric_variable1_deep", A::DipApply, {{"mode", "vd1"}, {"dip-depth", "0.61"}},
     {{"approach_distance", "89.41 m"}, {"reverse_slope_distance", "22.35 m"}, {"tangent_distance", "21.13 m"},
      {"actual_dip_depth", "0.59 m"}, {"cut_depth", "0.89 m"}},
     {}, UnitSystem::Metric},
    {"metric_variable1_impossible", A::DipApply, {{"mode", "vd1"}, {"chord-length", "9.14"}, {"dip-depth", "0"}},
     {{"approach_distance", "52.83 m"}, {"actual_dip_depth", "-0.00 m"}, {"cut_depth", "0.53 m"}},
     {kImpossibleMessage}, UnitSystem::Metric},
    {"metric_variable2", A::DipApply,
     {{"mode", "vd2"}, {"dip-depth", "0.46"}, {"reverse-slope-distance", "9.14"}, {"approach-distance", "30.48"},
      {"chord-length", "3.05"}},
     {{"approach_distance", "30.48"}, {"approach_grade", "6.7%"}, {"reverse_grade", "6.3%"},
      {"tangent_distance", "6.09 m"}, {"actual_dip_depth", "0.45 m"}, {"cut_depth", "0.52 m"}},
     {}, UnitSystem::Metric},
    {"metric_existing_dip_bottoming_out", A::DipApply,
     {{"mode", "existing"}, {"approach-grade", "10"}, {"reverse-grade", "5"}, {"chord-length", "9.14"},
      {"vehicle-length", "18.29"}, {"vehicle-clearance", "0.24"}},
     {{"approach_distance", "21.95 m"}, {"reverse_slope_distance", "21.95 m"}, {"tangent_distance", "15.86 m"},
      {"actual_dip_depth", "0.46 m"}, {"cut_depth", "1.10 m"}, {"min_clearance", "-112"},
      {"contact_distance", "9.46 m"}},
     {kBottomingOutMessage}, UnitSystem::Metric},
    {"metric_check_bottoming_out", A::DipCheck,
     {{"chord-length", "6.10"}, {"vehicle-length", "12.19"}, {"vehicle-clearance", "0.15"}},
     {{"min_clearance", "-5"}, {"contact_distance", "5.79 m"}},
     {kBottomingOutMessage}, UnitSystem::Metric},
    {"metric_check_clearing", A::DipCheck,
     {{"chord-length", "6.10"}, {"vehicle-length", "12.19"}, {"vehicle-clearance", "0.30"}},
     {{"min_clearance", "94"}, {"contact_distance", "6.09 m"}},
     {}, UnitSystem::Metric},
    {"metric_check_steep", A::DipCheck,
     {{"approach-grade", "40"}, {"reverse-grade", "30"}, {"chord-length", "6.10"}, {"vehicle-length", "12.19"},
      {"vehicle-clearance", "0.91"}},
     {{"min_clearance", "-155"}, {"contact_distance", "6.57 m"}},
     {kBottomingOutMessage}, UnitSystem::Metric},
};
// clang-format on

template <class Record>
void Type(Record& record, const std::vector<RecordField<Record>>& fields, const WorkedExample& example)
{
    // One BoxUnits made from the example's units reads all of its texts, so a metric example's
    // lengths reach the record in feet while its grades and azimuths can use the same path.
    BoxUnits units(example.units);
    // Only the typed pairs are visited, so a field the example leaves out keeps the value the
    // record had on entry: ideal_defaults types nothing but its mode. Pairs are applied in table
    // order, and a repeated option would overwrite the earlier text.
    for (const auto& [option, typed] : example.typed) {
        const RecordField<Record>* field = nullptr;
        for (const RecordField<Record>& f : fields) {
            // The null test has to come first, because comparing a std::string with a null
            // character pointer is undefined; a field without an option is simply passed over. The
            // loop runs on after a match, so if two fields shared an option the last one would be
            // used.
            if (f.option && option == f.option)
                field = &f;
        }
        // An option that the catalogue does not know stops the test with the example's name in the
        // message. Without this a misspelt option in a table would go on to dereference a null
        // field.
        if (!field)
            throw std::invalid_argument(example.name + std::string(": no field for ") + option);
        // The field goes along with the text because the conversion depends on what the field
        // holds: "60.96" typed for curve-length is metres in a metric example, whereas "90" for
        // foresight is an angle in either table.
        const std::string text = units.Read(*field, typed);
        // A choice is typed by name but held as its position in the choice list, so the order of
        // that list decides the number stored. A text that equals no name leaves the member
        // unchanged.
        if (IsChoice(field->quantity)) {
            const std::vector<Choice>& choices = field->quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
            for (std::size_t i = 0; i < choices.size(); ++i) {
                // std::get throws std::bad_variant_access unless the variant holds a std::int32_t
                // member, so a choice field in the catalogue has to be of that type.
                if (text == choices[i].name)
                    record.*std::get<std::int32_t Record::*>(field->member) = static_cast<std::int32_t>(i);
            }
            // The index is already stored; falling through would hand the choice's name, such as
            // "stinger", to the number readers below.
            continue;
        }
        // The catalogue holds pointers to members of several types in one variant, and std::visit
        // calls the lambda with the one this field has. The member's type alone picks the reader:
        // text is copied as it stands, a double goes through ReadWholeNumber and what is left
        // through ReadWholeInteger.
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                // These tests must be if constexpr: the lambda is instantiated for every
                // alternative of the variant, and a plain if would also compile the branches that
                // do not fit the member's type.
                if constexpr (std::is_same_v<Member, std::string Record::*>)
                    record.*member = text;
                else if constexpr (std::is_same_v<Member, double Record::*>)
                    ReadWholeNumber(text, record.*member);
                else
                    ReadWholeInteger(text, record.*member);
            },
            field->member);
    }
}

}  // namespace

// Builds the list in a fixed order: the command word, then each typed pair as two separate
// arguments, then the units. For no_curve it gives curve, --foresight, 45, --backsight, 225. Since
// option and text are separate elements, no quoting is needed here.
std::vector<std::string> WorkedExample::Arguments() const
{
    // The command word has to stay first, as the JSON printer takes it with front(). Any action
    // other than the two Apply ones gives "check", so a new Action value would need its own case
    // here.
    std::vector<std::string> arguments = {action == Action::CurveApply ? "curve" : action == Action::DipApply ? "dip"
                                                                                                              : "check"};
    for (const auto& [option, text] : typed) {
        arguments.push_back("--" + option);
        arguments.push_back(text);
    }
    // Nothing is added for a US customary example, so its command line runs in whatever units the
    // program uses when none are named.
    if (units == UnitSystem::Metric) {
        arguments.emplace_back("--units");
        arguments.emplace_back(UnitSystemName(units));
    }
    return arguments;
}

// Both functions hand out the table itself, not a copy, so a caller may keep the reference or
// pointers to its entries.
const std::vector<WorkedExample>& WorkedExamples() { return kExamples; }
const std::vector<WorkedExample>& MetricWorkedExamples() { return kMetricExamples; }

// Searches the US customary table first and returns the first match, so a name used in both tables
// would hide the metric entry; the "metric_" prefix on every metric name keeps them apart. The
// name must match in full and in case.
const WorkedExample& FindWorkedExample(const std::string& name)
{
    // The list holds pointers because an initializer list of the vectors themselves would copy
    // both tables, and the returned reference would then point into a copy that is gone.
    for (const auto* examples : {&kExamples, &kMetricExamples}) {
        for (const WorkedExample& e : *examples) {
            // The operator compares characters, not addresses, since one side is a std::string.
            if (name == e.name)
                return e;
        }
    }
    // An unknown name throws instead of returning some default, as a reference has no empty value
    // to signal it with.
    throw std::invalid_argument("no worked example " + name);
}

// The record starts as a default one, so boxes the example does not mention hold their defaults.
// For stinger_without_length3 that leaves the third length untouched, which is the case the
// example is about.
CurveRecord TypedCurve(const WorkedExample& example)
{
    CurveRecord record;
    Type(record, CurveFields(), example);
    return record;
}

DipDesignRecord TypedDip(const WorkedExample& example)
{
    DipDesignRecord record;
    Type(record, DipFields(), example);
    // Filling comes after Type because only then does the record hold the typed mode and design
    // grade: ideal_steeper_road types 7.3 and no approach or reverse grade. The check examples
    // type no mode and keep the record's default one, so the test on the action is what leaves
    // their grades alone, such as the 40 and 30 typed in check_steep.
    if (record.m_designMode == IdealDesign && example.action == WorkedExample::Action::DipApply)
        FillIdealGrades(record);
    return record;
}
