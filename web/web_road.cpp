// What the browser page calls for a road file: its bytes as the user chose
// them, read and computed by the core's road, as the program and
// trelvik-calc read them.
#include "web/web_road.h"

#include "web/web_sheet.h"

#include "core/common/json_text.h"
#include "core/common/number_text.h"
#include "core/fields/field_catalogue.h"
#include "core/landxml/landxml_reader.h"
#include "core/vehicles/vehicle_page.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// The columns of the road's table and report, as the program's road report has them.
const char* const kRoadHeadings[] = {"Alignment",          "PC station",  "PI station",   "PT station",
                                     "Central angle",      "Radius",      "Curve length", "Vehicle",
                                     "Effective length",   "Off-tracking", "Maximum lane width",
                                     "Simulated off-tracking", "Messages"};

std::string VehicleTitle(const CurveVehicle& vehicle, const std::string& designVehicle, UnitSystem system)
{
    std::string text = VehicleChoices()[static_cast<std::size_t>(vehicle.type)].title;
    if (!designVehicle.empty())
        text += " (" + designVehicle + ")";
    return text + ", Length 1 " + LengthText(vehicle.length1, system) + ", Length 2 " +
           LengthText(vehicle.length2, system) + ", Length 3 " + LengthText(vehicle.length3, system);
}

// What a row's Vehicle cell says: its design vehicle, or its button's name.
std::string RowVehicle(const RoadRow& row)
{
    if (!row.designVehicle.empty())
        return row.designVehicle;
    return VehicleChoices()[static_cast<std::size_t>(row.vehicleUsed.type)].title;
}

std::vector<std::string> RowCells(const RoadRow& row)
{
    std::string messages;
    for (const std::string& text : row.error.empty() ? row.messages : std::vector<std::string>{row.error})
        messages += (messages.empty() ? "" : "\n") + text;
    return {row.alignment,     row.pcStation,       row.piStation,    row.ptStation,
            row.centralAngle,  row.radius,          row.curveLength,  RowVehicle(row),
            row.effectiveLength, row.offTracking,   row.maxLaneWidth, row.simulatedOffTracking,
            messages};
}

std::string g_answer;
WebRoad g_road;

}  // namespace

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

void WebRoad::Open(const std::string& bytes, const std::string& name, const std::string& vehicle, WebSheet& sheet)
{
    m_vehicle = vehicle;
    m_road = OpenRoad(bytes, name, Settings(vehicle, sheet));
}

void WebRoad::ChooseVehicle(const std::string& vehicle, WebSheet& sheet)
{
    m_vehicle = vehicle;
    if (m_road && m_road->Open())
        ComputeRoad(*m_road, Settings(vehicle, sheet));
}

void WebRoad::InUnitsOf(WebSheet& sheet)
{
    // A link opened since makes a fresh sheet, with its own vehicles.
    if (m_road)
        m_road->settings.vehicles = &sheet.Vehicles();
    if (m_road && m_road->Open() && m_road->settings.units != sheet.Units())
        ComputeRoad(*m_road, Settings(m_vehicle, sheet));
}

bool WebRoad::LoadRow(std::size_t index, WebSheet& sheet)
{
    InUnitsOf(sheet);
    if (!m_road || index >= m_road->rows.size())
        return false;
    sheet.LoadRoadRow(BoxesOfRow(*m_road, m_road->rows[index]));
    return true;
}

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
    AppendJsonString(out, VehicleTitle(road.settings.vehicle.lengths, road.settings.vehicle.designVehicle,
                                       road.settings.units));
    out += ",\"computed\":" + std::to_string(road.Computed());
    out += ",\"headings\":[";
    for (const char* heading : kRoadHeadings) {
        if (out.back() != '[')
            out += ',';
        AppendJsonString(out, heading);
    }
    out += "],\"rows\":[";
    for (const RoadRow& row : road.rows) {
        if (out.back() != '[')
            out += ',';
        out += "{\"number\":" + std::to_string(row.number) + ",\"cells\":";
        AppendJsonStrings(out, RowCells(row));
        out += ",\"name\":";
        AppendJsonString(out, row.name);
        out += std::string(",\"computed\":") + (row.computed ? "true" : "false") +
               ",\"ownVehicle\":" + (row.ownVehicle ? "true" : "false") + ",\"error\":";
        AppendJsonString(out, row.error);
        out += '}';
    }
    out += "],\"notes\":[";
    for (const RoadNote& note : road.notes) {
        if (out.back() != '[')
            out += ',';
        AppendJsonString(out, note.alignment.empty() ? note.text : note.alignment + ": " + note.text);
    }
    return out + "]}";
}

std::string WebRoad::ReportJson(WebSheet& sheet)
{
    InUnitsOf(sheet);
    std::string out = "{\"title\":";
    if (!m_road || !m_road->Open())
        return out + "\"\"}";
    const RoadSettings& settings = m_road->settings;
    AppendJsonString(out, "Trelvik: the curves of " + m_road->name + " for the " +
                              VehicleTitle(settings.vehicle.lengths, settings.vehicle.designVehicle, settings.units));
    out += ",\"units\":";
    AppendJsonString(out, settings.units == UnitSystem::Metric ? "Metric units" : "US customary units");
    out += ",\"road\":" + Json(sheet) + "}";
    return out;
}

extern "C" {

// A LandXML file's alignments, or the one message that refuses it.
EMSCRIPTEN_KEEPALIVE const char* trelvik_landxml_read(const char* bytes, int size, const char* name)
{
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
EMSCRIPTEN_KEEPALIVE int trelvik_road_load(int index)
{
    return index >= 0 && g_road.LoadRow(static_cast<std::size_t>(index), TheWebSheet()) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_road_report()
{
    g_answer = g_road.ReportJson(TheWebSheet());
    return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void trelvik_road_close() { g_road = WebRoad(); }
}
