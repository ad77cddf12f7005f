#include "core/curve/swept_path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDiedAway = 0.01;  // ft: the off-tracking counts as gone below this
constexpr double kLongestStep = 0.5;  // ft
// Bounds on the work of one run, whatever the boxes hold.
constexpr double kStepsPerVehicleLength = 1000.0;
constexpr std::size_t kMostSteps = 400000;
constexpr double kRunOutVehicleLengths = 100.0;  // how far past the PT the off-tracking may take to die away
// A steady state: no axle's distance from the centre changes by more than
// this fraction of a step in one step.
constexpr double kSettled = 1e-9;

double Radians(double degrees) { return degrees * kPi / 180.0; }

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// Turned counter-clockwise (x east, y north) by the angle with this cosine and sine.
Vec Turned(Vec a, double cosine, double sine) { return {a.x * cosine - a.y * sine, a.x * sine + a.y * cosine}; }
Vec FromPoint(PlanPoint p) { return {p.x, p.y}; }
PlanPoint ToPoint(Vec v) { return {v.x, v.y}; }
// The unit vector of an azimuth (clockwise from north).
Vec Heading(double azimuth) { return {std::sin(Radians(azimuth)), std::cos(Radians(azimuth))}; }

double Reduced(std::int64_t azimuth)
{
    const std::int64_t reduced = ((azimuth % 360) + 360) % 360;
    return static_cast<double>(reduced);
}

// The front axle's path and the off-tracking measured from it.
class FrontPath {
public:
    explicit FrontPath(const SweptPathAlignment& a)
        : m_pc(FromPoint(a.pc)), m_pt(FromPoint(a.pt)), m_centre(FromPoint(a.centre)), m_in(Heading(a.inAzimuth)),
          m_out(Heading(a.outAzimuth)), m_radius(a.radius), m_arcLength(a.ArcLength()),
          m_angle(Radians(a.centralAngle)), m_turn(a.turnsRight ? -1.0 : 1.0)
    {
        m_toPc = (1.0 / m_radius) * (m_pc - m_centre);
        m_inward_in = -1.0 * m_toPc;
        m_inward_out = (1.0 / m_radius) * (m_centre - m_pt);
        m_toPt = -1.0 * m_inward_out;
    }

    double ArcLength() const { return m_arcLength; }
    Vec Centre() const { return m_centre; }
    double Turn() const { return m_turn; }

    Vec At(double station) const
    {
        if (station <= 0.0)
            return m_pc + station * m_in;
        if (station >= m_arcLength)
            return m_pt + (station - m_arcLength) * m_out;
        const double angle = m_turn * station / m_radius;
        return m_centre + m_radius * Turned(m_toPc, std::cos(angle), std::sin(angle));
    }

    // The signed distance of a point from the path, inside the curve
    // positive, and the station of the path's nearest point. Squared
    // distances decide which piece is nearest; a root is taken once.
    OffTrackingSample Nearest(Vec p) const
    {
        OffTrackingSample best;
        double bestSquared = std::numeric_limits<double>::infinity();
        bool fromArc = false;
        const auto onTangent = [&](Vec start, Vec direction, Vec inward, bool before, double stationAtStart) {
            const Vec fromStart = p - start;
            double along = Dot(fromStart, direction);
            along = before ? std::fmin(along, 0.0) : std::fmax(along, 0.0);
            const Vec away = fromStart - along * direction;
            const double squared = Dot(away, away);
            if (squared < bestSquared) {
                bestSquared = squared;
                best.station = stationAtStart + along;
                best.offTracking = Dot(away, inward) < 0 ? -1.0 : 1.0;
            }
        };
        onTangent(m_pc, m_in, m_inward_in, true, 0.0);
        onTangent(m_pt, m_out, m_inward_out, false, m_arcLength);
        const Vec fromCentre = p - m_centre;
        // Within the arc's sector: past the radius to the PC and short of the one to the PT.
        if (m_turn * Cross(m_toPc, fromCentre) >= 0.0 && m_turn * Cross(fromCentre, m_toPt) >= 0.0) {
            const double offTracking = m_radius - Length(fromCentre);
            if (offTracking * offTracking < bestSquared) {
                best.station =
                    m_radius * m_turn * std::atan2(Cross(m_toPc, fromCentre), Dot(m_toPc, fromCentre));
                best.offTracking = offTracking;
                fromArc = true;
            }
        }
        if (!fromArc)
            best.offTracking *= std::sqrt(bestSquared);
        return best;
    }

private:
    Vec m_pc, m_pt, m_centre, m_in, m_out, m_toPc, m_toPt, m_inward_in, m_inward_out;
    double m_radius, m_arcLength, m_angle, m_turn;
};

