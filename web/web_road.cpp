// What the browser page calls for a road file: its bytes as the user chose
// them, read and computed by the core's road, as the program and
// trelvik-calc read them.
#include "web/web_road.h"

#include "web/web_sheet.h"

#include "core/common/json_text.h"
#include "core/common/number_text.h"
#include "core/fields/field_catalogue.h"
#include "core/landxml/landxml_reader.h"
#include "core/road/road_design.h"
#include "core/road/road_report.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/svg_writer.h"
#include "core/vehicles/vehicle_page.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// Apart from the sheet's answer text in web_api.cpp, so a call there does not overwrite a road
// answer. Another road or LandXML answer does.
std::string g_answer;
WebRoad g_road;

}  // namespace

WebRoad& TheWebRoad() { return g_road; }

std::optional<DesignRoad> WebRoad::Design() const
{
    // A road whose file was refused is still held for its error, but it is not saved in a design.
    if (!m_road || !m_road->Open())
        return std::nullopt;
    return DesignRoadOf(*m_road, m_loaded);
}

void WebRoad::Restore(const std::optional<DesignRoad>& design, WebSheet& sheet)
{
    // Cleared before the early return too, so a design without a road does not keep the row number
    // of the road before it.
    m_loaded.reset();
    if (!design) {
        m_road.reset();
        return;
    }
    m_vehicle = design->designVehicle.value_or(std::string());
    m_road = RoadOfDesign(*design, sheet.Units(), true, &sheet.Vehicles());
    m_loaded = design->chosenRow;
}

// What the core needs to compute the road in the sheet's units. A name the catalogue lacks, or a
// vehicle without curve lengths, leaves settings.vehicle at its defaults and raises no error here.
RoadSettings WebRoad::Settings(const std::string& vehicle, WebSheet& sheet) const
{
    RoadSettings settings;
    settings.units = sheet.Units();
    settings.simulate = true;
    settings.vehicles = &sheet.Vehicles();
    if (const DesignVehicle* named = sheet.Vehicles().Find(vehicle)) {
        if (const std::optional<CurveVehicleEntry> entry = CurveEntryOf(*named)) {
            settings.vehicle.lengths = {entry->vehicleType, entry->length1, entry->length2, entry->length3};
            settings.vehicle.designVehicle = named->name;
        }
    }
    return settings;
}

// Replaces the road before it, even when the new file is refused: the refusal is then the road's
// own error, which Json passes on.
void WebRoad::Open(const std::string& bytes, const std::string& name, const std::string& vehicle, WebSheet& sheet)
{
    m_vehicle = vehicle;
    m_loaded.reset();
    m_road = OpenRoad(bytes, name, Settings(vehicle, sheet));
}

void WebRoad::ChooseVehicle(const std::string& vehicle, WebSheet& sheet)
{
    // Remembered even when no road is open to compute.
    m_vehicle = vehicle;
    if (m_road && m_road->Open())
        ComputeRoad(*m_road, Settings(vehicle, sheet));
}

// Brings the road in line with a sheet that may have been replaced or switched since. Json and
// LoadRow call it before they read a row; when the units agree it computes nothing.
void WebRoad::InUnitsOf(WebSheet& sheet)
{
    // A link opened since makes a fresh sheet, with its own vehicles.
    if (m_road)
        m_road->settings.vehicles = &sheet.Vehicles();
    // Switching units never changes the road's vehicle, even one the
    // catalogue does not hold (a vehicle of a design file made elsewhere).
    if (m_road && m_road->Open() && m_road->settings.units != sheet.Units()) {
        // Settings finds the vehicle by name, and would fall back to the defaults for one the
        // catalogue lacks; so the next line puts back the vehicle the road already has.
        RoadSettings settings = Settings(m_vehicle, sheet);
        settings.vehicle = m_road->settings.vehicle;
        ComputeRoad(*m_road, settings);
    }
}

bool WebRoad::LoadRow(std::size_t number, WebSheet& sheet)
{
    // Before the search, because it may compute the rows again, and the boxes have to be filled in
    // the sheet's current units.
    InUnitsOf(sheet);
    if (!m_road)
        return false;
    for (const RoadRow& row : m_road->rows) {
        // Compared with the row's own number, not its place in the list. A number that no row has
        // changes nothing and answers false.
        if (row.number == number) {
            sheet.LoadRoadRow(BoxesOfRow(*m_road, row));
            m_loaded = number;
            return true;
        }
    }
    return false;
}

