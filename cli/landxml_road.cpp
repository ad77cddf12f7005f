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
#ifdef TRELVIK_HAS_LANDXML
#include "core/landxml/landxml_reader.h"
#endif
#include "core/common/quantity_text.h"

#include <cmath>
#include <cstring>
#include <iostream>

namespace {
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

struct RoadRow {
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
    CalcVehicles().simulate = false;  // only the boxes are wanted
    const CalcResult result = curve.run(value, true);
    CalcVehicles().simulate = simulate;
    const CurveRecord& shown = result.curve->shown;
    return {shown.m_vehicleType, shown.m_length1, shown.m_length2, shown.m_length3};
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
    a.outAzimuth = curve.turnsRight ? curve.centralAngle : 360.0 - curve.centralAngle;
    const double T = TangentLength(curve.radius, curve.centralAngle);
    const double out = a.outAzimuth * M_PI / 180.0;
    a.pc = {0.0, -T};
    a.pt = {T * std::sin(out), T * std::cos(out)};
    a.centre = {curve.turnsRight ? curve.radius : -curve.radius, -T};
    return a;
}

std::optional<SweptPath> Simulate(const AlignmentCurve& curve, const AlignmentCurveResult& computed,
                                  const CurveVehicle& vehicle)
{
    SweptPath path;
    if (computed.outcome == CurveOutcome::NoLength3) {
        path.reason = "Without Length 3 the vehicle was not simulated.";
        return path;
    }
    if (!(curve.centralAngle < 180.0)) {
        path.reason = "A curve of 180 degrees or more has no tangents to come in on, so it was not simulated.";
        return path;
    }
    SweptPathSettings settings;
    settings.keepPaths = false;
    path = SimulateSweptPath(OwnCurveAlignment(curve),
                             TrainFromLengths(vehicle.type, vehicle.length1, vehicle.length2, vehicle.length3),
                             settings);
    if (path.simulated && computed.outcome == CurveOutcome::Complete && computed.effectiveLength)
        path.formulaOutOfRange =
            OffTrackingFormulaOutOfRange(curve.radius, curve.centralAngle, *computed.effectiveLength);
    return path;
}

RoadRow CurveRow(const Alignment& alignment, const AlignmentCurve& curve, const CurveVehicle& vehicle,
                 const std::string& designVehicle, UnitSystem system)
{
    const AlignmentCurveResult computed = ComputeAlignmentCurve(curve, vehicle, system);
    RoadRow row;
    const auto station = [system](double feet) {
        return std::isfinite(feet) ? StationTextOfFeet(feet, system) : std::string();
    };
    row.cells = {alignment.name,
                 curve.name,
                 station(computed.stations.pc),
                 station(computed.stations.pi),
                 station(computed.stations.pt),
                 computed.centralAngleText,
                 computed.radiusText,
                 computed.curveLengthText,
                 curve.turnsRight ? "right" : "left",
                 VehicleChoices()[static_cast<std::size_t>(vehicle.type)].name,
                 designVehicle,
                 computed.effectiveLengthText,
                 computed.offTrackingText,
                 computed.maxLaneWidthText};
    row.computed = computed.outcome != CurveOutcome::NoCurve;
    if (row.computed)
        row.messages.push_back(kOwnRadiusNote);
    for (const std::string& m : computed.messages)
        row.messages.push_back(m);
    const auto value = [&row, system](const char* key, std::optional<double> feet, bool length = true) {
        if (feet && std::isfinite(*feet))
            row.values.emplace_back(key, length ? InShownUnit(Quantity::Length, *feet, system) : *feet);
    };
    if (row.computed) {
        value("pc_station", computed.stations.pc);
        value("pi_station", computed.stations.pi);
        value("pt_station", computed.stations.pt);
        value("central_angle", curve.centralAngle, false);
        value("radius", curve.radius);
        value("curve_length", curve.length);
        value("effective_length", computed.effectiveLength);
        value("off_tracking", computed.offTracking);
        value("max_lane_width", computed.maxLaneWidth);
    }
    if (row.computed && CalcVehicles().simulate) {
        CalcResult result;
        result.units = system;
        result.swept = Simulate(curve, computed, vehicle);
        row.swept = SweptEntries(result);
    }
    return row;
}

// What the file held that was not computed (a spiral), at its station.
RoadRow NoteRow(const Alignment& alignment, const std::string& note)
{
    RoadRow row;
    row.cells.assign(std::size(kRoadColumns), std::string());
    row.cells[0] = alignment.name;
    row.messages.push_back(note);
    return row;
}

void AppendCsv(const RoadRow& row, std::string& out)
{
    std::vector<std::string> cells = row.cells;
    if (CalcVehicles().simulate) {
        for (std::size_t i = 0; i < SweptKeys().size(); ++i)
            cells.push_back(i < row.swept.size() ? row.swept[i].text : std::string());
    }
    std::string messages;
    for (const std::string& m : row.messages)
        messages += (messages.empty() ? "" : "\n") + OneLine(m);
    cells.push_back(messages);
    AppendCsvRow(out, cells);
}

void AppendJson(const RoadRow& row, UnitSystem system, std::string& out)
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
        AppendJsonString(out, std::strcmp(key, "central_angle") == 0 ? UnitOf(Quantity::WholeDegrees).symbol : LengthSymbol(system));
    }
    for (const char* key : SweptKeys()) {
        if (std::strcmp(key, "simulation") == 0 || !CalcVehicles().simulate)
            continue;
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

// The report's columns: every output column but the curve's name, the turn and
// the design vehicle (the title names the vehicle), then the messages.
const char* const kReportHeadings[] = {"Alignment",       "PC station",      "PI station",
                                       "PT station",      "Central angle",   "Radius",
                                       "Curve length",    "Effective length", "Off-tracking",
                                       "Maximum lane width", "Simulated off-tracking", "Messages"};

QStringList ReportRow(const RoadRow& row)
{
    QStringList cells;
    for (int i : {0, 2, 3, 4, 5, 6, 7, 11, 12, 13})
        cells << QString::fromStdString(row.cells[static_cast<std::size_t>(i)]);
    cells << QString::fromStdString(row.swept.empty() ? std::string() : row.swept.front().text);
    QStringList messages;
    for (const std::string& m : row.messages)
        messages << QString::fromStdString(OneLine(m));
    cells << messages.join(QLatin1Char(' '));
    return cells;
}

std::string VehicleTitle(const CurveVehicle& vehicle, const std::string* designVehicle, UnitSystem system)
{
    std::string text = std::string(VehicleChoices()[static_cast<std::size_t>(vehicle.type)].title);
    if (designVehicle)
        text += " (" + *designVehicle + ")";
    text += ", Length 1 " + LengthText(vehicle.length1, system) + ", Length 2 " + LengthText(vehicle.length2, system) +
            ", Length 3 " + LengthText(vehicle.length3, system);
    return text;
}

}  // namespace

