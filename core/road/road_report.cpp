/*
 * Puts a computed road into words and tables for its report: one summary table for the whole road,
 * then a plan and a page of text for a single row. The summary settles its columns once and builds
 * headings and cells from that same choice, so the two must list their columns in the same order.
 * Plans and pages take one of two paths: a row that carries an applied record goes through the
 * curve page's own builders, while another is put together here from the row's curve and results.
 * Nothing here changes the road.
 */
#include "core/road/road_report.h"

#include "core/common/number_text.h"
#include "core/fields/field_catalogue.h"

#include <algorithm>
#include <cmath>

namespace {

// Makes one line of text out of several messages, with a blank between them. The separator depends
// on the text so far, so the result never starts with an added blank.
std::string Joined(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& m : messages) {
        std::string line = m;
        for (char& c : line) {
            if (c == '\n')
                c = ' ';
        }
        // The corner message breaks its line before a blank: one blank, not two.
        for (std::size_t at = line.find("  "); at != std::string::npos; at = line.find("  "))
            line.erase(at, 1);
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

std::string RowName(const RoadRow& row)
{
    if (!row.name.empty())
        return row.name;
    return "row " + std::to_string(row.number);
}

// What a summary's columns hold besides the results: a LandXML road its
// alignment and, when any curve has a name, the curve; a CSV its own columns.
struct SummaryColumns {
    bool landxml = false;
    bool named = false;
    bool simulated = false;
    bool stationIsPiStation = false;
    std::vector<std::size_t> shown;  // a CSV's own columns
};

// The cell of a row's Station column, if the file has one.
const std::string* StationCell(const RoadRow& row)
{
    for (const auto& [header, cell] : row.columns) {
        if (IsStationHeader(header))
            return &cell;
    }
    return nullptr;
}

}  // namespace

// One row without the column, or one filled cell that is not the row's station input or cannot be
// read, settles it as false. Empty cells decide nothing: "" and "12+00" can give true, but a
// column of empty cells gives false, as no cell bears it out.
bool StationIsPiStation(const Road& road)
{
    if (road.source != RoadSource::Csv)
        return false;
    bool any = false;
    for (const RoadRow& row : road.rows) {
        const std::string* cell = StationCell(row);
        if (!cell)
            return false;
        if (cell->empty())
            continue;
        double feet = 0.0;
        if (row.inputs.station != *cell || !ReadStationFeet(*cell, row.inputs.units, feet))
            return false;
        any = true;
    }
    return any;
}

namespace {

// The order here must match SummaryCurveCells cell for cell. A CSV road with two columns shown
// gets 1 + 2 + 10 + 1 = 14 headings, and one more when simulated.
std::vector<std::string> SummaryHeadings(const Road& road, const SummaryColumns& columns)
{
    std::vector<std::string> headings = {"Row"};
    if (columns.landxml) {
        headings.push_back("Alignment");
        if (columns.named)
            headings.push_back("Curve");
    } else if (!road.rows.empty()) {
        // The first row's headers stand for the whole road. The indices come from ShownColumns,
        // which reads that same row, so they are in range here.
        for (const std::size_t column : columns.shown)
            headings.push_back(road.rows.front().columns[column].first);
    }
    headings.insert(headings.end(), {"PC station", "PI station", "PT station", "Central angle", "Radius",
                                     "Curve length", "Vehicle", "Effective length", "Off-tracking",
                                     "Maximum lane width"});
    if (columns.simulated)
        headings.push_back("Simulated off-tracking");
    headings.push_back("Messages or error");
    return headings;
}

std::vector<std::string> SummaryCurveCells(const Road& road, const RoadRow& row, const SummaryColumns& columns)
{
    std::vector<std::string> cells = {std::to_string(row.number)};
    if (columns.landxml) {
        cells.push_back(row.alignment);
        if (columns.named)
            cells.push_back(row.name);
    } else {
        // A row with fewer columns than the first gets empty cells, which keeps the later cells
        // under their headings.
        for (const std::size_t column : columns.shown)
            cells.push_back(column < row.columns.size() ? row.columns[column].second : std::string());
    }
    std::string vehicle = row.vehicle;
    if (!row.designVehicle.empty())
        vehicle += " (" + row.designVehicle + ")";
    // A row with an error shows no vehicle, since nothing was computed for one.
    if (!row.error.empty())
        vehicle.clear();
    cells.insert(cells.end(), {row.pcStation, PiStationText(road, row, columns.stationIsPiStation), row.ptStation,
                               row.centralAngle, row.radius, row.curveLength, vehicle, row.effectiveLength,
                               row.offTracking, row.maxLaneWidth});
    if (columns.simulated)
        cells.push_back(row.simulatedOffTracking);
    // The note on a curve's own radius is left out for a LandXML road because RoadSummaryTable
    // says it once in the title.
    std::vector<std::string> messages;
    for (const std::string& m : row.messages) {
        if (!columns.landxml || m != kOwnRadiusNote)
            messages.push_back(m);
    }
    // An error takes the place of the messages; the two are not shown together.
    cells.push_back(row.error.empty() ? Joined(messages) : row.error);
    return cells;
}

// A note of a LandXML road in the summary: its alignment and its text.
std::vector<std::string> SummaryNoteCells(const RoadNote& note, std::size_t columns)
{
    // As wide as the headings, so the text lands under "Messages or error". Cell 1 is the
    // Alignment column, which only a LandXML road has, so this must not be used for a CSV road.
    std::vector<std::string> cells(columns);
    cells[1] = note.alignment;
    cells.back() = note.text;
    return cells;
}

}  // namespace

std::string RoadVehicleTitle(const Road& road)
{
    const RoadVehicle& vehicle = road.settings.vehicle;
    const UnitSystem units = road.settings.units;
    const auto& choices = VehicleChoices();
    const std::size_t type = static_cast<std::size_t>(vehicle.lengths.type);
    // The type is used as an index into the choices; one outside them gives an empty title rather
    // than a read past the end.
    std::string text = type < choices.size() ? choices[type].title : "";
    if (!vehicle.designVehicle.empty())
        text += " (" + vehicle.designVehicle + ")";
    text += ", Length 1 " + LengthText(vehicle.lengths.length1, units) + ", Length 2 " +
            LengthText(vehicle.lengths.length2, units) + ", Length 3 " + LengthText(vehicle.lengths.length3, units);
    return text;
}

// The result holds positions in a row's columns, not headers, and is empty for a LandXML road or
// one without rows.
std::vector<std::size_t> ShownColumns(const Road& road, bool stationIsPiStation)
{
    std::vector<std::size_t> shown;
    if (road.source != RoadSource::Csv || road.rows.empty())
        return shown;
    const auto& columns = road.rows.front().columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!(stationIsPiStation && IsStationHeader(columns[i].first)))
            shown.push_back(i);
    }
    return shown;
}

