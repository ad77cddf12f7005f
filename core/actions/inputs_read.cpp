#include "core/actions/inputs_read.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <cmath>
#include <cstring>

namespace {

template <class Record>
InputRead Read(const RecordField<Record>& field, const Record& record)
{
    struct Visit {
        const Record& record;
        InputRead& input;
        // Text boxes are read for their leading number, as the parse step does.
        void operator()(std::string Record::*m) const { input.value = ParseNumber(record.*m); }
        void operator()(double Record::*m) const { input.value = record.*m; }
        void operator()(std::int32_t Record::*m) const { input.value = record.*m; }
    };
    InputRead input;
    input.field = &field;
    std::visit(Visit{record, input}, field.member);
    input.text = MemberText(record, field.member);
    return input;
}

template <class Record, class Reads>
std::vector<InputRead> InputsRead(const std::vector<RecordField<Record>>& fields, const Record& record,
                                  std::int32_t choice, const Reads& reads)
{
    std::vector<InputRead> inputs;
    inputs.reserve(fields.size());
    for (const RecordField<Record>& f : fields) {
        if (!reads(f))
            continue;
        inputs.push_back(Read(f, record));
        inputs.back().readOnly = IsReadOnlyFor(f, choice);
    }
    return inputs;
}

}  // namespace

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
    const std::string number = CarriesUnit(text, suffix) ? text.substr(0, text.size() - suffix.size()) : text;
    double whole = 0;
    return !ReadWholeNumber(number, whole);
}

std::string UsedNumberText(const InputRead& input, UnitSystem system)
{
    const Quantity quantity = input.field->quantity;
    if (IsChoice(quantity)) {
        const std::vector<Choice>& choices = quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        const bool known = input.value >= 0 && input.value < static_cast<double>(choices.size());
        return known ? choices[static_cast<std::size_t>(input.value)].title : "none";
    }
    if (std::isnan(input.value))
        return kUndefinedText;
    if (std::isinf(input.value))
        return input.value < 0 ? "-infinity" : "infinity";
    return system == UnitSystem::Metric ? InputText(quantity, input.value, system) : NumberBoxText(input.value);
}

std::string UsedText(const InputRead& input, UnitSystem system)
{
    const std::string number = UsedNumberText(input, system);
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

std::string TypedAsLine(const InputRead& input, UnitSystem system)
{
    if (!input.HeldMore())
        return {};
    return std::string(input.field->label) + " " + TypedAs(input) + "; computed with " + UsedText(input, system) + ".";
}

std::vector<InputRead> CurveInputsRead(const CurveRecord& read)
{
    const std::int32_t vehicle = read.m_vehicleType;
    return InputsRead(CurveFields(), read, vehicle, [vehicle](const Field& f) { return ApplyReads(f, vehicle); });
}

std::vector<InputRead> DipApplyInputsRead(const DipDesignRecord& read)
{
    const std::int32_t mode = read.m_designMode;
    return InputsRead(DipFields(), read, mode, [mode](const Field& f) { return ApplyReads(f, mode); });
}

std::vector<InputRead> DipCheckInputsRead(const DipDesignRecord& read)
{
    // The check has no mode: no box it reads is read-only for it.
    return InputsRead(DipFields(), read, -1, [](const Field& f) { return CheckReads(f); });
}

const InputRead* FindInput(const std::vector<InputRead>& inputs, const char* key)
{
    for (const InputRead& input : inputs) {
        if (std::strcmp(input.field->key, key) == 0)
            return &input;
    }
    return nullptr;
}
