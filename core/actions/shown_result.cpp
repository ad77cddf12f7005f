/*
 * Fills one entry per result field of a record, in the order Results gives, and answers lookups on
 * the filled list. The returning overload hands the writing one an empty list. An entry points at
 * its field without owning it, so the field must outlive the entry.
 */
#include "core/actions/shown_result.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <cstring>

template <class Record>
void ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record, std::vector<ShownResult>& results)
{
    const auto& ordered = Results(fields);
    // Entries kept from an earlier action are safe to reuse because the loop assigns all three
    // members of each.
    results.resize(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const RecordField<Record>* f = ordered[i];
        ShownResult& r = results[i];
        r.field = f;
        if (const auto* text = std::get_if<std::string Record::*>(&f->member))
            r.text = record.**text;
        else
            r.text = MemberText(record, f->member);
        // A field without a number member gets an empty optional, and Shown and ValueIn then
        // return nothing for it.
        r.value = f->value ? record.*(f->value) : std::nullopt;
    }
}

template <class Record>
std::vector<ShownResult> ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record)
{
    std::vector<ShownResult> results;
    ShownResults(fields, record, results);
    return results;
}

// The template bodies are visible only here, so a further record type needs its own pair of
// instantiations to link.
template std::vector<ShownResult> ShownResults(const std::vector<CurveField>&, const CurveRecord&);
template std::vector<ShownResult> ShownResults(const std::vector<DipField>&, const DipDesignRecord&);
template void ShownResults(const std::vector<CurveField>&, const CurveRecord&, std::vector<ShownResult>&);
template void ShownResults(const std::vector<DipField>&, const DipDesignRecord&, std::vector<ShownResult>&);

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
