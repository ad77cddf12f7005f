#pragma once

#include "cli/calc_runs.h"

#include <QJsonObject>

#include <ostream>

// A message on one line: a line break inside it becomes one blank.
std::string OneLine(const std::string& message);
// The name of a result as --numbers writes it: its key and its unit
// ("radius_ft", "min_clearance_in").
std::string NumbersName(const char* key, const ResultUnit& unit);
// The box's text without its unit ("184.8 ft" is "184.8"); a text that does
// not end in the unit is kept as it is.
std::string PlainNumber(const std::string& text, const ResultUnit& unit);

// The result boxes and messages as text lines, one per box and message.
void PrintResult(std::ostream& out, const CalcResult& result);
// The same as one JSON object: a key per box, then "messages". With
// numbers, each box is a number under a name that carries its unit.
QJsonObject ResultJson(const CalcResult& result, bool numbers = false);
