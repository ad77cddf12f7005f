#include "core/curve/swept_path.h"

#include "core/common/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// A station not asked for.
constexpr double kNoStation = std::numeric_limits<double>::quiet_NaN();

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

// A tangent's nearest point to a place fromStart away from the tangent's end,
// taken when nearer than the best so far: the tangent runs on from its end
// along direction (before: back from it), its station counted from that end.
// fmin and fmax keep a NaN distance from becoming the nearest.
void TakeIfNearer(Vec fromStart, Vec direction, Vec inward, bool before, double stationAtStart,
                  OffTrackingSample& best, double& bestSquared, Vec* bestGrowing = nullptr)
{
    const double unclamped = Dot(fromStart, direction);
    const double along = before ? std::fmin(unclamped, 0.0) : std::fmax(unclamped, 0.0);
    const Vec away = fromStart - along * direction;
    const double squared = Dot(away, away);
    if (squared < bestSquared) {
        bestSquared = squared;
        best.station = stationAtStart + along;
        best.offTracking = Dot(away, inward) < 0 ? -1.0 : 1.0;
        // The off-tracking grows fastest inward, but from the tangent's end
        // (the nearest point off the tangent's side), away from it.
        if (bestGrowing) {
            const double size = std::sqrt(squared);
            *bestGrowing = along == unclamped || !(size > 0.0) ? inward : (best.offTracking / size) * away;
        }
    }
}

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
        // The incoming tangent as seen along the outgoing one (x along it,
        // y to its left), from the PT.
        const auto seenOut = [this](Vec v) { return Vec{Dot(v, m_out), Cross(m_out, v)}; };
        m_pcFromPt = seenOut(m_pc - m_pt);
        m_inSeenOut = seenOut(m_in);
        m_inwardSeenOut = seenOut(m_inward_in);
    }

    double ArcLength() const { return m_arcLength; }
    double Radius() const { return m_radius; }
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
        TakeIfNearer(p - m_pc, m_in, m_inward_in, true, 0.0, best, bestSquared);
        TakeIfNearer(p - m_pt, m_out, m_inward_out, false, m_arcLength, best, bestSquared);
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

    // Where the front axle is at a station, as the adaptive drive measures
    // from it: the direction of travel, and on the arc the unit vector from
    // the centre.
    struct Place {
        double station = 0.0;
        Vec direction, radial;
        bool onArc = false;
    };
    Place PlaceAt(double station) const
    {
        Place place;
        place.station = station;
        if (station <= 0.0) {
            place.direction = m_in;
        } else if (station >= m_arcLength) {
            place.direction = m_out;
        } else {
            const double angle = m_turn * station / m_radius;
            const double c = std::cos(angle), s = std::sin(angle);
            place.direction = Turned(m_in, c, s);
            place.radial = Turned(m_toPc, c, s);
            place.onArc = true;
        }
        return place;
    }
    Vec At(const Place& place) const
    {
        return place.onArc ? m_centre + m_radius * place.radial : At(place.station);
    }

    // The off-tracking of a point given from the front axle in the front
    // axle's own frame (x along its travel, y to its left), without a turn
    // of coordinates, where the point is plainly within the arc's sector or
    // past the PT's radius: false where the nearest piece needs the whole
    // search. Seen from the centre, a point behind a radius by the angle a
    // has tan(a) = behind / (R - inward); a <= tan(a) bounds it with no
    // arc tangent. Past the PT's radius the outgoing tangent is nearer than
    // the arc, and the incoming one is looked at unless the caller knows
    // the vehicle clear of the PC's radius.
    // Also, where asked, the direction in which the off-tracking grows
    // fastest (its gradient), in the same frame.
    bool NearestInFrame(double station, Vec local, bool wantStation, bool clearOfPc, OffTrackingSample& sample,
                        Vec* growing = nullptr) const
    {
        const double t = m_turn;
        const double shortOfCentre = m_radius - t * local.y;
        double x = local.x;
        double arcBehind = station;  // the arc between the radius x is measured from and the PC
        if (station >= m_arcLength) {
            const double past = station - m_arcLength;
            if (local.x + past >= 0.0) {
                // Past the PT's radius the outgoing tangent is nearer than
                // the arc; the incoming one may be nearer still where the
                // vehicle is not clear of the PC's radius (a hairpin).
                sample.offTracking = t * local.y;
                sample.station = station + local.x;
                if (growing)
                    *growing = Vec{0.0, t};
                if (!clearOfPc) {
                    double squared = local.y * local.y;
                    OffTrackingSample fromIn;
                    const Vec fromPc = local - Vec{m_pcFromPt.x - past, m_pcFromPt.y};
                    TakeIfNearer(fromPc, m_inSeenOut, m_inwardSeenOut, true, 0.0, fromIn, squared, growing);
                    if (squared < local.y * local.y) {
                        sample.offTracking = fromIn.offTracking * std::sqrt(squared);
                        sample.station = fromIn.station;
                    }
                }
                return true;
            }
            x = local.x + past;
            arcBehind = m_arcLength;
        }
        // Behind that radius and within the arc's sector: the arc is nearest.
        if (x > 0.0 || wantStation || !(shortOfCentre > 0.0) || !(-x * m_radius <= arcBehind * shortOfCentre))
            return false;
        const double across = local.y - t * m_radius;
        const double distance = std::sqrt(x * x + across * across);
        sample.offTracking = (2.0 * t * m_radius * local.y - x * x - local.y * local.y) / (m_radius + distance);
        sample.station = kNoStation;
        // Toward the centre.
        if (growing)
            *growing = (-1.0 / distance) * Vec{x, across};
        return true;
    }

    // As Nearest, for a point given from the front axle: a point near the
    // front axle keeps its digits on an arc of any radius.
    OffTrackingSample NearestFromFront(const Place& place, Vec fromFront, bool wantStation, Vec* growing = nullptr) const
    {
        Vec fromPc, fromPt, fromCentre;
        const double station = place.station;
        if (place.onArc) {
            fromCentre = m_radius * place.radial + fromFront;
            fromPc = m_radius * (place.radial - m_toPc) + fromFront;
            fromPt = m_radius * (place.radial - m_toPt) + fromFront;
        } else if (station <= 0.0) {
            const Vec along = station * m_in;
            fromPc = along + fromFront;
            fromPt = (m_pc - m_pt) + fromPc;
            fromCentre = m_radius * m_toPc + fromPc;
        } else {
            const Vec along = (station - m_arcLength) * m_out;
            fromPt = along + fromFront;
            fromPc = (m_pt - m_pc) + fromPt;
            fromCentre = m_radius * m_toPt + fromPt;
        }
        OffTrackingSample best;
        // Within the arc's sector the arc is nearest: each tangent's nearest
        // point is then its end on the arc.
        if (m_turn * Cross(m_toPc, fromCentre) >= 0.0 && m_turn * Cross(fromCentre, m_toPt) >= 0.0) {
            const double distance = Length(fromCentre);
            // R - |R u + d| without the difference of two large numbers.
            best.offTracking = place.onArc ? -(2.0 * m_radius * Dot(place.radial, fromFront) +
                                               Dot(fromFront, fromFront)) /
                                                 (distance + m_radius)
                                           : m_radius - distance;
            best.station = wantStation
                               ? m_radius * m_turn * std::atan2(Cross(m_toPc, fromCentre), Dot(m_toPc, fromCentre))
                               : kNoStation;
            if (growing)
                *growing = (-1.0 / distance) * fromCentre;
            return best;
        }
        double bestSquared = std::numeric_limits<double>::infinity();
        TakeIfNearer(fromPc, m_in, m_inward_in, true, 0.0, best, bestSquared, growing);
        TakeIfNearer(fromPt, m_out, m_inward_out, false, m_arcLength, best, bestSquared, growing);
        best.offTracking *= std::sqrt(bestSquared);
        return best;
    }

