#pragma once

#include "core/units/unit_system.h"

// What a box holds, which decides how it is read, shown and labelled.
enum class Quantity {
    Length,        // feet
    SmallLength,   // feet computed, shown in inches or millimetres (the minimum clearance)
    Grade,         // percent
    WholeDegrees,  // azimuths and the central angle
    Mode,          // the dip's design mode, a radio group
    Vehicle,       // the curve's design vehicle, a radio group
};

// A length the unit systems convert (feet, or the small length shown in
// inches); a radio group's choice.
bool IsLength(Quantity quantity);
bool IsChoice(Quantity quantity);

// How a quantity reads in one unit system. Every symbol, suffix, word,
// decimal count and factor of a unit is in its one table; texts, labels,
// drawings and messages all take them from here.
struct Unit {
    const char* symbol;  // "ft", "percent", "deg", "in"; "m", "mm"
    const char* suffix;  // as a result's text ends: " ft", "%", " degrees", "", " m"
    const char* words;   // "feet", "percent", "degrees", "inches", "metres", "millimetres"
    int decimals;        // of a result's text: one for feet, two for metres, none for degrees
    // The value shown for one unit of the computations (a foot for the
    // lengths): 0.3048 metres, 12 inches; 1 where nothing converts.
    double factor;
};
const Unit& UnitOf(Quantity quantity, UnitSystem system = UnitSystem::UsCustomary);

// The number of decimals a quantity's result texts show in this system.
int DecimalsOf(Quantity quantity, UnitSystem system = UnitSystem::UsCustomary);

// A value of the computations (feet for lengths) in the unit its box shows
// in this system: metres, inches, millimetres; grades and degrees as they
// are. And back: one multiplication or one division by the factor, never a
// multiplied reciprocal.
double InShownUnit(Quantity quantity, double value, UnitSystem system);
double FromShownUnit(Quantity quantity, double shown, UnitSystem system);
