#pragma once

#include "core/fields/field_catalogue.h"
#include "core/units/unit_system.h"

#include <string>

// The unit a quantity shows in, in this system: lengths in feet or metres,
// the small length (a clearance) in inches or millimetres, grades in percent
// and angles in whole degrees either way.
const Unit& UnitOf(Quantity quantity, UnitSystem system);

// A result's text in this system, from its unrounded value in the unit of
// the computations (feet for lengths; for the small length, feet as well):
// "%.1f ft" or "%.2f m", inches "%.1f" or millimetres "%.0f" with no suffix,
// grades and degrees as today. A value that is not a finite number is
// "undefined".
std::string ResultText(Quantity quantity, double value, UnitSystem system);

// A value of the computations (feet for lengths) in the unit its box shows
// in this system: metres, inches, millimetres; grades and degrees as they
// are. And back.
double InShownUnit(Quantity quantity, double value, UnitSystem system);
double FromShownUnit(Quantity quantity, double shown, UnitSystem system);
// The value as its box in this system rounds it, in the unit of the
// computations: what a drawing draws, so that it never disagrees with the box.
double AsShown(Quantity quantity, double value, UnitSystem system);

// The field's label, with its unit in this system when the text does not
// carry it: "Vehicle length, in metres" for "12.19".
std::string LabelWithUnit(const Field& field, const std::string& text, UnitSystem system);

// An input held in feet, converted for a box of this system: at most four
// decimals and no trailing zeros (5 ft is 1.524 m, 200 ft 60.96 m; 1.52 m
// is 4.9869 ft).
std::string InputText(Quantity quantity, double value, UnitSystem system);

