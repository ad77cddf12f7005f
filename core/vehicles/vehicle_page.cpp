/*
 * Turns a DesignVehicle into the texts, rows and entries a page shows or takes, and turns a
 * filled-in form back into a vehicle. Lengths are held in feet in the vehicle, and the conversion
 * to the chosen unit system happens only at this edge. OwnVehicleTextsOf fills the form and
 * ReadOwnVehicle reads it, finishing with the same VehicleProblem check that vehicle files go
 * through.
 */
#include "core/vehicles/vehicle_page.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <cctype>
#include <cmath>

const char* const kNoCurveLengths =
    "This vehicle is for the clearance check alone: it has no lengths for the curve.";
const char* const kNoKnownClearance =
    "This vehicle's length and clearance for the clearance check are not known.";

namespace {

// Keys and titles share one index: the key finds what a length measures, the title names it to the
// user.
const char* const kLengthKeys[] = {"length1", "length2", "length3"};
const char* const kLengthTitles[] = {"Length 1", "Length 2", "Length 3"};

// Adds the unit symbol to the figure, because the row "Vehicle clearance" does not name a unit in
// its label.
std::string ClearanceText(double feet, UnitSystem units)
{
    return SmallLengthText(feet, units) + " " + SmallLengthSymbol(units);
}

// A length as the form shows it: in the system's unit, at most four
// decimals; empty for a length not known.
std::string FormText(std::optional<double> feet, Quantity quantity, UnitSystem units)
{
    if (!feet)
        return std::string();
    // Rounds to four decimals in the shown unit, which removes the traces of conversion: 0.41667
    // ft is 5.00004 in, times 1e4 rounds to 50000, and the box shows 5.
    if (quantity == Quantity::SmallLength)
        return NumberBoxText(std::round(InShownUnit(quantity, *feet, units) * 1e4) / 1e4);
    return InputText(quantity, *feet, units);
}

// A box of the form: empty is not known; else one number, in the shown unit.
std::string ReadFormNumber(const std::string& text, const char* title, Quantity quantity, UnitSystem units,
                           std::optional<double>& feet)
{
    // Cleared first, so that after a blank box or an error the caller sees no value. A typed 0 is
    // not blank: it comes back as 0 and is left to the range check.
    feet.reset();
    bool blank = true;
    for (char c : text)
        blank = blank && (c == ' ' || c == '\t');
    if (blank)
        return std::string();
    double shown = 0;
    if (!ReadWholeNumber(text, shown))
        return std::string(title) + " must be a number.";
    // The typed number is in the unit of the box and is stored in feet: 6 in the inch box becomes
    // 0.5.
    feet = FromShownUnit(quantity, shown, units);
    return std::string();
}

}  // namespace

const char* VehicleTypeTitle(DesignVehicleType type)
{
    switch (type) {
    case DesignVehicleType::TractorTrailer:
        return "Standard Tractor-Trailer";
    case DesignVehicleType::Stinger:
        return "Stinger-type Log Truck";
    case DesignVehicleType::DipCheck:
        break;
    }
    return "For the clearance check only";
}

std::vector<VehicleDetail> VehicleDetails(const DesignVehicle& vehicle, UnitSystem units)
{
    std::vector<VehicleDetail> rows;
    rows.push_back({"Name", vehicle.name, ""});
    std::string type = VehicleTypeTitle(vehicle.type);
    if (vehicle.own)
        type += ", your own";
    if (vehicle.example)
        type += ", an example, not a design vehicle";
    rows.push_back({"Type", type, ""});
    const double lengths[] = {vehicle.length1, vehicle.length2, vehicle.length3};
    // The type is part of the loop condition, so a dip-check vehicle gets no length rows at all.
    for (int i = 0; vehicle.ForCurve() && i < 3; ++i)
        rows.push_back({kLengthTitles[i], LengthText(lengths[i], units), vehicle.Measures(kLengthKeys[i])});
    // The two clearance rows appear for every type, with "not known" where the vehicle has no
    // value, so a missing figure is stated and not passed over.
    rows.push_back({"Vehicle length for the clearance check",
                    vehicle.dipLength ? LengthText(*vehicle.dipLength, units) : "not known",
                    vehicle.Measures("dip_length")});
    rows.push_back({"Vehicle clearance", vehicle.dipClearance ? ClearanceText(*vehicle.dipClearance, units) : "not known",
                    vehicle.Measures("dip_clearance")});
    if (!vehicle.note.empty())
        rows.push_back({"Note", vehicle.note, ""});
    rows.push_back({"Source", vehicle.source.empty() ? "not given" : vehicle.source, ""});
    return rows;
}

