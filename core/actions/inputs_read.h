#pragma once

#include "core/curve/curve_record.h"
#include "core/dip/dip_record.h"
#include "core/fields/field_catalogue.h"
#include "core/units/unit_system.h"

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

    // Whether the box held more than the number read: "10 - CHECKED". A
    // number followed by its own unit ("7.2%", a result read back) is a
    // number.
    bool HeldMore() const;
};

// The number the computation used as a record prints it in this system, with
// no unit (the label carries it): "10", "20" (metres) for 65.6168 ft; a
// choice by its title.
std::string UsedNumberText(const InputRead& input, UnitSystem system);
// The same with its unit: "10%", "20 m", "90 degrees".
std::string UsedText(const InputRead& input, UnitSystem system);
// What every record says of a box that held more than the number read, beside
// that number: typed as "10 - CHECKED AND APPROVED". Empty when it held the
// number alone.
std::string TypedAs(const InputRead& input);
// The same as a line of its own, for a record that lists it apart: Approach
// grade typed as "10 - CHECKED AND APPROVED"; computed with 10%.
std::string TypedAsLine(const InputRead& input, UnitSystem system);

// Every input the action read, in the order an engineer reads the inputs.
std::vector<InputRead> CurveInputsRead(const CurveRecord& read);
// The same written over the inputs of an earlier Apply, reusing their storage.
void CurveInputsRead(const CurveRecord& read, std::vector<InputRead>& inputs);
std::vector<InputRead> DipApplyInputsRead(const DipDesignRecord& read);
void DipApplyInputsRead(const DipDesignRecord& read, std::vector<InputRead>& inputs);
std::vector<InputRead> DipCheckInputsRead(const DipDesignRecord& read);

// The input of this key, or nullptr.
const InputRead* FindInput(const std::vector<InputRead>& inputs, const char* key);
