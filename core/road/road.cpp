/*
 * Turns the bytes of a CSV or LandXML file into a road of computed curves, and turns a computed
 * row back into texts for the curve page. Opening reads the file into rows that hold only their
 * inputs; each row is then computed by one of two paths. A CSV row is typed into a curve page and
 * applied, while a LandXML curve is computed from its own radius and central angle. Computing
 * again resets a row's results but keeps its inputs, so a road can change units or vehicle without
 * its file. Failures are kept as text, in the road's error for a refused file and in a row's error
 * for a refused row.
 */
#include "core/road/road.h"

#include "core/common/number_text.h"
#include "core/curve/vehicle_on_curve.h"
#include "core/design/design_state.h"
#include "core/fields/field_catalogue.h"
#include "core/fields/option_names.h"
#include "core/files/input_file.h"
#include "core/sheet/box_entry.h"
#include "core/sheet/sheet_model.h"
#include "core/common/quantity_text.h"
#include "core/plan/curve_plan.h"
#include "core/units/quantity.h"
#include "core/vehicles/design_vehicles.h"
#ifdef TRELVIK_ROAD_CSV
#include "core/csv/spreadsheet_reader.h"
#endif
#ifdef TRELVIK_ROAD_LANDXML
#include "core/landxml/landxml_reader.h"
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The options a row of a road gives, as trelvik-calc curve names them.
const char* const kDesignVehicle = "design-vehicle";
const char* const kPiStation = "pi-station";
const char* const kUnits = "units";

const CurveField& VehicleField()
{
    // The search result is dereferenced without a check, so CurveFields() must hold a field whose
    // quantity is Vehicle. TypeRowCells compares addresses with this field, which works because
    // both lookups point into the same table.
    static const CurveField& vehicle =
        *std::find_if(CurveFields().begin(), CurveFields().end(),
                      [](const CurveField& f) { return f.quantity == Quantity::Vehicle; });
    return vehicle;
}

