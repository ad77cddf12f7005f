#pragma once

#include "core/curve/curve_record.h"
#include "core/dip/dip_record.h"
#include "core/fields/field_catalogue.h"

#include <string>
#include <vector>

// One input an action read, for its records: the number its computation
// used and the text its box held when it was read.
struct InputRead {
    const Field* field = nullptr;
    // In the computation's unit (feet, percent, whole degrees); a radio
    // group's index.
    double value = 0;
    std::string text;  // as the record read it, in US customary
    // The box was read-only in the mode, or for the vehicle, and the
    // computation still read it.
    bool readOnly = false;

    // Whether the box held more than the number read: "10 - CHECKED".
    bool HeldMore() const;
};

// Every input the action read, in the order an engineer reads the inputs.
std::vector<InputRead> CurveInputsRead(const CurveRecord& read);
std::vector<InputRead> DipApplyInputsRead(const DipDesignRecord& read);
std::vector<InputRead> DipCheckInputsRead(const DipDesignRecord& read);

// The input of this key, or nullptr.
const InputRead* FindInput(const std::vector<InputRead>& inputs, const char* key);
