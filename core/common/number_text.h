#pragma once

#include "core/units/unit_system.h"

#include <cstdint>
#include <string>

// The leading decimal number of a text, read the way the result boxes are
// read back: leading blanks, an optional sign, digits with an optional
// decimal point, an optional exponent; the rest is ignored ("6.0%" is 6).
// A text that does not begin with a number is 0. Words such as "inf" or
// "nan" and hexadecimal numbers are not numbers here. A number too large for
// a double reads as infinity.
double ParseNumber(const std::string& text);

// Whether the text has a leading number for ParseNumber to read.
bool BeginsWithNumber(const std::string& text);

// A number box must hold exactly one number (blanks around it allowed).
bool ReadWholeNumber(const std::string& text, double& value);
// An integer box: blanks, an optional sign and digits, within 32 bits.
bool ReadWholeInteger(const std::string& text, std::int32_t& value);

// The shortest text that reads back as the same double ("5", "7.3").
std::string NumberBoxText(double value);

// Result texts: the value with one decimal ("%.1f") and a unit, built in the
// record's working text, which the caller then copies into the result.
// A value that is not a finite number is written "undefined", with no unit.
const std::string& FormatFeet(std::string& workText, double value);
const std::string& FormatPercent(std::string& workText, double value);
// Whole degrees ("%.f"), always "degrees", even for 1.
const std::string& FormatDegrees(std::string& workText, double value);
// Whether a result text ends with the unit's suffix (" ft", "%"); an empty
// suffix is never carried.
bool CarriesUnit(const std::string& text, const std::string& suffix);
// A length result in this system, from its unrounded feet: "%.1f ft" or
// "%.2f m".
std::string LengthText(double feet, UnitSystem system);
// The minimum clearance in this system, from its unrounded feet: inches
// "%.1f" or millimetres "%.0f", with no unit.
std::string SmallLengthText(double feet, UnitSystem system);
// The unit symbol of lengths and of the small length: "ft" or "m", "in" or "mm".
const char* LengthSymbol(UnitSystem system);
const char* SmallLengthSymbol(UnitSystem system);
// Fixed decimals and a unit, or "undefined" for a value that is not finite.
std::string FixedText(double value, int decimals, const char* unit);
// One decimal and no unit, as the minimum clearance is shown.
std::string FormatOneDecimal(double value);
// The number a result text with this many decimals shows: what a drawing
// draws, so that it never disagrees with the box.
double RoundedAsShown(double value, int decimals);

extern const char* const kUndefinedText;