private:
    Vec m_pc, m_pt, m_centre, m_in, m_out, m_toPc, m_toPt, m_inward_in, m_inward_out;
    Vec m_pcFromPt, m_inSeenOut, m_inwardSeenOut;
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

void Jackknifed(SweptPath& result)
{
    result.followsArc = false;
    result.jackknifeReason = "The vehicle cannot follow this curve: a trailing unit would have to turn "
                             "at a right angle to its path or more.";
}

// The reference: equal steps of the front axle, each unit moved by the
// exact tractrix of a straight pull along its hitch's chord.
void DriveInSteps(const SweptPathAlignment& alignment, const VehicleTrain& vehicle, double vehicleLength,
                  const SweptPathSettings& settings, SweptPath& result)
{
    const double R = alignment.radius;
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

    const auto jackknifed = [&result]() { Jackknifed(result); };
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
}


// The adaptive drive. Each unit's state is w = tan(phi/2), phi the angle
// from the unit to the one ahead of it (the first unit: to the front axle's
// direction of travel). Per foot of the front axle's travel, with its hitch
// moving at p along the unit ahead and q across it:
//   along = p cos(phi) - q sin(phi), across = p sin(phi) + q cos(phi),
//   the unit turns at across / L, its axle moves at along,
//   its own hitch moves at (along, -b times the unit's turn),
// and w' = (1 + w^2) / 2 times (the turn of the unit ahead less its own).
// On each piece of the alignment the curvature is constant, so that the
// equations have no station in them: a settled arc keeps its state, and the
// steps grow as the off-tracking builds up smoothly or dies away.
// Dormand-Prince 5(4) with the step set by its error estimate; between
// steps a cubic through the two ends' states and rates gives the state at
// any station, for the peaks, the die-away and the kept paths.

// Each step's error estimate, as a sideways move of an axle: 2 L times
// that of w.
constexpr double kTolerance = 3e-4;  // ft
constexpr std::size_t kMostAdaptiveSteps = 100000;
// A peak's station is refined to this: its value, flat there, to far less.
constexpr double kPeakStation = 1e-3;  // ft
// A change of a peak's value too small to move its station by a tolerance
// on any but the flattest tops.
constexpr double kFlatPeak = 1e-7;  // ft
// How closely the die-away must follow exp(-s / L) to be ended by it.
constexpr double kGeometric = 2e-3;
// With the linear part taken out: the first step of a piece, in the
// shortest unit's lengths, and the longest, in the vehicle's.
constexpr double kFramedFirstStep = 1.0;
// How far from the steady state a piece may start, in tan(angle / 2), to be
// taken in the frame of its linear part.
constexpr double kFramedDeparture = 0.3;
// How near straight, in tan(angle / 2), the angles past the PT must be for
// the rest of the die-away to be its linear part alone.
constexpr double kLinearTail = 0.05;
constexpr double kFramedLongestStep = 3.0;

// The next step over this one: 0.9 times the step that would have met the
// tolerance, (tolerance / error)^(1/5), within a fifth and five times.
// A guess, so the fifth root is taken roughly: to a few per cent, from the
// bits of the ratio (frexp and ldexp are calls into the library).
double StepFactor(double error)
{
    if (!(error > kTolerance / 3125.0))
        return 5.0;
    if (!(error < kTolerance * 3125.0))
        return 0.2;
    // ratio = (1 + m) 2^exponent, m in -0.5 to 0: a normal number here.
    const double ratio = kTolerance / error;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &ratio, sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1022;
    bits = (bits & 0x800fffffffffffffULL) | (std::uint64_t{1022} << 52);
    double half = 0.0;
    std::memcpy(&half, &bits, sizeof half);
    const double m = half - 1.0;
    // 2^(e/5) from a table of the fifth roots of 2^k, k = 0 to 4.
    static const double kRoots[] = {1.0, 1.148698354997035, 1.319507910772894, 1.515716566510398,
                                    1.741101126592248};
    const int q = exponent >= 0 ? exponent / 5 : -((-exponent + 4) / 5);
    const std::uint64_t scaleBits = static_cast<std::uint64_t>(q + 1023) << 52;
    double scale = 0.0;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    const double root = kRoots[exponent - 5 * q] * scale * (1.0 + m * (0.2 - 0.08 * m));
    return std::min(5.0, std::max(0.2, 0.9 * root));
}

// Too short a unit beside the others makes the equations stiff: the drive
// in small steps, stable for any step, takes it.
bool DrivesAdaptively(const VehicleTrain& train, double vehicleLength)
{
    if (train.units.empty() || train.units.size() > TrainUnits::kCapacity)
        return false;
    for (const TrailingUnit& unit : train.units) {
        if (!(unit.length >= 0.5) || !(unit.length >= vehicleLength / 200.0))
            return false;
    }
    return true;
}

// The drive for a train of N units, its loops of known length.
template <std::size_t N>
struct Adaptive {
static constexpr std::size_t kUnits = N;
using Angles = std::array<double, N>;

// The train as the equations read it.
struct Linkage {
    static constexpr std::size_t count = N;
    double length[kUnits] = {};
    double inverse[kUnits] = {};
    double hitchBehind[kUnits] = {};
};

static Linkage LinkageOf(const VehicleTrain& train)
{
    Linkage k;
    for (std::size_t i = 0; i < k.count; ++i) {
        k.length[i] = train.units[i].length;
        k.inverse[i] = 1.0 / train.units[i].length;
        k.hitchBehind[i] = train.units[i].hitchBehind;
    }
    return k;
}

// The rates of w with the front axle on a piece of this curvature
// (counter-clockwise positive); returns the slowest axle's speed along its
// unit, at or below 0 where a unit would have to back up.
static double Rates(const Linkage& k, double curvature, const Angles& w, Angles& rate)
{
    double p = 1.0, q = 0.0, turnAhead = curvature;
    double slowest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < k.count; ++i) {
        const double w2 = w[i] * w[i];
        const double d = 1.0 / (1.0 + w2);
        const double c = (1.0 - w2) * d, s = 2.0 * w[i] * d;
        const double along = p * c - q * s;
        const double across = p * s + q * c;
        const double turn = across * k.inverse[i];
        rate[i] = 0.5 * (1.0 + w2) * (turnAhead - turn);
        slowest = std::min(slowest, along);
        p = along;
        q = -k.hitchBehind[i] * turn;
        turnAhead = turn;
    }
    return slowest;
}