// Null means that no box of the page has this option, as for cells that other functions read;
// callers pass over them.
const CurveField* CurveFieldOfOption(const std::string& option)
{
    for (const CurveField& f : CurveFields()) {
        // A field may have no option, and comparing a string with a null pointer is undefined, so
        // the pointer is tested first.
        if (f.option && option == f.option)
            return &f;
    }
    return nullptr;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string Lowered(std::string text)
{
    // tolower takes the value of an unsigned char; a plain char above 127 may be negative and
    // would be undefined there.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* VehicleName(std::int32_t type)
{
    const auto& choices = VehicleChoices();
    // A type outside the choices gives an empty name instead of an index past the end.
    return type >= 0 && static_cast<std::size_t>(type) < choices.size() ? choices[type].name : "";
}

// The text of the first cell with this option, or null. The pointer leads into inputs.cells, so it
// holds only while that vector is left unchanged. OpenCsv stores no empty option cells, so a blank
// cell in the file counts as not given.
const std::string* Given(const RoadRowInputs& inputs, const char* option)
{
    for (const auto& [name, text] : inputs.cells) {
        if (name == option)
            return &text;
    }
    return nullptr;
}

// A row's refusal, as a batch row gives it: "foresight: 'abc': Please enter a number."
std::string CellError(const std::string& option, const std::string& value, const std::string& why)
{
    return option + ": '" + value + "'" + why;
}

// The texts of the results and the numbers behind them.
void KeepResults(RoadRow& row, const std::vector<ShownResult>& results)
{
    for (const ShownResult& r : results) {
        // The key picks the text and the number by two parallel chains, which must name the same
        // keys. A result whose key is in neither is dropped.
        const std::string key = r.field->key;
        std::string* text = key == "central_angle"      ? &row.centralAngle
                            : key == "radius"           ? &row.radius
                            : key == "effective_length" ? &row.effectiveLength
                            : key == "off_tracking"     ? &row.offTracking
                            : key == "max_lane_width"   ? &row.maxLaneWidth
                                                        : nullptr;
        std::optional<double>* value = key == "central_angle"      ? &row.centralAngleDegrees
                                       : key == "radius"           ? &row.radiusFeet
                                       : key == "effective_length" ? &row.effectiveLengthFeet
                                       : key == "off_tracking"     ? &row.offTrackingFeet
                                       : key == "max_lane_width"   ? &row.maxLaneWidthFeet
                                                                   : nullptr;
        if (text)
            *text = r.text;
        if (value)
            *value = r.value;
    }
}

// A station that is infinite or not a number becomes an empty text, which the row uses for no
// station.
std::string StationOrEmpty(double feet, UnitSystem system)
{
    return std::isfinite(feet) ? StationTextOfFeet(feet, system) : std::string();
}

void KeepStations(RoadRow& row, UnitSystem system)
{
    // Without a PI station the row has no stations, and the three texts stay empty as the new row
    // has them.
    if (!row.stations)
        return;
    row.pcStation = StationOrEmpty(row.stations->pc, system);
    row.piStation = StationOrEmpty(row.stations->pi, system);
    row.ptStation = StationOrEmpty(row.stations->pt, system);
}

void KeepSimulation(RoadRow& row, UnitSystem system)
{
    if (row.swept && row.swept->simulated)
        row.simulatedOffTracking = LengthText(row.swept->maxOffTracking, system);
}

// The road's vehicle on a fresh curve page: its lengths typed in US
// customary, whose texts keep their exact feet through the switch to the
// road's units, then its button.
SheetModel& FreshCurvePage(const CurveVehicle& vehicle, UnitSystem units)
{
    // One page for each thread, reused by every row computed on it. The reference is to the same
    // page each time, so a row must copy out what it keeps before the next call resets it.
    thread_local SheetModel sheet(SheetPage::Curve);
    sheet.Reset(UnitSystem::UsCustomary);
    const double lengths[] = {vehicle.length1, vehicle.length2, vehicle.length3};
    const char* const keys[] = {"length1", "length2", "length3"};
    for (int i = 0; i < 3; ++i) {
        // A length of zero is one the vehicle does not have, and its box is left as the reset
        // leaves it.
        if (lengths[i] != 0.0)
            EnterText(sheet, *FindField(keys[i]), ComputationText(lengths[i]));
    }
    sheet.SwitchUnits(units);
    sheet.Click(VehicleField(), vehicle.type);
    return sheet;
}

// A row may name its unit system, but only the one the road was opened in,
// which its cells are in: a switch of units since changes nothing.
bool RowInRoadUnits(RoadRow& row)
{
    const std::string* system = Given(row.inputs, kUnits);
    if (!system)
        return true;
    // Case and outer blanks do not matter. A name that is no unit system at all gets the same
    // refusal as one that is not the road's.
    const auto named = UnitSystemNamed(Lowered(Trimmed(*system)));
    if (named && *named == row.inputs.units)
        return true;
    row.error = CellError(kUnits, *system, std::string(" is not the road's unit system: the road is in ") +
                                              UnitSystemName(row.inputs.units));
    return false;
}

// The design vehicle the row names, in place of the road's.
bool ChooseRowDesignVehicle(RoadRow& row, const RoadSettings& settings, CurveVehicle& vehicle)
{
    const std::string* named = Given(row.inputs, kDesignVehicle);
    if (!named)
        return true;
    static const VehicleCatalogue library;
    // The road does not own settings.vehicles, and each computation of a row that names a design
    // vehicle reads it again, so the catalogue must outlive the road's use of it.
    const VehicleCatalogue& catalogue = settings.vehicles ? *settings.vehicles : library;
    const DesignVehicle* design = catalogue.Find(*named);
    if (!design) {
        row.error = CellError(kDesignVehicle, *named, " is not a design vehicle");
        return false;
    }
    // This test comes before CurveVehicleType() is dereferenced below: a vehicle can be in the
    // catalogue and still not fit the curve page.
    if (!design->ForCurve()) {
        row.error = CellError(kDesignVehicle, *named, " has no lengths for the curve");
        return false;
    }
    vehicle = {*design->CurveVehicleType(), design->length1, design->length2, design->length3};
    // The row shows the catalogue's name, not the cell's own spelling.
    row.designVehicle = design->name;
    row.ownVehicle = true;
    return true;
}

// A vehicle or a length of the row's own makes it no longer the design vehicle.
void KeepOwnVehicle(RoadRow& row)
{
    row.ownVehicle = true;
    // The name at this point may be the road's design vehicle, which no longer describes the row,
    // so it is cleared. A row that names its own design vehicle keeps that name even when a length
    // cell then replaces one of its lengths.
    if (!Given(row.inputs, kDesignVehicle))
        row.designVehicle.clear();
}

bool ClickRowVehicleButton(RoadRow& row, SheetModel& sheet)
{
    const CurveField& vehicleField = VehicleField();
    const std::string* given = Given(row.inputs, vehicleField.option);
    // Without a vehicle cell the button that FreshCurvePage clicked stands.
    if (!given)
        return true;
    const auto choice = ChoiceNamed(VehicleChoices(), *given);
    if (!choice) {
        row.error = CellError(vehicleField.option, *given, " is not a vehicle: use tractor-trailer or stinger");
        return false;
    }
    sheet.Click(vehicleField, *choice);
    KeepOwnVehicle(row);
    return true;
}

// Each of the row's cells typed into its box, as the box would take it.
bool TypeRowCells(RoadRow& row, SheetModel& sheet)
{
    // Typing stops at the first refused cell, so the order of the cells decides which error the
    // row reports.
    for (const auto& [option, value] : row.inputs.cells) {
        const CurveField* field = CurveFieldOfOption(option);
        // The vehicle button has been clicked already, and options without a box are read by other
        // functions.
        if (!field || field == &VehicleField())
            continue;
        std::string text;
        // BoxTextFor returns null when the box takes the value and has then filled in text;
        // otherwise it returns the reason for the refusal.
        if (const char* refusal = BoxTextFor(*field, value, text)) {
            row.error = CellError(option, value, std::string(": ") + refusal);
            return false;
        }
        // Matches the vehicle's keys length1 to length3. The key curve_length does not begin with
        // these six letters, so a curve length does not make the vehicle the row's own.
        if (std::strncmp(field->key, "length", 6) == 0)
            KeepOwnVehicle(row);
        EnterText(sheet, *field, text);
    }
    return true;
}

// The PI station of a pi-station cell, else of the row's station column
// when that reads as one.
bool ReadRowPiStation(RoadRow& row, std::optional<double>& piStation)
{
    const RoadRowInputs& in = row.inputs;
    double feet = 0.0;
    // The two sources fail differently. A pi-station cell that does not read as a station refuses
    // the row, while a Station column that does not is ignored and the row is computed without
    // stations. Both are read in the units the road was opened in and give feet.
    if (const std::string* given = Given(in, kPiStation)) {
        if (!ReadStationFeet(*given, in.units, feet)) {
            row.error = CellError(kPiStation, *given, ": " + EnterStationMessage(in.units));
            return false;
        }
        piStation = feet;
    } else if (!in.station.empty() && ReadStationFeet(in.station, in.units, feet)) {
        piStation = feet;
    }
    return true;
}

// What the Apply left on the sheet, as the row keeps it: the boxes' texts in
// the road's units, the inputs the computation read, its stations and its
// simulation.
void KeepCurveApply(RoadRow& row, const SheetModel& sheet, const RoadSettings& settings,
                    std::optional<double> piStation)
{
    const UnitSystem units = settings.units;
    // Dereferenced without a check, so Apply must have run on this sheet first. The reference is
    // to the sheet's own snapshot.
    const CurveSnapshot& applied = *sheet.LastCurveApply();
    std::vector<ShownResult> results = applied.results;
    // The copied results take the texts their boxes show now, so that the row and the kept
    // snapshot agree with the page.
    for (ShownResult& r : results)
        r.text = sheet.Box(*r.field).text;
    KeepResults(row, results);
    const CurveRecord& record = sheet.CurveRecordNow();
    // The box's text as the computation read it, with its unit.
    row.curveLength = sheet.Box(*FindField("curve_length")).text + " " + UnitOf(Quantity::Length, units).symbol;
    row.curveLengthFeet = record.m_curveLength;
    row.vehicleUsed = {record.m_vehicleType, record.m_length1, record.m_length2, record.m_length3};
    row.vehicle = VehicleName(record.m_vehicleType);
    row.computed = applied.rewritesBoxes;
    row.outcome = record.m_outcome;
    // When the snapshot has no direction, the turn stays empty.
    if (applied.turnsRight)
        row.turn = *applied.turnsRight ? "right" : "left";
    row.messages = applied.messages;
    if (piStation)
        row.stations = StationsOfCurve(applied, *piStation);
    KeepStations(row, units);
    if (settings.simulate) {
        SweptPathSettings simulation;
        // A road can hold 10000 rows and each keeps its swept result, so anything kept here is
        // multiplied by the number of curves.
        simulation.keepPaths = false;
        row.swept = SimulateCurve(applied, units, simulation);
        KeepSimulation(row, units);
    }
    // A copy, because the sheet is reset for the next row while this snapshot stays with the road.
    // The results move into it last, after KeepResults has read them.
    CurveSnapshot kept = applied;
    kept.results = std::move(results);
    kept.piStation = piStation;
    row.applied = std::move(kept);
}

// A CSV row on the curve page: the road's vehicle, unless the row names a
// design vehicle or gives its vehicle button; then each of its cells typed
// as the user would, then Apply.
void ComputeCsvRow(RoadRow& row, const RoadSettings& settings)
{
    // The road's vehicle is the starting point; the calls below replace it or clear its name when
    // the row has its own, so these lines must come first.
    row.ownVehicle = false;
    CurveVehicle vehicle = settings.vehicle.lengths;
    row.designVehicle = settings.vehicle.designVehicle;
    // Each step writes row.error when it fails, and the row then returns with no results. The
    // first failure is the only one reported.
    if (!RowInRoadUnits(row) || !ChooseRowDesignVehicle(row, settings, vehicle))
        return;
    // The page is opened in the units of the cells, not the units now shown. A curve length of 500
    // in a road opened in US customary is still typed as 500 feet after the road has been
    // switched.
    SheetModel& sheet = FreshCurvePage(vehicle, row.inputs.units);
    std::optional<double> piStation;
    if (!ClickRowVehicleButton(row, sheet) || !TypeRowCells(row, sheet) || !ReadRowPiStation(row, piStation))
        return;
    // The switch comes after all typing, or the cells would be read in the wrong units, and before
    // Apply, so that the results come out in the road's present units.
    sheet.SwitchUnits(settings.units);
    sheet.Apply();
    KeepCurveApply(row, sheet, settings, piStation);
}

// The curve driven with its own radius and central angle, the PI at 0,0 and
// the road coming in from the south, as the curve page's plan would place a
// curve with these tangents.
SweptPathAlignment OwnCurveAlignment(const AlignmentCurve& curve)
{
    SweptPathAlignment a;
    a.radius = curve.radius;
    a.centralAngle = curve.centralAngle;
    a.turnsRight = curve.turnsRight;
    a.inAzimuth = 0.0;
    // Coming in due north at 0, a right curve of 30 degrees leaves at 30 and a left one at 330.
    a.outAzimuth = curve.turnsRight ? curve.centralAngle : 360.0 - curve.centralAngle;
    // Points are east, then north. A right curve of radius 1000 and 90 degrees has a tangent of
    // 1000: the PC is at 0,-1000, the PT at 1000,0 and the centre at 1000,-1000. A left curve
    // mirrors these to the west. The tangent grows without limit towards 180 degrees, so the
    // caller must keep the angle below that.
    const double T = TangentLength(curve.radius, curve.centralAngle);
    const double out = a.outAzimuth * kPi / 180.0;
    a.pc = {0.0, -T};
    a.pt = {T * std::sin(out), T * std::cos(out)};
    a.centre = {curve.turnsRight ? curve.radius : -curve.radius, -T};
    return a;
}

SweptPath SimulateOwnCurve(const AlignmentCurve& curve, const AlignmentCurveResult& computed,
                           const CurveVehicle& vehicle)
{
    SweptPath path;
    // Both early returns give a path that carries only the reason why nothing was simulated.
    if (computed.outcome == CurveOutcome::NoLength3) {
        path.reason = "Without Length 3 the vehicle was not simulated.";
        return path;
    }
    // Written as a negation so that an angle that is not a number is turned away too.
    if (!(curve.centralAngle < 180.0)) {
        path.reason = "A curve of 180 degrees or more has no tangents to come in on, so it was not simulated.";
        return path;
    }
    SweptPathSettings settings;
    settings.keepPaths = false;
    path = SimulateSweptPath(OwnCurveAlignment(curve),
                             TrainFromLengths(vehicle.type, vehicle.length1, vehicle.length2, vehicle.length3),
                             settings);
    // The formula's range is judged only when the formula gave a complete answer and there is a
    // simulation to set beside it.
    if (path.simulated && computed.outcome == CurveOutcome::Complete && computed.effectiveLength)
        path.formulaOutOfRange =
            OffTrackingFormulaOutOfRange(curve.radius, curve.centralAngle, *computed.effectiveLength);
    return path;
}

// A LandXML curve, from its own radius and decimal central angle, for the
// road's vehicle.
void ComputeOwnCurveRow(RoadRow& row, const RoadSettings& settings)
{
    // ComputeRow comes here only when the row has a curve, so this needs no check.
    const AlignmentCurve& curve = *row.inputs.curve;
    const UnitSystem units = settings.units;
    const CurveVehicle& vehicle = settings.vehicle.lengths;
    const AlignmentCurveResult computed = ComputeAlignmentCurve(curve, vehicle, units);
    row.ownVehicle = false;
    row.vehicleUsed = vehicle;
    row.vehicle = VehicleName(vehicle.type);
    row.designVehicle = settings.vehicle.designVehicle;
    row.computed = computed.outcome != CurveOutcome::NoCurve;
    row.outcome = computed.outcome;
    row.ownRadius = row.computed;
    row.turn = curve.turnsRight ? "right" : "left";
    row.centralAngle = computed.centralAngleText;
    row.radius = computed.radiusText;
    row.curveLength = computed.curveLengthText;
    row.effectiveLength = computed.effectiveLengthText;
    row.offTracking = computed.offTrackingText;
    row.maxLaneWidth = computed.maxLaneWidthText;
    // This note goes in before the computation's own messages, and only when the radius was in
    // fact used.
    if (row.ownRadius)
        row.messages.push_back(kOwnRadiusNote);
    for (const std::string& m : computed.messages)
        row.messages.push_back(m);
    // A row without a curve keeps its vehicle, outcome, texts and messages, but gets no stations,
    // no numbers and no simulation.
    if (!row.computed)
        return;
    row.stations = computed.stations;
    KeepStations(row, units);
    // Angle, radius and length are the file's own figures in degrees and feet, so they do not
    // depend on the unit system shown.
    row.centralAngleDegrees = curve.centralAngle;
    row.radiusFeet = curve.radius;
    row.curveLengthFeet = curve.length;
    row.effectiveLengthFeet = computed.effectiveLength;
    row.offTrackingFeet = computed.offTracking;
    row.maxLaneWidthFeet = computed.maxLaneWidth;
    if (settings.simulate) {
        row.swept = SimulateOwnCurve(curve, computed, vehicle);
        KeepSimulation(row, units);
    }
}

// Computes a row from nothing but its inputs. What the file gave is set aside, the row is replaced
// by an empty one and the file's part is put back, so no result of an earlier computation can
// remain. A new member of RoadRow that comes from the file must be saved and restored here, or the
// first computation loses it.
void ComputeRow(RoadRow& row, const RoadSettings& settings)
{
    const RoadRowInputs inputs = std::move(row.inputs);
    auto columns = std::move(row.columns);
    const std::size_t number = row.number;
    const std::string alignment = std::move(row.alignment), name = std::move(row.name);
    row = RoadRow();
    row.inputs = inputs;
    row.columns = std::move(columns);
    row.number = number;
    row.alignment = alignment;
    row.name = name;
    // A refusal from reading the file goes first and keeps the row from being computed. It is
    // copied to the error on every computation, because the reset above clears the error.
    if (!row.inputs.refusal.empty())
        row.error = row.inputs.refusal;
    else if (row.inputs.curve)
        ComputeOwnCurveRow(row, settings);
    else
        ComputeCsvRow(row, settings);
}

// Adds the closing full stop, so why must come without one: "a.csv" and "no header row" give
// "a.csv: no header row."
std::string Refusal(const std::string& name, const std::string& why) { return name + ": " + why + "."; }

#ifdef TRELVIK_ROAD_CSV

// The position in this list is the number by which CsvColumns and ReadHeader know an option, so
// the order must stay fixed while the program runs. The list is built once, from the page's fields
// and then the three options that are not taken from them.
const std::vector<const char*>& RoadOptions()
{
    static const std::vector<const char*> options = [] {
        std::vector<const char*> names;
        for (const CurveField& f : CurveFields()) {
            if (f.option)
                names.push_back(f.option);
        }
        names.push_back(kDesignVehicle);
        names.push_back(kPiStation);
        names.push_back(kUnits);
        return names;
    }();
    return options;
}

// Counts the cells that name an option; the spreadsheet reader is given this function to tell a
// header from other rows.
std::size_t OptionsNamed(const std::vector<std::string>& cells)
{
    return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [](const std::string& cell) {
        return OptionNamedBy(RoadOptions(), cell) >= 0;
    }));
}

