#pragma once

// Design vehicles: the library shipped in res/design_vehicles.json (built
// into every binary) and the user's own vehicles, kept in a file of the same
// JSON format (the program's config folder, the browser's localStorage
// export and import).
//
// The file: an object with "format": "trelvik-vehicles", "version": 1 and
// "vehicles", a list of objects, each with
//   "name"      (text, 1 to 80 characters, unique ignoring case),
//   "type"      "tractor-trailer" | "stinger" (the curve page's vehicle
//               buttons) | "dip-check" (a vehicle for the clearance check only),
//   "unit"      "ft" (the default) or "m", of the lengths below,
//   "length1", "length2", "length3"
//               the curve page's three lengths: above 0, Length 3 of a
//               tractor-trailer may be 0 or left out; none for "dip-check",
//   "dip_length", "dip_clearance"
//               the clearance check's vehicle length (in "unit") and underside
//               clearance (in "small_unit": "in", the default, or "mm"),
//               where known; both required for "dip-check",
//   "measures"  optional: what each length measures, texts by the keys above,
//   "note", "source"
//               optional texts (the library gives every vehicle's source),
//   "example"   optional, true for an entry that is an example, not a design vehicle.
// Lengths are kept in feet once read. A file larger than 1 MB, nested more
// than 8 levels, with more than 1000 vehicles, truncated, not JSON or not of
// this form is refused whole, with one message naming the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DesignVehicleType {
    TractorTrailer,  // the curve page's standard tractor-trailer
    Stinger,         // the curve page's stinger-type log truck
    DipCheck,        // for the clearance check alone
};

struct DesignVehicle {
    std::string name;
    DesignVehicleType type = DesignVehicleType::TractorTrailer;
    // The curve page's lengths, ft; 0 where the type has none.
    double length1 = 0.0, length2 = 0.0, length3 = 0.0;
    // The clearance check's vehicle length and underside clearance, ft.
    std::optional<double> dipLength, dipClearance;
    // What each length measures, by its key ("length1", "dip_clearance").
    std::vector<std::pair<std::string, std::string>> measures;
    std::string note;
    std::string source;
    bool example = false;
    bool own = false;  // the user's, not the library's

    bool ForCurve() const { return type != DesignVehicleType::DipCheck; }
    bool ForDipCheck() const { return dipLength.has_value() && dipClearance.has_value(); }
    // The curve page's vehicle button (VehicleType); none for a dip-check vehicle.
    std::optional<std::int32_t> CurveVehicleType() const;
    // The type as the file and trelvik-calc name it: "tractor-trailer", "stinger", "dip-check".
    const char* TypeName() const;
    // What a length measures, or an empty text.
    std::string Measures(std::string_view key) const;
};

// What is wrong with a vehicle, for the user ("Length 1 must be above 0 ft."),
// or an empty text when it can be kept.
std::string VehicleProblem(const DesignVehicle& vehicle);

constexpr std::size_t kMostVehicleFileBytes = 1024 * 1024;
constexpr int kDeepestVehicleFile = 8;
constexpr std::size_t kMostVehicles = 1000;

struct VehicleFileRead {
    bool ok = false;
    std::string error;  // "<file>: <what is wrong>", one line
    std::vector<DesignVehicle> vehicles;
};

// Reads a vehicle file's text; the name is the file's as the user knows it.
VehicleFileRead ReadVehicleFile(std::string_view text, const std::string& fileName);
// Writes vehicles as a vehicle file, lengths in feet and the clearance in inches.
std::string WriteVehicleFile(const std::vector<DesignVehicle>& vehicles);

// The library as shipped: its text, and its vehicles in its order.
std::string_view LibraryFileText();
const std::vector<DesignVehicle>& LibraryVehicles();

// The library's vehicles and the user's own, which add to it. Own vehicles
// are added, edited, replaced and removed; the library's are not. Every
// change is whole or none.
class VehicleCatalogue {
public:
    VehicleCatalogue();

    // The library's vehicles, then the own ones in the order added.
    const std::vector<DesignVehicle>& Vehicles() const { return m_vehicles; }
    std::vector<DesignVehicle> OwnVehicles() const;
    // By name, ignoring case and blanks around it; nullptr for none.
    const DesignVehicle* Find(std::string_view name) const;

    enum class Result {
        Done,
        NameTaken,  // an own vehicle of that name exists: ask, then Replace
        Refused,    // see the message
    };
    struct Outcome {
        Result result = Result::Done;
        std::string message;            // for NameTaken and Refused
        std::vector<std::string> taken; // the names already taken, for NameTaken
    };

    Outcome Add(DesignVehicle vehicle);
    // Puts the vehicle in place of the own vehicle of its name.
    Outcome Replace(DesignVehicle vehicle);
    // Changes the own vehicle of that name (its name too).
    Outcome Edit(std::string_view name, DesignVehicle vehicle);
    Outcome Remove(std::string_view name);
    // Adds every vehicle of a file's text. A file that cannot be read, or
    // names a library vehicle, refuses all of it; names of own vehicles
    // give NameTaken (nothing added) unless replaceTaken is set.
    Outcome Import(std::string_view text, const std::string& fileName, bool replaceTaken);
    // The own vehicles as a vehicle file.
    std::string ExportOwn() const;

private:
    std::vector<DesignVehicle> m_vehicles;
    std::size_t m_libraryCount = 0;
};

// The name as Find compares it: lower case, blanks around it removed.
std::string VehicleKey(std::string_view name);