// Each axle from the front axle, whose direction of travel this is.
static void AxlesFromFront(const Linkage& k, Vec direction, const Angles& w, Vec* axles)
{
    axles[0] = {0.0, 0.0};
    Vec hitch{0.0, 0.0}, heading = direction;
    for (std::size_t i = 0; i < k.count; ++i) {
        const double w2 = w[i] * w[i];
        const double d = 1.0 / (1.0 + w2);
        heading = Turned(heading, (1.0 - w2) * d, -2.0 * w[i] * d);
        axles[i + 1] = hitch - k.length[i] * heading;
        hitch = axles[i + 1] - k.hitchBehind[i] * heading;
    }
}

// The same from the front axle's own frame, with the rear axle's velocity
// per foot of the front axle's travel: along its unit, at the speed of the
// hitch's motion along it (as Rates has it).
static Vec AxlesAndRearVelocity(const Linkage& k, const Angles& w, Vec* axles)
{
    axles[0] = {0.0, 0.0};
    Vec hitch{0.0, 0.0}, heading{1.0, 0.0};
    double p = 1.0, q = 0.0;
    for (std::size_t i = 0; i < k.count; ++i) {
        const double w2 = w[i] * w[i];
        const double d = 1.0 / (1.0 + w2);
        const double c = (1.0 - w2) * d, s = 2.0 * w[i] * d;
        heading = Turned(heading, c, -s);
        axles[i + 1] = hitch - k.length[i] * heading;
        hitch = axles[i + 1] - k.hitchBehind[i] * heading;
        const double along = p * c - q * s;
        q = -k.hitchBehind[i] * (p * s + q * c) * k.inverse[i];
        p = along;
    }
    return p * heading;
}

// The vehicle at one station of the front axle, and what it shows.
struct Moment {
    double station = 0.0;
    Angles w{};
    double rear = 0.0;         // the rear axle's off-tracking
    double rearStation = 0.0;  // and its nearest station on the alignment
    double width = 0.0;        // inside less outside, across every axle
    double largest = 0.0;      // any axle's off-tracking of the largest size
    double rearSlope = 0.0;    // the rear's off-tracking per foot of the front axle's travel
};

// A piece's linear part, taken out of the equations: w = centre + E(t) u,
// with E(t) = exp(A t) and A the rates' Jacobian at the piece's steady
// state (its centre). What is left for the steps to follow, u, moves only
// as far as the equations are not linear, so that it is smooth where w
// builds up or dies away quickly, and the steps may be long. Two units:
// A is lower triangular (a unit turns by the units ahead of it), and
// E(t) has a closed form. Other trains, and an arc without a steady state
// (the vehicle cannot settle on it), keep the plain equations (A = 0).
struct Frame {
    bool on = false;
    Angles centre{};
    double a11 = 0.0, a21 = 0.0, a22 = 0.0;
};

// E(t) of a frame: lower triangular, its diagonal exp(a11 t), exp(a22 t).
struct Exponential {
    double e11 = 1.0, e21 = 0.0, e22 = 1.0;
    double i11 = 1.0, i22 = 1.0;  // 1 / e11, 1 / e22, ahead of the stages that need them
};

// E(t) from its diagonal: (e11 - e22) / (a11 - a22), by its series where
// the two are close.
static Exponential Completed(const Frame& f, double t, double e11, double e22)
{
    Exponential e;
    e.e11 = e11;
    e.e22 = e22;
    const double x = (f.a11 - f.a22) * t;
    double difference = 0.0;
    if (std::fabs(x) < 1e-2)
        difference = e22 * t * (1.0 + x * (1.0 / 2 + x * (1.0 / 6 + x * (1.0 / 24 + x * (1.0 / 120 + x / 720)))));
    else
        difference = (e11 - e22) / (f.a11 - f.a22);
    e.e21 = f.a21 * difference;
    e.i11 = 1.0 / e11;
    e.i22 = 1.0 / e22;
    return e;
}

static Exponential ExponentialAt(const Frame& f, double t)
{
    return Completed(f, t, std::exp(f.a11 * t), std::exp(f.a22 * t));
}

// E at a step's stages, c h for c = 1/5, 3/10, 4/5, 8/9 and 1: powers
// 18, 27, 72, 80 and 90 of exp(a h / 90), two calls into the library a
// step, to a few parts in 10^14.
static void StageExponentials(const Frame& f, double h, Exponential* e)
{
    static constexpr int kPowers[5] = {18, 27, 72, 80, 90};
    double powers[2][5];
    const double diagonal[2] = {f.a11, f.a22};
    for (int k = 0; k < 2; ++k) {
        const double x = std::exp(diagonal[k] * h / 90.0);
        const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x64 = (x16 * x16) * (x16 * x16);
        const double x18 = x16 * x2, x80 = x64 * x16;
        const double values[5] = {x18, x18 * (x8 * x), x64 * x8, x80, x80 * (x8 * x2)};
        for (int i = 0; i < 5; ++i)
            powers[k][i] = values[i];
    }
    for (int i = 0; i < 5; ++i)
        e[i] = Completed(f, h * kPowers[i] / 90.0, powers[0][i], powers[1][i]);
}

// The rates less their linear part A z.
static Angles LessLinear(const Frame& f, const Angles& z, const Angles& rate)
{
    Angles n = rate;
    if constexpr (N == 2) {
        n[0] -= f.a11 * z[0];
        n[1] -= f.a21 * z[0] + f.a22 * z[1];
    }
    return n;
}

// E u, and the v with E v = n.
static Angles Times(const Exponential& e, const Angles& u)
{
    Angles z = u;
    if constexpr (N == 2) {
        z[0] = e.e11 * u[0];
        z[1] = e.e21 * u[0] + e.e22 * u[1];
    }
    return z;
}
static Angles Solved(const Exponential& e, const Angles& n)
{
    Angles v = n;
    if constexpr (N == 2) {
        v[0] = n[0] * e.i11;
        v[1] = (n[1] - e.e21 * v[0]) * e.i22;
    }
    return v;
}

