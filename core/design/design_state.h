#pragma once

#include "core/curve/curve_record.h"
#include "core/dip/dip_record.h"
#include "core/fields/box_units.h"
#include "core/landxml/alignment.h"
#include "core/units/unit_system.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CurveSnapshot;
struct DipCheck;
struct DipSnapshot;

// A design as a design file holds it: what the boxes of both calculators
// show and what the unit layer keeps behind them, the vehicle and the mode,
// the title block, the PI station, and, for the record, what the last Apply
// and Check read, computed and said. Plain data: a front end fills it from
// its sheet (DesignBoxOf, RecordOfApply, RecordOfCheck) and restores its
// sheet from it (RestoreKept, then its own Apply). design_file.h writes and
// reads it; design_check.h compares its records with this version's
// computations.
//
// Restoring a sheet (core/sheet/sheet_design.h does it for every front
// end): set the unit system, show the pages, give each box its text and its
// unit layer what it kept (RestoreKept), check the vehicle and mode buttons,
// fill the title block and the PI station, then Apply each calculator that
// has a lastApply, and Check when lastCheck is the Check button's, so that
// every result is this version's; then show DesignDifferences's message, if
// any.

// One box as the sheet shows it.
struct DesignBox {
    std::string text;  // as shown, in the design's unit system
    // What the unit layer keeps for a length box: the exact feet behind a
    // converted text, the text shown before the last switch, the unrounded
    // value a result is shown from. None when it keeps nothing.
    std::optional<BoxUnits::Kept> kept;
};

// What one Apply or Check read, computed and said.
struct ActionRecord {
    struct Input {
        std::string key;   // the catalogue's key
        std::string text;  // as the computation read it: lengths in feet
        double value = 0;  // the number it used, in the computation's unit; a radio group's index
    };
    struct Result {
        std::string key;
        std::string text;             // as the computation wrote it, in US customary: "254.6 ft"
        std::optional<double> value;  // unrounded, in feet, percent or degrees, when this action computed it
    };
    UnitSystem units = UnitSystem::UsCustomary;  // the system its messages quote numbers in
    std::vector<Input> inputs;                    // in the order the action read them
    std::vector<Result> results;                  // every result box, in result order
    std::vector<std::string> messages;            // in the order shown
    bool insideApply = false;  // a check that Existing Dip/Clearance Checking's Apply ran
};

// What a report is filed under, shared by both calculators.
struct DesignTitleBlock {
    std::string project, road, designer, checker;
};

struct CurveDesign {
    std::map<std::string, DesignBox> boxes;  // every box but the vehicle buttons, by key
    std::int32_t vehicle = StandardTractorTrailer;
    // The design vehicle the lengths were taken from, by its name, if one was.
    std::optional<std::string> designVehicle;
    DesignBox piStation;      // the Curve Plan's PI station box; an empty text for none
    std::string site, notes;  // the title block's own to this calculator
    std::optional<ActionRecord> lastApply;
};

struct DipDesign {
    std::map<std::string, DesignBox> boxes;  // every box but the mode buttons, by key
    std::int32_t mode = IdealDesign;
    // The design vehicle the check's length and clearance were taken from.
    std::optional<std::string> designVehicle;
    bool shown = false;  // the page was shown, so an Apply computes it
    std::string site, notes;
    std::optional<ActionRecord> lastApply;
    std::optional<ActionRecord> lastCheck;  // the Check button's, or the one an Apply ran
};

// A road of many curves (the Road page), by what its rows were computed
// from, so that it opens again without its file: each CSV row's cells that
// give a curve option, each LandXML curve's own radius and angle.
struct DesignRoadRow {
    // A CSV row: its cells by option name ("foresight", "curve-length"), as
    // the file has them, its Station cell, and its other cells by header.
    std::vector<std::pair<std::string, std::string>> cells;
    std::string station;
    std::vector<std::pair<std::string, std::string>> columns;
    std::string refusal;  // why the row was read no further, if it was not
    // A LandXML curve, ft and decimal degrees.
    struct Curve {
        std::string alignment, name;
        double pcStation = 0.0, radius = 0.0, centralAngle = 0.0, length = 0.0;
        bool turnsRight = false;
        double inAzimuth = 0.0;  // the direction it comes in on, degrees from north
    };
    std::optional<Curve> curve;
};

