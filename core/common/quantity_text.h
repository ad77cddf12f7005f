#pragma once

#include "core/units/quantity.h"

#include <string>

// A result's text in this system, from its unrounded value in the unit of
// the computations (feet for lengths; for the small length, feet as well):
// "%.1f ft" or "%.2f m", inches "%.1f" or millimetres "%.0f" with no suffix,
// grades and degrees as today. A value that is not a finite number is
// "undefined".
std::string ResultText(Quantity quantity, double value, UnitSystem system);

// The value as its box in this system rounds it, in the unit of the
// computations: what a drawing draws, so that it never disagrees with the box.
double AsShown(Quantity quantity, double value, UnitSystem system);

// An input held in feet, converted for a box of this system: at most four
// decimals and no trailing zeros (5 ft is 1.524 m, 200 ft 60.96 m; 1.52 m
// is 4.9869 ft).
std::string InputText(Quantity quantity, double value, UnitSystem system);

// A value as a message or a note quotes it in this system: at most four
// decimals, no trailing zeros, and its unit: "10000 ft", "3048 m", "120 in",
// "0.3048 m".
std::string QuotedText(Quantity quantity, double value, UnitSystem system);