std::string PiStationText(const Road& road, const RoadRow& row, bool stationIsPiStation)
{
    double feet = 0.0;
    // The row's own PI station comes first, and the Station input is read only when that is empty.
    // The value is read in the row's input units but written in the road's, so the text may differ
    // from the cell in the file.
    if (!row.piStation.empty() || !stationIsPiStation ||
        !ReadStationFeet(row.inputs.station, row.inputs.units, feet))
        return row.piStation;
    return StationTextOfFeet(feet, road.settings.units);
}

bool HasReportPage(const RoadRow& row) { return row.error.empty() && row.computed; }

RoadSummary RoadSummaryTable(const Road& road)
{
    RoadSummary summary;
    summary.title = "Trelvik: the curves of " + road.name + " for the " + RoadVehicleTitle(road);
    SummaryColumns columns;
    columns.landxml = road.source == RoadSource::LandXml;
    // Said once for the whole road rather than on every row.
    if (columns.landxml)
        summary.title += "; each curve computed from its own radius and central angle";
    // A single named curve is enough to give the whole table a Curve column; unnamed rows then
    // leave it empty.
    columns.named = std::any_of(road.rows.begin(), road.rows.end(), [](const RoadRow& r) { return !r.name.empty(); });
    columns.simulated = road.settings.simulate;
    columns.stationIsPiStation = StationIsPiStation(road);
    // Needs stationIsPiStation from the line before, or the Station column would appear next to a
    // PI station column that repeats it.
    columns.shown = ShownColumns(road, columns.stationIsPiStation);
    summary.headings = SummaryHeadings(road, columns);
    // Uses the number of headings as the width of the row, so the headings must be complete before
    // a note is added.
    const auto addNote = [&](const RoadNote& n) {
        summary.rows.push_back(SummaryNoteCells(n, summary.headings.size()));
    };
    const auto addCurve = [&](const RoadRow& row) { summary.rows.push_back(SummaryCurveCells(road, row, columns)); };
    if (!columns.landxml) {
        for (const RoadRow& row : road.rows)
            addCurve(row);
        return summary;
    }
    // A road reopened from a design file has its rows, not its alignments.
    if (road.alignments.empty()) {
        for (const RoadNote& n : road.notes)
            addNote(n);
        for (const RoadRow& row : road.rows)
            addCurve(row);
        return summary;
    }
    // Each alignment's notes (what was skipped, by station), then its curves.
    std::size_t note = 0, curve = 0;
    for (const Alignment& alignment : road.alignments) {
        for (std::size_t i = 0; i < alignment.notes.size() && note < road.notes.size(); ++i)
            addNote(road.notes[note++]);
        for (std::size_t i = 0; i < alignment.curves.size() && curve < road.rows.size(); ++i)
            addCurve(road.rows[curve++]);
    }
    return summary;
}

