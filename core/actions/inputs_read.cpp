/*
 * Lists the boxes a calculation reads, each with its text, the number taken from it and whether it
 * is read-only, and words them for output. The catalogue's fields are filtered by a choice, the
 * vehicle or the design mode, and Read fills one entry per field through the field's pointer to
 * member. Overloads that take a vector write over an earlier list. HeldMore later compares the
 * kept text with what a whole number would look like, and the TypedAs functions speak only when it
 * finds more.
 */
#include "core/actions/inputs_read.h"

#include "core/common/float_text.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The text of a record member as its box shows it, written over text.
template <class Record>
void AssignMemberText(std::string& text, const Record& record, const RecordMember<Record>& member)
{
    // A text member is copied exactly as typed, which HeldMore depends on; numeric members are
    // written out as text below.
    if (const auto* m = std::get_if<std::string Record::*>(&member)) {
        text = record.**m;
        return;
    }
    text.clear();
    if (const auto* m = std::get_if<double Record::*>(&member)) {
        AppendShortestText(text, record.**m);
        return;
    }
    // Sixteen characters are enough for any 32-bit integer, as -2147483648 takes eleven. to_chars
    // adds no terminating zero, so end.ptr marks where the text stops.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, record.*std::get<std::int32_t Record::*>(member));
    text.append(digits, end.ptr);
}

// Fills the field, value and text of one entry. The read-only flag depends on the choice, which is
// not known here, so each caller sets it afterwards; a reused entry would otherwise keep its old
// flag.
template <class Record>
void Read(InputRead& input, const RecordField<Record>& field, const Record& record)
{
    struct Visit {
        const Record& record;
        InputRead& input;
        // Text boxes are read for their leading number, as the parse step does.
        void operator()(std::string Record::*m) const { input.value = ParseNumber(record.*m); }
        void operator()(double Record::*m) const { input.value = record.*m; }
        void operator()(std::int32_t Record::*m) const { input.value = record.*m; }
    };
    // Only the address is kept, so the catalogue's field must outlive the entry.
    input.field = &field;
    std::visit(Visit{record, input}, field.member);
    AssignMemberText(input.text, record, field.member);
}

// Written over the inputs of an earlier action, whose texts keep their storage.
template <class Record, class Reads>
void InputsRead(std::vector<InputRead>& inputs, const std::vector<RecordField<Record>>& fields, const Record& record,
                std::int32_t choice, const Reads& reads)
{
    // Counts the entries used so far. With five old entries and three matching fields, the first
    // three are overwritten and the resize drops two; with two old entries, a third is added.
    std::size_t count = 0;
    for (const RecordField<Record>& f : fields) {
        if (!reads(f))
            continue;
        if (count == inputs.size())
            inputs.emplace_back();
        InputRead& input = inputs[count++];
        Read(input, f, record);
        input.readOnly = IsReadOnlyFor(f, choice);
    }
    inputs.resize(count);
}

template <class Record, class Reads>
std::vector<InputRead> InputsRead(const std::vector<RecordField<Record>>& fields, const Record& record,
                                  std::int32_t choice, const Reads& reads)
{
    std::vector<InputRead> inputs;
    inputs.reserve(fields.size());
    InputsRead(inputs, fields, record, choice, reads);
    return inputs;
}

// The fields an Apply reads with this choice, in the catalogue's order.
template <class Record>
std::vector<const RecordField<Record>*> ReadFields(const std::vector<RecordField<Record>>& fields, std::int32_t choice)
{
    // Holds pointers into the given list, so they are good only while that list stays in place.
    std::vector<const RecordField<Record>*> reads;
    for (const RecordField<Record>& f : fields) {
        if (ApplyReads(f, choice))
            reads.push_back(&f);
    }
    return reads;
}

}  // namespace

// Whether the box held something other than one whole number, so that the value used may differ
// from what was typed. A choice never does. Whole degrees must read as an integer; other
// quantities may also carry their unit.
bool InputRead::HeldMore() const
{
    if (IsChoice(field->quantity))
        return false;
    if (field->quantity == Quantity::WholeDegrees) {
        std::int32_t degrees = 0;
        return !ReadWholeInteger(text, degrees);
    }
    // The record's texts are US customary: "7.2%", "254.6 ft".
    const std::string suffix = UnitOf(field->quantity).suffix;
    // With the suffix " ft", the text "254.6 ft" is cut to "254.6" before the test, so the unit
    // alone does not count as something more.
    const std::string number = CarriesUnit(text, suffix) ? text.substr(0, text.size() - suffix.size()) : text;
    double whole = 0;
    return !ReadWholeNumber(number, whole);
}

