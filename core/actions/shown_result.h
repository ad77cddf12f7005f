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

    // The value as its text rounds it: what a drawing draws, so that it
    // never disagrees with the box. None when nothing was computed.
    std::optional<double> Shown() const;
};

template <class Record>
std::vector<ShownResult> ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record);

// The result of this key, or nullptr.
const ShownResult* FindResult(const std::vector<ShownResult>& results, const char* key);