// The columns of a CSV road: which option each names, which are copied.
struct CsvColumns {
    std::vector<int> option;  // per column, the index in RoadOptions() or -1
    // An index into the header. With several Station columns the last one counts, and ReadHeader
    // sets it back to -1 when a pi-station column is there.
    int station = -1;         // a Station column, read as the PI station when it reads as one
};

// The header as trelvik-calc curve --csv reads it; an error for a header no
// road can be read by.
std::string ReadHeader(std::vector<std::string>& header, CsvColumns& columns)
{
    // Empty headers at the end are cut from the caller's own vector, so the cell count of each row
    // is later compared with the shortened header.
    while (!header.empty() && header.back().empty())
        header.pop_back();
    columns.option.assign(header.size(), -1);
    // The reverse of columns.option: for each option the column that names it, or -1. It finds
    // both doubled and missing options.
    std::vector<int> columnOf(RoadOptions().size(), -1);
    for (std::size_t column = 0; column < header.size(); ++column) {
        const int option = OptionNamedBy(RoadOptions(), header[column]);
        if (option < 0) {
            // A header that names no option is not an error. A Station column also stays at -1 in
            // the option list, so its cells are copied to the row like those of any other column.
            if (IsStationHeader(header[column]))
                columns.station = static_cast<int>(column);
            continue;
        }
        if (columnOf[option] >= 0)
            return "the columns " + QuotedHeader(header[columnOf[option]]) + " and " + QuotedHeader(header[column]) +
                   " both name --" + RoadOptions()[option];
        columnOf[option] = static_cast<int>(column);
        columns.option[column] = option;
    }
    std::vector<std::string> missing;
    for (const char* needed : {"foresight", "backsight", "curve-length"}) {
        // The index is used unchecked, so these three names must be among RoadOptions().
        if (columnOf[OptionNamedBy(RoadOptions(), needed)] < 0)
            missing.push_back(needed);
    }
    if (!missing.empty()) {
        std::string list;
        // Three missing names read "foresight, backsight or curve-length", two read "foresight or
        // backsight", and one stands alone.
        for (std::size_t i = 0; i < missing.size(); ++i)
            list += (i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ") + missing[i];
        return "no column names " + list + ", which every curve needs";
    }
    // An explicit pi-station column takes precedence over a Station column for the whole file,
    // even in rows where its cell is blank.
    if (columnOf[OptionNamedBy(RoadOptions(), kPiStation)] >= 0)
        columns.station = -1;
    return std::string();
}

void OpenCsv(Road& road, std::string_view bytes)
{
    SpreadsheetReader sheet(OptionsNamed, std::nullopt);
    if (!sheet.Feed(bytes.data(), bytes.size()) || !sheet.Finish()) {
        road.error = Refusal(road.name, sheet.Error());
        return;
    }
    if (!sheet.HeaderFound()) {
        road.error = Refusal(road.name, "no header row: no row names a curve's foresight, backsight or curve length");
        return;
    }
    road.header = sheet.Header();
    CsvColumns columns;
    const std::string bad = ReadHeader(road.header, columns);
    if (!bad.empty()) {
        road.error = Refusal(road.name, bad);
        return;
    }
    const bool decimalComma = sheet.Dialect().decimalComma;
    std::vector<std::string> cells;
    while (sheet.TakeRow(cells)) {
        // Tested before a row is added: 10000 curves are accepted and the next one refuses the
        // whole file.
        if (road.rows.size() >= kMostRoadRows) {
            road.rows.clear();
            road.error = Refusal(road.name, "more than " + std::to_string(kMostRoadRows) + " curves, more than a road holds");
            return;
        }
        // Empty cells past the header are not counted. Under a header of 4, a row of 6 whose last
        // two are empty counts as 4; with text in the sixth it stays at 6 and is refused.
        std::size_t count = cells.size();
        while (count > road.header.size() && cells[count - 1].empty())
            --count;
        RoadRow row;
        row.number = road.rows.size() + 1;
        if (count > road.header.size())
            row.inputs.refusal = "the row has " + std::to_string(count) + " cells, the header " +
                                 std::to_string(road.header.size());
        for (std::size_t i = 0; i < road.header.size(); ++i) {
            // A row shorter than the header is not refused; its missing cells read as empty.
            const std::string cell = i < count ? cells[i] : std::string();
            const int option = columns.option[i];
            // Other columns are kept as the file has them, empty cells included.
            if (option < 0) {
                row.columns.emplace_back(road.header[i], cell);
                continue;
            }
            // A blank cell is left out, so the road's own value or the page's empty box applies
            // instead of an empty text being typed.
            if (cell.empty())
                continue;
            std::string read = cell;
            // In a file with decimal commas, 12,5 is typed as 12.5. Only cells of options are
            // changed, and only in what is typed.
            if (decimalComma)
                std::replace(read.begin(), read.end(), ',', '.');
            row.inputs.cells.emplace_back(RoadOptions()[option], read);
        }
        // Typed in the curve page's order, whatever the order of the
        // columns, as a design file keeps them: the first cell a box
        // refuses is the same on opening the file and the design.
        SortRoadCells(row.inputs.cells);
        // A road's Station column has long been the report's site, in any
        // words: it is the PI station only when it reads as one.
        if (columns.station >= 0 && static_cast<std::size_t>(columns.station) < count)
            row.inputs.station = cells[columns.station];
        // Set once at opening. ComputeRoad may change the road's units later, but these cells stay
        // in the units recorded here.
        row.inputs.units = road.settings.units;
        road.rows.push_back(std::move(row));
    }
}

#endif

#ifdef TRELVIK_ROAD_LANDXML

void OpenLandXml(Road& road, const LandXmlFile& file)
{
    if (!file.Read()) {
        road.error = file.error;
        return;
    }
    road.alignments.clear();
    // An empty name takes every alignment; a name that is not found refuses the file.
    if (!road.settings.alignment.empty()) {
        const Alignment* found = FindAlignment(file, road.settings.alignment);
        if (!found) {
            road.error = road.name + ": no alignment is named '" + road.settings.alignment + "'.";
            return;
        }
        road.alignments.push_back(*found);
    } else {
        road.alignments = file.alignments;
    }
    for (const Alignment& alignment : road.alignments) {
        for (const std::string& note : alignment.notes)
            road.notes.push_back({alignment.name, note});
        for (const AlignmentCurve& curve : alignment.curves) {
            // The rows read so far are left in place here; ComputeOpenedRoad clears them when it
            // sees the error.
            if (road.rows.size() >= kMostRoadRows) {
                road.error = Refusal(road.name, "more than " + std::to_string(kMostRoadRows) +
                                                    " curves, more than a road holds");
                return;
            }
            RoadRow row;
            // Numbers run on through the alignments: with 3 curves in the first and 2 in the
            // second, the second has numbers 4 and 5.
            row.number = road.rows.size() + 1;
            row.alignment = alignment.name;
            row.name = curve.name;
            row.inputs.curve = curve;
            road.rows.push_back(std::move(row));
        }
    }
}

#endif

// The whole degrees of a direction, from 0 to 359.
std::int32_t WholeAzimuth(double degrees)
{
    // fmod comes first so that the rounded value fits the integer. Rounding can still give 360 and
    // fmod keeps the sign, so the next line folds the result: 359.6 becomes 0 and -90 becomes 270.
    const auto whole = static_cast<std::int32_t>(std::lround(std::fmod(degrees, 360.0)));
    return ((whole % 360) + 360) % 360;
}

}  // namespace