// The vehicle at one moment: where its front axle is and which way each
// unit points (a unit vector from its axle toward its hitch).
struct VehicleState {
    Vec front;
    std::vector<Vec> headings;
};

// Each axle of the state, the front axle first.
void AxlesOf(const VehicleTrain& train, const VehicleState& state, std::vector<Vec>& axles)
{
    axles.resize(train.units.size() + 1);
    axles[0] = state.front;
    Vec hitch = state.front;
    for (std::size_t i = 0; i < train.units.size(); ++i) {
        axles[i + 1] = hitch - train.units[i].length * state.headings[i];
        hitch = axles[i + 1] - train.units[i].hitchBehind * state.headings[i];
    }
}

// Moves the front axle to its new place and each unit after it by the exact
// tractrix of a straight pull along its hitch's chord. False when a unit
// would be pulled at 90 degrees or more (it would have to back up).
bool Advance(const VehicleTrain& train, VehicleState& state, Vec newFront)
{
    Vec oldHitch = state.front, newHitch = newFront;
    for (std::size_t i = 0; i < train.units.size(); ++i) {
        const TrailingUnit& unit = train.units[i];
        Vec& heading = state.headings[i];
        const Vec oldAxle = oldHitch - unit.length * heading;
        const Vec chord = newHitch - oldHitch;
        const double pulled = Length(chord);
        const Vec oldHeading = heading;
        if (pulled > 0.0) {
            const Vec pull = (1.0 / pulled) * chord;
            const double cosine = Dot(pull, heading);
            const double sine = Cross(pull, heading);
            if (!(cosine > 0.0))
                return false;
            // tan(psi/2) decays as exp(-d/L) along a straight pull.
            const double decay = unit.length > 0.0 ? std::exp(-pulled / unit.length) : 0.0;
            const double w = sine / (1.0 + cosine) * decay;
            const double w2 = w * w;
            heading = Turned(pull, (1.0 - w2) / (1.0 + w2), 2.0 * w / (1.0 + w2));
        }
        const Vec newAxle = newHitch - unit.length * heading;
        oldHitch = oldAxle - unit.hitchBehind * oldHeading;
        newHitch = newAxle - unit.hitchBehind * heading;
    }
    state.front = newFront;
    return true;
}

double VehicleLength(const VehicleTrain& train)
{
    double length = 0.0;
    for (const TrailingUnit& unit : train.units)
        length += unit.length + std::fabs(unit.hitchBehind);
    return length;
}

double DefaultStep(const VehicleTrain& train, double radius, double vehicleLength)
{
    // The error goes with the step over the shortest unit: a hundredth of a
    // long vehicle's shortest unit is as fine as half a foot of a truck's.
    double shortest = std::numeric_limits<double>::infinity();
    for (const TrailingUnit& unit : train.units) {
        if (unit.length > 0.0)
            shortest = std::fmin(shortest, unit.length);
    }
    double step = std::fmin(std::fmax(kLongestStep, shortest / 100.0), radius / 80.0);
    step = std::fmin(step, shortest / 10.0);
    return std::fmax(step, std::fmax(vehicleLength / kStepsPerVehicleLength, 1e-6));
}

// What one run records as it goes.
class Recorder {
public:
    Recorder(const FrontPath& path, SweptPath& result, bool keepPaths, std::size_t axleCount)
        : m_path(path), m_result(result), m_keep(keepPaths)
    {
        m_result.axlePaths.assign(keepPaths ? axleCount : 0, {});
    }

    // Returns the largest size of any axle's off-tracking at this moment,
    // and the rear axle's sample.
    OffTrackingSample Record(const std::vector<Vec>& axles, double& largest)
    {
        double inside = 0.0, outside = 0.0;
        largest = 0.0;
        OffTrackingSample rear;
        for (std::size_t i = 1; i < axles.size(); ++i) {
            const OffTrackingSample sample = m_path.Nearest(axles[i]);
            inside = std::fmax(inside, sample.offTracking);
            outside = std::fmin(outside, sample.offTracking);
            largest = std::fmax(largest, std::fabs(sample.offTracking));
            rear = sample;
        }
        m_result.sweptWidth = std::fmax(m_result.sweptWidth, inside - outside);
        // Where it first comes within a micro-foot of its largest: on a settled
        // arc the rounding of the last digits would move it to the arc's end.
        if (std::fabs(rear.offTracking) > std::fabs(m_result.maxOffTracking) + 1e-6) {
            m_result.maxOffTracking = rear.offTracking;
            m_result.maxOffTrackingStation = rear.station;
        }
        if (m_keep) {
            for (std::size_t i = 0; i < axles.size(); ++i)
                m_result.axlePaths[i].push_back(ToPoint(axles[i]));
            m_result.rearProfile.push_back(rear);
        }
        return rear;
    }

private:
    const FrontPath& m_path;
    SweptPath& m_result;
    bool m_keep;
};

}  // namespace