bool ReadsLandXml() { return true; }

int RunLandXml(const LandXmlRequest& request)
{
    const UnitSystem system = ReadUnitSystem(request.commandLine);
    const CurveVehicle vehicle = CommandLineVehicle(request.commandLine);
    const std::string* designVehicle = request.commandLine(kDesignVehicleOption);

    const LandXmlFile file = ReadLandXmlFile(request.input);
    if (!file.Read()) {
        std::cerr << kProgram << ": " << file.error << '\n';
        return 1;
    }
    std::vector<const Alignment*> alignments;
    if (request.alignment) {
        const Alignment* found = FindAlignment(file, *request.alignment);
        if (!found) {
            Complain(request.input, "no alignment is named '" + *request.alignment + "'.");
            return 1;
        }
        alignments.push_back(found);
    } else {
        for (const Alignment& a : file.alignments)
            alignments.push_back(&a);
    }

    OutputFile output;
    const std::string outputName = request.output && *request.output != "-" ? *request.output : "standard output";
    if (request.output && *request.output != "-")
        output.Open(*request.output);
    else
        output.OpenStandardOutput();
    if (!output.Ok()) {
        Complain(outputName, output.Why());
        return 1;
    }

    RoadReport report;
    if (request.pdf) {
        report.title = QStringLiteral("Trelvik: the curves of %1 for the %2")
                           .arg(QString::fromStdString(request.input),
                                QString::fromStdString(VehicleTitle(vehicle, designVehicle, system)));
        for (const char* heading : kReportHeadings)
            report.headings << QString::fromLatin1(heading);
        report.pdf = *request.pdf;
        report.paper = request.paper;
        report.orientation = request.orientation;
    }
    std::string out;
    if (!request.jsonLines) {
        std::vector<std::string> header(std::begin(kRoadColumns), std::end(kRoadColumns));
        if (CalcVehicles().simulate)
            header.insert(header.end(), SweptKeys().begin(), SweptKeys().end());
        header.emplace_back("messages");
        AppendCsvRow(out, header);
    }
    bool allComputed = true;
    for (const Alignment* alignment : alignments) {
        // What was skipped first, each with its station, then the curves.
        for (const std::string& note : alignment->notes) {
            if (request.pdf)
                report.rows.push_back(ReportRow(NoteRow(*alignment, note)));
            if (request.jsonLines)
                AppendJson(NoteRow(*alignment, note), system, out);
            else
                AppendCsv(NoteRow(*alignment, note), out);
        }
        for (const AlignmentCurve& curve : alignment->curves) {
            const RoadRow row =
                CurveRow(*alignment, curve, vehicle, designVehicle ? *designVehicle : std::string(), system);
            allComputed = allComputed && row.computed;
            if (request.pdf)
                report.rows.push_back(ReportRow(row));
            if (request.jsonLines)
                AppendJson(row, system, out);
            else
                AppendCsv(row, out);
            if (out.size() >= 64 * 1024) {
                output.Write(out);
                out.clear();
            }
        }
    }
    output.Write(out);
    if (!output.Commit()) {
        Complain(outputName, output.Why());
        return 1;
    }
    if (request.pdf && (!g_roadReportWriter || !g_roadReportWriter(report)))
        return 1;
    return allComputed ? 0 : 1;
}

#else

bool ReadsLandXml() { return false; }

int RunLandXml(const LandXmlRequest&)
{
    std::cerr << kProgram << ": this build reads no LandXML.\n";
    return 1;
}

#endif
