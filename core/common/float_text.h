#pragma once

#include <string>

// Doubles to text and back, exactly as std::to_chars and std::from_chars
// give them. A standard library without floating-point charconv (the
// WebAssembly build's) gets the same texts from double-conversion.

// The shortest text that reads back as the value, fixed or scientific,
// whichever is shorter ("5", "7.3", "1e+21"); "inf", "-inf", "nan".
std::string ShortestText(double value);
// The shortest digits that read back, written out in fixed notation.
std::string ShortestFixedText(double value);
// Exactly this many decimals, rounded as printf rounds ("%.*f").
std::string FixedDecimalsText(double value, int decimals);
// The same two texts appended to out, for a caller that builds a line.
void AppendShortestText(std::string& out, double value);
void AppendFixedDecimalsText(std::string& out, double value, int decimals);
// A decimal number without a leading '+' (its grammar checked by the
// caller); false when it is out of a double's range.
bool ReadDouble(const char* begin, const char* end, double& value);
// A decimal number (a sign allowed, its grammar checked by the caller) as
// the nearest double, whatever the locale: infinity or zero out of range.
double ReadDoubleRounded(const char* begin, const char* end);