// The steady state on a piece of this curvature, where every unit turns as
// the front axle does, and the rates' Jacobian there. A unit of length L
// whose hitch moves at (p, q) along and across the unit ahead turns with
// it where p sin(phi) + q cos(phi) = curvature L; its axle then moves along
// it at sqrt(p^2 + q^2 - (curvature L)^2), which sets its own rate's slope.
static Frame FrameOf(const Linkage& k, double curvature)
{
    Frame f;
    if constexpr (N == 2) {
        double p = 1.0, q = 0.0;
        double along[N] = {}, across[N] = {}, sine[N] = {}, cosine[N] = {};
        for (std::size_t i = 0; i < N; ++i) {
            const double rho = std::sqrt(p * p + q * q);
            const double s0 = curvature * k.length[i] / rho;
            if (!(std::fabs(s0) < 1.0) || !(rho > 0.0))
                return f;
            const double c0 = std::sqrt(1.0 - s0 * s0);
            const double sinTheta = q / rho, cosTheta = p / rho;
            sine[i] = s0 * cosTheta - c0 * sinTheta;
            cosine[i] = c0 * cosTheta + s0 * sinTheta;
            if (!(cosine[i] > 0.0))
                return f;
            f.centre[i] = sine[i] / (1.0 + cosine[i]);
            along[i] = rho * c0;
            across[i] = rho * s0;
            p = along[i];
            q = -k.hitchBehind[i] * curvature;
        }
        const double w1 = f.centre[0], w2 = f.centre[1];
        const double slope1 = 2.0 / (1.0 + w1 * w1);
        const double turnAhead = along[0] * slope1 * k.inverse[0];
        const double pulled = -across[0] * slope1;
        const double swung = -k.hitchBehind[0] * turnAhead;
        const double turn = (pulled * sine[1] + swung * cosine[1]) * k.inverse[1];
        f.a11 = -along[0] * k.inverse[0];
        f.a22 = -along[1] * k.inverse[1];
        f.a21 = 0.5 * (1.0 + w2 * w2) * (turnAhead - turn);
        f.on = true;
    }
    return f;
}

// The state between two moments of one step, by the step's own quartic
// through its stages (Dormand and Prince's continuous extension), in the
// piece's frame and turned back into angles.
struct Span {
    double from = 0.0, to = 0.0;
    Angles dense[5] = {};  // u at the start, then the quartic's terms
    Angles w1{};           // the angles at the end
    double curvature = 0.0;
    const Frame* frame = nullptr;

    Angles At(double station) const
    {
        const double h = to - from;
        const double t = h > 0.0 ? (station - from) / h : 1.0;
        const double s = 1.0 - t;
        Angles u{};
        for (std::size_t i = 0; i < kUnits; ++i)
            u[i] = dense[0][i] + t * (dense[1][i] + s * (dense[2][i] + t * (dense[3][i] + s * dense[4][i])));
        if (!frame->on)
            return u;
        const Angles z = Times(ExponentialAt(*frame, station - from), u);
        Angles w{};
        for (std::size_t i = 0; i < kUnits; ++i)
            w[i] = frame->centre[i] + z[i];
        return w;
    }
};

class AdaptiveDrive {
public:
    AdaptiveDrive(const SweptPathAlignment& alignment, const VehicleTrain& vehicle, double vehicleLength,
                  const SweptPathSettings& settings, SweptPath& result)
        : m_path(alignment), m_k(LinkageOf(vehicle)), m_vehicleLength(vehicleLength), m_keep(settings.keepPaths),
          m_result(result)
    {
        m_shortest = m_k.length[0];
        for (std::size_t i = 0; i < m_k.count; ++i) {
            m_shortest = std::min(m_shortest, m_k.length[i]);
            m_longest = std::max(m_longest, m_k.length[i]);
        }
        const double arcLength = m_path.ArcLength();
        // Once the front axle is past the PT every axle lies past the PC's
        // radius: a point within a vehicle length V of the front axle is seen
        // from the centre within asin(V / R) of it.
        m_clearOfPc = alignment.radius >= 2.0 * vehicleLength &&
                      arcLength >= 1.001 * alignment.radius * std::asin(vehicleLength / alignment.radius);
        // The kept paths: a point per step of the old drive's length, PC and PT among them.
        const double wanted = DefaultStep(vehicle, alignment.radius, vehicleLength);
        const double arcSteps = std::max(1.0, std::ceil(arcLength / wanted));
        m_arcStep = arcLength / arcSteps;
        m_step = arcLength >= wanted ? m_arcStep : wanted;
        m_result.step = m_step;
        if (m_keep)
            m_result.axlePaths.assign(m_k.count + 1, {});
    }

    void Run()
    {
        const double arcLength = m_path.ArcLength();
        const double curvature = m_path.Turn() / m_path.Radius();
        Moment start = Measure(0.0, Angles{});
        m_last = start;
        if (m_keep) {
            const double first = -std::ceil(m_vehicleLength / m_step) * m_step;
            for (double i = 0.0; first + i * m_step < -0.5 * m_step; i += 1.0)
                Keep(first + i * m_step, Angles{});
            Keep(0.0, Angles{});
        }
        Consider(start, nullptr);
        m_nextKept = 1.0;
        if (!Drive(curvature, arcLength, true))
            return;
        m_nextKept = 1.0;
        // The die-away refines the peaks where it ends the run.
        if (Drive(0.0, arcLength + kRunOutVehicleLengths * m_vehicleLength + m_step, false))
            Refine();
    }

private:
    // One piece of the alignment, to this station; false when the run ended on it.
    bool Drive(double curvature, double end, bool onArc)
    {
        Frame& linear = m_frames[onArc ? 0 : 1];
        linear = FrameOf(m_k, curvature);
        const Frame* frame = FrameFor(linear);
        Angles rate{};
        Rates(m_k, curvature, m_last.w, rate);
        double h = std::min(frame->on ? kFramedFirstStep * m_shortest : m_shortest / 4.0, end - m_last.station);
        while (m_last.station < end) {
            if (++m_steps > kMostAdaptiveSteps)
                return Stop();
            const bool toEnd = h >= end - m_last.station;
            if (toEnd)
                h = end - m_last.station;
            Span span;
            span.curvature = curvature;
            span.frame = frame;
            Angles nextRate{};
            double slowest = 0.0;
            const double error = Step(*frame, curvature, m_last.w, rate, h, span, nextRate, slowest);
            const double factor = StepFactor(error);
            if (!(error <= kTolerance) && h > 1e-9 * m_shortest) {
                h *= factor;
                continue;
            }
            const double to = toEnd ? end : m_last.station + h;
            span.from = m_last.station;
            span.to = to;
            const Angles& next = span.w1;
            bool finite = true;
            for (std::size_t i = 0; i < m_k.count; ++i)
                finite = finite && std::isfinite(next[i]);
            if (!finite || !(slowest > 0.0))
                return Jackknife(span);
            Moment moment = Measure(to, next);
            if (!onArc && moment.rearStation > m_path.ArcLength() && moment.largest < kDiedAway)
                return DieAway(span, moment);
            KeepUpTo(span, to, onArc);
            Consider(moment, &span);
            m_last = moment;
            rate = nextRate;
            if (!onArc && (DiesAwayLinearly(*frame, moment, end) || DiesAwayGeometrically(moment, end)))
                return false;
            if (onArc && Settled(rate) && to < end) {
                Settle(end);
                return true;
            }
            if (!frame->on)
                frame = FrameFor(linear);
            h = std::min(h * factor, frame->on ? kFramedLongestStep * m_vehicleLength : 3.0 * m_shortest);
        }
        return true;
    }

