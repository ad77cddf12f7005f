/*
 * Turns a vehicle's three lengths and a curve's radius and angle into an effective length, then
 * into off-tracking and lane width, returning early with an outcome and a message when the corner
 * cannot be computed.
 */
#include "core/curve/vehicle_on_curve.h"

#include <cmath>

namespace {
constexpr double kLaneWidth = 12.0;  // ft
}  // namespace

VehicleOnCurve ComputeVehicleOnCurve(double R, double D, std::int32_t vehicleType, double length1, double length2,
                                     double length3)
{
    VehicleOnCurve on;
    double E;
    if (vehicleType == StingerLogTruck) {
        // Written as a negation so that a NaN length is refused along with zero and negative ones.
        if (!(length3 > 0)) {
            on.outcome = CurveOutcome::NoLength3;
            on.message = kThreeLengthsMessage;
            return on;
        }
        // The stinger's second length shortens the effective length.
        E = std::sqrt(std::pow(length1, 2) - std::pow(length2, 2) + std::pow(length3, 2));
    } else {
        E = std::sqrt(std::pow(length2, 2) + std::pow(length3, 2) + std::pow(length1, 2));
    }
    on.effectiveLength = E;

    // At E equal to R the root below is 0, and T is R (1 - e^x).
    if (E > R) {
        on.outcome = CurveOutcome::CannotMakeCorner;
        on.message = kCannotMakeCornerMessage;
        return on;
    }

    // The exponent takes the angle in degrees.
    const double x = (R * D * (-0.015)) / E + 0.216;
    const double T = (R - std::sqrt(std::pow(R, 2) - std::pow(E, 2))) * (1 - std::exp(x));
    on.offTracking = T;
    on.maxLaneWidth = T + kLaneWidth;
    on.outcome = CurveOutcome::Complete;
    return on;
}