double IncomingAzimuth(const AlignmentCurve& curve)
{
    // A direction given with the curve goes before any worked out from its points.
    if (curve.inAzimuth)
        return *curve.inAzimuth;
    // With east as the first argument and north as the second, atan2 measures clockwise from
    // north. It gives -180 to 180, so the result can be negative; WholeAzimuth folds it for the
    // boxes.
    const auto azimuth = [](const GridPoint& from, const GridPoint& to) {
        return std::atan2(to.easting - from.easting, to.northing - from.northing) * 180.0 / kPi;
    };
    if (curve.start && curve.pi)
        return azimuth(*curve.start, *curve.pi);
    // The radius at the start is square to the road. With the centre due east, at 90, a right
    // curve comes in at 0; with it due west, at -90, a left curve does too.
    if (curve.start && curve.centre)
        return azimuth(*curve.start, *curve.centre) + (curve.turnsRight ? -90.0 : 90.0);
    return 0.0;
}

// A format for snprintf: BoxesOfRow passes a text and then an int, so the %s and %d must keep
// their kind and order.
const char* const kWholeDegreesNote =
    "The curve page takes whole-degree azimuths: this curve's central angle of %s is typed as %d degrees.";

std::size_t Road::Computed() const
{
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const RoadRow& r) { return r.error.empty() && r.computed; }));
}