    // Far from the steady state the equations are far from linear: the
    // plain equations, in short steps, follow them there, until the angles
    // come near enough for the linear part to lead.
    const Frame* FrameFor(const Frame& linear) const
    {
        bool near = linear.on;
        for (std::size_t i = 0; i < m_k.count; ++i)
            near = near && std::fabs(m_last.w[i] - linear.centre[i]) <= kFramedDeparture;
        return near ? &linear : &m_plain;
    }

    // The rates of u in the frame at t into the step, and w there with its
    // own rates; returns the slowest axle's speed, as Rates.
    double FrameRates(const Frame& frame, double curvature, const Exponential& e, const Angles& u, Angles& g,
                      Angles& w, Angles& rate) const
    {
        if (!frame.on) {
            w = u;
            const double slowest = Rates(m_k, curvature, u, rate);
            g = rate;
            return slowest;
        }
        const Angles z = Times(e, u);
        for (std::size_t i = 0; i < N; ++i)
            w[i] = frame.centre[i] + z[i];
        const double slowest = Rates(m_k, curvature, w, rate);
        g = Solved(e, LessLinear(frame, z, rate));
        return slowest;
    }

    // The span's continuous extension from the step's ends and stages
    // 1, 3, 4, 5, 6 and 7.
    static void Continue(Span& span, double h, const Angles& u0, const Angles& u1, std::array<const Angles*, 6> k)
    {
        static constexpr double kDense[6] = {-12715105075.0 / 11282082432.0, 87487479700.0 / 32700410799.0,
                                             -10690763975.0 / 1880347072.0,  701980252875.0 / 199316789632.0,
                                             -1453857185.0 / 822651844.0,    69997945.0 / 29380423.0};
        for (std::size_t i = 0; i < kUnits; ++i) {
            const double difference = u1[i] - u0[i], spline = h * (*k[0])[i] - difference;
            double last = 0.0;
            for (std::size_t j = 0; j < 6; ++j)
                last += kDense[j] * (*k[j])[i];
            span.dense[0][i] = u0[i];
            span.dense[1][i] = difference;
            span.dense[2][i] = spline;
            span.dense[3][i] = difference - h * (*k[5])[i] - spline;
            span.dense[4][i] = h * last;
        }
    }

    // One step of Dormand-Prince 5(4) on u from w and its rates; fills the
    // span's ends and returns the error estimate.
    double Step(const Frame& frame, double curvature, const Angles& w, const Angles& rate, double h, Span& span,
                Angles& nextRate, double& slowest) const
    {
        const std::size_t n = m_k.count;
        Angles u0 = w;
        if (frame.on) {
            for (std::size_t i = 0; i < n; ++i)
                u0[i] = w[i] - frame.centre[i];
        }
        // E(0) is the identity.
        const Angles k1 = frame.on ? LessLinear(frame, u0, rate) : rate;
        Angles k2{}, k3{}, k4{}, k5{}, k6{}, y{}, at{}, atRate{};
        Exponential stage[5];
        if (frame.on)
            StageExponentials(frame, h, stage);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = u0[i] + h * (1.0 / 5.0) * k1[i];
        FrameRates(frame, curvature, stage[0], y, k2, at, atRate);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = u0[i] + h * (3.0 / 40.0 * k1[i] + 9.0 / 40.0 * k2[i]);
        FrameRates(frame, curvature, stage[1], y, k3, at, atRate);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = u0[i] + h * (44.0 / 45.0 * k1[i] - 56.0 / 15.0 * k2[i] + 32.0 / 9.0 * k3[i]);
        FrameRates(frame, curvature, stage[2], y, k4, at, atRate);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = u0[i] + h * (19372.0 / 6561.0 * k1[i] - 25360.0 / 2187.0 * k2[i] + 64448.0 / 6561.0 * k3[i] -
                               212.0 / 729.0 * k4[i]);
        FrameRates(frame, curvature, stage[3], y, k5, at, atRate);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = u0[i] + h * (9017.0 / 3168.0 * k1[i] - 355.0 / 33.0 * k2[i] + 46732.0 / 5247.0 * k3[i] +
                               49.0 / 176.0 * k4[i] - 5103.0 / 18656.0 * k5[i]);
        FrameRates(frame, curvature, stage[4], y, k6, at, atRate);
        Angles u1{};
        for (std::size_t i = 0; i < n; ++i)
            u1[i] = u0[i] + h * (35.0 / 384.0 * k1[i] + 500.0 / 1113.0 * k3[i] + 125.0 / 192.0 * k4[i] -
                                 2187.0 / 6784.0 * k5[i] + 11.0 / 84.0 * k6[i]);
        Angles k7{};
        slowest = FrameRates(frame, curvature, stage[4], u1, k7, span.w1, nextRate);
        Continue(span, h, u0, u1, {&k1, &k3, &k4, &k5, &k6, &k7});
        Angles e{};
        for (std::size_t i = 0; i < n; ++i)
            e[i] = h * (71.0 / 57600.0 * k1[i] - 71.0 / 16695.0 * k3[i] + 71.0 / 1920.0 * k4[i] -
                        17253.0 / 339200.0 * k5[i] + 22.0 / 525.0 * k6[i] - 1.0 / 40.0 * k7[i]);
        // As a sideways move of the axles: in angles, E(h) e.
        if (frame.on)
            e = Times(stage[4], e);
        double error = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            error = std::max(error, 2.0 * m_k.length[i] * std::fabs(e[i]));
        return std::isfinite(error) ? error : std::numeric_limits<double>::infinity();
    }

    // No unit turns any more: the rest of the arc is the same turned.
    bool Settled(const Angles& rate) const
    {
        if (m_last.station < m_vehicleLength)
            return false;
        double fastest = 0.0;
        for (std::size_t i = 0; i < m_k.count; ++i)
            fastest = std::max(fastest, std::fabs(rate[i]));
        return 2.0 * fastest * m_vehicleLength <= kSettled;
    }

    void Settle(double end)
    {
        m_result.reachedSteadyState = true;
        const double from = m_last.station;
        if (m_keep) {
            // A degree at a time, so that the kept paths stay arcs.
            const double rest = end - from;
            const double pieces = std::ceil(rest / m_path.Radius() * 180.0 / kPi);
            for (double piece = 1.0; piece <= pieces; piece += 1.0)
                Keep(piece == pieces ? end : from + rest * piece / pieces, m_last.w);
        }
        Moment moment = Measure(end, m_last.w);
        Consider(moment, nullptr);
        m_last = moment;
    }

