#pragma once

#include "core/fields/field_catalogue.h"

#include <optional>
#include <string>
#include <vector>

// One result box after an action.
struct ShownResult {
    const Field* field;
    std::string text;             // as the box shows it
    std::optional<double> value;  // unrounded, when this action computed it
    std::optional<double> shown;  // the value as its text rounds it: what a drawing draws
};

template <class Record>
std::vector<ShownResult> ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record);

// The result of this key, or nullptr.
const ShownResult* FindResult(const std::vector<ShownResult>& results, const char* key);