bool LooksLikeXml(std::string_view bytes)
{
    // substr shortens itself at the end of the view, so input of fewer than three bytes is no
    // special case.
    std::size_t i = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // Empty or wholly blank input is not XML, and OpenRoad then reads it as CSV.
    return i < bytes.size() && bytes[i] == '<';
}

bool IsStationHeader(const std::string& header) { return Lowered(Trimmed(header)) == "station"; }

bool RoadReadsCsv()
{
#ifdef TRELVIK_ROAD_CSV
    return true;
#else
    return false;
#endif
}

bool RoadReadsLandXml()
{
#ifdef TRELVIK_ROAD_LANDXML
    return true;
#else
    return false;
#endif
}

namespace {

// A road the file gave is computed; one it refused keeps nothing of it.
void ComputeOpenedRoad(Road& road, const RoadSettings& settings)
{
    // A reader may stop with an error after it has added rows, notes or alignments, so all three
    // are emptied here.
    if (!road.Open()) {
        road.rows.clear();
        road.notes.clear();
        road.alignments.clear();
        return;
    }
    ComputeRoad(road, settings);
}

}  // namespace

Road OpenRoad(std::string_view bytes, const std::string& name, const RoadSettings& settings)
{
    Road road;
    road.name = name;
    road.settings = settings;
    // A source named in the settings is taken without looking at the bytes.
    road.source = settings.source ? *settings.source : LooksLikeXml(bytes) ? RoadSource::LandXml : RoadSource::Csv;
    // The LandXML reader says so itself, in its words.
    if (road.source == RoadSource::Csv && bytes.size() > kMostRoadBytes) {
        // The shift turns bytes back into megabytes: 16 << 20 bytes is given as 16.
        road.error = Refusal(name, "larger than " + std::to_string(kMostRoadBytes >> 20) +
                                       " MB, far more than a road needs");
        return road;
    }
    if (road.source == RoadSource::LandXml) {
#ifdef TRELVIK_ROAD_LANDXML
        OpenLandXml(road, ReadLandXml(std::string(bytes), name));
#else
        road.error = Refusal(name, "this build reads no LandXML");
#endif
    } else {
#ifdef TRELVIK_ROAD_CSV
        OpenCsv(road, bytes);
#else
        road.error = Refusal(name, "this build reads no CSV");
#endif
    }
    ComputeOpenedRoad(road, settings);
    return road;
}

