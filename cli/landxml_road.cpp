/*
 * Computes the curves of a LandXML road for the command line's vehicle and writes them as CSV or
 * JSON Lines, with a DXF plan and a PDF report on request. Each road row or note becomes an
 * OutputRow, is appended as text to a buffer, and goes from there to the output file, which is
 * committed before the drawings are begun. The simulation setting shared by the process decides
 * which columns and units appear, so it must not change while rows are written. A build without
 * TRELVIK_HAS_LANDXML has only stubs that refuse the run.
 */
#include "cli/landxml_road.h"

#include "cli/calc_output.h"
#include "cli/calc_vehicles.h"
#include "core/common/json_text.h"
#include "core/common/number_text.h"
#include "core/csv/csv_table.h"
#include "core/curve/station.h"
#include "core/curve/swept_path.h"
#include "core/fields/field_catalogue.h"
#include "core/files/output_file.h"
#include "core/common/quantity_text.h"
#include "core/road/road.h"
#include "core/road/road_scene.h"
#include "core/scene/dxf_writer.h"

#include <cmath>
#include <cstring>
#include <iostream>

namespace {
// Null until SetRoadReportWriter is called; a run that asks for a PDF without a writer ends with
// exit code 1.
RoadReportWriter g_roadReportWriter = nullptr;
}

void SetRoadReportWriter(RoadReportWriter writer) { g_roadReportWriter = writer; }

#ifdef TRELVIK_HAS_LANDXML