    // Once every angle is within about six degrees of straight past the PT,
    // with no figure left to grow, the rest is the linear part alone: the
    // state at any station is exp(A s) times the one now, to far below the
    // tolerance. Without kept paths the die-away is then found on that
    // solution instead of stepped to.
    bool DiesAwayLinearly(const Frame& frame, const Moment& moment, double end)
    {
        if (m_keep || !frame.on || !(moment.rearStation > m_path.ArcLength()) || !(moment.largest > kDiedAway) ||
            !(RearRising(moment) < 0.0) || !(RearSize(moment) < m_rearPeak.value) ||
            !(moment.width < m_widthPeak.value))
            return false;
        for (std::size_t i = 0; i < m_k.count; ++i) {
            if (!(std::fabs(moment.w[i] - frame.centre[i]) <= kLinearTail))
                return false;
        }
        Span linear;
        linear.from = moment.station;
        linear.to = std::min(end, moment.station + 2.0 * m_longest * std::log(moment.largest / kDiedAway) + m_shortest);
        linear.curvature = 0.0;
        linear.frame = &frame;
        for (std::size_t i = 0; i < m_k.count; ++i)
            linear.dense[0][i] = moment.w[i] - frame.centre[i];
        linear.w1 = linear.At(linear.to);
        const Moment beyond = Measure(linear.to, linear.w1);
        if (!(beyond.largest < kDiedAway) || !(beyond.rearStation > m_path.ArcLength()))
            return false;
        return !DieAway(linear, beyond);
    }

    // Past the PT the vehicle straightens out: linearised about the
    // straight, each unit's angle decays at 1 / L of its own length and is
    // fed by the units ahead, so that in the end every axle's off-tracking
    // shrinks as exp(-s / L) of the longest unit. Once the largest has
    // shrunk by that law to a fiftieth of a per cent over two steps in a
    // row, no figure can grow any more, and the law says where the
    // off-tracking falls below 0.01 ft: the figures alone end the run there.
    // The kept paths drive it out.
    bool DiesAwayGeometrically(const Moment& moment, double end)
    {
        const Moment before = m_tail[1];
        const Moment first = m_tail[0];
        m_tail[0] = before;
        m_tail[1] = moment;
        if (m_keep || !(moment.rearStation > m_path.ArcLength()) || !(moment.largest > kDiedAway) ||
            !(first.rearStation > m_path.ArcLength()) || !(first.largest > before.largest) ||
            !(before.largest > moment.largest))
            return false;
        const double rate = 1.0 / m_longest;
        const auto agrees = [rate](const Moment& a, const Moment& b) {
            const double measured = std::log(a.largest / b.largest) / (b.station - a.station);
            return std::fabs(measured - rate) <= kGeometric * rate;
        };
        if (!agrees(first, before) || !agrees(before, moment))
            return false;
        if (!(std::fabs(moment.rear) < m_rearPeak.value && moment.width < m_widthPeak.value) ||
            m_rearPeak.index + 2 > m_index || m_widthPeak.index + 2 > m_index)
            return false;
        const double beyond = m_longest * std::log(moment.largest / kDiedAway);
        if (!(moment.station + beyond <= end))
            return false;
        m_result.diedAway = true;
        m_result.dieAwayStation = moment.rearStation + beyond;
        Refine();
        return true;
    }

    bool Stop()
    {
        Refine();
        return false;
    }

    // A unit came to a right angle within the span: the run ends where it did.
    bool Jackknife(const Span& span)
    {
        double good = span.from, bad = span.to;
        Angles rate{};
        for (int i = 0; i < 40 && bad - good > 1e-9 * m_shortest; ++i) {
            const double mid = 0.5 * (good + bad);
            if (Rates(m_k, span.curvature, span.At(mid), rate) > 0.0)
                good = mid;
            else
                bad = mid;
        }
        if (good > span.from) {
            const Angles w = span.At(good);
            const Moment moment = Measure(good, w);
            KeepUpTo(span, good, span.curvature != 0.0);
            if (m_keep)
                Keep(good, w);
            Consider(moment, &span);
        }
        Refine();
        Jackknifed(m_result);
        return false;
    }

    // The off-tracking fell below the last hundredth of a foot within the span.
    bool DieAway(const Span& span, const Moment& below)
    {
        Moment found = below;
        if (m_last.largest >= kDiedAway && m_last.rearStation > m_path.ArcLength() && m_last.largest > 0.0 &&
            below.largest > 0.0) {
            // The off-tracking dies away as an exponential: the secant of its logarithm.
            double a = span.from, b = span.to;
            // Aimed a little below the hundredth, so that the moment found
            // is below it however its off-tracking is measured again.
            const double aim = kDiedAway * (1.0 - 5e-5);
            double la = std::log(m_last.largest / aim), lb = std::log(below.largest / aim);
            // Regula falsi, the end kept twice running weighed by half
            // (Illinois), so that a long span closes in from both ends.
            int kept = 0;
            for (int i = 0; i < 24 && la > 0.0 && lb < 0.0; ++i) {
                const double x = a + (b - a) * la / (la - lb);
                const Moment m = Measure(x, span.At(x));
                if (!(m.largest > 0.0))
                    break;
                const double lx = std::log(m.largest / aim);
                if (lx >= 0.0) {
                    a = x;
                    la = lx;
                    if (kept > 0)
                        lb *= 0.5;
                    kept = 1;
                } else {
                    b = x;
                    lb = lx;
                    found = m;
                    if (kept < 0)
                        la *= 0.5;
                    kept = -1;
                }
                if (lx < 0.0 && lx > -1e-4)
                    break;
            }
        }
        KeepUpTo(span, found.station, false);
        if (m_keep && found.station > m_keptUpTo)
            Keep(found.station, found.w);
        Consider(found, &span);
        m_result.diedAway = true;
        m_result.dieAwayStation = found.rearStation;
        Refine();
        return false;
    }

    // The rear axle's station is found on the arc only where it is asked
    // for: past the PT it is found in any case, for the die-away.
    Moment Measure(double station, const Angles& w, bool wantStation = false) const
    {
        Moment m;
        m.station = station;
        m.w = w;
        Vec axles[kUnits + 1];
        const Vec rearVelocity = AxlesAndRearVelocity(m_k, w, axles);
        bool placed = false;
        FrontPath::Place place;
        double inside = 0.0, outside = 0.0;
        for (std::size_t i = 1; i <= m_k.count; ++i) {
            const bool rear = i == m_k.count;
            OffTrackingSample sample;
            Vec growing;
            if (!m_path.NearestInFrame(station, axles[i], wantStation && rear, m_clearOfPc, sample,
                                       rear ? &growing : nullptr)) {
                if (!placed) {
                    place = m_path.PlaceAt(station);
                    placed = true;
                }
                const Vec d = place.direction;
                const Vec world{axles[i].x * d.x - axles[i].y * d.y, axles[i].x * d.y + axles[i].y * d.x};
                sample = m_path.NearestFromFront(place, world, wantStation && rear, rear ? &growing : nullptr);
                // Back into the front axle's frame.
                growing = Vec{growing.x * d.x + growing.y * d.y, growing.y * d.x - growing.x * d.y};
            }
            if (rear)
                m.rearSlope = Dot(growing, rearVelocity);
            inside = std::max(inside, sample.offTracking);
            outside = std::min(outside, sample.offTracking);
            m.largest = std::max(m.largest, std::fabs(sample.offTracking));
            if (rear) {
                m.rear = sample.offTracking;
                m.rearStation = sample.station;
            }
        }
        m.width = inside - outside;
        return m;
    }