std::string VehicleDetailsText(const DesignVehicle& vehicle, UnitSystem units)
{
    std::string text;
    for (const VehicleDetail& row : VehicleDetails(vehicle, units)) {
        // One line per row without a trailing line break, as the break is put before each row but
        // the first. What a length measures follows its value after a comma.
        text += (text.empty() ? "" : "\n") + row.label + ": " + row.value;
        if (!row.measures.empty())
            text += ", " + row.measures;
    }
    return text;
}

std::string VehicleListName(const DesignVehicle& vehicle)
{
    if (vehicle.own)
        return vehicle.name + " (your own)";
    return vehicle.name;
}

std::optional<CurveVehicleEntry> CurveEntryOf(const DesignVehicle& vehicle)
{
    // The type number doubles as the test: a dip-check vehicle has none, and so gives no entry.
    const std::optional<std::int32_t> type = vehicle.CurveVehicleType();
    if (!type)
        return std::nullopt;
    return CurveVehicleEntry{*type, vehicle.length1, vehicle.length2, vehicle.length3};
}

std::optional<CheckVehicleEntry> CheckEntryOf(const DesignVehicle& vehicle)
{
    // Goes by the two values and not by the type, so a tractor-trailer with both known also gives
    // an entry. The test must come before the optionals are read.
    if (!vehicle.ForDipCheck())
        return std::nullopt;
    return CheckVehicleEntry{*vehicle.dipLength, *vehicle.dipClearance};
}

OwnVehicleTexts OwnVehicleTextsOf(const DesignVehicle& vehicle, UnitSystem units)
{
    OwnVehicleTexts texts;
    texts.name = vehicle.name;
    texts.type = vehicle.type;
    // A dip-check vehicle's lengths are stored as 0 only because it has none, so they are not put
    // in the boxes as if they were real figures.
    if (vehicle.ForCurve()) {
        texts.length1 = InputText(Quantity::Length, vehicle.length1, units);
        texts.length2 = InputText(Quantity::Length, vehicle.length2, units);
        texts.length3 = InputText(Quantity::Length, vehicle.length3, units);
    }
    texts.dipLength = FormText(vehicle.dipLength, Quantity::Length, units);
    texts.dipClearance = FormText(vehicle.dipClearance, Quantity::SmallLength, units);
    texts.note = vehicle.note;
    return texts;
}

// Reads into a local vehicle and moves it out only at the end, so on any problem the caller's
// vehicle is unchanged. The name is taken as typed; the catalogue trims it when the vehicle is
// added, replaced or edited.
std::string ReadOwnVehicle(const OwnVehicleTexts& texts, UnitSystem units, DesignVehicle& vehicle)
{
    DesignVehicle read;
    read.name = texts.name;
    read.type = texts.type;
    read.note = texts.note;
    read.own = true;
    std::string problem;
    if (read.ForCurve()) {
        // The two arrays pair each text with the member it fills, in the order of kLengthTitles.
        const std::string* given[] = {&texts.length1, &texts.length2, &texts.length3};
        double* into[] = {&read.length1, &read.length2, &read.length3};
        for (int i = 0; i < 3; ++i) {
            std::optional<double> feet;
            if (!(problem = ReadFormNumber(*given[i], kLengthTitles[i], Quantity::Length, units, feet)).empty())
                return problem;
            // A tractor-trailer's Length 3 is not used: left empty, it is 0.
            if (!feet && !(i == 2 && read.type == DesignVehicleType::TractorTrailer))
                return std::string(kLengthTitles[i]) + " must be a number.";
            *into[i] = feet.value_or(0.0);
        }
    }
    if (!(problem = ReadFormNumber(texts.dipLength, "The vehicle length for the clearance check", Quantity::Length,
                                   units, read.dipLength))
             .empty() ||
        !(problem = ReadFormNumber(texts.dipClearance, "The vehicle clearance", Quantity::SmallLength, units,
                                   read.dipClearance))
             .empty())
        return problem;
    // True when just one of the two is given, say a length of 40 with an empty clearance box. The
    // form is stricter here than VehicleProblem, which accepts one without the other for a vehicle
    // with curve lengths.
    if (read.dipLength.has_value() != read.dipClearance.has_value())
        return "Give both the vehicle length and the clearance for the clearance check, or neither.";
    problem = VehicleProblem(read);
    if (!problem.empty()) {
        // VehicleProblem gives a fragment meant for the middle of a sentence; here it stands
        // alone, so "the name is empty" becomes "The name is empty."
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        return problem + ".";
    }
    vehicle = std::move(read);
    return std::string();
}