namespace {


// The columns before the simulation's, in order; the JSON keys are the same.
const char* const kRoadColumns[] = {"alignment", "curve", "pc_station", "pi_station", "pt_station",
                                    "central_angle", "radius", "curve_length", "turns", "vehicle",
                                    "design_vehicle", "effective_length", "off_tracking", "max_lane_width"};

// The columns that have a number behind their text.
const char* const kNumberColumns[] = {"pc_station",   "pi_station",       "pt_station",   "central_angle",
                                      "radius",       "curve_length",     "effective_length",
                                      "off_tracking", "max_lane_width"};

// Both row kinds take this form before output. cells needs exactly one entry per column, since
// AppendJson takes the key from kRoadColumns by the cell's index.
struct OutputRow {
    std::vector<std::string> cells;  // one per column of kRoadColumns
    std::vector<SweptEntry> swept;   // the simulation's, when it ran
    std::vector<std::string> messages;
    bool computed = true;
    // JSON Lines: the numbers behind the texts, in the run's units.
    std::vector<std::pair<const char*, double>> values;
};

// The vehicle the command line gives, read as the curve page reads its
// boxes: a design vehicle first, then the vehicle buttons and the lengths.
CurveVehicle CommandLineVehicle(const OptionValue& value)
{
    const CalcCommand& curve = *FindCalcCommand("curve");
    const bool simulate = CalcVehicles().simulate;
    // The setting is shared by the process, so it is put back after the run; RunLandXml reads it
    // afterwards to decide whether the road itself is simulated.
    CalcVehicles().simulate = false;  // only the boxes are wanted
    // The pictures flag is set so that the result keeps the curve snapshot, which is read just
    // below.
    const CalcResult result = curve.run(value, true);
    CalcVehicles().simulate = simulate;
    const CurveRecord& shown = result.curve->shown;
    return {shown.m_vehicleType, shown.m_length1, shown.m_length2, shown.m_length3};
}

// A row of the road as the output writes it.
OutputRow CurveRow(const ::RoadRow& curve, UnitSystem system)
{
    OutputRow row;
    // Same order as kRoadColumns; nothing but position ties a cell to its column.
    row.cells = {curve.alignment,    curve.name,          curve.pcStation,    curve.piStation,
                 curve.ptStation,    curve.centralAngle,  curve.radius,       curve.curveLength,
                 curve.turn,         curve.vehicle,       curve.designVehicle, curve.effectiveLength,
                 curve.offTracking,  curve.maxLaneWidth};
    row.computed = curve.computed;
    row.messages = curve.messages;
    // A missing or non-finite number is left out altogether, so its key is absent from the JSON
    // values. Passing false for length keeps an angle in degrees instead of converting it as feet.
    const auto value = [&row, system](const char* key, std::optional<double> feet, bool length = true) {
        if (feet && std::isfinite(*feet))
            row.values.emplace_back(key, length ? InShownUnit(Quantity::Length, *feet, system) : *feet);
    };
    // Only a computed row has numbers. Its stations are read without a test, so a computed row
    // must have them.
    if (row.computed) {
        value("pc_station", curve.stations->pc);
        value("pi_station", curve.stations->pi);
        value("pt_station", curve.stations->pt);
        value("central_angle", curve.centralAngleDegrees, false);
        value("radius", curve.radiusFeet);
        value("curve_length", curve.curveLengthFeet);
        value("effective_length", curve.effectiveLengthFeet);
        value("off_tracking", curve.offTrackingFeet);
        value("max_lane_width", curve.maxLaneWidthFeet);
    }
    if (curve.swept) {
        // A CalcResult serves only to reuse SweptEntries, which reads nothing from it but the
        // swept path and the units.
        CalcResult result;
        result.units = system;
        result.swept = curve.swept;
        row.swept = SweptEntries(result);
    }
    return row;
}

// What the file held that was not computed (a spiral), at its station.
OutputRow NoteRow(const RoadNote& note)
{
    OutputRow row;
    // Fourteen empty cells keep a note's row as wide as a curve's; only the alignment and the
    // message are then filled in.
    row.cells.assign(std::size(kRoadColumns), std::string());
    row.cells[0] = note.alignment;
    row.messages.push_back(note.text);
    return row;
}

void AppendCsv(const OutputRow& row, std::string& out)
{
    std::vector<std::string> cells = row.cells;
    // The setting decides here, not the row, so each row matches the header: 14 + 5 + 1 = 20 cells
    // with the simulation, 15 without. A note has no swept entries and gets five blanks.
    if (CalcVehicles().simulate) {
        for (std::size_t i = 0; i < SweptKeys().size(); ++i)
            cells.push_back(i < row.swept.size() ? row.swept[i].text : std::string());
    }
    std::string messages;
    // All messages share the last cell, with a line break between two and none before the first.
    for (const std::string& m : row.messages)
        messages += (messages.empty() ? "" : "\n") + OneLine(m);
    cells.push_back(messages);
    AppendCsvRow(out, cells);
}

// Writes one object on one line: the texts first, then the numbers, their units, the messages and
// the unit system.
void AppendJson(const OutputRow& row, UnitSystem system, std::string& out)
{
    out += '{';
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendJsonString(out, kRoadColumns[i]);
        out += ':';
        AppendJsonString(out, row.cells[i]);
    }
    // The simulation's texts as a single run's --json has them.
    for (const SweptEntry& entry : row.swept) {
        out += ',';
        AppendJsonString(out, entry.key);
        out += ':';
        AppendJsonString(out, entry.text);
    }
    out += ",\"values\":{";
    // Both loops below share this flag, because either may add nothing; a note's row ends up with
    // an empty values object.
    bool first = true;
    const auto number = [&out, &first](const char* key, double value) {
        out += first ? "" : ",";
        first = false;
        AppendJsonString(out, key);
        out += ':';
        AppendJsonNumber(out, value);
    };
    for (const auto& [key, value] : row.values)
        number(key, value);
    for (const SweptEntry& entry : row.swept) {
        // The simulation's note has no unit and belongs only with the texts above; a length
        // without a value is skipped too.
        if (entry.length && entry.value)
            number(entry.key, *entry.value);
    }
    // The unit of every number a row can have.
    out += "},\"units\":{";
    first = true;
    for (const char* key : kNumberColumns) {
        out += first ? "" : ",";
        first = false;
        AppendJsonString(out, key);
        out += ':';
        // The central angle is the one column in degrees; the others take the run's length unit.
        AppendJsonString(out, std::strcmp(key, "central_angle") == 0 ? UnitOf(Quantity::WholeDegrees).symbol : LengthSymbol(system));
    }
    for (const char* key : SweptKeys()) {
        if (std::strcmp(key, "simulation") == 0 || !CalcVehicles().simulate)
            continue;
        // The comma needs no flag here, since the loop before has already written the fixed number
        // columns.
        out += ',';
        AppendJsonString(out, key);
        out += ':';
        AppendJsonString(out, LengthSymbol(system));
    }
    out += '}';
    out += ",\"messages\":";
    AppendJsonStrings(out, row.messages);
    out += ",\"unit_system\":";
    AppendJsonString(out, UnitSystemName(system));
    out += "}\n";
}

}  // namespace

