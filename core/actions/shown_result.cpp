#include "core/actions/shown_result.h"

#include "core/common/number_text.h"

#include <cstring>

template <class Record>
std::vector<ShownResult> ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record)
{
    const auto& ordered = Results(fields);
    std::vector<ShownResult> results;
    results.reserve(ordered.size());
    for (const RecordField<Record>* f : ordered) {
        results.push_back({f, MemberText(record, f->member), std::nullopt});
        if (f->value)
            results.back().value = record.*(f->value);
    }
    return results;
}

template std::vector<ShownResult> ShownResults(const std::vector<CurveField>&, const CurveRecord&);
template std::vector<ShownResult> ShownResults(const std::vector<DipField>&, const DipDesignRecord&);

std::optional<double> ShownResult::Shown(UnitSystem system) const
{
    const std::optional<double> shown = ValueIn(system);
    if (!shown)
        return std::nullopt;
    const double rounded = RoundedAsShown(*shown, DecimalsOf(field->quantity, system));
    switch (field->quantity) {
    case Quantity::Length:
        return system == UnitSystem::Metric ? MetresToFeet(rounded) : rounded;
    case Quantity::SmallLength:
        return system == UnitSystem::Metric ? rounded / kMillimetresPerFoot : rounded / kInchesPerFoot;
    default:
        return rounded;
    }
}

std::optional<double> ShownResult::ValueIn(UnitSystem system) const
{
    if (!value)
        return std::nullopt;
    switch (field->quantity) {
    case Quantity::Length:
        return FeetIn(system, *value);
    case Quantity::SmallLength:
        return system == UnitSystem::Metric ? FeetToMillimetres(*value) : FeetToInches(*value);
    default:
        return *value;
    }
}

const ShownResult* FindResult(const std::vector<ShownResult>& results, const char* key)
{
    for (const ShownResult& r : results) {
        if (std::strcmp(r.field->key, key) == 0)
            return &r;
    }
    return nullptr;
}
