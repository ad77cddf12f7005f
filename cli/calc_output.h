#pragma once

#include "cli/calc_runs.h"

#include <QJsonObject>

#include <ostream>

// The result boxes and messages as text lines, one per box and message.
void PrintResult(std::ostream& out, const CalcResult& result);
// The same as one JSON object: a key per box, then "messages".
QJsonObject ResultJson(const CalcResult& result);
