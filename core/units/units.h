#pragma once

#include "core/fields/field_catalogue.h"

#include <string>

// The two unit systems. The computations stay in feet exactly as they are;
// metric converts at the edges, with these factors and nowhere else.
enum class UnitSystem { UsCustomary, Metric };

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMillimetresPerFoot = 304.8;

// One multiplication or one division each, never a multiplied reciprocal.
inline double FeetToMetres(double feet) { return feet * kMetresPerFoot; }
inline double MetresToFeet(double metres) { return metres / kMetresPerFoot; }
inline double FeetToMillimetres(double feet) { return feet * kMillimetresPerFoot; }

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

// A typed number of this quantity, in this system, as the computations take
// it: metres become feet; grades and degrees stay.
double InputToComputation(Quantity quantity, double shown, UnitSystem system);

// An input held in feet as this system shows it in its box: metric with at
// most four decimals and no trailing zeros (5 ft is 1.524, 200 ft 60.96);
// US customary as the box has always shown it.
std::string InputText(Quantity quantity, double value, UnitSystem system);

// The system's name in files and on the command line: "us" or "metric".
const char* UnitSystemName(UnitSystem system);
