#pragma once

#include "curve/curve_record.h"
#include "dip/clearance_check.h"
#include "dip/dip_record.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// An option's value by its name without the dashes; none when not given.
using OptionValue = std::function<std::optional<QString>(const char* name)>;

// A bad argument: one line on stderr, nothing on stdout.
struct UsageError {
    std::string text;
};

struct ResultBox {
    const char* key;  // as --json and the batch output name it
    const char* label;
    std::string text;
};

// What one run computed: the result boxes and messages, and what a picture
// or report of it needs.
struct CalcResult {
    std::vector<ResultBox> boxes;
    std::vector<std::string> messages;
    std::optional<CurveRecord> curve;
    std::optional<DipDesignRecord> design;  // the dip after its design
    std::optional<DipDesignRecord> check;   // the dip after its clearance check
    std::optional<ClearanceFinding> finding;
};

struct InputOption {
    const char* name;
    const char* valueName;
    const char* description;
};

// One command: its options and its computation. A bad value throws a
// UsageError that names the option.
struct CalcCommand {
    const char* name;
    const char* summary;
    const std::vector<InputOption>* options;
    CalcResult (*run)(const OptionValue& value);
};

const std::vector<CalcCommand>& CalcCommands();
const CalcCommand* FindCalcCommand(const QString& name);

extern const char* const kProgram;