    // The largest of each figure so far, as sampled at the steps' ends; a
    // sampled largest between two smaller neighbours is kept with the spans
    // on either side, to be refined between them.
    struct Peak {
        double value = -1.0;
        Moment at;
        std::size_t index = 0;
        bool hasLeft = false;
        bool interior = false;
        Moment before, after;
        Span left, right;
    };

    // The next moment, reached over this span (none: a jump, or the start).
    void Consider(const Moment& moment, const Span* span)
    {
        ++m_index;
        // The sampled largest, where it first comes within a micro-foot of it.
        // The rear's top is found within its step (ConsiderTop), so its
        // sample keeps no spans.
        Update(m_rearPeak, std::fabs(moment.rear), std::fabs(moment.rear) > m_rearPeak.value + 1e-6, moment, nullptr);
        Update(m_widthPeak, moment.width, moment.width > m_widthPeak.value, moment, span);
        if (span)
            ConsiderTop(m_previous, moment, *span);
        m_previous = moment;
    }

    void Update(Peak& peak, double value, bool larger, const Moment& moment, const Span* span)
    {
        if (larger || peak.value < 0.0) {
            peak.value = value;
            peak.at = moment;
            peak.index = m_index;
            peak.interior = false;
            peak.hasLeft = span != nullptr;
            if (span) {
                peak.before = m_previous;
                peak.left = *span;
            }
        } else if (peak.index + 1 == m_index && peak.hasLeft && span) {
            peak.interior = true;
            peak.after = moment;
            peak.right = *span;
        }
    }

    // Brent's parabolic step through x, w and v within (a, b): false where
    // it would not halve the step before last (e) or leave the interval.
    static bool ParabolaStep(double a, double b, double x, double w, double v, double fx, double fw, double fv,
                             double tolerance, double& d, double& e)
    {
        const double r = (x - w) * (fx - fv);
        double q = (x - v) * (fx - fw);
        double p = (x - v) * q - (x - w) * r;
        q = 2.0 * (q - r);
        if (q > 0.0)
            p = -p;
        q = std::fabs(q);
        if (!(std::fabs(p) < std::fabs(0.5 * q * e) && p > q * (a - x) && p < q * (b - x)))
            return false;
        e = d;
        d = p / q;
        const double u = x + d;
        if (u - a < 2.0 * tolerance || b - u < 2.0 * tolerance)
            d = 0.5 * (a + b) >= x ? tolerance : -tolerance;
        return true;
    }

    // The peak of a figure between the moments either side of its largest
    // sample, by Brent's search on the spans' cubics: parabolas through the
    // three best points so far, and a golden section of the wider side where
    // a parabola does not halve the step before last (a peak just past the
    // PT is no parabola over a long span).
    template <typename Figure>
    Moment Refined(const Peak& peak, Figure figure) const
    {
        constexpr double kGolden = 0.3819660112501051;
        double a = peak.before.station, b = peak.after.station;
        Moment best = peak.at;
        // The first try is the parabola through the largest sample and
        // its neighbours.
        double x = best.station, w = peak.after.station, v = peak.before.station;
        double fx = -figure(best), fw = -figure(peak.after), fv = -figure(peak.before);
        double d = b - a, e = 2.0 * d;
        int flat = 0;
        for (int i = 0; i < 40; ++i) {
            const double middle = 0.5 * (a + b);
            const double tolerance = 0.5 * kPeakStation;
            if (std::fabs(x - middle) <= 2.0 * tolerance - 0.5 * (b - a))
                break;
            const bool golden = !(std::fabs(e) > tolerance) || !ParabolaStep(a, b, x, w, v, fx, fw, fv, tolerance, d, e);
            if (golden) {
                e = x >= middle ? a - x : b - x;
                d = kGolden * e;
            }
            const double u = std::fabs(d) >= tolerance ? x + d : x + (d >= 0.0 ? tolerance : -tolerance);
            const Span& span = u <= peak.left.to ? peak.left : peak.right;
            const Moment m = Measure(u, span.At(u));
            const double fu = -figure(m);
            // Converged: a parabola's step within the tolerance, or twice
            // running a figure that no longer changes (a flat top, whose
            // station no digit shown could tell).
            flat = std::fabs(fu - fx) <= kFlatPeak ? flat + 1 : 0;
            const bool converged = (!golden && std::fabs(u - x) <= tolerance) || flat >= 2;
            if (fu <= fx) {
                (u >= x ? a : b) = x;
                v = w;
                fv = fw;
                w = x;
                fw = fx;
                x = u;
                fx = fu;
                best = m;
            } else {
                (u < x ? a : b) = u;
                if (fu <= fw || w == x) {
                    v = w;
                    fv = fw;
                    w = u;
                    fw = fu;
                } else if (fu <= fv || v == x || v == w) {
                    v = u;
                    fv = fu;
                }
            }
            if (converged)
                break;
        }
        return best;
    }

    // Where the slope of the cubic through two points' values and slopes
    // vanishes at a top, as a fraction of the way from the first to the
    // second; the middle where it has none between them.
    static double CubicTop(double h, double g0, double s0, double g1, double s1)
    {
        const double a = 6.0 * (g0 - g1) + 3.0 * h * (s0 + s1);
        const double b = 6.0 * (g1 - g0) - h * (4.0 * s0 + 2.0 * s1);
        const double c = h * s0;
        const auto top = [a, b](double t) { return t > 0.0 && t < 1.0 && 2.0 * a * t + b <= 0.0; };
        if (std::fabs(a) <= 1e-12 * (std::fabs(b) + std::fabs(c))) {
            const double t = -c / b;
            return top(t) ? t : 0.5;
        }
        const double discriminant = b * b - 4.0 * a * c;
        if (!(discriminant >= 0.0))
            return 0.5;
        const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
        const double t1 = q / a, t2 = q != 0.0 ? c / q : -1.0;
        return top(t1) ? t1 : top(t2) ? t2 : 0.5;
    }

    // The size of the rear axle's off-tracking, and its slope.
    static double RearSize(const Moment& m) { return std::fabs(m.rear); }
    static double RearRising(const Moment& m) { return m.rear >= 0.0 ? m.rearSlope : -m.rearSlope; }

    // A step over which the rear axle's off-tracking rises, then falls: it
    // tops out within, near the top of the cubic through the ends' values
    // and slopes.
    struct Top {
        bool found = false;
        double estimate = 0.0;
        Moment low, high;
        Span span;
    };