std::string UsedNumberText(const InputRead& input, UnitSystem system)
{
    const Quantity quantity = input.field->quantity;
    if (IsChoice(quantity)) {
        const std::vector<Choice>& choices = quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        // The range is tested before the cast to an index. A value of -1, one equal to the number
        // of choices, or a NaN fails the test and gives "none".
        const bool known = input.value >= 0 && input.value < static_cast<double>(choices.size());
        return known ? choices[static_cast<std::size_t>(input.value)].title : "none";
    }
    // Undefined and infinite values get fixed words before the number formatting is reached.
    if (std::isnan(input.value))
        return kUndefinedText;
    if (std::isinf(input.value))
        return input.value < 0 ? "-infinity" : "infinity";
    return system == UnitSystem::Metric ? InputText(quantity, input.value, system) : NumberBoxText(input.value);
}

std::string UsedText(const InputRead& input, UnitSystem system)
{
    const std::string number = UsedNumberText(input, system);
    // A choice's title takes no unit, nor does a text that does not begin with a number.
    if (IsChoice(input.field->quantity) || !BeginsWithNumber(number))
        return number;
    return number + UnitOf(input.field->quantity, system).suffix;
}

std::string TypedAs(const InputRead& input)
{
    if (!input.HeldMore())
        return {};
    return "typed as \"" + input.text + "\"";
}

// Gives a full sentence in the form: label typed as "text"; computed with number and unit. It is
// empty when the box held nothing more, so a caller can test for that.
std::string TypedAsLine(const InputRead& input, UnitSystem system)
{
    if (!input.HeldMore())
        return {};
    return std::string(input.field->label) + " " + TypedAs(input) + "; computed with " + UsedText(input, system) + ".";
}

std::vector<InputRead> CurveInputsRead(const CurveRecord& read)
{
    std::vector<InputRead> inputs;
    CurveInputsRead(read, inputs);
    return inputs;
}

void CurveInputsRead(const CurveRecord& read, std::vector<InputRead>& inputs)
{
    const std::int32_t vehicle = read.m_vehicleType;
    // Which boxes the Apply reads for each vehicle, found once: a batch reads them for every row.
    static const std::vector<const CurveField*> reads[2] = {ReadFields(CurveFields(), 0), ReadFields(CurveFields(), 1)};
    // Any other vehicle value would index outside the two-entry table, so its fields are filtered
    // afresh on each call.
    if (vehicle != 0 && vehicle != 1) {
        InputsRead(inputs, CurveFields(), read, vehicle, [vehicle](const Field& f) { return ApplyReads(f, vehicle); });
        return;
    }
    // Resizing keeps the existing entries, and with them the storage of their texts.
    inputs.resize(reads[vehicle].size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        Read(inputs[i], *reads[vehicle][i], read);
        inputs[i].readOnly = IsReadOnlyFor(*reads[vehicle][i], vehicle);
    }
}

std::vector<InputRead> DipApplyInputsRead(const DipDesignRecord& read)
{
    std::vector<InputRead> inputs;
    DipApplyInputsRead(read, inputs);
    return inputs;
}

// The design mode is both the filter for the fields and the choice that decides which are
// read-only.
void DipApplyInputsRead(const DipDesignRecord& read, std::vector<InputRead>& inputs)
{
    const std::int32_t mode = read.m_designMode;
    InputsRead(inputs, DipFields(), read, mode, [mode](const Field& f) { return ApplyReads(f, mode); });
}

std::vector<InputRead> DipCheckInputsRead(const DipDesignRecord& read)
{
    // The check has no mode: no box it reads is read-only for it.
    return InputsRead(DipFields(), read, -1, [](const Field& f) { return CheckReads(f); });
}

// Compares keys by their characters, not by address. The result points into the given list and is
// invalid once that list is resized or destroyed; it is null when no entry has the key.
const InputRead* FindInput(const std::vector<InputRead>& inputs, const char* key)
{
    for (const InputRead& input : inputs) {
        if (std::strcmp(input.field->key, key) == 0)
            return &input;
    }
    return nullptr;
}
