#pragma once

#include "core/actions/curve_action.h"
#include "core/curve/plan_point.h"
#include "core/curve/station.h"
#include "core/curve/swept_path.h"

#include <optional>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The curve in plan, built from what the curve page shows after a
// computation: the alignment (tangents and arc), and when the off-tracking
// was computed, the rear-axle path, the widened lane and a stick vehicle at
// the middle of the arc, its axles the effective length apart.
struct CurvePlan {
    UnitSystem units = UnitSystem::UsCustomary;  // of its texts; the geometry is in feet
    bool drawable = false;
    std::string reason;  // why there is no plan, for the user

    // Directions of travel, azimuths in degrees clockwise from north.
    double inAzimuth = 0.0;   // the backsight plus 180
    double outAzimuth = 0.0;  // the foresight
    bool turnsRight = false;
    double centralAngle = 0.0;  // degrees
    double radius = 0.0;        // ft
    double curveLength = 0.0;   // ft
    double tangentLength = 0.0; // PC to PI, R tan(delta/2)
    PlanPoint pc, pi, pt, centre;

    bool hasOffTracking = false;
    std::string offTrackingReason;  // why there is no rear-axle path
    double effectiveLength = 0.0;
    double offTracking = 0.0;  // the rear-axle path lies this much inside the arc
    double laneWidth = 0.0;    // on the arc; the lane is 12 ft on the tangents
    PlanPoint vehicleFront, vehicleRear;
    // A vehicle longer than half the arc: its rear axle is behind the PC on
    // the incoming tangent, or at the PC on its way to the rear-axle path.
    bool rearOnTangent = false;

    // PC, PI and PT on the road, in feet, when the snapshot has a PI
    // station: from the unrounded radius and central angle, as a survey
    // stakes them, while the drawing places the points from the radius shown.
    // The two tangents differ by less than the shown radius's last digit.
    std::optional<CurveStations> stations;
    // The vehicle driven along the plan's own radius and central angle, as
    // the boxes show them: the simulated swept path, where the vehicle has
    // its lengths (also where E exceeds R); empty otherwise.
    std::shared_ptr<const SweptPath> swept;
    // The off-tracking formula's exponent is above 0: its T, negative, does
    // not hold for so short a curve.
    bool formulaOutOfRange = false;

    // The result texts, as the boxes show them in its units.
    std::string centralAngleText, radiusText, effectiveLengthText, offTrackingText, laneWidthText;

    // The point at this distance from the centre, a fraction 0 (PC) to 1 (PT)
    // along the arc.
    PlanPoint OnArc(double distanceFromCentre, double fraction) const;
    // The point offset to the right of the direction of travel (negative:
    // to the left), distance along the alignment from the PC (negative:
    // back along the incoming tangent) or past the PT on the outgoing one.
    PlanPoint OnTangent(bool incoming, double distance, double offsetRight) const;
    // The lane on a tangent: this far each side of the alignment.
    double TangentLaneHalfWidth() const;
    // The lane on the arc: 6 ft outside the alignment to W - 6 ft inside it.
    double LaneOutsideOffset() const;
    double LaneInsideOffset() const;

    // In words, for those who cannot see the drawing.
    std::string Description() const;
};

// A plan exists only when the last Apply reached the radius with finite
// values and its central angle is the turn between the tangents. It draws
// each value as its box shows it in this unit system.
// Whether a plan drives the vehicle along the curve: a test of the plan's
// own geometry over many curves has no use for the simulated swept path.
enum class PlanSimulation { Run, Skip };
CurvePlan BuildCurvePlan(const CurveSnapshot& snapshot, UnitSystem units = UnitSystem::UsCustomary,
                         PlanSimulation simulation = PlanSimulation::Run);

// The alignment a plan draws (its radius as its box shows it).
SweptPathAlignment AlignmentOf(const CurvePlan& plan);

// The stations of the curve of the last Apply of the curve page, from its
// PI station (ft): the tangent length from the unrounded radius and the
// central angle that Apply computed, the curve length as its box held it.
// None when the curve plan of that Apply has no PC, PI and PT to draw
// (BuildCurvePlan's reason says why).
std::optional<CurveStations> StationsOfCurve(const CurveSnapshot& snapshot, double piStation);
// The same from the radius and central angle of those results, for a curve
// already known to be drawn: the curve plan's own stations.
std::optional<CurveStations> StationsOfResults(const CurveSnapshot& snapshot, double piStation);

// A curve of a road from its own radius and central angle in decimal
// degrees (a LandXML curve), placed as BuildCurvePlan places one with the
// road coming in on inAzimuth. record holds the vehicle, the outcome, the
// curve length and the results as computed: their texts in this unit
// system and their unrounded values in feet.
CurvePlan BuildOwnCurvePlan(const CurveRecord& record, double inAzimuth, bool turnsRight, double centralAngle,
                            double radius, UnitSystem units = UnitSystem::UsCustomary,
                            std::optional<CurveStations> stations = std::nullopt,
                            PlanSimulation simulation = PlanSimulation::Run);

// The one simulation of an Apply's curve, behind its plan, its report and
// every record of it: the curve as its boxes show it in these units (the
// radius and central angle as shown, so that a drawing and a record never
// disagree), its azimuths, and the vehicle's lengths as read. It runs
// whenever the curve has a radius and the vehicle its lengths, where the
// effective length exceeds the radius too (the corner message); otherwise
// it says why not.
SweptPath SimulateCurve(const CurveSnapshot& applied, UnitSystem units, const SweptPathSettings& settings = {});

// How many times this process has driven a curve's vehicle, for an Apply or
// a road's own curve, on every thread: a drive is the costly part of a row,
// and one whose path nobody shows is work thrown away.
std::size_t CurveDrives();
