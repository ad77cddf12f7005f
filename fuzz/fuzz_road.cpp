// A road from any bytes, as a CSV of curves or a LandXML file (as its first
// bytes say, or as the first byte forces): the file is refused with one
// sentence naming it, or read into at most a road's rows, each refused with
// its own reason or computed into result texts with their unit; a CSV row
// loaded into a fresh curve page gives the row's own results, and the road
// switched to the other unit system computes the same curves.
#include "core/road/road.h"
#include "core/sheet/sheet_model.h"
#include "fuzz_support.h"

#include <cmath>

namespace {

const char* const kName = "fuzz.road";

void CheckRefusal(const std::string& said, const char* what)
{
    if (said.rfind(kName, 0) != 0)
        fuzz::Fail(std::string(what) + " that does not name the file: " + said);
    if (said.back() != '.' || said.find('\n') != std::string::npos)
        fuzz::Fail(std::string(what) + " that is not one sentence: " + said);
    if (said.size() > 400)
        fuzz::Fail(std::string(what) + " that quotes too much of the file: " + said.substr(0, 400));
}

void CheckRow(const RoadRow& row, UnitSystem units)
{
    const std::string unit = units == UnitSystem::Metric ? " m" : " ft";
    const int decimals = units == UnitSystem::Metric ? 2 : 1;
    if (!row.error.empty()) {
        if (row.computed || !row.radius.empty() || !row.effectiveLength.empty() || row.stations)
            fuzz::Fail("a refused row with results: " + row.error);
        return;
    }
    for (const std::string* text : {&row.radius, &row.effectiveLength, &row.offTracking, &row.maxLaneWidth}) {
        if (!text->empty() && !fuzz::IsResultText(*text, decimals, unit))
            fuzz::Fail("a row's length without its unit: " + *text);
    }
    // A number that is none shows as "undefined", never as a number.
    const std::pair<const std::string*, const std::optional<double>*> numbers[] = {
        {&row.centralAngle, &row.centralAngleDegrees}, {&row.radius, &row.radiusFeet},
        {&row.curveLength, &row.curveLengthFeet},      {&row.effectiveLength, &row.effectiveLengthFeet},
        {&row.offTracking, &row.offTrackingFeet},      {&row.maxLaneWidth, &row.maxLaneWidthFeet}};
    for (const auto& [text, value] : numbers) {
        if (*value && !std::isfinite(**value) && row.computed && *text != "undefined")
            fuzz::Fail("row " + std::to_string(row.number) + " shows " + *text + " for a number that is none");
    }
    if (row.stations) {
        // A station a long curve puts past the largest one typed is shown, not read.
        const std::pair<const std::string*, double> stations[] = {
            {&row.pcStation, row.stations->pc}, {&row.piStation, row.stations->pi}, {&row.ptStation, row.stations->pt}};
        for (const auto& [text, feet] : stations) {
            double back = 0.0;
            if (!text->empty() && *text != "undefined" && std::fabs(feet) < kLargestStation / 2 &&
                !ReadStationFeet(*text, units, back))
                fuzz::Fail("a row's station that does not read back: " + *text);
        }
    }
}

// A computed CSV row, loaded into a fresh curve page as choosing it does,
// shows the row's results.
void CheckRowLoads(const Road& road, const RoadRow& row)
{
    if (row.inputs.curve || !row.error.empty() || !row.computed)
        return;
    const RoadRowBoxes boxes = BoxesOfRow(road, row);
    SheetModel sheet(SheetPage::Curve);
    sheet.Reset(boxes.units);
    sheet.Click(*FindField("vehicle"), boxes.vehicle);
    for (const auto& [field, text] : boxes.texts) {
        if (sheet.Box(*field).readOnly)
            sheet.Give(*field, text);
        else
            sheet.Type(*field, text);
    }
    sheet.SwitchUnits(road.settings.units);
    sheet.Apply();
    for (const auto& [key, text] : {std::pair{"radius", &row.radius}, std::pair{"effective_length", &row.effectiveLength},
                                    std::pair{"off_tracking", &row.offTracking}}) {
        if (sheet.Box(key).text != *text)
            fuzz::Fail("row " + std::to_string(row.number) + " loads with another " + key + ": " +
                       sheet.Box(key).text + " for " + *text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte: the road's unit system, and whether the file is read
    // as its bytes say or as CSV or LandXML whatever they say.
    RoadSettings settings;
    settings.vehicle.lengths = {StandardTractorTrailer, 15.0, 40.0, 0.0};
    if (size > 0) {
        settings.units = data[0] & 1 ? UnitSystem::Metric : UnitSystem::UsCustomary;
        if ((data[0] >> 1) % 3 == 1)
            settings.source = RoadSource::Csv;
        else if ((data[0] >> 1) % 3 == 2)
            settings.source = RoadSource::LandXml;
        ++data;
        --size;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Road road = OpenRoad(bytes, kName, settings);
    if (!road.Open()) {
        CheckRefusal(road.error, "a refusal");
        if (!road.rows.empty() || !road.alignments.empty())
            fuzz::Fail("a refused road that keeps rows");
        return 0;
    }
    if (road.rows.size() > kMostRoadRows)
        fuzz::Fail("more rows than a road holds");
    for (std::size_t i = 0; i < road.rows.size(); ++i) {
        const RoadRow& row = road.rows[i];
        if (row.number != i + 1)
            fuzz::Fail("rows out of their order");
        CheckRow(row, settings.units);
        CheckRowLoads(road, row);
    }
    std::vector<bool> computed;
    for (const RoadRow& row : road.rows)
        computed.push_back(row.computed);

    RoadSettings other = settings;
    other.units = settings.units == UnitSystem::Metric ? UnitSystem::UsCustomary : UnitSystem::Metric;
    ComputeRoad(road, other);
    for (std::size_t i = 0; i < road.rows.size(); ++i) {
        const RoadRow& row = road.rows[i];
        CheckRow(row, other.units);
        if (row.computed != computed[i])
            fuzz::Fail("row " + std::to_string(row.number) + " computes otherwise in the other units");
    }
    return 0;
}
