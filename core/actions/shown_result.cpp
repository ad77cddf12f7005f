#include "core/actions/shown_result.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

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
    if (!value)
        return std::nullopt;
    return AsShown(field->quantity, *value, system);
}

std::optional<double> ShownResult::ValueIn(UnitSystem system) const
{
    if (!value)
        return std::nullopt;
    return InShownUnit(field->quantity, *value, system);
}

const ShownResult* FindResult(const std::vector<ShownResult>& results, const char* key)
{
    for (const ShownResult& r : results) {
        if (std::strcmp(r.field->key, key) == 0)
            return &r;
    }
    return nullptr;
}
