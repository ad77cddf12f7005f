#pragma once

#include "core/curve/curve_record.h"
#include "core/dip/dip_record.h"
#include "core/units/quantity.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One value of a radio group: its name on the command line and its title.
struct Choice {
    const char* name;   // "stinger", "vd1"
    const char* title;  // "Stinger-type log truck", "Variable Design 1"
};

// The choices of a group: the curve's vehicles, the dip's design modes, in
// the order of their buttons (the index is the record's value).
const std::vector<Choice>& VehicleChoices();
const std::vector<Choice>& ModeChoices();

// One box (or radio group) of a calculator page.
struct Field {
    int controlId;         // the box, or a radio group's first button
    const char* key;       // as --json and CSV name it: "curve_length"
    const char* option;    // trelvik-calc's option: "curve-length"; nullptr for none
    const char* label;     // as an engineer reads it: "Curve length"
    Quantity quantity;
    // Whether the user cannot type into it, per value of the page's group:
    // the dip's design mode, or the curve's vehicle.
    std::array<bool, 4> readOnlyFor;
    const char* readOnlyWhy;  // said after "read-only in <mode>", or nullptr
    bool result;              // an action may write it
    bool designs;             // the design (the curve's Apply) reads or writes it
    bool checks;              // the clearance check reads or writes it
};

template <class Record>
using RecordMember = std::variant<std::string Record::*, double Record::*, std::int32_t Record::*>;

// A field and the record member behind its box; a result also has the
// unrounded value behind its text, when the last action computed it.
template <class Record>
struct RecordField : Field {
    RecordMember<Record> member;
    std::optional<double> Record::*value = nullptr;
};

using CurveField = RecordField<CurveRecord>;
using DipField = RecordField<DipDesignRecord>;

// Every box of each calculator, in the order an engineer reads the inputs.
const std::vector<CurveField>& CurveFields();
const std::vector<DipField>& DipFields();

// The same fields in another order: every field in the order the page
// exchanges it with the record, or the results in the order --json, CSV and
// the reports list them.
template <class Record>
const std::vector<const RecordField<Record>*>& InExchangeOrder(const std::vector<RecordField<Record>>& fields);
template <class Record>
const std::vector<const RecordField<Record>*>& Results(const std::vector<RecordField<Record>>& fields);

// Whether the user cannot type into the field for this value of the page's
// group. A value outside the group (no button checked) holds nothing back.
bool IsReadOnlyFor(const Field& field, std::int32_t choice);
// Whether the field's read-only state changes with the group's value: the
// six boxes that follow the dip's design mode, the curve's Length 3.
bool FollowsTheChoice(const Field& field);

// Whether the computation reads the field's value for this value of the
// page's group: its input, even where the box is read-only (the curve reads
// Length 3 for the tractor-trailer too; Existing Dip reads the design grade,
// every design mode the dip depth). A radio group is read as well.
bool ApplyReads(const Field& field, std::int32_t choice);
// Whether the clearance check reads the field's value.
bool CheckReads(const Field& field);
// A box the user cannot type into whose value the computation still reads.
bool CountedWhileReadOnly(const Field& field, std::int32_t choice);
// Whether a front end takes a value for the box along with this choice: a
// box the user types into, or one read-only for the choice that the
// computation still reads, typed before the choice was made (the curve's
// Length 3 for the tractor-trailer, Existing Dip's design grade, the dip
// depth of Existing Dip and Ideal Design). Ideal Design's grades are not:
// choosing it fills them.
bool TakesValueWith(const Field& field, std::int32_t choice);
// Whether choosing this value of the group writes the box's text (Ideal
// Design's approach and reverse grades).
bool FilledByTheChoice(const Field& field, std::int32_t choice);

// How a column header, an option or a link key names a box: ignoring case,
// blanks, dashes and underscores, a unit in brackets at its end, a leading
// "Enter" with "a", "an" or "the", and whatever follows a comma (", in
// feet."). Its option, key and label name it, and the spellings engineers
// use: "Foresight azimuth", "Vehicle type", "L1", "Length of curve", "Chord".
std::string ComparableName(const std::string& name);
bool NamesField(const Field& field, const std::string& comparable);

// The choice a text names, ignoring case, blanks, dashes and underscores:
// its name ("stinger", "vd1") or its title ("Stinger-type Log Truck",
// "Existing Dip/Clearance Checking"), as the command line, a CSV cell and a
// design link all read it; none for any other text.
std::optional<std::int32_t> ChoiceNamed(const std::vector<Choice>& choices, const std::string& text);

// A field by its key, control id or trelvik-calc's option name; nullptr
// when there is none.
const Field* FindField(const std::string& key);
const Field* FieldOfControl(int controlId);
const Field* FieldOfOption(const std::string& option);

// The field's label, with its unit in this system when the text does not
// carry it: "Vehicle length, in feet" for "40", "Vehicle length, in metres"
// for "12.19", "Radius of the curve" for "254.6 ft".
std::string LabelWithUnit(const Field& field, const std::string& text,
                          UnitSystem system = UnitSystem::UsCustomary);

// A page's label that names its length box's unit, as the dialog template
// writes it in US customary ("Enter Length 1, in feet.", "Cut Depth, ft"),
// in this system ("Enter Length 1, in metres.", "Cut Depth, m"); none when
// the label names no unit of its box.
std::optional<std::string> LabelInUnits(const Field& field, const std::string& usLabel, UnitSystem system);

// The text of a record member, as the box shows it.
template <class Record>
std::string MemberText(const Record& record, const RecordMember<Record>& member);

// What a fresh page shows in the field.
template <class Record>
std::string DefaultText(const RecordField<Record>& field)
{
    return MemberText(Record{}, field.member);
}
