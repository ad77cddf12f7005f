/*
 * Turns vehicle files into checked DesignVehicle records and back, and keeps the catalogue of
 * library and own vehicles. A file's text passes cheap limits first, then the JSON parser, then an
 * entry-by-entry reader that converts lengths to feet and ends in VehicleProblem, the check that
 * Add, Replace and Edit also run. The helpers report by text: an empty string means good, and the
 * first problem found stops the work. The catalogue keeps both kinds of vehicle in one vector,
 * library first, and finds names through VehicleKey. Its changes check everything before they
 * touch that vector.
 */
#include "core/vehicles/design_vehicles.h"

#include "core/common/quantity_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

// Extern gives this const external linkage, which a const at namespace scope does not have by
// itself. It is the text LibraryFileText returns and LibraryVehicles parses.
extern const std::string_view kLibraryVehicleFile;

namespace {

using Json = nlohmann::json;

// Both limits are inclusive and compared in feet, after any conversion: a length of exactly 1000
// ft passes, and so does a clearance of exactly 10 ft, which is 120 in.
constexpr double kLongest = 1000.0;        // ft, any length of a vehicle
constexpr double kHighestClearance = 10.0;  // ft
constexpr std::size_t kLongestName = 80;
constexpr std::size_t kLongestText = 2000;
constexpr const char* kFormat = "trelvik-vehicles";

// Indexed together with the lengths array in ReadLengths, so the order must stay Length 1, 2, 3.
const char* const kLengthKeys[] = {"length1", "length2", "length3"};

// The range a vehicle's length or clearance must lie in, as the file's
// messages quote it: in feet and inches, the units a file is written in.
std::string InRange(Quantity quantity, double most)
{
    // Zero is quoted as the excluded end and the maximum as the included one, matching the
    // comparisons in VehicleProblem.
    return "above " + QuotedText(quantity, 0.0, UnitSystem::UsCustomary) + " and at most " +
           QuotedText(quantity, most, UnitSystem::UsCustomary);
}
const char* const kLengthTitles[] = {"Length 1", "Length 2", "Length 3"};

// Cuts blanks from both ends by narrowing the view, and copies only what is left. A text of blanks
// alone becomes empty, which VehicleProblem then refuses as a name.
std::string Trimmed(std::string_view text)
{
    // The cast matters: std::isspace is undefined for a negative char, which a byte of UTF-8 text
    // can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Brackets nested deeper than the limit, counted outside strings, before a
// parser sees them.
bool NestedTooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are text and must not count. The escaped flag lasts for one
        // character, so the quote in \" does not end the string, while in \\" the second backslash
        // uses up the flag and the quote does end it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth is raised before the comparison: with a limit of 8, the eighth open bracket
            // passes and the ninth returns true.
            if (++depth > kDeepestVehicleFile)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// In quotes, for a message of one line: a control character shows as '?'.
std::string Quoted(std::string text)
{
    // Works on its own copy. Bytes from 0x80 up are kept, so names in UTF-8 stay readable; a line
    // break turns into '?' and cannot split the message.
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return "\"" + text + "\"";
}

// The members of one vehicle's entry; each read gives an empty text when
// it is good, else what is wrong.
class EntryReader {
public:
    // Keeps a reference to the entry, not a copy, so the entry must outlive the reader.
    explicit EntryReader(const Json& entry) : m_entry(entry) {}

    std::string Text(const char* key, std::string& into, bool required) const
    {
        const auto found = m_entry.find(key);
        // When an optional key is missing, the target is left untouched. ReadUnits relies on this:
        // it fills in the default symbols first and they survive.
        if (found == m_entry.end())
            return required ? std::string("has no ") + Quoted(key) : std::string();
        if (!found->is_string())
            return std::string(Quoted(key)) + " is not a text";
        into = found->get<std::string>();
        if (into.size() > kLongestText)
            return std::string(Quoted(key)) + " is longer than 2000 characters";
        return std::string();
    }

    // A number in the file's unit, held in the unit of the computations:
    // divided by the unit's factor, so that 5 in is the double nearest
    // 5/12 ft, as the boxes read it.
    std::string Number(const char* key, double factor, std::optional<double>& into) const
    {
        const auto found = m_entry.find(key);
        // A missing number is not an error here; the optional stays empty and the caller decides
        // whether the value was needed.
        if (found == m_entry.end())
            return std::string();
        if (!found->is_number())
            return std::string(Quoted(key)) + " is not a number";
        // The factor is how many file units make one foot. A clearance of 6 in is 6 / 12 = 0.5 ft,
        // and a length of 1.524 m is 1.524 / 0.3048 = 5 ft.
        const double value = found->get<double>() / factor;
        if (!std::isfinite(value))
            return std::string(Quoted(key)) + " is not a finite number";
        into = value;
        return std::string();
    }

private:
    const Json& m_entry;
};

// Matches the exact spelling, case included. The three texts must stay the same as those of
// TypeName, or a file written here could not be read back.
std::string ReadType(const EntryReader& reader, DesignVehicleType& into)
{
    std::string type;
    if (std::string problem = reader.Text("type", type, true); !problem.empty())
        return problem;
    if (type == "tractor-trailer")
        into = DesignVehicleType::TractorTrailer;
    else if (type == "stinger")
        into = DesignVehicleType::Stinger;
    else if (type == "dip-check")
        into = DesignVehicleType::DipCheck;
    else
        return "\"type\" is not \"tractor-trailer\", \"stinger\" or \"dip-check\"";
    return std::string();
}

// The unit a file names by its symbol for this quantity, in either system;
// US customary when it names none.
std::string ReadUnit(const std::string& key, const std::string& symbol, Quantity quantity, double& factor)
{
    // Both systems are looked up for the one quantity, so "mm" is refused as the unit of a length
    // and "m" as that of a clearance. The factor is set only once the symbol is accepted.
    const Unit& us = UnitOf(quantity, UnitSystem::UsCustomary);
    const Unit& metric = UnitOf(quantity, UnitSystem::Metric);
    if (symbol != us.symbol && symbol != metric.symbol)
        return Quoted(key) + " is not " + Quoted(us.symbol) + " or " + Quoted(metric.symbol);
    factor = (symbol == us.symbol ? us : metric).factor;
    return std::string();
}

// The factors of the file's lengths and small lengths to the computations'.
std::string ReadUnits(const EntryReader& reader, double& lengthFactor, double& smallFactor)
{
    // The defaults go in before the reads, which replace them only where the file names a unit.
    // The two units are independent: a file may give lengths in metres and clearances in inches.
    std::string unit = UnitOf(Quantity::Length).symbol, smallUnit = UnitOf(Quantity::SmallLength).symbol;
    std::string problem;
    if (!(problem = reader.Text("unit", unit, false)).empty() || !(problem = reader.Text("small_unit", smallUnit, false)).empty())
        return problem;
    if (!(problem = ReadUnit("unit", unit, Quantity::Length, lengthFactor)).empty())
        return problem;
    return ReadUnit("small_unit", smallUnit, Quantity::SmallLength, smallFactor);
}

// Needs vehicle.type to be set already, since the type decides which lengths are required,
// optional or forbidden. Ranges are left to VehicleProblem, which sees the values in feet.
std::string ReadLengths(const EntryReader& reader, double lengthFactor, DesignVehicle& vehicle)
{
    double* const lengths[] = {&vehicle.length1, &vehicle.length2, &vehicle.length3};
    for (int i = 0; i < 3; ++i) {
        std::optional<double> value;
        if (std::string problem = reader.Number(kLengthKeys[i], lengthFactor, value); !problem.empty())
            return problem;
        if (vehicle.type == DesignVehicleType::DipCheck) {
            // A length on a dip-check vehicle is refused instead of ignored, even when it is 0.
            if (value)
                return std::string("a dip-check vehicle has no ") + Quoted(kLengthKeys[i]);
            continue;
        }
        // Only Length 3 (index 2) of a tractor-trailer may be missing, and it is then stored as 0.
        // The same gap in a stinger is reported as a missing key.
        if (!value && !(i == 2 && vehicle.type == DesignVehicleType::TractorTrailer))
            return std::string("has no ") + Quoted(kLengthKeys[i]);
        *lengths[i] = value.value_or(0.0);
    }
    return std::string();
}

// Reads the entry directly, because EntryReader handles only texts and numbers. Both members are
// optional, and without them the vehicle keeps its defaults.
std::string ReadExampleAndMeasures(const Json& entry, DesignVehicle& vehicle)
{
    const auto example = entry.find("example");
    if (example != entry.end()) {
        if (!example->is_boolean())
            return "\"example\" is not true or false";
        vehicle.example = example->get<bool>();
    }
    const auto measures = entry.find("measures");
    if (measures != entry.end()) {
        if (!measures->is_object())
            return "\"measures\" is not an object";
        // Json keeps an object's keys sorted, so the pairs arrive in key order, not in the file's:
        // "dip_clearance" comes before "length1". Lookups go by key, so the order does not affect
        // them.
        for (const auto& [key, value] : measures->items()) {
            if (!value.is_string() || value.get<std::string>().size() > kLongestText)
                return "\"measures\" holds something other than short texts";
            vehicle.measures.emplace_back(key, value.get<std::string>());
        }
    }
    return std::string();
}

// One vehicle of a file; an empty text when it is good, else what is wrong.
std::string ReadVehicle(const Json& entry, DesignVehicle& vehicle)
{
    // Fills the vehicle step by step, so after a failure it may be partly filled. The name is read
    // first for that reason: ReadVehicleFile can then quote it in the message about whatever fails
    // later.
    if (!entry.is_object())
        return "is not an object";
    const EntryReader reader(entry);
    std::string problem = reader.Text("name", vehicle.name, true);
    if (!problem.empty())
        return problem;
    vehicle.name = Trimmed(vehicle.name);
    double lengthFactor = 1.0, smallFactor = 1.0;
    // The order of the chain counts: || stops at the first problem, the type must be known before
    // ReadLengths, and the factors must be set before any number is converted.
    if (!(problem = ReadType(reader, vehicle.type)).empty() ||
        !(problem = ReadUnits(reader, lengthFactor, smallFactor)).empty() ||
        !(problem = ReadLengths(reader, lengthFactor, vehicle)).empty() ||
        !(problem = reader.Number("dip_length", lengthFactor, vehicle.dipLength)).empty() ||
        !(problem = reader.Number("dip_clearance", smallFactor, vehicle.dipClearance)).empty() ||
        !(problem = reader.Text("note", vehicle.note, false)).empty() ||
        !(problem = reader.Text("source", vehicle.source, false)).empty() ||
        !(problem = ReadExampleAndMeasures(entry, vehicle)).empty())
        return problem;
    return VehicleProblem(vehicle);
}

// Ordered JSON keeps the order of insertion, so the assignments below fix the order of keys in the
// file. Optional members are written only when they hold something. The own flag is left out,
// since it belongs to the catalogue and not to the file.
nlohmann::ordered_json ToJson(const DesignVehicle& vehicle)
{
    nlohmann::ordered_json entry;
    entry["name"] = vehicle.name;
    entry["type"] = vehicle.TypeName();
    entry["unit"] = UnitOf(Quantity::Length).symbol;
    // A dip-check vehicle must be written without length keys, because ReadLengths refuses them
    // for that type. For the other types a Length 3 of 0 is written out as 0.
    if (vehicle.ForCurve()) {
        entry["length1"] = vehicle.length1;
        entry["length2"] = vehicle.length2;
        entry["length3"] = vehicle.length3;
    }
    if (vehicle.dipLength)
        entry["dip_length"] = *vehicle.dipLength;
    if (vehicle.dipClearance) {
        // The symbol and the factor on the next line must name the same unit. A clearance of 0.5
        // ft is written as 0.5 * 12 = 6 with "in", and reading divides by 12 again.
        entry["small_unit"] = "in";
        entry["dip_clearance"] = *vehicle.dipClearance * UnitOf(Quantity::SmallLength).factor;
    }
    if (!vehicle.measures.empty()) {
        nlohmann::ordered_json measures = nlohmann::ordered_json::object();
        for (const auto& [key, text] : vehicle.measures)
            measures[key] = text;
        entry["measures"] = measures;
    }
    if (vehicle.example)
        entry["example"] = true;
    if (!vehicle.note.empty())
        entry["note"] = vehicle.note;
    if (!vehicle.source.empty())
        entry["source"] = vehicle.source;
    return entry;
}

}  // namespace

std::optional<std::int32_t> DesignVehicle::CurveVehicleType() const
{
    // Lists each type without a default case, so a compiler can warn when a new type is added and
    // not handled here. DipCheck breaks out to the empty result.
    switch (type) {
    case DesignVehicleType::TractorTrailer:
        return 0;  // StandardTractorTrailer
    case DesignVehicleType::Stinger:
        return 1;  // StingerLogTruck
    case DesignVehicleType::DipCheck:
        break;
    }
    return std::nullopt;
}

const char* DesignVehicle::TypeName() const
{
    switch (type) {
    case DesignVehicleType::TractorTrailer:
        return "tractor-trailer";
    case DesignVehicleType::Stinger:
        return "stinger";
    case DesignVehicleType::DipCheck:
        break;
    }
    return "dip-check";
}

std::string DesignVehicle::Measures(std::string_view key) const
{
    // A plain search that returns the text of the first matching key; the key must match exactly,
    // case included.
    for (const auto& [name, text] : measures) {
        if (name == key)
            return text;
    }
    return std::string();
}

std::string VehicleKey(std::string_view name)
{
    std::string key = Trimmed(name);
    // Lowers the text byte by byte. The lambda takes an unsigned char because std::tolower is
    // undefined for negative values other than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Expects a name that is already trimmed and lengths in feet, and returns the first problem found.
// The texts start in lower case and have no full stop, so that callers can put them inside a
// longer sentence.
std::string VehicleProblem(const DesignVehicle& vehicle)
{
    if (vehicle.name.empty())
        return "the name is empty";
    if (vehicle.name.size() > kLongestName)
        return "the name is longer than 80 characters";
    for (unsigned char c : vehicle.name) {
        if (c < 0x20 || c == 0x7f)
            return "the name holds a control character";
    }
    // The finite test turns away NaN and infinity. The range leaves out 0 and includes the
    // maximum: 0 fails, 0.1 and 1000 pass, 1000.1 fails.
    const auto above0 = [](double value) { return std::isfinite(value) && value > 0.0 && value <= kLongest; };
    const double lengths[] = {vehicle.length1, vehicle.length2, vehicle.length3};
    if (vehicle.ForCurve()) {
        for (int i = 0; i < 3; ++i) {
            // Zero passes only for Length 3 of a tractor-trailer, the value ReadLengths stores
            // when the key is missing.
            const bool mayBe0 = i == 2 && vehicle.type == DesignVehicleType::TractorTrailer;
            if (!(above0(lengths[i]) || (mayBe0 && lengths[i] == 0.0)))
                return std::string(kLengthTitles[i]) + " must be " + InRange(Quantity::Length, kLongest);
        }
    } else if (!vehicle.ForDipCheck()) {
        return "a dip-check vehicle needs its length and clearance";
    }
    // For a vehicle with curve lengths each of these two may be absent, and a value is checked
    // only when present. A dip-check vehicle has already been stopped above unless it has both.
    if (vehicle.dipLength && !above0(*vehicle.dipLength))
        return "the vehicle length for the clearance check must be " + InRange(Quantity::Length, kLongest);
    if (vehicle.dipClearance && !(std::isfinite(*vehicle.dipClearance) && *vehicle.dipClearance > 0.0 &&
                                  *vehicle.dipClearance <= kHighestClearance))
        return "the clearance must be " + InRange(Quantity::SmallLength, kHighestClearance);
    return std::string();
}

VehicleFileRead ReadVehicleFile(std::string_view text, const std::string& fileName)
{
    VehicleFileRead read;
    const auto refuse = [&read, &fileName](const std::string& what) {
        read.ok = false;
        read.error = fileName + ": " + what + ".";
        read.vehicles.clear();
        return read;
    };
    // Size and nesting are tested on the raw text before the parser runs, so an oversized or
    // deeply nested file costs no parsing.
    if (text.size() > kMostVehicleFileBytes)
        return refuse("it is larger than 1 MB, too large for a vehicle file");
    if (NestedTooDeep(text))
        return refuse("it is nested deeper than 8 levels, which no vehicle file is");
    // The last argument turns exceptions off: a text that does not parse gives a discarded value,
    // tested next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        return refuse("it is not JSON, or it is cut short");
    // The test for a present key must come before root["format"]: on a const object, operator[]
    // requires that the key exists.
    if (!root.is_object() || root.find("format") == root.end() || root["format"] != kFormat)
        return refuse("it is not a Trelvik vehicle file (it has no \"format\": \"trelvik-vehicles\")");
    const auto version = root.find("version");
    // The value must be a JSON integer, so 1.0 and "1" are refused as well as 2.
    if (version == root.end() || !version->is_number_integer() || *version != 1)
        return refuse("its \"version\" is not 1, the one this program reads");
    const auto vehicles = root.find("vehicles");
    if (vehicles == root.end() || !vehicles->is_array())
        return refuse("it has no \"vehicles\" list");
    if (vehicles->size() > kMostVehicles)
        return refuse("it holds more than 1000 vehicles");
    std::set<std::string> names;
    std::size_t index = 0;
    for (const Json& entry : *vehicles) {
        // Counts from 1, so that the message numbers the vehicles as a person would.
        ++index;
        DesignVehicle vehicle;
        const std::string problem = ReadVehicle(entry, vehicle);
        if (!problem.empty()) {
            const std::string which = vehicle.name.empty() ? std::string() : " (" + Quoted(vehicle.name) + ")";
            return refuse("vehicle " + std::to_string(index) + which + ": " + problem);
        }
        // Compares keys, not spellings: "Log Truck" and "log truck" in one file count as the same
        // name. Import relies on this, as no vehicle of a file can then replace another of the
        // same file.
        if (!names.insert(VehicleKey(vehicle.name)).second)
            return refuse("it names the vehicle " + Quoted(vehicle.name) + " twice");
        read.vehicles.push_back(std::move(vehicle));
    }
    read.ok = true;
    return read;
}

// Writes the format and version that ReadVehicleFile asks for, indented by two spaces. An empty
// list still gives a file with an empty "vehicles" array.
std::string WriteVehicleFile(const std::vector<DesignVehicle>& vehicles)
{
    nlohmann::ordered_json root;
    root["format"] = kFormat;
    root["version"] = 1;
    root["vehicles"] = nlohmann::ordered_json::array();
    for (const DesignVehicle& vehicle : vehicles)
        root["vehicles"].push_back(ToJson(vehicle));
    return root.dump(2) + "\n";
}

std::string_view LibraryFileText() { return kLibraryVehicleFile; }

const std::vector<DesignVehicle>& LibraryVehicles()
{
    // Parsed once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<DesignVehicle> vehicles = ReadVehicleFile(kLibraryVehicleFile, "design_vehicles.json").vehicles;
    return vehicles;
}

// The catalogue works on its own copy of the library. The count is taken from m_vehicles, which
// works because that member is declared, and so initialised, first.
VehicleCatalogue::VehicleCatalogue() : m_vehicles(LibraryVehicles()), m_libraryCount(m_vehicles.size()) {}

std::vector<DesignVehicle> VehicleCatalogue::OwnVehicles() const
{
    // The own vehicles are whatever follows the first m_libraryCount entries. This holds because
    // additions go to the end, and only own entries are replaced or erased.
    return std::vector<DesignVehicle>(m_vehicles.begin() + static_cast<std::ptrdiff_t>(m_libraryCount),
                                      m_vehicles.end());
}

// Returns a pointer into m_vehicles, which adding or removing a vehicle can leave dangling. Use it
// before the next change, or turn it into an index.
const DesignVehicle* VehicleCatalogue::Find(std::string_view name) const
{
    const std::string key = VehicleKey(name);
    for (const DesignVehicle& vehicle : m_vehicles) {
        if (VehicleKey(vehicle.name) == key)
            return &vehicle;
    }
    return nullptr;
}

VehicleCatalogue::Outcome VehicleCatalogue::Add(DesignVehicle vehicle)
{
    vehicle.name = Trimmed(vehicle.name);
    const std::string problem = VehicleProblem(vehicle);
    if (!problem.empty())
        return {Result::Refused, "The vehicle cannot be kept: " + problem + ".", {}};
    // A name of the library is refused outright, while a name of an own vehicle gives NameTaken,
    // so that the caller can ask and then call Replace.
    if (const DesignVehicle* taken = Find(vehicle.name)) {
        if (!taken->own)
            return {Result::Refused, "\"" + taken->name + "\" is a vehicle of the library; give yours another name.", {}};
        return {Result::NameTaken, "You already have a vehicle named \"" + taken->name + "\". Replace it?",
                {taken->name}};
    }
    // Set here whatever the caller passed, since later changes are allowed only on vehicles with
    // this flag.
    vehicle.own = true;
    m_vehicles.push_back(std::move(vehicle));
    return {};
}

VehicleCatalogue::Outcome VehicleCatalogue::Replace(DesignVehicle vehicle)
{
    vehicle.name = Trimmed(vehicle.name);
    const DesignVehicle* taken = Find(vehicle.name);
    // With no own vehicle of that name there is nothing to replace. Add then either appends the
    // vehicle or refuses it because the library has the name.
    if (!taken || !taken->own)
        return Add(std::move(vehicle));
    const std::string problem = VehicleProblem(vehicle);
    if (!problem.empty())
        return {Result::Refused, "The vehicle cannot be kept: " + problem + ".", {}};
    vehicle.own = true;
    // Subtracting the start of the vector's storage turns the pointer into an index, so the new
    // vehicle takes the old one's place in the list.
    m_vehicles[static_cast<std::size_t>(taken - m_vehicles.data())] = std::move(vehicle);
    return {};
}

VehicleCatalogue::Outcome VehicleCatalogue::Edit(std::string_view name, DesignVehicle vehicle)
{
    const DesignVehicle* found = Find(name);
    if (!found || !found->own)
        return {Result::Refused, "There is no vehicle of your own named \"" + Trimmed(name) + "\".", {}};
    const std::size_t at = static_cast<std::size_t>(found - m_vehicles.data());
    vehicle.name = Trimmed(vehicle.name);
    const std::string problem = VehicleProblem(vehicle);
    if (!problem.empty())
        return {Result::Refused, "The vehicle cannot be kept: " + problem + ".", {}};
    // Looks up the new name. Changing only its case, "Log Truck" to "LOG TRUCK", finds the vehicle
    // being edited itself, which is no clash.
    const DesignVehicle* other = Find(vehicle.name);
    if (other && other != found) {
        if (!other->own)
            return {Result::Refused, "\"" + other->name + "\" is a vehicle of the library; give yours another name.", {}};
        return {Result::NameTaken, "You already have a vehicle named \"" + other->name + "\".", {other->name}};
    }
    vehicle.own = true;
    m_vehicles[at] = std::move(vehicle);
    return {};
}

VehicleCatalogue::Outcome VehicleCatalogue::Remove(std::string_view name)
{
    const DesignVehicle* found = Find(name);
    if (!found || !found->own)
        return {Result::Refused, "There is no vehicle of your own named \"" + Trimmed(name) + "\".", {}};
    // Only own vehicles reach this line, so the entries that move up lie behind the library's and
    // m_libraryCount stays right.
    m_vehicles.erase(m_vehicles.begin() + (found - m_vehicles.data()));
    return {};
}

VehicleCatalogue::Outcome VehicleCatalogue::Import(std::string_view text, const std::string& fileName,
                                                   bool replaceTaken)
{
    VehicleFileRead read = ReadVehicleFile(text, fileName);
    if (!read.ok)
        return {Result::Refused, read.error, {}};
    Outcome outcome;
    // The first pass only looks. It must finish before anything is stored, because a library name
    // in the last entry still has to refuse the whole file.
    for (const DesignVehicle& vehicle : read.vehicles) {
        const DesignVehicle* taken = Find(vehicle.name);
        if (!taken)
            continue;
        if (!taken->own)
            return {Result::Refused,
                    fileName + ": the vehicle \"" + vehicle.name + "\" has the name of a vehicle of the library.", {}};
        outcome.taken.push_back(taken->name);
    }
    if (!outcome.taken.empty() && !replaceTaken) {
        outcome.result = Result::NameTaken;
        std::string names;
        // Builds a quoted list with commas: for the names A and B it gives "A", "B".
        for (const std::string& name : outcome.taken)
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        outcome.message = fileName + ": you already have vehicles named " + names + ". Replace them?";
        return outcome;
    }
    // The second pass cannot fail on a check, as ReadVehicleFile has already validated each
    // vehicle. Find runs anew for each one, since push_back may move the vector and spoil earlier
    // pointers.
    for (DesignVehicle& vehicle : read.vehicles) {
        vehicle.own = true;
        if (const DesignVehicle* taken = Find(vehicle.name))
            m_vehicles[static_cast<std::size_t>(taken - m_vehicles.data())] = std::move(vehicle);
        else
            m_vehicles.push_back(std::move(vehicle));
    }
    return {};
}

std::string VehicleCatalogue::ExportOwn() const { return WriteVehicleFile(OwnVehicles()); }
