/*
 * Computes one curve of a road from its own radius and central angle: its stations, and for a
 * vehicle its off-tracking and lane width. ComputeAlignmentCurve refuses a curve it cannot use,
 * then fills the curve's texts and stations, and last the vehicle's figures as far as
 * ComputeVehicleOnCurve got.
 */
#include "core/landxml/alignment.h"

#include "core/common/number_text.h"
#include "core/curve/vehicle_on_curve.h"
#include "core/units/quantity.h"

#include <cmath>
#include <limits>

const char* const kOwnRadiusNote = "Computed from the curve's own radius and central angle, in decimal degrees.";
const char* const kNoOwnCurveMessage = "This curve has no radius and central angle to analyze.";

CurveStations AlignmentCurve::Stations() const
{
    // At 180 degrees the tangents are parallel and have no PI; the NaN carries into the PI
    // station, while PC and PT do not depend on it.
    const double T = centralAngle < 180.0 ? TangentLength(radius, centralAngle)
                                          : std::numeric_limits<double>::quiet_NaN();
    CurveStations stations;
    stations.pc = pcStation;
    stations.tangentLength = T;
    stations.pi = pcStation + T;
    stations.curveLength = length;
    stations.pt = pcStation + length;
    return stations;
}

std::string DecimalDegreesText(double degrees) { return FixedText(degrees, 2, UnitOf(Quantity::WholeDegrees).suffix); }

AlignmentCurveResult ComputeAlignmentCurve(const AlignmentCurve& curve, const CurveVehicle& vehicle, UnitSystem system)
{
    AlignmentCurveResult result;
    const double R = curve.radius;
    const double D = curve.centralAngle;
    // Written as negations so that a NaN radius or angle is refused too.
    if (!(R > 0) || !std::isfinite(R) || !(D > 0) || !(D < 360)) {
        result.outcome = CurveOutcome::NoCurve;
        result.messages.push_back(kNoOwnCurveMessage);
        return result;
    }
    result.centralAngleText = DecimalDegreesText(D);
    result.radiusText = LengthText(R, system);
    result.curveLengthText = LengthText(curve.length, system);
    result.stations = curve.Stations();

    const VehicleOnCurve on =
        ComputeVehicleOnCurve(R, D, vehicle.type, vehicle.length1, vehicle.length2, vehicle.length3);
    result.outcome = on.outcome;
    result.effectiveLength = on.effectiveLength;
    result.offTracking = on.offTracking;
    result.maxLaneWidth = on.maxLaneWidth;
    if (on.effectiveLength)
        result.effectiveLengthText = LengthText(*on.effectiveLength, system);
    // The lane width is read unchecked, so it must be set whenever the off-tracking is.
    if (on.offTracking) {
        result.offTrackingText = LengthText(*on.offTracking, system);
        result.maxLaneWidthText = LengthText(*on.maxLaneWidth, system);
    }
    if (on.message)
        result.messages.push_back(on.message);
    return result;
}