double VehicleTrain::EffectiveLengthSquared() const
{
    double squared = 0.0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        squared += units[i].length * units[i].length;
        if (i + 1 < units.size())
            squared -= units[i].hitchBehind * units[i].hitchBehind;
    }
    return squared;
}

double VehicleTrain::SteadyStateOffTracking(double radius) const
{
    return radius - std::sqrt(radius * radius - EffectiveLengthSquared());
}

VehicleTrain TrainFromLengths(std::int32_t vehicleType, double length1, double length2, double length3)
{
    VehicleTrain train;
    if (vehicleType == StingerLogTruck) {
        train.units = {{std::fabs(length1), length2}, {std::fabs(length3), 0.0}};
    } else {
        train.units = {{std::fabs(length1), 0.0}, {std::fabs(length2), 0.0}};
        if (length3 != 0.0)
            train.units.push_back({std::fabs(length3), 0.0});
    }
    return train;
}

double SweptPathAlignment::ArcLength() const { return radius * Radians(centralAngle); }

SweptPathAlignment CurveAlignment(double radius, double centralAngle, std::int32_t foresight, std::int32_t backsight)
{
    SweptPathAlignment a;
    a.radius = radius;
    a.centralAngle = centralAngle;
    a.inAzimuth = Reduced(std::int64_t{backsight} + 180);
    a.outAzimuth = Reduced(foresight);
    double turn = a.outAzimuth - a.inAzimuth;
    if (turn > 180.0)
        turn -= 360.0;
    if (turn <= -180.0)
        turn += 360.0;
    a.turnsRight = turn > 0;
    const double tangentLength = radius * std::tan(Radians(centralAngle / 2.0));
    const Vec in = Heading(a.inAzimuth);
    a.pc = ToPoint(-tangentLength * in);
    a.pt = ToPoint(tangentLength * Heading(a.outAzimuth));
    const Vec toCentre = Heading(a.inAzimuth + (a.turnsRight ? 90.0 : -90.0));
    a.centre = ToPoint(FromPoint(a.pc) + radius * toCentre);
    return a;
}

