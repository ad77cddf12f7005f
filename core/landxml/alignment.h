#pragma once

#include "core/curve/curve_record.h"
#include "core/curve/station.h"
#include "core/units/unit_system.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A point of an alignment in feet, in the file's own coordinates.
struct GridPoint {
    double northing = 0.0;
    double easting = 0.0;
};

// One horizontal curve of a road's alignment, as a design file gives it: its
// own radius and a central angle in decimal degrees, not whole-degree
// azimuths. Lengths in feet.
struct AlignmentCurve {
    std::string name;          // the file's name for it; often none
    int line = 0;              // where the file gives it
    double pcStation = 0.0;    // ft, in the alignment's stationing
    double radius = 0.0;       // ft, above 0
    double centralAngle = 0.0; // decimal degrees, above 0 and below 360
    double length = 0.0;       // ft, PC to PT along the arc
    bool turnsRight = false;   // clockwise, seen from above
    // The points the file gave, if any.
    std::optional<GridPoint> start, pi, end, centre;
    // The direction it comes in on, degrees clockwise from north, when it
    // is known without its points (a road reopened from a design file).
    std::optional<double> inAzimuth;

    // PC, PI = PC + T and PT = PC + L. A curve of 180 degrees or more has
    // no PI: its PI station and tangent length are then not numbers.
    CurveStations Stations() const;
};

// One element of an alignment's geometry in file order, with the points the
// file gave, for drawing the road in the file's own coordinates.
struct AlignmentElement {
    enum class Kind { Line, Curve, Other };
    Kind kind = Kind::Line;
    std::string name;            // Other: the file's element ("Spiral")
    double startStation = 0.0;   // ft
    double length = 0.0;         // ft
    std::optional<GridPoint> start, end, centre;
    int curve = -1;              // Curve: its index in the alignment's curves
};

// A road's centre line: its curves in order along it, and what the file
// held that is not computed (a spiral, say), each said once with its station.
struct Alignment {
    std::string name;
    double startStation = 0.0;  // ft, where its geometry starts
    double length = 0.0;        // ft, of all its geometry
    UnitSystem units = UnitSystem::UsCustomary;  // the file's, in which its notes quote stations
    std::vector<AlignmentCurve> curves;
    std::vector<std::string> notes;
    std::vector<AlignmentElement> elements;  // lines, curves and the rest, in order
};

// The design vehicle of a curve page, lengths in feet.
struct CurveVehicle {
    std::int32_t type = StandardTractorTrailer;
    double length1 = 0.0;
    double length2 = 0.0;
    double length3 = 0.0;
};

// What a row of a road says of each of its curves: it is computed from the
// curve's own radius and central angle.
extern const char* const kOwnRadiusNote;
// A curve without a radius above 0 and a central angle above 0 and below
// 360 degrees (a reader never gives one).
extern const char* const kNoOwnCurveMessage;

// An alignment's curve computed for a vehicle, by the curve page's formulas
// from the radius on, with the central angle in decimal degrees; its texts
// as the page's result boxes show them in this system (the central angle
// to hundredths: "23.46 degrees").
struct AlignmentCurveResult {
    CurveOutcome outcome = CurveOutcome::NotComputed;  // NoCurve for a curve there is none of
    std::vector<std::string> messages;  // the page's own, where they apply: three lengths, the corner
    std::string centralAngleText, radiusText, curveLengthText;
    // Empty where the computation did not reach them.
    std::string effectiveLengthText, offTrackingText, maxLaneWidthText;
    std::optional<double> effectiveLength, offTracking, maxLaneWidth;  // ft, unrounded
    CurveStations stations;
};

AlignmentCurveResult ComputeAlignmentCurve(const AlignmentCurve& curve, const CurveVehicle& vehicle,
                                           UnitSystem system = UnitSystem::UsCustomary);

// The text of a central angle in decimal degrees: "23.46 degrees".
std::string DecimalDegreesText(double degrees);