// Not const, since asking for the road may compute it again. Here "open" says that a road is held:
// one whose file was refused answers true together with its error, and with no road at all that
// member is the whole answer.
std::string WebRoad::Json(WebSheet& sheet)
{
    InUnitsOf(sheet);
    std::string out = "{\"open\":";
    out += m_road ? "true" : "false";
    if (!m_road)
        return out + "}";
    const Road& road = *m_road;
    out += ",\"name\":";
    AppendJsonString(out, road.name);
    out += ",\"error\":";
    AppendJsonString(out, road.error);
    out += std::string(",\"source\":") + (road.source == RoadSource::LandXml ? "\"landxml\"" : "\"csv\"");
    out += ",\"vehicle\":";
    AppendJsonString(out, RoadVehicleTitle(road));
    out += ",\"curves\":" + std::to_string(road.rows.size()) + ",\"computed\":" + std::to_string(road.Computed());
    // The table of the program's road report: each alignment's notes, then its curves.
    const RoadSummary summary = RoadSummaryTable(road);
    out += ",\"title\":";
    AppendJsonString(out, summary.title);
    out += ",\"headings\":";
    AppendJsonStrings(out, summary.headings);
    out += ",\"rows\":[";
    for (const std::vector<std::string>& cells : summary.rows) {
        // The text ends in "[" only before the first row; later it ends in the brace of the row
        // before.
        if (out.back() != '[')
            out += ',';
        // A curve's row starts with its number; a note's with nothing.
        out += "{\"row\":" + (cells.front().empty() ? std::string("0") : cells.front()) + ",\"cells\":";
        AppendJsonStrings(out, cells);
        out += '}';
    }
    return out + "]}";
}

std::string WebRoad::ReportJson(WebSheet& sheet, double width, double height)
{
    std::string out = "{\"title\":";
    AppendJsonString(out, m_road && m_road->Open() ? RoadSummaryTable(*m_road).title : std::string());
    // Json also puts the road into the sheet's units, so the pages below, made after it, show the
    // same units as its table.
    out += ",\"road\":" + Json(sheet);
    out += ",\"units\":";
    AppendJsonString(out, sheet.Units() == UnitSystem::Metric ? "Metric units" : "US customary units");
    out += ",\"pages\":[";
    if (m_road && m_road->Open()) {
        for (const RoadRow& row : m_road->rows) {
            // Such a row still stands in the table, so there can be fewer pages than rows.
            if (!HasReportPage(row))
                continue;
            const CurvePlan plan = RoadRowPlan(*m_road, row);
            if (out.back() != '[')
                out += ',';
            out += "{\"svg\":";
            AppendJsonString(out, SceneSvg(BuildCurvePlanScene(plan, width, height), "Curve Plan"));
            // Starts with its own comma, so it has to follow a member already written, here the
            // svg.
            AppendReportJson(out, RoadRowReportText(*m_road, row, plan));
            out += '}';
        }
    }
    return out + "]}";
}

extern "C" {

// A LandXML file's alignments, or the one message that refuses it.
EMSCRIPTEN_KEEPALIVE const char* trelvik_landxml_read(const char* bytes, int size, const char* name)
{
    // Reads by length, so zero bytes are kept, and a negative size counts as an empty file.
    const LandXmlFile file = ReadLandXml(std::string(bytes, size > 0 ? static_cast<std::size_t>(size) : 0), name);
    std::string out = "{\"error\":";
    AppendJsonString(out, file.error);
    out += ",\"units\":";
    AppendJsonString(out, UnitSystemName(file.units));
    out += ",\"alignments\":[";
    for (const Alignment& a : file.alignments) {
        out += out.back() == '[' ? "{\"name\":" : ",{\"name\":";
        AppendJsonString(out, a.name);
        out += ",\"curves\":" + std::to_string(a.curves.size()) + ",\"notes\":";
        AppendJsonStrings(out, a.notes);
        out += "}";
    }
    g_answer = out + "]}";
    return g_answer.c_str();
}

// The Road tab: a file opened, the road's design vehicle, a row loaded into the curve page.
EMSCRIPTEN_KEEPALIVE const char* trelvik_road_open(const char* bytes, int size, const char* name, const char* vehicle)
{
    g_road.Open(std::string(bytes, size > 0 ? static_cast<std::size_t>(size) : 0), name, vehicle, TheWebSheet());
    g_answer = g_road.Json(TheWebSheet());
    return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_road_vehicle(const char* vehicle)
{
    g_road.ChooseVehicle(vehicle, TheWebSheet());
    g_answer = g_road.Json(TheWebSheet());
    return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_road()
{
    g_answer = g_road.Json(TheWebSheet());
    return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE int trelvik_road_load(int number)
{
    // The sign is tested before the cast: -1 would turn into a huge row number. The answer is 1
    // when a row was loaded, otherwise 0.
    return number > 0 && g_road.LoadRow(static_cast<std::size_t>(number), TheWebSheet()) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_road_report(double width, double height)
{
    g_answer = g_road.ReportJson(TheWebSheet(), width, height);
    return g_answer.c_str();
}
// Forgets the vehicle's name and the row loaded last along with the road.
EMSCRIPTEN_KEEPALIVE void trelvik_road_close() { g_road = WebRoad(); }
}
