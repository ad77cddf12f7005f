/*
 * Keeps one process-wide settings object that holds the design vehicle catalogue, and serves
 * lookups, simulation output and the vehicles listing from it. Vehicle files are imported into
 * that shared catalogue, so a name from a file is found only after the file has been added. A
 * failed lookup throws a UsageError, while a failed file prints to stderr and returns false.
 * Lengths stay in feet until they are written, when they are converted to the run's unit system.
 */
#include "cli/calc_vehicles.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

const char* const kDesignVehicleOption = "design-vehicle";

namespace {

// Exit codes of the vehicles command: 2 for a bad argument, 1 for a vehicle file that was not
// added or a standard output that failed.
constexpr int kUsageError = 2;
constexpr int kFileError = 1;

// The switch has no default, so a compiler can warn about a type added without a title. DipCheck
// breaks out to the final return, which also covers a value outside the enumeration.
const char* TypeTitle(const DesignVehicle& vehicle)
{
    switch (vehicle.type) {
    case DesignVehicleType::TractorTrailer:
        return "Standard tractor-trailer";
    case DesignVehicleType::Stinger:
        return "Stinger-type log truck";
    case DesignVehicleType::DipCheck:
        break;
    }
    return "For the clearance check";
}

// Builds the "use A, B" part of an error text: the names, in catalogue order, of the vehicles for
// which the given member test holds; empty when none passes.
std::string Names(bool (DesignVehicle::*fits)() const)
{
    std::string names;
    for (const DesignVehicle& v : CalcVehicles().catalogue.Vehicles()) {
        if ((v.*fits)())
            names += (names.empty() ? "" : ", ") + v.name;
    }
    return names;
}

// Separates an unknown name from a known vehicle that lacks the figures needed, since only the
// second can suggest alternatives. The same test decides both the refusal and the names suggested,
// so no suggestion would itself be refused. The result is a reference to what Find gave, not a
// copy.
const DesignVehicle& Named(const std::string& name, bool (DesignVehicle::*fits)() const, const char* forWhat)
{
    const DesignVehicle* vehicle = CalcVehicles().catalogue.Find(name);
    if (!vehicle)
        throw UsageError{kDesignVehicleOption, "'" + name + "' is not a design vehicle; 'trelvik-calc vehicles' "
                                               "lists them"};
    if (!(vehicle->*fits)())
        throw UsageError{kDesignVehicleOption, "'" + vehicle->name + "' has no " + forWhat + "; use " + Names(fits)};
    return *vehicle;
}

double InRunUnit(double feet, UnitSystem system) { return InShownUnit(Quantity::Length, feet, system); }

}  // namespace

// Built on the first call; later calls return the same object, so a change made through the
// reference holds for the rest of the process.
CalcVehicleSettings& CalcVehicles()
{
    static CalcVehicleSettings settings;
    return settings;
}

bool AddVehicleFile(const std::string& path)
{
    // Binary mode hands Import the file's bytes unchanged and keeps the size limit a count of real
    // bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Complain(path, std::strerror(errno));
        return false;
    }
    // One byte past the limit is enough to refuse a larger file, and a
    // device that never ends is read no further.
    std::string text(kMostVehicleFileBytes + 1, '\0');
    // A file shorter than the buffer sets the end and fail flags here, which is the normal case,
    // so only bad() counts as a read error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        Complain(path, std::strerror(errno));
        return false;
    }
    // Cut to the bytes actually read: a 300-byte file leaves 300 characters, where the rest of the
    // buffer would otherwise reach Import as null characters.
    text.resize(static_cast<std::size_t>(in.gcount()));
    const VehicleCatalogue::Outcome outcome = CalcVehicles().catalogue.Import(text, path, true);
    if (outcome.result != VehicleCatalogue::Result::Done) {
        std::cerr << kProgram << ": " << outcome.message << '\n';
        return false;
    }
    return true;
}

InputOption DesignVehicleOption(bool forCurve)
{
    // The two per-system descriptions stay empty because the text names no unit, so help falls
    // back to the common one.
    return {kDesignVehicleOption, "NAME",
            forCurve ? "A design vehicle by its name, in any case ('trelvik-calc vehicles' lists them): sets the "
                       "vehicle and its three lengths as the page's boxes take them; a length given as well wins."
                     : "A design vehicle by its name, in any case ('trelvik-calc vehicles' lists them): sets the "
                       "vehicle length and clearance where it has them; a value given as well wins.",
            "", ""};
}

const DesignVehicle& CurveDesignVehicle(const std::string& name)
{
    // The last argument completes the error "'NAME' has no ...; use ...", so it must read on from
    // "no".
    return Named(name, &DesignVehicle::ForCurve, "lengths for the curve");
}

const DesignVehicle& CheckDesignVehicle(const std::string& name)
{
    return Named(name, &DesignVehicle::ForDipCheck, "known length and clearance for the clearance check");
}

const std::vector<const char*>& SweptKeys()
{
    // The order matters: the first four keys pair by position with the lengths in SweptEntries,
    // and the last is the text without a unit. A new length goes before "simulation", at the same
    // position in both lists.
    static const std::vector<const char*> keys = {"simulated_off_tracking", "simulated_off_tracking_at",
                                                  "steady_state_off_tracking", "swept_width", "simulation"};
    return keys;
}

std::vector<SweptEntry> SweptEntries(const CalcResult& result)
{
    std::vector<SweptEntry> entries;
    SweptEntries(result, entries);
    return entries;
}

