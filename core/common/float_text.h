#pragma once

#include <string>

// Doubles to text and back, exactly as std::to_chars and std::from_chars
// give them. A standard library without floating-point charconv (the
// WebAssembly build's) gets the same texts from snprintf and strtod.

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

// The snprintf and strtod forms, built everywhere so that tests compare
// them with the charconv ones on this machine.
namespace printf_form {
std::string ShortestText(double value);
std::string ShortestFixedText(double value);
std::string FixedDecimalsText(double value, int decimals);
bool ReadDouble(const char* begin, const char* end, double& value);
}  // namespace printf_form
