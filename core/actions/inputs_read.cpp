#include "core/actions/inputs_read.h"

#include "core/common/number_text.h"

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
    double whole = 0;
    if (field->quantity == Quantity::WholeDegrees) {
        std::int32_t degrees = 0;
        return !ReadWholeInteger(text, degrees);
    }
    return !ReadWholeNumber(text, whole);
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
