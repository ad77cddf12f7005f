#pragma once

#include "core/units/unit_system.h"

#include <string>
#include <vector>

// The words of the other system a text in this one still holds: in metric
// "ft", "feet", "foot", "inches" and "in" after a number; in US customary
// "metres", "millimetres", and "m" or "mm" after a number or a comma. Each
// is quoted with the words around it, so a failure shows where it was.
std::vector<std::string> LeftoverUnits(const std::string& text, UnitSystem shown);