Road OpenRoadFile(const std::string& path, const RoadSettings& settings)
{
    Road road;
    road.name = path;
    road.settings = settings;
    // Its first bytes tell the kind; a folder, a device or a pipe is refused here.
    std::string bytes, why;
    // Enough to tell the kind of file without reading all of it.
    constexpr std::size_t kHead = 4096;
    if (!ReadInputFile(path, kHead, bytes, why)) {
        road.error = Refusal(path, why);
        return road;
    }
    const RoadSource source =
        settings.source ? *settings.source : LooksLikeXml(bytes) ? RoadSource::LandXml : RoadSource::Csv;
#ifdef TRELVIK_ROAD_LANDXML
    // LandXML is read as a stream, never whole.
    if (source == RoadSource::LandXml) {
        // Set here because this path does not go through OpenRoad, which otherwise records the
        // source.
        road.source = source;
        OpenLandXml(road, ReadLandXmlFile(path));
        ComputeOpenedRoad(road, settings);
        return road;
    }
#endif
    // More than kHead bytes from the first read means that the file goes on, so it is read again
    // up to the limit for a road. A file that fits in the first 4096 bytes is not read twice.
    if (bytes.size() > kHead && !ReadInputFile(path, kMostRoadBytes, bytes, why)) {
        road.error = Refusal(path, why);
        return road;
    }
    // The kind already decided is passed on, so OpenRoad does not judge the bytes a second time.
    RoadSettings as = settings;
    as.source = source;
    return OpenRoad(bytes, path, as);
}