    void ConsiderTop(const Moment& low, const Moment& high, const Span& span)
    {
        // The size has a corner where the rear crosses the front axle's path.
        if (!(RearRising(low) >= 0.0) || !(RearRising(high) <= 0.0) || !(low.rear * high.rear > 0.0))
            return;
        const double h = high.station - low.station;
        const double t = CubicTop(h, RearSize(low), RearRising(low), RearSize(high), RearRising(high));
        const double t2 = t * t, t3 = t2 * t;
        // No higher than the steeper end's slope could climb in half the step.
        const double estimate =
            std::min((2 * t3 - 3 * t2 + 1) * RearSize(low) + (t3 - 2 * t2 + t) * h * RearRising(low) +
                         (-2 * t3 + 3 * t2) * RearSize(high) + (t3 - t2) * h * RearRising(high),
                     std::max(RearSize(low), RearSize(high)) + 0.5 * h * std::max(RearRising(low), -RearRising(high)));
        if (!m_top.found || estimate > m_top.estimate)
            m_top = Top{true, estimate, low, high, span};
    }

    // The top within its step, where the slope vanishes: on the cubics
    // through the ends' values and slopes, the middle when an end has held
    // twice running.
    Moment RefinedTop(const Top& top) const
    {
        Moment low = top.low, high = top.high;
        Moment best = RearSize(low) >= RearSize(high) ? low : high;
        int held = 0, flat = 0;
        for (int i = 0; i < 40; ++i) {
            const double h = high.station - low.station;
            const double steepest = std::max(RearRising(low), -RearRising(high));
            if (!(h > kPeakStation) || !(steepest * h > kFlatPeak))
                break;
            const double t = std::abs(held) >= 2
                                 ? 0.5
                                 : CubicTop(h, RearSize(low), RearRising(low), RearSize(high), RearRising(high));
            const double x = low.station + t * h;
            const Moment m = Measure(x, top.span.At(x));
            // Twice running no gain above the flat top's: the slopes, of
            // the equations, and the values, of the span's quartic, differ
            // in their last digits, and no digit shown can move.
            flat = std::fabs(RearSize(m) - RearSize(best)) <= kFlatPeak ? flat + 1 : 0;
            if (RearSize(m) > RearSize(best))
                best = m;
            if (flat >= 2)
                break;
            // held counts the times running the high end (above 0) or the
            // low end (below 0) stayed.
            if (RearRising(m) >= 0.0) {
                low = m;
                held = held > 0 ? held + 1 : 1;
            } else {
                high = m;
                held = held < 0 ? held - 1 : -1;
            }
        }
        return best;
    }

    void Refine()
    {
        // The largest sample, unless a step tops out above it.
        Moment rear = m_rearPeak.at;
        if (m_top.found && m_top.estimate > RearSize(rear) + kFlatPeak) {
            const Moment top = RefinedTop(m_top);
            if (RearSize(top) > RearSize(rear))
                rear = top;
        }
        m_result.maxOffTracking = rear.rear;
        m_result.maxOffTrackingStation = Measure(rear.station, rear.w, true).rearStation;
        // Most often the rear axle alone is off the front axle's path, at
        // the widest sample and at the rear's top: the band is widest there.
        Moment width = m_widthPeak.at;
        if (width.width == RearSize(width) && rear.width == RearSize(rear) && rear.width >= width.width)
            width = rear;
        else if (m_widthPeak.interior)
            width = Refined(m_widthPeak, [](const Moment& m) { return m.width; });
        m_result.sweptWidth = width.width;
    }

    // The kept paths' points of the span up to this station.
    void KeepUpTo(const Span& span, double upTo, bool onArc)
    {
        if (!m_keep)
            return;
        const double arcLength = m_path.ArcLength();
        for (;;) {
            double station = arcLength + m_nextKept * m_step;
            if (onArc)
                station = m_nextKept * m_arcStep >= arcLength - 1e-9 * m_arcStep ? arcLength : m_nextKept * m_arcStep;
            if (station > upTo)
                break;
            if (station > m_keptUpTo)
                Keep(station, station >= span.to ? span.w1 : span.At(station));
            m_nextKept += 1.0;
            if (onArc && station >= arcLength)
                break;
        }
    }

    void Keep(double station, const Angles& w)
    {
        const FrontPath::Place place = m_path.PlaceAt(station);
        Vec axles[kUnits + 1];
        AxlesFromFront(m_k, place.direction, w, axles);
        const Vec front = m_path.At(place);
        for (std::size_t i = 0; i <= m_k.count; ++i)
            m_result.axlePaths[i].push_back(ToPoint(front + axles[i]));
        m_result.rearProfile.push_back(m_path.NearestFromFront(place, axles[m_k.count], true));
        m_keptUpTo = station;
    }

    const FrontPath m_path;
    const Linkage m_k;
    const double m_vehicleLength;
    const bool m_keep;
    SweptPath& m_result;
    double m_shortest = 0.0;
    bool m_clearOfPc = false;
    double m_arcStep = 0.0, m_step = 0.0;
    double m_nextKept = 1.0;
    double m_keptUpTo = -std::numeric_limits<double>::infinity();
    std::size_t m_steps = 0;
    Moment m_last;
    Moment m_previous;
    std::size_t m_index = 0;
    Peak m_rearPeak, m_widthPeak;
    Top m_top;
    // The arc's frame and the outgoing tangent's, which the spans refer to.
    Frame m_frames[2];
    const Frame m_plain;
    double m_longest = 0.0;
    // The last two moments past the PT, oldest first.
    Moment m_tail[2];
};
};  // Adaptive

void DriveAdaptively(const SweptPathAlignment& alignment, const VehicleTrain& vehicle, double vehicleLength,
                     const SweptPathSettings& settings, SweptPath& result)
{
    switch (vehicle.units.size()) {
    case 1:
        return Adaptive<1>::AdaptiveDrive(alignment, vehicle, vehicleLength, settings, result).Run();
    case 2:
        return Adaptive<2>::AdaptiveDrive(alignment, vehicle, vehicleLength, settings, result).Run();
    case 3:
        return Adaptive<3>::AdaptiveDrive(alignment, vehicle, vehicleLength, settings, result).Run();
    default:
        return Adaptive<4>::AdaptiveDrive(alignment, vehicle, vehicleLength, settings, result).Run();
    }
}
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
    if (settings.step > 0.0 || !DrivesAdaptively(vehicle, vehicleLength))
        DriveInSteps(alignment, vehicle, vehicleLength, settings, result);
    else
        DriveAdaptively(alignment, vehicle, vehicleLength, settings, result);
    return result;
}


bool OffTrackingFormulaOutOfRange(double radius, double centralAngle, double effectiveLength)
{
    const double x = (radius * centralAngle * (-0.015)) / effectiveLength + 0.216;
    return x > 0;
}


std::string SimulationNote(const SweptPath& path, UnitSystem units)
{
    if (!path.simulated)
        return path.reason;
    std::string note;
    if (path.formulaOutOfRange)
        note = "The off-tracking formula does not hold for so short a curve: the simulated off-tracking is " +
               LengthText(path.maxOffTracking, units) + ".";
    const std::string& more =
        !path.followsArc ? path.jackknifeReason
                         : std::string(path.diedAway ? "" : "The off-tracking had not died away when the run stopped.");
    if (!more.empty())
        note += (note.empty() ? "" : " ") + more;
    return note;
}
