#include "core/curve/curve_plan.h"

#include "core/common/number_text.h"
#include "core/curve/station.h"
#include "core/units/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLaneEdgeOffset = 6.0;  // ft, each side of the alignment on a tangent

double Radians(double degrees) { return degrees * kPi / 180.0; }

// An azimuth reduced to 0 up to 360.
double Reduced(std::int64_t azimuth)
{
    const std::int64_t reduced = ((azimuth % 360) + 360) % 360;
    return static_cast<double>(reduced);
}

PlanPoint Along(PlanPoint from, double azimuth, double distance)
{
    return {from.x + distance * std::sin(Radians(azimuth)), from.y + distance * std::cos(Radians(azimuth))};
}

}  // namespace

PlanPoint CurvePlan::OnArc(double distanceFromCentre, double fraction) const
{
    // The radius to the PC points away from the centre; it turns with the road.
    const double toPc = std::atan2(pc.x - centre.x, pc.y - centre.y) * 180.0 / kPi;
    const double azimuth = toPc + (turnsRight ? 1.0 : -1.0) * centralAngle * fraction;
    return Along(centre, azimuth, distanceFromCentre);
}

PlanPoint CurvePlan::OnTangent(bool incoming, double distance, double offsetRight) const
{
    const double azimuth = incoming ? inAzimuth : outAzimuth;
    const PlanPoint onAlignment = Along(incoming ? pc : pt, azimuth, distance);
    return Along(onAlignment, azimuth + 90.0, offsetRight);
}

double CurvePlan::TangentLaneHalfWidth() const { return kLaneEdgeOffset; }

double CurvePlan::LaneOutsideOffset() const { return kLaneEdgeOffset; }

double CurvePlan::LaneInsideOffset() const { return laneWidth - kLaneEdgeOffset; }

std::string CurvePlan::Description() const
{
    if (!drawable)
        return reason;
    std::string text = std::string(turnsRight ? "Right" : "Left") + " turn of " + centralAngleText + ", radius " +
                       radiusText;
    if (hasOffTracking)
        text += "; off-tracking " + offTrackingText + ", lane " + laneWidthText + " wide.";
    else
        text += ". " + offTrackingReason;
    return text;
}