void ComputeRoad(Road& road, const RoadSettings& settings)
{
    // The rows were read for the alignment chosen at opening, and computing again does not read
    // the file. The old choice is therefore kept, whatever the new settings say; all other
    // settings are replaced.
    const std::string alignment = road.settings.alignment;
    road.settings = settings;
    road.settings.alignment = alignment;
    for (RoadRow& row : road.rows)
        ComputeRow(row, road.settings);
}

RoadRowBoxes BoxesOfRow(const Road& road, const RoadRow& row)
{
    RoadRowBoxes boxes;
    const UnitSystem units = road.settings.units;
    boxes.units = units;
    boxes.vehicle = row.vehicleUsed.type;
    // Takes boxes by reference and reads the units when called. The CSV branch below sets
    // boxes.units to the units of its cells, so the vehicle lengths written after it follow those.
    const auto lengthText = [&boxes](double feet) { return InputText(Quantity::Length, feet, boxes.units); };
    if (row.inputs.curve) {
        const AlignmentCurve& curve = *row.inputs.curve;
        const double in = IncomingAzimuth(curve);
        auto delta = static_cast<std::int32_t>(std::lround(curve.centralAngle));
        // Kept within 1 to 179 so that the two typed azimuths still make a turn: an angle of 0.3
        // would round to 0, with both on one line.
        delta = std::clamp(delta, 1, 179);
        const std::int32_t incoming = WholeAzimuth(in);
        // The backsight looks back along the incoming road. Coming in at 30, it is 210; a right
        // curve of 40 degrees then has a foresight of 70, and a left one gives -10, folded to 350.
        const std::int32_t backsight = (incoming + 180) % 360;
        const std::int32_t foresight = ((incoming + (curve.turnsRight ? delta : -delta)) % 360 + 360) % 360;
        boxes.texts.emplace_back(FindField("foresight"), std::to_string(foresight));
        boxes.texts.emplace_back(FindField("backsight"), std::to_string(backsight));
        boxes.texts.emplace_back(FindField("curve_length"), lengthText(curve.length));
        // Noted when rounding or clamping changed the angle, as when 40.25 is typed as 40. The
        // small margin keeps the noise of decimal arithmetic from raising a note.
        if (std::fabs(curve.centralAngle - delta) > 1e-9) {
            char note[256];
            std::snprintf(note, sizeof note, kWholeDegreesNote, DecimalDegreesText(curve.centralAngle).c_str(),
                          static_cast<int>(delta));
            boxes.notes.emplace_back(note);
        }
        if (row.stations && std::isfinite(row.stations->pi))
            boxes.piStation = StationTextOfFeet(row.stations->pi, units);
    } else {
        for (const auto& [option, value] : row.inputs.cells) {
            const CurveField* field = CurveFieldOfOption(option);
            // The vehicle and its lengths are left out here because they are added below from
            // vehicleUsed; otherwise a row with its own length would list that box twice.
            if (!field || field->quantity == Quantity::Vehicle || std::strncmp(field->key, "length", 6) == 0)
                continue;
            std::string text;
            // Null means the box takes the value. A cell it refuses is left out, and its box is
            // not filled.
            if (!BoxTextFor(*field, value, text))
                boxes.texts.emplace_back(field, text);
        }
        // The texts above are the cells as typed, so the page must read them in the cells' units,
        // which need not be the road's present ones.
        boxes.units = row.inputs.units;
        double feet = 0.0;
        // A pi-station cell is passed on as written, even if it does not read as a station; a
        // Station column is used only when it does.
        if (const std::string* station = Given(row.inputs, kPiStation))
            boxes.piStation = *station;
        else if (!row.inputs.station.empty() && ReadStationFeet(row.inputs.station, row.inputs.units, feet))
            boxes.piStation = row.inputs.station;
    }
    // The lengths as the row computed them, whoever gave them.
    boxes.texts.emplace_back(FindField("length1"), lengthText(row.vehicleUsed.length1));
    boxes.texts.emplace_back(FindField("length2"), lengthText(row.vehicleUsed.length2));
    boxes.texts.emplace_back(FindField("length3"), lengthText(row.vehicleUsed.length3));
    // A CSV row that was refused has no curve length in feet, and 0 stands in for it.
    const double curveLength = row.inputs.curve ? row.inputs.curve->length : row.curveLengthFeet.value_or(0.0);
    boxes.lengths = {{FindField("curve_length"), curveLength},
                     {FindField("length1"), row.vehicleUsed.length1},
                     {FindField("length2"), row.vehicleUsed.length2},
                     {FindField("length3"), row.vehicleUsed.length3}};
    // The feet go only with a station text and a row that has stations. A refused row may show its
    // cell's text but has no feet for it.
    if (row.stations && std::isfinite(row.stations->pi) && !boxes.piStation.empty())
        boxes.piStationFeet = row.stations->pi;
    return boxes;
}
