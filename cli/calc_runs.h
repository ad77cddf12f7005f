#pragma once

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/curve/station.h"
#include "core/curve/swept_path.h"
#include "core/fields/field_catalogue.h"
#include "core/sheet/sheet_model.h"

#include <optional>
#include <string>
#include <vector>

// An option's value by its name without the dashes; null when not given.
// The value lives as long as the run. It refers to a lookup function that
// must outlive it: a batch asks for every option of every row, so this is a
// plain call, not a std::function.
class OptionValue {
public:
    template <class Lookup>
    OptionValue(const Lookup& lookup)  // NOLINT: stands in for any lookup
        : m_lookup(&lookup),
          m_call([](const void* f, const char* name) { return (*static_cast<const Lookup*>(f))(name); })
    {
    }
    const std::string* operator()(const char* name) const { return m_call(m_lookup, name); }

private:
    const void* m_lookup;
    const std::string* (*m_call)(const void*, const char*);
};

// A bad argument: one line on stderr, nothing on stdout; in a batch, the
// row's error. option is the option (or column) it concerns, if any.
struct UsageError {
    std::string option;
    std::string reason;

    // "trelvik-calc: --foresight: ..." for a single run.
    std::string CommandLineText() const;
    // "foresight: ..." for a row of a batch.
    std::string ColumnText() const;
};

// What one run computed, and what its pictures and report are drawn from.
// A member added here is cleared in RestartResult too.
struct CalcResult {
    std::vector<ShownResult> results;
    std::vector<std::string> messages;
    // Every input the computation read, as it read it, in the order an
    // engineer reads them; typed, for each, the value given for it when that
    // held more than a number in the box's unit ("10 - CHECKED"), else empty.
    std::vector<InputRead> inputs;
    std::vector<std::string> typed;
    std::vector<char> given;  // for each input, whether a value was given for it
    // What the run did: designed (an Apply), checked a vehicle, or both.
    bool designed = true;
    bool checked = false;
    std::optional<bool> turnsRight;  // a curve with a central angle
    std::optional<bool> bottomsOut;  // a check that examined a vehicle
    UnitSystem units = UnitSystem::UsCustomary;  // of every text and number above
    std::optional<CurveSnapshot> curve;
    // A curve run's simulated figures (no paths), when the output prints them.
    std::optional<SweptPath> swept;
    std::optional<DipShown> dip;
    // A curve's PI station as given (ft), and the PC and PT it gives when
    // the curve has them.
    std::optional<double> piStation;
    std::optional<CurveStations> stations;
    // The sheet the run computed on, for a design file of the run; valid
    // until the next run on the same thread.
    const SheetModel* sheet = nullptr;
};

struct InputOption {
    const char* name;
    std::string valueName;
    std::string description;  // a length's unit in both systems
    // The same in one system, for --help with --units; empty: the same as description.
    std::string usDescription, metricDescription;

    const std::string& DescriptionIn(std::optional<UnitSystem> system) const;
};

// One command: its options and its computation, both from the field
// catalogue. A bad value throws a UsageError that names the option.
struct CalcCommand {
    const char* name;
    const char* summary;
    std::vector<InputOption> options;
    std::vector<const Field*> results;  // its result boxes, in order
    // With forPictures, the result also keeps what a picture or a report is
    // drawn from. Written over an earlier result, whose lists keep their
    // storage: a batch runs a command for every row.
    void (*runInto)(const OptionValue& value, bool forPictures, CalcResult& result);
    CalcResult run(const OptionValue& value, bool forPictures) const;
};

// The result as a run begins it, nothing in it: its lists keep their storage.
void RestartResult(CalcResult& result);

const std::vector<CalcCommand>& CalcCommands();
const CalcCommand* FindCalcCommand(const std::string& name);
// Whether the command takes this input option (name without dashes).
bool TakesOption(const CalcCommand& command, const std::string& name);
// The option a column header names, ignoring case, blanks, dashes,
// underscores and a unit in brackets after the name ("Curve Length (ft)"
// names curve-length); -1 for none.
int OptionNamedBy(const CalcCommand& command, const std::string& header);

// The inputs a design needs given, by their option names: a run that takes
// them all from the defaults designs nothing anyone asked for. Curve: both
// azimuths and the curve length; check: the chord and the vehicle; dip: the
// inputs of the mode (choice) it designs in.
std::vector<const char*> NeededOptions(const CalcCommand& command, std::int32_t choice = -1);

// The run's unit system, from --units or a units column: us by default.
UnitSystem ReadUnitSystem(const OptionValue& value);

// What the sheet's last actions computed, as a command's run gives it: the
// curve's last Apply (with its PI station, in feet, if any), or the dip's
// last Apply or Check. value gives what was typed for each box, by its
// option name, where that counts: a read-only box given, a text that held
// more than its number.
CalcResult CurveResultOfSheet(const SheetModel& sheet, const OptionValue& value, bool forPictures,
                              std::optional<double> piStation);
void CurveResultOfSheet(const SheetModel& sheet, const OptionValue& value, bool forPictures,
                        std::optional<double> piStation, CalcResult& result);
CalcResult DipResultOfSheet(const SheetModel& sheet, const OptionValue& value, bool forPictures);

extern const char* const kPiStationOption;  // "pi-station", also a CSV column
// A CSV's "station" column, asked of a row's lookup: its PI station when it reads as one.
extern const char* const kRoadStationColumn;
extern const char* const kProgram;
// An error about a file or stream, on standard error: "trelvik-calc: FILE: WHY".
void Complain(const std::string& file, const std::string& why);