bool ReadsLandXml() { return true; }

// Returns 0 only when every requested output was written and every curve was computed. A bad
// option value leaves as a UsageError from the vehicle's run, before any output is opened.
int RunLandXml(const LandXmlRequest& request)
{
    const UnitSystem system = ReadUnitSystem(request.commandLine);
    const CurveVehicle vehicle = CommandLineVehicle(request.commandLine);
    const std::string* designVehicle = request.commandLine(kDesignVehicleOption);

    RoadSettings settings;
    settings.units = system;
    settings.vehicle = {vehicle, designVehicle ? *designVehicle : std::string()};
    settings.simulate = CalcVehicles().simulate;
    settings.alignment = request.alignment.value_or(std::string());
    settings.vehicles = &CalcVehicles().catalogue;
    settings.source = RoadSource::LandXml;
    const Road road = OpenRoadFile(request.input, settings);
    // The road is checked before the output is opened, so an unreadable input leaves the output
    // file untouched.
    if (!road.Open()) {
        std::cerr << kProgram << ": " << road.error << '\n';
        return 1;
    }

    OutputFile output;
    // No output name and "-" both mean standard output; this name is used only in error messages.
    const std::string outputName = request.output && *request.output != "-" ? *request.output : "standard output";
    if (request.output && *request.output != "-")
        output.Open(*request.output);
    else
        output.OpenStandardOutput();
    if (!output.Ok()) {
        Complain(outputName, output.Why());
        return 1;
    }

    std::string out;
    // JSON Lines needs no header, since each object carries its own keys.
    if (!request.jsonLines) {
        std::vector<std::string> header(std::begin(kRoadColumns), std::end(kRoadColumns));
        if (CalcVehicles().simulate)
            header.insert(header.end(), SweptKeys().begin(), SweptKeys().end());
        header.emplace_back("messages");
        AppendCsvRow(out, header);
    }
    const auto append = [&](const OutputRow& row) {
        if (request.jsonLines)
            AppendJson(row, system, out);
        else
            AppendCsv(row, out);
        // Tested after a whole row, so the buffer can pass 65,536 bytes by part of a row, and each
        // write ends at the end of a row.
        if (out.size() >= 64 * 1024) {
            output.Write(out);
            out.clear();
        }
    };
    // Each alignment's notes (what was skipped, each with its station),
    // then its curves.
    std::size_t note = 0, curve = 0;
    // The road's notes and rows are flat lists over all alignments, so the two counters run on and
    // are not reset. With two curves in the first alignment and three in the second, rows 0 to 1
    // and then 2 to 4 are used. This relies on both lists following the order of the alignments.
    for (const Alignment& alignment : road.alignments) {
        for (std::size_t i = 0; i < alignment.notes.size(); ++i)
            append(NoteRow(road.notes[note++]));
        for (std::size_t i = 0; i < alignment.curves.size(); ++i)
            append(CurveRow(road.rows[curve++], system));
    }
    output.Write(out);
    if (!output.Commit()) {
        Complain(outputName, output.Why());
        return 1;
    }
    // A failed drawing does not stop the run: the PDF is still attempted, and the failure shows in
    // the exit code.
    bool written = true;
    if (request.dxf) {
        const std::string path = request.dxf->toStdString();
        OutputFile dxf;
        dxf.Open(path);
        if (dxf.Ok())
            dxf.Write(SceneDxf(BuildRoadPlanScene(road)));
        if (!dxf.Ok() || !dxf.Commit()) {
            Complain(path, dxf.Why());
            written = false;
        }
    }
    // The report holds a pointer to the local road, so the writer may use it only during this
    // call.
    if (request.pdf &&
        (!g_roadReportWriter ||
         !g_roadReportWriter(RoadReport{&road, *request.pdf, request.paper, request.orientation, request.title})))
        return 1;
    // One curve left uncomputed gives 1 even when every file was written, so a script can tell a
    // partial result from a full one.
    return written && road.Computed() == road.rows.size() ? 0 : 1;
}

#else

bool ReadsLandXml() { return false; }

// The request is not looked at, so no file is opened.
int RunLandXml(const LandXmlRequest&)
{
    std::cerr << kProgram << ": this build reads no LandXML.\n";
    return 1;
}

#endif