CurvePlan BuildCurvePlan(const CurveSnapshot& snapshot, UnitSystem units)
{
    const CurveRecord& record = snapshot.shown;
    // A value the Apply did not compute is no number to draw.
    const auto shown = [&snapshot, units](const char* key) {
        const ShownResult* result = FindResult(snapshot.results, key);
        const std::optional<double> number = result ? result->Shown(units) : std::nullopt;
        return number ? *number : std::nan("");
    };
    // Each text as its box shows it in the plan's units.
    const auto text = [&snapshot, units](const char* key) {
        const ShownResult* result = FindResult(snapshot.results, key);
        if (!result)
            return std::string();
        return result->value ? ResultText(result->field->quantity, *result->value, units) : result->text;
    };
    CurvePlan plan;
    plan.units = units;
    switch (record.m_outcome) {
    case CurveOutcome::NotComputed:
        plan.reason = "The curve has not been computed yet.";
        return plan;
    case CurveOutcome::NoCurve:
        plan.reason = "The azimuths differ by 180 degrees: there is no curve to draw.";
        return plan;
    default:
        break;
    }

    plan.inAzimuth = Reduced(std::int64_t{record.m_backsightAzimuth} + 180);
    plan.outAzimuth = Reduced(record.m_foresightAzimuth);
    // The smaller turn from the incoming direction to the outgoing one.
    double turn = plan.outAzimuth - plan.inAzimuth;
    if (turn > 180.0)
        turn -= 360.0;
    if (turn <= -180.0)
        turn += 360.0;
    plan.turnsRight = turn > 0;

    plan.centralAngleText = record.m_centralAngleText;
    plan.radiusText = text("radius");
    plan.centralAngle = shown("central_angle");
    plan.radius = shown("radius");
    plan.curveLength = record.m_curveLength;
    if (plan.centralAngle != std::fabs(turn)) {
        plan.reason = "The central angle of " + record.m_centralAngleText +
                      " is not the turn between the tangents; give azimuths from 0 to 359 degrees.";
        return plan;
    }
    if (!(plan.centralAngle < 180.0)) {
        plan.reason = "A central angle of " + record.m_centralAngleText +
                      " turns the road back on itself: there is no curve to draw.";
        return plan;
    }
    if (!(plan.radius > 0) || !std::isfinite(plan.radius)) {
        plan.reason = "The radius is " + plan.radiusText + ": give the curve a length above 0 " +
                      UnitOf(Quantity::Length, units).symbol + ".";
        return plan;
    }

    plan.drawable = true;
    plan.tangentLength = TangentLength(plan.radius, plan.centralAngle);
    plan.pi = {0.0, 0.0};
    plan.pc = Along(plan.pi, plan.inAzimuth, -plan.tangentLength);
    plan.pt = Along(plan.pi, plan.outAzimuth, plan.tangentLength);
    plan.centre = Along(plan.pc, plan.inAzimuth + (plan.turnsRight ? 90.0 : -90.0), plan.radius);
    for (double v : {plan.tangentLength, plan.pc.x, plan.pc.y, plan.pt.x, plan.pt.y, plan.centre.x, plan.centre.y}) {
        if (!std::isfinite(v)) {
            plan.drawable = false;
            plan.reason = "The radius of " + plan.radiusText + " is too large to draw.";
            return plan;
        }
    }

    switch (record.m_outcome) {
    case CurveOutcome::NoLength3:
        plan.offTrackingReason = "Without Length 3 the off-tracking was not computed.";
        return plan;
    case CurveOutcome::CannotMakeCorner:
        plan.offTrackingReason = "The effective length is larger than the radius, so the vehicle cannot make the corner.";
        return plan;
    default:
        break;
    }
    plan.effectiveLengthText = text("effective_length");
    plan.offTrackingText = text("off_tracking");
    plan.laneWidthText = text("max_lane_width");
    plan.effectiveLength = shown("effective_length");
    plan.offTracking = shown("off_tracking");
    plan.laneWidth = shown("max_lane_width");
    const bool finite =
        std::isfinite(plan.effectiveLength) && std::isfinite(plan.offTracking) && std::isfinite(plan.laneWidth);
    if (!finite || plan.offTracking < 0 || plan.offTracking > plan.radius || plan.effectiveLength > 2 * plan.radius) {
        plan.offTrackingReason = "The off-tracking is " + plan.offTrackingText + ", which cannot be drawn.";
        return plan;
    }
    plan.hasOffTracking = true;

    // The front axle at the middle of the arc; the rear axle behind it on the
    // rear-axle path, the effective length away.
    plan.vehicleFront = plan.OnArc(plan.radius, 0.5);
    const double rearRadius = plan.radius - plan.offTracking;
    const double front = plan.radius;
    const double E = plan.effectiveLength;
    // The angle at the centre between the two axles, by the law of cosines
    // in its half-angle form, which keeps its digits on a curve of a large
    // radius: E^2 - (R - r)^2 = 4 R r sin^2(angle / 2).
    const double sine = std::sqrt(std::fmax(0.0, (E - plan.offTracking) * (E + plan.offTracking)) /
                                  (4.0 * front * rearRadius));
    const double behind = rearRadius > 0 ? 2.0 * std::asin(std::fmin(1.0, sine)) * 180.0 / kPi : 180.0;
    const double half = plan.centralAngle / 2.0;
    if (behind <= half) {
        plan.vehicleRear = plan.OnArc(rearRadius, 0.5 - behind / plan.centralAngle);
        return plan;
    }
    // A vehicle longer than half the arc: its rear axle has not reached the
    // rear-axle path of the arc yet.
    plan.rearOnTangent = true;
    const double ux = std::sin(Radians(plan.inAzimuth)), uy = std::cos(Radians(plan.inAzimuth));
    const double dx = plan.pc.x - plan.vehicleFront.x, dy = plan.pc.y - plan.vehicleFront.y;
    if (dx * dx + dy * dy <= E * E) {
        // Still on the incoming tangent, behind the PC, where no off-tracking
        // has built up yet.
        const double b = ux * dx + uy * dy;
        const double c = dx * dx + dy * dy - E * E;
        const double t = -b - std::sqrt(std::fmax(0.0, b * b - c));
        plan.vehicleRear = {plan.pc.x + t * ux, plan.pc.y + t * uy};
        return plan;
    }
    // Past the PC but short of the arc's rear-axle path: at the PC, on its
    // radius between the alignment and that path, where the path leaves the
    // tangent, and still the effective length from the front axle.
    const double h = Radians(half);
    const double r = front * std::cos(h) + std::sqrt(std::fmax(0.0, E * E - front * front * std::sin(h) * std::sin(h)));
    plan.vehicleRear = plan.OnArc(std::clamp(r, rearRadius, front), 0.0);
    return plan;
}