SweptPath SimulateSweptPath(const SweptPathAlignment& alignment, const VehicleTrain& vehicle,
                            const SweptPathSettings& settings)
{
    SweptPath result;
    const double R = alignment.radius;
    if (!(R > 0.0) || !std::isfinite(R) || !(alignment.centralAngle > 0.0) || !(alignment.centralAngle < 180.0)) {
        result.reason = "There is no arc to drive.";
        return result;
    }
    for (double v : {alignment.pc.x, alignment.pc.y, alignment.pt.x, alignment.pt.y, alignment.centre.x,
                     alignment.centre.y}) {
        if (!std::isfinite(v)) {
            result.reason = "The curve is too large to drive.";
            return result;
        }
    }
    for (const TrailingUnit& unit : vehicle.units) {
        if (!std::isfinite(unit.length) || !std::isfinite(unit.hitchBehind) || unit.length < 0.0) {
            result.reason = "The vehicle's lengths are not numbers it can be built from.";
            return result;
        }
    }
    const double vehicleLength = VehicleLength(vehicle);
    if (!std::isfinite(vehicleLength)) {
        result.reason = "The vehicle is too long to drive.";
        return result;
    }
    result.simulated = true;
    result.steadyStateOffTracking = vehicle.SteadyStateOffTracking(R);

    const FrontPath path(alignment);
    const double arcLength = path.ArcLength();
    const double wanted = settings.step > 0.0 ? settings.step : DefaultStep(vehicle, R, vehicleLength);
    // The arc in whole steps, so that the PC and the PT are points of the run.
    const double arcSteps = std::fmax(1.0, std::ceil(arcLength / wanted));
    const double step = arcLength >= wanted ? arcLength / arcSteps : wanted;
    const double arcStep = arcLength / arcSteps;
    result.step = step;

    // Straight on the incoming tangent, one vehicle length before the PC.
    const Vec in = Heading(alignment.inAzimuth);
    VehicleState state{FromPoint(alignment.pc) - (std::ceil(vehicleLength / step) * step) * in,
                       std::vector<Vec>(vehicle.units.size(), in)};
    double station = -std::ceil(vehicleLength / step) * step;

    Recorder recorder(path, result, settings.keepPaths, vehicle.units.size() + 1);
    std::vector<Vec> axles;
    std::vector<double> radii(vehicle.units.size() + 1, 0.0);
    double largest = 0.0;
    AxlesOf(vehicle, state, axles);
    recorder.Record(axles, largest);

    const auto jackknifed = [&result]() {
        result.followsArc = false;
        result.jackknifeReason = "The vehicle cannot follow this curve: a trailing unit would have to turn "
                                 "at a right angle to its path or more.";
        return result;
    };
    std::size_t steps = 0;
    // The incoming tangent: the vehicle stays straight.
    while (station < -0.5 * step) {
        station += step;
        if (!Advance(vehicle, state, path.At(std::fmin(station, 0.0))))
            return jackknifed();
        AxlesOf(vehicle, state, axles);
        recorder.Record(axles, largest);
        ++steps;
    }
    station = 0.0;

    // The arc, until the off-tracking has settled; then the rest of it turned.
    // Far from the PI the rounding of the coordinates sets a floor.
    const double settledChange =
        kSettled * arcStep + 8.0 * std::numeric_limits<double>::epsilon() * (R + Length(path.Centre()));
    for (double i = 1.0; i <= arcSteps; i += 1.0) {
        station = i == arcSteps ? arcLength : i * arcStep;
        if (!Advance(vehicle, state, path.At(station)))
            return jackknifed();
        AxlesOf(vehicle, state, axles);
        recorder.Record(axles, largest);
        ++steps;
        bool settled = station >= vehicleLength;
        for (std::size_t k = 0; k < axles.size(); ++k) {
            const double r = Length(axles[k] - path.Centre());
            settled = settled && std::fabs(r - radii[k]) <= settledChange;
            radii[k] = r;
        }
        if (settled || steps >= kMostSteps / 2) {
            result.reachedSteadyState = settled;
            const double rest = arcLength - station;
            // A degree at a time, so that the kept paths stay arcs.
            const double pieces = std::ceil(rest / R * 180.0 / kPi);
            const Vec centre = path.Centre();
            for (double piece = 1.0; piece <= pieces && rest > 0.0; piece += 1.0) {
                const double angle = path.Turn() * (rest / R) / pieces;
                const double c = std::cos(angle), s = std::sin(angle);
                state.front = centre + Turned(state.front - centre, c, s);
                for (Vec& heading : state.headings)
                    heading = Turned(heading, c, s);
                AxlesOf(vehicle, state, axles);
                recorder.Record(axles, largest);
            }
            station = arcLength;
            state.front = path.At(arcLength);
            break;
        }
    }

    // The outgoing tangent, until every axle's off-tracking has died away.
    const double runOut = arcLength + kRunOutVehicleLengths * vehicleLength + step;
    while (station < runOut && steps < kMostSteps) {
        station += step;
        if (!Advance(vehicle, state, path.At(station)))
            return jackknifed();
        AxlesOf(vehicle, state, axles);
        const OffTrackingSample rear = recorder.Record(axles, largest);
        ++steps;
        if (rear.station > arcLength && largest < kDiedAway) {
            result.diedAway = true;
            result.dieAwayStation = rear.station;
            break;
        }
    }
    return result;
}

bool OffTrackingFormulaOutOfRange(double radius, double centralAngle, double effectiveLength)
{
    const double x = (radius * centralAngle * (-0.015)) / effectiveLength + 0.216;
    return x > 0;
}

SweptPath SimulateCurve(const CurveRecord& computed, const SweptPathSettings& settings)
{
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
    if (!computed.m_radiusValue || !computed.m_centralAngleValue) {
        result.reason = "The curve has not been computed yet.";
        return result;
    }
    const double R = *computed.m_radiusValue;
    const double D = *computed.m_centralAngleValue;
    const SweptPathAlignment alignment =
        CurveAlignment(R, D, computed.m_foresightAzimuth, computed.m_backsightAzimuth);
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
    result = SimulateSweptPath(alignment, train, settings);
    if (result.simulated && computed.m_outcome == CurveOutcome::Complete && computed.m_effectiveLengthValue)
        result.formulaOutOfRange = OffTrackingFormulaOutOfRange(R, D, *computed.m_effectiveLengthValue);
    return result;
}
