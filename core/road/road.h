#pragma once

#include "core/actions/curve_action.h"
#include "core/curve/station.h"
#include "core/curve/swept_path.h"
#include "core/landxml/alignment.h"
#include "core/units/unit_system.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VehicleCatalogue;

// A road: every horizontal curve of a CSV of curves (as trelvik-calc curve
// --csv reads it, spreadsheet exports included) or of a LandXML file's
// alignments, each computed for the road's design vehicle or the row's
// own. The program's Road page, the browser's and trelvik-calc --landxml
// all show this.

enum class RoadSource { Csv, LandXml };

// The curve page's vehicle: its button and lengths in feet, and the name of
// the design vehicle they come from (empty when typed).
struct RoadVehicle {
    CurveVehicle lengths;
    std::string designVehicle;
};

// The boxes of the curve page a row loads, as typing them would: texts in
// the road's unit system, in the order the page reads them.
struct RoadRowBoxes {
    std::int32_t vehicle = StandardTractorTrailer;
    std::vector<std::pair<const Field*, std::string>> texts;  // the azimuths, the curve length, the lengths
    std::string piStation;  // empty: none
    UnitSystem units = UnitSystem::UsCustomary;
    // The same lengths in feet (the curve length, then Length 1 to 3) and
    // the PI station, for a page that shows another unit system.
    std::vector<std::pair<const Field*, double>> lengths;
    std::optional<double> piStationFeet;
    // What the page cannot take as the row has it: a LandXML curve's
    // decimal central angle typed as whole-degree azimuths.
    std::vector<std::string> notes;
};

// What a row was computed from.
struct RoadRowInputs {
    // A CSV row: each of its cells that gives a curve option, by the
    // option's name ("foresight", "curve-length", "pi-station", ...), as the
    // cell has it.
    std::vector<std::pair<std::string, std::string>> cells;
    // A Station column's cell: the PI station when it reads as one.
    std::string station;
    // Why the row is read no further ("the row has 5 cells, the header 4"):
    // it is never computed.
    std::string refusal;
    // The unit system the cells are in: the road's when it was opened.
    UnitSystem units = UnitSystem::UsCustomary;
    // A LandXML curve, in feet.
    std::optional<AlignmentCurve> curve;
};

// One curve of the road as computed: its texts as the curve page's boxes
// would show them, in the road's unit system.
struct RoadRow {
    std::size_t number = 0;  // from 1, in the road's order
    std::string alignment;   // LandXML: the alignment's name
    std::string name;        // LandXML: the curve's own name, if any
    RoadRowInputs inputs;
    // A CSV row's other cells, by their header, as the file has them.
    std::vector<std::pair<std::string, std::string>> columns;

    // A cell its box would not take ("foresight: 'abc': Please enter a
    // number."): the row is not computed and has no results.
    std::string error;
    bool computed = false;       // the computation found a curve
    CurveOutcome outcome = CurveOutcome::NotComputed;
    bool ownRadius = false;      // computed from the curve's own radius and central angle
    std::string pcStation, piStation, ptStation;  // empty without a PI station
    std::string centralAngle, radius, curveLength, effectiveLength, offTracking, maxLaneWidth;
    std::string turn;                // "left", "right" or empty
    std::string vehicle;             // the vehicle button's name: "tractor-trailer", "stinger"
    std::string designVehicle;       // the design vehicle's name, if one gave the lengths
    bool ownVehicle = false;         // the row gives its vehicle, not the road
    std::string simulatedOffTracking;  // empty without a simulation
    std::vector<std::string> messages;  // the curve page's, in order, after the row's own notes

    CurveVehicle vehicleUsed;  // ft
    // The numbers behind the texts, in feet and degrees; none where not computed.
    std::optional<CurveStations> stations;
    std::optional<double> centralAngleDegrees, radiusFeet, curveLengthFeet;
    std::optional<double> effectiveLengthFeet, offTrackingFeet, maxLaneWidthFeet;
    std::optional<SweptPath> swept;  // when the road is simulated
    // A CSV row's Apply on the curve page, for its plan and report page.
    std::optional<CurveSnapshot> applied;
};

// A note of the file on what it held and the road does not compute (a
// spiral, by its station), said once for its alignment.
struct RoadNote {
    std::string alignment;
    std::string text;
};

struct RoadSettings {
    UnitSystem units = UnitSystem::UsCustomary;
    RoadVehicle vehicle;  // the road's design vehicle
    bool simulate = false;  // each curve's swept path simulated too (some fifty times the cost)
    std::string alignment;  // LandXML: only this alignment; empty: every one
    // The design vehicles a row's design-vehicle cell may name; none: the library's.
    const VehicleCatalogue* vehicles = nullptr;
    // What the file is read as; none: as its first bytes say.
    std::optional<RoadSource> source;
};

struct Road {
    RoadSource source = RoadSource::Csv;
    std::string name;  // of the file, as the messages give it
    RoadSettings settings;
    // Why the file is not a road, in one sentence naming it; empty when open.
    std::string error;
    std::vector<RoadRow> rows;
    std::vector<RoadNote> notes;
    // LandXML: the alignments read, their geometry for a drawing.
    std::vector<Alignment> alignments;
    // CSV: the header as the file has it, the rows above it, the dialect.
    std::vector<std::string> header;

    bool Open() const { return error.empty(); }
    // The number of rows that computed without an error or a missing curve.
    std::size_t Computed() const;
};

// The largest CSV a road is read from: a road of a thousand curves is a
// hundred kilobytes or so. (LandXML, read as a stream, has its reader's limit.)
constexpr std::size_t kMostRoadBytes = std::size_t{16} << 20;
// The most curves a road holds (a curve every 10 m of a 100 km road); a
// larger file is refused, so that a road costs a few tens of megabytes at most.
constexpr std::size_t kMostRoadRows = 10000;

// Whether the bytes are XML (LandXML) rather than CSV: the first thing
// past a byte order mark and blanks is '<'.
bool LooksLikeXml(std::string_view bytes);

// A road from a file's bytes, CSV or LandXML as its first bytes say, every
// row computed. A file that is not a road is refused with one message.
Road OpenRoad(std::string_view bytes, const std::string& name, const RoadSettings& settings);
// The same from a file on disk, read in bounded time and memory.
Road OpenRoadFile(const std::string& path, const RoadSettings& settings);

// Every row computed again, in another unit system or for another design
// vehicle (a row's own vehicle stays its own). A CSV's cells stay in the
// units the road was opened in, as a box keeps its feet across a switch:
// switching never changes a curve.
void ComputeRoad(Road& road, const RoadSettings& settings);

// Whether a CSV header names the Station column, in any case and blanks.
bool IsStationHeader(const std::string& header);

// Whether this build reads each kind of file.
bool RoadReadsCsv();
bool RoadReadsLandXml();

// The curve page's boxes for a row, as typing them would fill them.
RoadRowBoxes BoxesOfRow(const Road& road, const RoadRow& row);

// The direction a LandXML curve comes in on, degrees clockwise from north:
// from its start to its PI, else square to the radius at its start, else
// north.
double IncomingAzimuth(const AlignmentCurve& curve);

// What a LandXML row says of its curve.
extern const char* const kWholeDegreesNote;  // "... is typed as %s whole degrees."
