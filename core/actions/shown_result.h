#pragma once

#include "core/fields/field_catalogue.h"
#include "core/units/unit_system.h"

#include <optional>
#include <string>
#include <vector>

// One result box after an action.
struct ShownResult {
    const Field* field;
    std::string text;             // as the box shows it
    std::optional<double> value;  // unrounded, when this action computed it

    // The value as its text in this system rounds it, in the unit of the
    // computations (feet for lengths): what a drawing draws, so that it
    // never disagrees with the box. None when nothing was computed.
    std::optional<double> Shown(UnitSystem system = UnitSystem::UsCustomary) const;
    // The unrounded value in the unit the box shows it in: metres, inches,
    // millimetres, percent, degrees.
    std::optional<double> ValueIn(UnitSystem system) const;
};

template <class Record>
std::vector<ShownResult> ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record);
// The same written over the results of an earlier action, reusing their storage.
template <class Record>
void ShownResults(const std::vector<RecordField<Record>>& fields, const Record& record, std::vector<ShownResult>& results);

// The result of this key, or nullptr.
const ShownResult* FindResult(const std::vector<ShownResult>& results, const char* key);
