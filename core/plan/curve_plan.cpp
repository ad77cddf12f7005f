#include "core/plan/curve_plan.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/curve/station.h"
#include "core/curve/swept_path.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLaneEdgeOffset = 6.0;  // ft, each side of the alignment on a tangent

std::atomic<std::size_t> drives{0};

SweptPath Drive(const SweptPathAlignment& alignment, const VehicleTrain& train, const SweptPathSettings& settings = {})
{
    drives.fetch_add(1, std::memory_order_relaxed);
    return SimulateSweptPath(alignment, train, settings);
}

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
    if (swept) {
        const SweptPath& s = *swept;
        text += " The simulated rear-axle path builds up after the PC to " +
                LengthText(std::fabs(s.maxOffTracking), units) + (s.maxOffTracking < 0 ? " outside" : " inside") +
                " the front axle's path, " + LengthText(s.maxOffTrackingStation, units) + " from the PC" +
                (s.followsArc && s.diedAway ? ", and dies away after the PT" : "") + "; swept width " +
                LengthText(s.sweptWidth, units) + ".";
        const std::string note = SimulationNote(s, units);
        if (!note.empty())
            text += " " + note;
    }
    return text;
}

namespace {

// A result the Apply computed, as its box shows it in the plan's units; a
// value it did not compute is no number to draw.
double ShownNumber(const CurveSnapshot& snapshot, const char* key, UnitSystem units)
{
    const ShownResult* result = FindResult(snapshot.results, key);
    const std::optional<double> number = result ? result->Shown(units) : std::nullopt;
    return number ? *number : std::nan("");
}

// Each text as its box shows it in the plan's units.
std::string ShownText(const CurveSnapshot& snapshot, const char* key, UnitSystem units)
{
    const ShownResult* result = FindResult(snapshot.results, key);
    if (!result)
        return std::string();
    return result->value ? ResultText(result->field->quantity, *result->value, units) : result->text;
}

// The directions of travel and the smaller turn from the incoming one to
// the outgoing one, in degrees: positive to the right.
double Turn(CurvePlan& plan, const CurveRecord& record)
{
    plan.inAzimuth = Reduced(std::int64_t{record.m_backsightAzimuth} + 180);
    plan.outAzimuth = Reduced(record.m_foresightAzimuth);
    double turn = plan.outAzimuth - plan.inAzimuth;
    if (turn > 180.0)
        turn -= 360.0;
    if (turn <= -180.0)
        turn += 360.0;
    plan.turnsRight = turn > 0;
    return turn;
}

std::string BackOnItself(const CurveRecord& record)
{
    return "A central angle of " + record.m_centralAngleText + " turns the road back on itself: there is no curve to draw.";
}

std::string TooLargeToDraw(const CurvePlan& plan) { return "The radius of " + plan.radiusText + " is too large to draw."; }

// Why the curve of these results cannot be drawn; empty when it can.
std::string NoCurveReason(const CurvePlan& plan, const CurveRecord& record, double turn, UnitSystem units)
{
    if (plan.centralAngle != std::fabs(turn))
        return "The central angle of " + record.m_centralAngleText +
               " is not the turn between the tangents; give azimuths from 0 to 359 degrees.";
    if (!(plan.centralAngle < 180.0))
        return BackOnItself(record);
    if (!(plan.radius > 0) || !std::isfinite(plan.radius))
        return "The radius is " + plan.radiusText + ": give the curve a length above 0 " +
               UnitOf(Quantity::Length, units).symbol + ".";
    return {};
}

// PC, PI, PT and the centre, with the PI at 0,0; false when a coordinate is
// past any number.
bool PlaceCurve(CurvePlan& plan)
{
    plan.tangentLength = plan.radius * std::tan(Radians(plan.centralAngle / 2.0));
    plan.pi = {0.0, 0.0};
    plan.pc = Along(plan.pi, plan.inAzimuth, -plan.tangentLength);
    plan.pt = Along(plan.pi, plan.outAzimuth, plan.tangentLength);
    plan.centre = Along(plan.pc, plan.inAzimuth + (plan.turnsRight ? 90.0 : -90.0), plan.radius);
    for (double v : {plan.tangentLength, plan.pc.x, plan.pc.y, plan.pt.x, plan.pt.y, plan.centre.x, plan.centre.y}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// The off-tracking results of a curve, texts and numbers.
struct OffTrackingResults {
    CurveOutcome outcome;
    std::string effectiveText, offTrackingText, laneWidthText;
    double effective, offTracking, laneWidth;
};

// The off-tracking results as given; why there is no rear-axle path when
// there is none.
std::string ReadOffTracking(CurvePlan& plan, const OffTrackingResults& given)
{
    switch (given.outcome) {
    case CurveOutcome::NoLength3:
        return "Without Length 3 the off-tracking was not computed.";
    case CurveOutcome::CannotMakeCorner:
        return "The effective length is larger than the radius, so the vehicle cannot make the corner.";
    default:
        break;
    }
    plan.effectiveLengthText = given.effectiveText;
    plan.offTrackingText = given.offTrackingText;
    plan.laneWidthText = given.laneWidthText;
    plan.effectiveLength = given.effective;
    plan.offTracking = given.offTracking;
    plan.laneWidth = given.laneWidth;
    const bool finite =
        std::isfinite(plan.effectiveLength) && std::isfinite(plan.offTracking) && std::isfinite(plan.laneWidth);
    if (!finite || plan.offTracking < 0 || plan.offTracking > plan.radius || plan.effectiveLength > 2 * plan.radius)
        return "The off-tracking is " + plan.offTrackingText + ", which cannot be drawn.";
    return {};
}

// The off-tracking results as the boxes show them.
OffTrackingResults ShownOffTracking(const CurveSnapshot& snapshot, UnitSystem units)
{
    return {snapshot.shown.m_outcome,
            ShownText(snapshot, "effective_length", units),
            ShownText(snapshot, "off_tracking", units),
            ShownText(snapshot, "max_lane_width", units),
            ShownNumber(snapshot, "effective_length", units),
            ShownNumber(snapshot, "off_tracking", units),
            ShownNumber(snapshot, "max_lane_width", units)};
}

// The off-tracking results as the record holds them.
OffTrackingResults RecordOffTracking(const CurveRecord& record)
{
    const auto number = [](const std::optional<double>& v) { return v ? *v : std::nan(""); };
    return {record.m_outcome,
            record.m_effectiveLengthText,
            record.m_offTrackingText,
            record.m_maxLaneWidthText,
            number(record.m_effectiveLengthValue),
            number(record.m_offTrackingValue),
            number(record.m_maxLaneWidthValue)};
}

// A vehicle longer than half the arc: its rear axle has not reached the
// rear-axle path of the arc yet.
PlanPoint RearShortOfThePath(const CurvePlan& plan, double rearRadius)
{
    const double front = plan.radius;
    const double E = plan.effectiveLength;
    const double ux = std::sin(Radians(plan.inAzimuth)), uy = std::cos(Radians(plan.inAzimuth));
    const double dx = plan.pc.x - plan.vehicleFront.x, dy = plan.pc.y - plan.vehicleFront.y;
    if (dx * dx + dy * dy <= E * E) {
        // Still on the incoming tangent, behind the PC, where no off-tracking
        // has built up yet.
        const double b = ux * dx + uy * dy;
        const double c = dx * dx + dy * dy - E * E;
        const double t = -b - std::sqrt(std::fmax(0.0, b * b - c));
        return {plan.pc.x + t * ux, plan.pc.y + t * uy};
    }
    // Past the PC but short of the arc's rear-axle path: at the PC, on its
    // radius between the alignment and that path, where the path leaves the
    // tangent, and still the effective length from the front axle.
    const double h = Radians(plan.centralAngle / 2.0);
    const double r = front * std::cos(h) + std::sqrt(std::fmax(0.0, E * E - front * front * std::sin(h) * std::sin(h)));
    return plan.OnArc(std::clamp(r, rearRadius, front), 0.0);
}

// The front axle at the middle of the arc; the rear axle behind it on the
// rear-axle path, the effective length away.
void PlaceVehicle(CurvePlan& plan)
{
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
        return;
    }
    plan.rearOnTangent = true;
    plan.vehicleRear = RearShortOfThePath(plan, rearRadius);
}

// A placed curve's off-tracking and its vehicle, when the results can be drawn.
void PlaceOffTracking(CurvePlan& plan, const OffTrackingResults& given)
{
    plan.offTrackingReason = ReadOffTracking(plan, given);
    if (!plan.offTrackingReason.empty())
        return;
    plan.hasOffTracking = true;
    PlaceVehicle(plan);
}

// The vehicle of the Apply driven along the curve as drawn.
void Simulate(CurvePlan& plan, const CurveSnapshot& snapshot)
{
    const CurveOutcome outcome = snapshot.shown.m_outcome;
    if (outcome != CurveOutcome::Complete && outcome != CurveOutcome::CannotMakeCorner)
        return;
    auto swept = std::make_shared<SweptPath>(SimulateCurve(snapshot, plan.units));
    if (!swept->simulated)
        return;
    plan.formulaOutOfRange = swept->formulaOutOfRange;
    plan.swept = std::move(swept);
}

// A road's own curve, from its own radius and central angle rather than the
// boxes of an Apply: driven along the curve as drawn.
void SimulateOwnCurve(CurvePlan& plan, const CurveRecord& record)
{
    if (record.m_outcome != CurveOutcome::Complete && record.m_outcome != CurveOutcome::CannotMakeCorner)
        return;
    const VehicleTrain train = TrainFromLengths(record.m_vehicleType, record.m_length1, record.m_length2, record.m_length3);
    // No vehicle, no path: every unit of length 0.
    if (!(train.EffectiveLengthSquared() > 0.0))
        return;
    auto swept = std::make_shared<SweptPath>(Drive(AlignmentOf(plan), train));
    if (!swept->simulated)
        return;
    plan.swept = std::move(swept);
    plan.formulaOutOfRange = record.m_outcome == CurveOutcome::Complete && record.m_effectiveLengthValue &&
                             OffTrackingFormulaOutOfRange(plan.radius, plan.centralAngle, *record.m_effectiveLengthValue);
}

}  // namespace

CurvePlan BuildCurvePlan(const CurveSnapshot& snapshot, UnitSystem units, PlanSimulation simulation)
{
    const CurveRecord& record = snapshot.shown;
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
    const double turn = Turn(plan, record);
    plan.centralAngleText = record.m_centralAngleText;
    plan.radiusText = ShownText(snapshot, "radius", units);
    plan.centralAngle = ShownNumber(snapshot, "central_angle", units);
    plan.radius = ShownNumber(snapshot, "radius", units);
    plan.curveLength = record.m_curveLength;
    plan.reason = NoCurveReason(plan, record, turn, units);
    if (!plan.reason.empty())
        return plan;
    if (!PlaceCurve(plan)) {
        plan.reason = TooLargeToDraw(plan);
        return plan;
    }
    plan.drawable = true;
    if (snapshot.piStation)
        plan.stations = StationsOfResults(snapshot, *snapshot.piStation);
    if (simulation == PlanSimulation::Run)
        Simulate(plan, snapshot);
    PlaceOffTracking(plan, ShownOffTracking(snapshot, units));
    return plan;
}

SweptPathAlignment AlignmentOf(const CurvePlan& plan)
{
    SweptPathAlignment a;
    a.inAzimuth = plan.inAzimuth;
    a.outAzimuth = plan.outAzimuth;
    a.turnsRight = plan.turnsRight;
    a.radius = plan.radius;
    a.centralAngle = plan.centralAngle;
    a.pc = plan.pc;
    a.pt = plan.pt;
    a.centre = plan.centre;
    return a;
}

std::optional<CurveStations> StationsOfCurve(const CurveSnapshot& snapshot, double piStation)
{
    // Whether there is a curve to stake does not hang on the vehicle.
    if (!BuildCurvePlan(snapshot, UnitSystem::UsCustomary, PlanSimulation::Skip).drawable)
        return std::nullopt;
    return StationsOfResults(snapshot, piStation);
}

std::optional<CurveStations> StationsOfResults(const CurveSnapshot& snapshot, double piStation)
{
    const ShownResult* radius = FindResult(snapshot.results, "radius");
    const ShownResult* angle = FindResult(snapshot.results, "central_angle");
    if (!radius || !radius->value || !angle || !angle->value)
        return std::nullopt;
    const double T = TangentLength(*radius->value, *angle->value);
    if (!std::isfinite(T) || !std::isfinite(piStation))
        return std::nullopt;
    return StationsFromPi(piStation, T, snapshot.shown.m_curveLength);
}

CurvePlan BuildOwnCurvePlan(const CurveRecord& record, double inAzimuth, bool turnsRight, double centralAngle,
                            double radius, UnitSystem units, std::optional<CurveStations> stations,
                            PlanSimulation simulation)
{
    CurvePlan plan;
    plan.units = units;
    plan.inAzimuth = std::fmod(std::fmod(inAzimuth, 360.0) + 360.0, 360.0);
    plan.turnsRight = turnsRight;
    plan.outAzimuth = std::fmod(plan.inAzimuth + (turnsRight ? centralAngle : 360.0 - centralAngle), 360.0);
    plan.centralAngle = centralAngle;
    plan.radius = radius;
    plan.curveLength = record.m_curveLength;
    plan.centralAngleText = record.m_centralAngleText;
    plan.radiusText = record.m_radiusText;
    if (!(centralAngle > 0) || !(centralAngle < 180.0)) {
        plan.reason = BackOnItself(record);
        return plan;
    }
    if (!(radius > 0) || !PlaceCurve(plan)) {
        plan.reason = TooLargeToDraw(plan);
        return plan;
    }
    plan.drawable = true;
    plan.stations = stations;
    if (simulation == PlanSimulation::Run)
        SimulateOwnCurve(plan, record);
    PlaceOffTracking(plan, RecordOffTracking(record));
    return plan;
}


SweptPath SimulateCurve(const CurveSnapshot& applied, UnitSystem units, const SweptPathSettings& settings)
{
    const CurveRecord& computed = applied.shown;
    SweptPath result;
    switch (computed.m_outcome) {
    case CurveOutcome::NotComputed:
        result.reason = "The curve has not been computed yet.";
        return result;
    case CurveOutcome::NoCurve:
        result.reason = "There is no curve to drive.";
        return result;
    case CurveOutcome::NoLength3:
        result.reason = "Without Length 3 the vehicle was not simulated.";
        return result;
    default:
        break;
    }
    const double R = ShownNumber(applied, "radius", units);
    const double D = ShownNumber(applied, "central_angle", units);
    if (!std::isfinite(R) || !std::isfinite(D)) {
        result.reason = "The curve has not been computed yet.";
        return result;
    }
    const SweptPathAlignment alignment = CurveAlignment(R, D, computed.m_foresightAzimuth, computed.m_backsightAzimuth);
    double turn = alignment.outAzimuth - alignment.inAzimuth;
    if (turn > 180.0)
        turn -= 360.0;
    if (turn <= -180.0)
        turn += 360.0;
    if (D != std::fabs(turn) || !(D < 180.0)) {
        result.reason = "The central angle is not the turn between the tangents, so there is no curve to drive.";
        return result;
    }
    const VehicleTrain train =
        TrainFromLengths(computed.m_vehicleType, computed.m_length1, computed.m_length2, computed.m_length3);
    if (!(train.EffectiveLengthSquared() > 0.0)) {
        result.reason = "A vehicle of no length leaves no path.";
        return result;
    }
    result = Drive(alignment, train, settings);
    // The formula's range as the box's off-tracking was computed: from the
    // unrounded radius, central angle and effective length.
    if (result.simulated && computed.m_outcome == CurveOutcome::Complete && computed.m_radiusValue &&
        computed.m_centralAngleValue && computed.m_effectiveLengthValue)
        result.formulaOutOfRange = OffTrackingFormulaOutOfRange(*computed.m_radiusValue, *computed.m_centralAngleValue,
                                                                *computed.m_effectiveLengthValue);
    return result;
}

std::size_t CurveDrives() { return drives.load(std::memory_order_relaxed); }
