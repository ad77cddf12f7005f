#pragma once

// trelvik-calc's design vehicles and simulated swept path: --design-vehicle,
// --vehicles FILE, --no-simulation, --swept-path and the vehicles command.

#include "cli/calc_runs.h"
#include "core/vehicles/design_vehicles.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

extern const char* const kDesignVehicleOption;  // "design-vehicle", also a CSV column

// What one trelvik-calc process uses for every run and row.
struct CalcVehicleSettings {
    VehicleCatalogue catalogue;  // the library and any --vehicles file
    // false with --no-simulation, and where the output carries none of the
    // simulation's figures
    bool simulate = true;
    bool sweptColumns = false;   // --swept-path: the CSV output adds the simulation's columns
};
CalcVehicleSettings& CalcVehicles();

// Adds a --vehicles file; false after one line on stderr naming the file.
bool AddVehicleFile(const std::string& path);

// The --design-vehicle option, with its help.
InputOption DesignVehicleOption(bool forCurve);
// The vehicle a --design-vehicle value names, for the curve or for the
// clearance check; a UsageError when there is none.
const DesignVehicle& CurveDesignVehicle(const std::string& name);
const DesignVehicle& CheckDesignVehicle(const std::string& name);

// One output of the simulation beside the result boxes.
struct SweptEntry {
    const char* key;            // "simulated_off_tracking"
    std::string text;           // as a box would show it, in the run's units
    std::optional<double> value;  // in the run's length unit
    bool length = true;         // false: a text with no unit ("simulation")
};
// The simulation's outputs of a curve run, in order; none without one.
std::vector<SweptEntry> SweptEntries(const CalcResult& result);
// The same written over the entries of an earlier row, in their storage;
// without lengthTexts, the lengths' values alone, their texts left empty.
void SweptEntries(const CalcResult& result, std::vector<SweptEntry>& entries, bool lengthTexts = true);
// Their keys, for a CSV header.
const std::vector<const char*>& SweptKeys();

// trelvik-calc vehicles [--json] [--units SYSTEM] [--vehicles FILE]
int RunVehiclesCommand(const std::vector<std::string>& arguments);