// Tries three cases in turn: an applied record is drawn as it is, a row without a computed curve
// gives an empty plan with the reason, and any other is drawn from its curve. Callers can tell the
// second case by its reason.
CurvePlan RoadRowPlan(const Road& road, const RoadRow& row)
{
    const UnitSystem units = road.settings.units;
    if (row.applied)
        return BuildCurvePlan(*row.applied, units);
    if (!row.inputs.curve || !row.computed) {
        CurvePlan none;
        none.units = units;
        none.reason = row.error.empty() ? "The row has no curve to draw." : row.error;
        return none;
    }
    const AlignmentCurve& curve = *row.inputs.curve;
    // Stands in for an applied record: it carries the vehicle used and the results already
    // computed, as text and as values, so that nothing is worked out again here. The radius and
    // central angle go to BuildOwnCurvePlan as numbers of their own.
    CurveRecord record;
    record.m_curveLength = curve.length;
    record.m_vehicleType = row.vehicleUsed.type;
    record.m_length1 = row.vehicleUsed.length1;
    record.m_length2 = row.vehicleUsed.length2;
    record.m_length3 = row.vehicleUsed.length3;
    record.m_outcome = row.outcome;
    record.m_centralAngleText = row.centralAngle;
    record.m_radiusText = row.radius;
    record.m_effectiveLengthText = row.effectiveLength;
    record.m_offTrackingText = row.offTracking;
    record.m_maxLaneWidthText = row.maxLaneWidth;
    record.m_effectiveLengthValue = row.effectiveLengthFeet;
    record.m_offTrackingValue = row.offTrackingFeet;
    record.m_maxLaneWidthValue = row.maxLaneWidthFeet;
    // Works on a copy, so the row keeps its stations. A PI that is not finite drops the whole set
    // from the plan, not the PI alone.
    std::optional<CurveStations> stations = row.stations;
    if (stations && !std::isfinite(stations->pi))
        stations.reset();
    return BuildOwnCurvePlan(record, IncomingAzimuth(curve), curve.turnsRight, curve.centralAngle, curve.radius, units,
                             stations);
}

ReportText RoadRowReportText(const Road& road, const RoadRow& row, const CurvePlan& plan)
{
    const std::string where = road.source == RoadSource::LandXml
                                  ? ", " + row.alignment + ", " + RowName(row)
                                  : ", row " + std::to_string(row.number);
    // The applied record brings its own inputs, results and method, so only the place in the road
    // is added to the title. The plan is used on this path alone.
    if (row.applied) {
        ReportText report = CurveReportText(*row.applied, plan);
        report.title += where;
        return report;
    }
    const UnitSystem units = road.settings.units;
    ReportText report;
    report.title = "Trelvik: Horizontal Curve" + where;
    report.units = units == UnitSystem::Metric ? "Metric units" : "US customary units";
    ReportText::Section section;
    // Null when the row has no curve, in which case the page leaves out the PC station line.
    const AlignmentCurve* curve = row.inputs.curve ? &*row.inputs.curve : nullptr;
    section.inputs.push_back({"Radius, from the file", row.radius});
    section.inputs.push_back({"Central angle, from the file", row.centralAngle});
    section.inputs.push_back({"Curve length, from the file", row.curveLength});
    section.inputs.push_back({"Turns", row.turn});
    if (curve)
        section.inputs.push_back({"PC station, from the file", StationTextOfFeet(curve->pcStation, units)});
    const auto& choices = VehicleChoices();
    // Taken from the vehicle the row was computed with, not from the road's settings as in
    // RoadVehicleTitle.
    const std::size_t type = static_cast<std::size_t>(row.vehicleUsed.type);
    std::string vehicle = type < choices.size() ? choices[type].title : "";
    if (!row.designVehicle.empty())
        vehicle += " (" + row.designVehicle + ")";
    section.inputs.push_back({"Design vehicle", vehicle});
    section.inputs.push_back({"Length 1", LengthText(row.vehicleUsed.length1, units)});
    section.inputs.push_back({"Length 2", LengthText(row.vehicleUsed.length2, units)});
    section.inputs.push_back({"Length 3", LengthText(row.vehicleUsed.length3, units)});
    // An empty result gets a standing phrase, so its line stays on the page instead of showing a
    // blank.
    const auto result = [](const std::string& text) { return text.empty() ? std::string(kNotComputedByApply) : text; };
    section.results.push_back({"PI station", result(row.piStation)});
    section.results.push_back({"PT station", result(row.ptStation)});
    section.results.push_back({"Effective vehicle length", result(row.effectiveLength)});
    section.results.push_back({"Off-tracking", result(row.offTracking)});
    section.results.push_back({"Maximum lane width", result(row.maxLaneWidth)});
    if (road.settings.simulate)
        section.results.push_back({"Simulated off-tracking", result(row.simulatedOffTracking)});
    report.sections.push_back(section);
    // Passed on whole: the note on the curve's own radius, which the summary drops, stays here.
    report.messages = row.messages;
    // With R = 100, a central angle of 90 degrees, L = 157.08 and the PC at 1000, the tangent is
    // 100 tan 45° = 100, so the PI is at 1100 and the PT at 1157.08. The PT is measured along the
    // curve, so it is not the PI plus the tangent.
    report.method = {
        "From the curve's own radius R and central angle \u0394 in decimal degrees, as the file gives them; the PI "
        "station = PC + R tan(\u0394 / 2), the PT station = PC + L.",
        kEffectiveLengthMethod,
        OffTrackingMethod(units),
    };
    return report;
}
