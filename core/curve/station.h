#pragma once

#include "core/units/unit_system.h"

#include <optional>
#include <string>

// A station is a distance along a road from its origin, written as whole
// stations, a plus and the distance past the last one: stations of 100 ft in
// US customary ("12+34.56" is 1234.56 ft, written to hundredths of a foot),
// of 1000 m in metric ("1+234.567" is 1234.567 m, to millimetres). A plain
// number, as a number box reads it ("1234.56"), is a station too. A station
// before the origin carries its minus in front of the whole station, as
// surveyors write it: "-0+50.00" is 50 ft before 0+00, "-1+20.00" 120 ft.

// What a station box says of a text that is not a station, with an example
// in this system's own form.
std::string EnterStationMessage(UnitSystem system);

// A station reads only below this distance from the origin, in feet or
// metres: past it a double no longer holds a station's last decimal.
constexpr double kLargestStation = 1e11;

// Whether the text (blanks around it allowed) is a station in this system,
// and the distance it stands for in the unit lengths show in (feet or
// metres). Within its station the distance has exactly two digits before a
// decimal point in US customary, three in metric: "12+345" is no US
// station, "12+34.5.6" none at all.
bool ReadStation(const std::string& text, UnitSystem system, double& distance);
// The same distance in feet, the unit of the computations.
bool ReadStationFeet(const std::string& text, UnitSystem system, double& feet);

// The station at this distance (feet or metres, as the system shows
// lengths): "12+34.56", "1+234.567", "-0+50.00"; "undefined" when it is not
// a finite number. A distance that rounds to 0 is "0+00.00", without a sign.
std::string StationText(double distance, UnitSystem system);
// The station at this many feet, in this system's form.
std::string StationTextOfFeet(double feet, UnitSystem system);

// The tangent length T = R tan(delta / 2), from the PC (or the PT) to the
// PI, in the unit of the radius; the central angle in degrees. The curve
// plan places its PC and PT with it.
double TangentLength(double radius, double centralAngleDegrees);

// The stations of a curve, in feet: the PC a tangent length back from the
// PI, the PT a curve length on from the PC, through the curve.
struct CurveStations {
    double pc = 0.0;
    double pi = 0.0;
    double pt = 0.0;
    double tangentLength = 0.0;  // PC to PI
    double curveLength = 0.0;    // PC to PT along the arc
};

CurveStations StationsFromPi(double piStation, double tangentLength, double curveLength);