// A CSV row's cells in the one order a design file keeps them: the curve
// page's options in the order an engineer reads them, then design-vehicle,
// pi-station and units.
void SortRoadCells(std::vector<std::pair<std::string, std::string>>& cells);

// A LandXML road's alignment as its file laid it out, which the rows do not
// hold: its lines, curves and the rest with the points the file gave, so
// that the road is drawn again in the file's own grid. Its curves and notes
// are the road's rows and notes, in order: so many of each are its own.
struct DesignRoadAlignment {
    std::string name;
    UnitSystem units = UnitSystem::UsCustomary;  // the file's
    double startStation = 0.0, length = 0.0;     // ft
    std::size_t curves = 0, notes = 0;
    std::vector<AlignmentElement> elements;
};

struct DesignRoad {
    std::string source;           // the file's name as it was opened
    std::string kind = "csv";     // "csv" or "landxml"
    UnitSystem cellUnits = UnitSystem::UsCustomary;  // of a CSV's cells
    // The road's design vehicle: its button, lengths in feet, and its name.
    std::int32_t vehicle = StandardTractorTrailer;
    double length1 = 0.0, length2 = 0.0, length3 = 0.0;
    std::optional<std::string> designVehicle;
    std::vector<std::string> notes;  // what the file held that was not computed
    std::vector<DesignRoadRow> rows;
    // A LandXML road's alignments; none in a file of a CSV road, or of a
    // version that did not keep them.
    std::vector<DesignRoadAlignment> alignments;
    std::optional<std::size_t> chosenRow;  // from 1
};

// The page of the sheet in front.
const std::vector<std::string>& DesignPages();  // "curve", "dip", "plan", "profile"

struct DesignState {
    UnitSystem units = UnitSystem::UsCustomary;
    std::string page = "curve";
    DesignTitleBlock titleBlock;
    CurveDesign curve;
    DipDesign dip;
    std::optional<DesignRoad> road;  // none: no road was opened
};

// Equal boxes, choices, texts and records; numbers equal to the bit, every
// NaN equal to every other.
bool operator==(const DesignBox& a, const DesignBox& b);
bool operator==(const ActionRecord& a, const ActionRecord& b);
bool operator==(const CurveDesign& a, const CurveDesign& b);
bool operator==(const DipDesign& a, const DipDesign& b);
bool operator==(const DesignRoad& a, const DesignRoad& b);
bool operator==(const DesignState& a, const DesignState& b);
inline bool operator!=(const DesignState& a, const DesignState& b) { return !(a == b); }

// A fresh sheet: every box as a fresh page shows it, in US customary.
DesignState FreshDesign();

// The design as the user would lose it by closing it unsaved: every box as
// shown, with what the unit layer keeps behind a box the user types, the
// buttons, the units, the title block, the PI station, the design vehicles
// used and the road. The page in front, the pages shown and the road's row
// chosen are a view of it, which a file keeps and restores, and the records
// of the last actions are what the result boxes show already: none of them
// changes the design by itself.
DesignState DesignWork(DesignState state);
// Whether the design now holds work the saved one does not.
bool DesignChanged(const DesignState& saved, const DesignState& now);

// The box of a field as its page shows it, with what its unit layer keeps.
DesignBox DesignBoxOf(const Field& field, const std::string& text, const BoxUnits& units);
// Gives the unit layer back what it kept for the box. The units must be of
// the design's system.
void RestoreKept(const Field& field, const DesignBox& box, BoxUnits& units);

// The records of the last actions; messagesIn is the system the messages
// were shown in. An Apply that ran the clearance check keeps the check's
// inputs among its own, so that it can be run again from them alone.
ActionRecord RecordOfApply(const CurveSnapshot& snapshot, UnitSystem messagesIn);
ActionRecord RecordOfApply(const DipSnapshot& snapshot, UnitSystem messagesIn);
ActionRecord RecordOfCheck(const DipCheck& check, UnitSystem messagesIn);

// The records as the action's own record type, each member as its input
// was read; a member no input gives keeps a fresh page's value.
CurveRecord CurveRecordRead(const ActionRecord& record);
DipDesignRecord DipRecordRead(const ActionRecord& record);
