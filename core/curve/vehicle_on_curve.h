#pragma once

#include "core/curve/curve_record.h"

#include <cstdint>
#include <optional>

// What a design vehicle needs on a curve of a given radius and central
// angle: the one set of formulas behind the curve page and a road's curves.
struct VehicleOnCurve {
    // NoLength3, CannotMakeCorner or Complete.
    CurveOutcome outcome = CurveOutcome::NotComputed;
    // What the user must read, or nullptr: kThreeLengthsMessage or
    // kCannotMakeCornerMessage.
    const char* message = nullptr;
    std::optional<double> effectiveLength;  // ft; none for a stinger without Length 3
    std::optional<double> offTracking;      // ft; only for a corner the vehicle makes
    std::optional<double> maxLaneWidth;     // ft; the off-tracking plus a 12 ft lane
};

// The effective length E of the vehicle (its lengths in feet, Length 3 for
// both types), then the off-tracking T = (R - sqrt(R^2 - E^2)) (1 - e^x)
// with x = (R D (-0.015)) / E + 0.216, D in degrees, and the lane width
// T + 12, unless the vehicle is longer than the radius (equal passes).
VehicleOnCurve ComputeVehicleOnCurve(double radius, double centralAngleDegrees, std::int32_t vehicleType,
                                     double length1, double length2, double length3);
