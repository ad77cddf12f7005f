#include "core/actions/shown_result.h"

#include "core/common/number_text.h"

#include <cstring>

template <class Record>
std::vector<ShownResult> ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record)
{
    std::vector<ShownResult> results;
    for (const RecordField<Record>* f : Results(fields)) {
        ShownResult shown{f, MemberText(record, f->member), std::nullopt, std::nullopt};
        if (f->value && record.*(f->value)) {
            shown.value = *(record.*(f->value));
            shown.shown = RoundedAsShown(*shown.value, DecimalsOf(f->quantity));
        }
        results.push_back(std::move(shown));
    }
    return results;
}

template std::vector<ShownResult> ShownResults(const std::vector<CurveField>&, const CurveRecord&);
template std::vector<ShownResult> ShownResults(const std::vector<DipField>&, const DipDesignRecord&);

const ShownResult* FindResult(const std::vector<ShownResult>& results, const char* key)
{
    for (const ShownResult& r : results) {
        if (std::strcmp(r.field->key, key) == 0)
            return &r;
    }
    return nullptr;
}
