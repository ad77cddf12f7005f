#pragma once

// What the Design Vehicles page shows of a vehicle and what its buttons
// type into the calculators, for the program and the browser file alike.

#include "core/units/unit_system.h"
#include "core/vehicles/design_vehicles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One line of a vehicle's dimensions: "Length 1", "19.5 ft", and what it
// measures ("tractor wheelbase: ...") where the vehicle says.
struct VehicleDetail {
    std::string label;
    std::string value;
    std::string measures;
};
// Name, type, the curve's three lengths, the clearance check's length and
// clearance where known, note and source, in the sheet's unit system.
std::vector<VehicleDetail> VehicleDetails(const DesignVehicle& vehicle, UnitSystem units);
// The same as lines of text, "Label: value, measures".
std::string VehicleDetailsText(const DesignVehicle& vehicle, UnitSystem units);
// The name as the list shows it: own vehicles and examples say so.
std::string VehicleListName(const DesignVehicle& vehicle);
// The type in the words of the curve page's vehicle buttons.
const char* VehicleTypeTitle(DesignVehicleType type);

// What "Use for the curve" types: the vehicle button (VehicleType) and the
// three lengths in feet. None for a vehicle of the clearance check alone.
struct CurveVehicleEntry {
    std::int32_t vehicleType = 0;
    double length1 = 0.0, length2 = 0.0, length3 = 0.0;
};
std::optional<CurveVehicleEntry> CurveEntryOf(const DesignVehicle& vehicle);

// What "Use for the clearance check" types: the vehicle length and
// clearance, ft. None where the vehicle has no known clearance.
struct CheckVehicleEntry {
    double length = 0.0, clearance = 0.0;
};
std::optional<CheckVehicleEntry> CheckEntryOf(const DesignVehicle& vehicle);

// Why a vehicle cannot be used for the curve or the clearance check.
extern const char* const kNoCurveLengths;
extern const char* const kNoKnownClearance;

// What the own-vehicle form holds, as typed: lengths in the sheet's length
// unit, the clearance in its small unit (inches or millimetres); an empty
// box is a value not known.
struct OwnVehicleTexts {
    std::string name;
    DesignVehicleType type = DesignVehicleType::TractorTrailer;
    std::string length1, length2, length3;
    std::string dipLength, dipClearance;
    std::string note;
};
// The form's texts of a vehicle, in this system.
OwnVehicleTexts OwnVehicleTextsOf(const DesignVehicle& vehicle, UnitSystem units);
// The vehicle the form describes; an empty text, or what is wrong in one
// sentence for the user ("Length 2 must be a number.").
std::string ReadOwnVehicle(const OwnVehicleTexts& texts, UnitSystem units, DesignVehicle& vehicle);
