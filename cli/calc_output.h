#pragma once

#include "cli/calc_runs.h"

#include <QJsonObject>

#include <ostream>

// A message on one line: a line break inside it becomes one blank.
std::string OneLine(const std::string& message);
// The name of a result as --numbers writes it: its key and its unit in the
// system ("radius_ft", "min_clearance_in", "radius_m", "min_clearance_mm").
std::string NumbersName(const Field& field, UnitSystem system);
// The box's text without its unit ("184.8 ft" is "184.8"); a text that does
// not end in the unit is kept as it is.
std::string PlainNumber(const std::string& text, const Field& field, UnitSystem system);
// The label a result is printed with: the catalogue's, with the unit when
// its text has none ("Minimum clearance, in inches").
std::string PrintedLabel(const Field& field, UnitSystem system);

// Whether the result box is one of what the run did (its design, its check)
// or holds a value the run wrote; an input of the run that it left as given
// is not.
bool PrintsResult(const CalcResult& result, const ShownResult& shown);
// An input as the computation used it, in the run's system: "1.5 ft", "10%",
// "90 degrees", a choice's name.
std::string InputValueText(const InputRead& input, UnitSystem system);
void AppendInputValueText(std::string& out, const InputRead& input, UnitSystem system);

// What a record says of a value given with more than the number read, in
// the words of every record: typed as "10 - CHECKED".
std::string TypedAsGiven(const InputRead& input, const std::string& given);

// The result boxes of what the run did, then the inputs a reader needs
// told (a given box the page shows read-only whose value counts; a value
// that held more than the number read), then the messages: one line each.
void PrintResult(std::ostream& out, const CalcResult& result);
// The same as one JSON object: a key per box, "messages", then "values"
// (each computed result unrounded, in its box's unit), "units",
// "unit_system", "inputs" (each input the computation read: its "value" in
// the run's system, its "unit", "read_only" for a read-only box that
// counts, "typed" for a value that held more), and "bottoms_out" or "turn"
// where they apply. With numbers, each box is a number under a name that
// carries its unit.
QJsonObject ResultJson(const CalcResult& result, bool numbers = false);