void SweptEntries(const CalcResult& result, std::vector<SweptEntry>& entries, bool lengthTexts)
{
    // Clearing matters when the vector is reused: a row without a simulation must not show the
    // previous row's figures.
    if (!result.swept) {
        entries.clear();
        return;
    }
    const SweptPath& s = *result.swept;
    const UnitSystem system = result.units;
    const double feet[] = {s.maxOffTracking, s.maxOffTrackingStation, s.steadyStateOffTracking, s.sweptWidth};
    const std::vector<const char*>& keys = SweptKeys();
    // After the first row this changes nothing, so entries keep their old contents and storage;
    // each field therefore has to be written again below.
    entries.resize(keys.size());
    for (std::size_t i = 0; i < std::size(feet); ++i) {
        SweptEntry& entry = entries[i];
        entry.key = keys[i];
        entry.length = true;
        entry.value.reset();
        entry.text.clear();
        // A path that was not simulated keeps its four keys with empty texts and no values; the
        // note after the loop is still written.
        if (!s.simulated)
            continue;
        if (lengthTexts)
            entry.text = LengthText(feet[i], system);
        // A length that is not finite can have a text but gets no value, so number outputs leave
        // it out.
        if (std::isfinite(feet[i]))
            entry.value = InRunUnit(feet[i], system);
    }
    SweptEntry& note = entries.back();
    note.key = keys.back();
    note.text = SimulationNote(s, system);
    note.value.reset();
    note.length = false;
}

// Arguments take effect from left to right: a vehicle file is imported as soon as it is met, and
// help or an error ends the command at once.
int RunVehiclesCommand(const std::vector<std::string>& arguments)
{
    bool json = false;
    std::optional<UnitSystem> system;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--json") {
            json = true;
        } else if ((a == "--units" || a == "--vehicles") && i + 1 < arguments.size()) {
            const std::string& given = arguments[++i];
            if (a == "--vehicles") {
                if (!AddVehicleFile(given))
                    return kFileError;
                continue;
            }
            system = UnitSystemNamed(given);
            if (!system) {
                std::cerr << kProgram << ": --units: '" << given << "' is not a unit system: use us or metric\n";
                return kUsageError;
            }
        } else if (a == "-h" || a == "--help") {
            std::cout << "Usage: " << kProgram << " vehicles [--json] [--units SYSTEM] [--vehicles FILE]\n"
                      << "Lists the design vehicles, each with its lengths, what they measure and its source.\n";
            return 0;
        } else {
            // An option that takes a value lands here when it is the last argument: "--units"
            // alone fails the i + 1 test above and is reported as needing a value, with exit code
            // 2.
            std::cerr << kProgram << ": " << (a == "--units" || a == "--vehicles" ? a + " needs a value"
                                                                                  : "unknown option '" + a + "'")
                      << '\n';
            return kUsageError;
        }
    }
    const UnitSystem units = system.value_or(UnitSystem::UsCustomary);
    const char* const lengthKeys[] = {"length1", "length2", "length3"};
    const char* const lengthTitles[] = {"Length 1", "Length 2", "Length 3"};
    // The text and the JSON are filled in the same pass, and one of them is printed at the end.
    // Nothing reaches standard output before the whole list is ready.
    std::ostringstream out;
    QJsonArray list;
    for (const DesignVehicle& v : CalcVehicles().catalogue.Vehicles()) {
        QJsonObject object;
        object.insert("name", QString::fromStdString(v.name));
        object.insert("type", v.TypeName());
        object.insert("own", v.own);
        object.insert("example", v.example);
        QJsonObject measures;
        out << v.name << " (" << TypeTitle(v) << (v.own ? ", your own" : "") << ")\n";
        const double lengths[] = {v.length1, v.length2, v.length3};
        // ForCurve sits in the loop condition, so a vehicle without curve lengths writes none of
        // the three.
        for (int i = 0; v.ForCurve() && i < 3; ++i) {
            object.insert(lengthKeys[i], InRunUnit(lengths[i], units));
            const std::string what = v.Measures(lengthKeys[i]);
            out << "  " << lengthTitles[i] << ": " << LengthText(lengths[i], units) << (what.empty() ? "" : ", ")
                << what << '\n';
        }
        // The clearance check's figures are tested one by one, not by type, so a vehicle shows
        // whichever of them it has.
        if (v.dipLength) {
            object.insert("dip_length", InRunUnit(*v.dipLength, units));
            out << "  Vehicle length: " << LengthText(*v.dipLength, units) << '\n';
        }
        if (v.dipClearance) {
            // The clearance is shown in the small length unit, not the unit of the other lengths,
            // which is why the JSON root names a separate unit for it.
            object.insert("dip_clearance", InShownUnit(Quantity::SmallLength, *v.dipClearance, units));
            out << "  Vehicle clearance: " << SmallLengthText(*v.dipClearance, units) << ' '
                << SmallLengthSymbol(units) << '\n';
        }
        for (const auto& [key, text] : v.measures)
            measures.insert(QString::fromStdString(key), QString::fromStdString(text));
        object.insert("measures", measures);
        object.insert("note", QString::fromStdString(v.note));
        object.insert("source", QString::fromStdString(v.source));
        if (!v.note.empty())
            out << "  Note: " << v.note << '\n';
        if (!v.source.empty())
            out << "  Source: " << v.source << '\n';
        list.append(object);
    }
    if (json) {
        QJsonObject root;
        root.insert("vehicles", list);
        QJsonObject unitNames;
        unitNames.insert("length", LengthSymbol(units));
        unitNames.insert("clearance", SmallLengthSymbol(units));
        root.insert("units", unitNames);
        root.insert("unit_system", UnitSystemName(units));
        std::cout << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
    } else {
        std::cout << out.str();
    }
    // Flushing first makes a failed write show in the stream's state, so the exit code can report
    // it.
    std::cout.flush();
    return std::cout ? 0 : kFileError;
}
