#pragma once

// The swept path by simulation: the vehicle driven at low speed, without
// slip, along the tangent, the arc and the tangent of a curve. The front
// axle's centre follows the alignment; each following axle trails its hitch
// point as a wheel on a rod does (it moves only along its own unit, toward
// the hitch: the tractrix condition).
//
// Beside the curve's boxes, never in them: the empirical off-tracking T and
// the lane width W = T + 12 stay what ComputeCurve writes. The simulation
// gives what that formula cannot: the off-tracking building up after the PC
// and dying away after the PT, short curves where the formula turns
// negative, and curves whose effective length exceeds the radius.
//
// Method and its error. Each following unit's angle to the one ahead obeys
// an ordinary differential equation in the front axle's travel; on each
// piece of the alignment (tangent, arc, tangent) its curvature is constant,
// so the equations do not depend on the station. For the page's vehicles
// (two units) the linear part of the equations about the piece's steady
// state is solved exactly (a matrix exponential in closed form), and what
// is left, the departure from linear, by Dormand-Prince 5(4) with an
// adaptive step, each step's error estimate held below 0.0003 ft of an
// axle's sideways place: as the off-tracking builds up or dies away the
// steps grow to a few vehicle lengths. Far from the steady state (angles
// above about 33 degrees) and for other trains the plain equations are
// stepped, in steps of at most three times the shortest unit. Between
// steps the state comes from each step's own continuous extension. The
// rear axle's largest off-tracking is found where the slope of its size
// (from the axle's motion) vanishes within a step; the swept width's on
// parabolas between samples. Over the table of
// tests/core/swept_path_test.cpp the figures agree with a drive in small
// equal steps (each unit moved by the exact tractrix of a straight pull
// along its hitch's chord, a second-order scheme) to 0.001 ft, and the
// largest off-tracking's station with that drive's top to 0.01 ft. A unit
// shorter than half a foot or than a two-hundredth of the vehicle makes the
// equations stiff; such a train is driven in the small steps.
//
// Limits. Axles are points on the vehicle's centreline: the widths of the
// axles and the overhangs are not modelled, nor slip, speed or the tyres'
// cornering. A unit pulled at 90 degrees or more to its hitch's path would
// have to back up: the simulation stops there and says the vehicle cannot
// follow the arc (a jackknife). Once no unit turns against the one ahead
// any more (the steady state), the rest of the arc is the same turned, and
// is taken in one step, so that the cost does not grow with the curve's
// length. The run stops as soon as every axle's off-tracking is below
// 0.01 ft past the PT; without kept paths, as soon as the die-away follows
// the exponential of the longest unit closely enough to say where that is,
// or the angles are near enough straight for the linear part alone to say.

#include "core/curve/curve_record.h"
#include "core/curve/plan_point.h"
#include "core/units/unit_system.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// One unit of a vehicle as it trails: its axle (the centre of its axle
// group) trails the hitch, this far behind it; the next unit hitches this far
// behind the axle (negative: ahead of it). The first unit's hitch is the
// front (steering) axle.
struct TrailingUnit {
    double length = 0.0;       // ft
    double hitchBehind = 0.0;  // ft
};

// A vehicle's units from the front, held in place: the page's vehicles have
// at most three, and a run of numbers only allocates nothing.
class TrainUnits {
public:
    static constexpr std::size_t kCapacity = 4;

    TrainUnits() = default;
    TrainUnits(std::initializer_list<TrailingUnit> units)
    {
        for (const TrailingUnit& unit : units)
            push_back(unit);
    }
    // A unit past the capacity is not kept.
    void push_back(const TrailingUnit& unit)
    {
        if (m_size < kCapacity)
            m_units[m_size++] = unit;
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const TrailingUnit& operator[](std::size_t i) const { return m_units[i]; }
    TrailingUnit& operator[](std::size_t i) { return m_units[i]; }
    const TrailingUnit* begin() const { return m_units.data(); }
    const TrailingUnit* end() const { return m_units.data() + m_size; }

private:
    std::array<TrailingUnit, kCapacity> m_units{};
    std::size_t m_size = 0;
};

// A vehicle as the simulation drives it: its units from the front.
struct VehicleTrain {
    TrainUnits units;

    // The square of the effective length: the sum of the units' squared
    // lengths less the squared hitch offsets (every hitch but the last
    // unit's, which pulls nothing). Negative when the rear tracks outside.
    double EffectiveLengthSquared() const;
    // R - sqrt(R^2 - E^2): the off-tracking a long arc of this radius
    // tends to. Not a number where E > R.
    double SteadyStateOffTracking(double radius) const;
};

// The units of the curve page's vehicle from its three lengths, as the
// effective length reads them:
// - standard tractor-trailer: the tractor (Length 1) with the kingpin over
//   its drive axles, the trailer (Length 2); a Length 3 other than 0 is a
//   second trailer hitched over the first one's axles, so that
//   E^2 = L1^2 + L2^2 + L3^2;
// - stinger-type log truck: the truck (Length 1) with the stinger's hitch
//   Length 2 behind its drive axles (a negative Length 2 puts it ahead),
//   the trailer (Length 3): E^2 = L1^2 - L2^2 + L3^2.
// A negative Length 1 or 3 counts by its size; a unit of length 0 is kept
// (its axle rides on its hitch).
VehicleTrain TrainFromLengths(std::int32_t vehicleType, double length1, double length2, double length3);

// The alignment the front axle drives, in the curve plan's frame: feet, x
// east, y north, the PI at 0,0.
struct SweptPathAlignment {
    double inAzimuth = 0.0;     // degrees clockwise from north, the direction of travel
    double outAzimuth = 0.0;
    bool turnsRight = false;
    double radius = 0.0;        // ft
    double centralAngle = 0.0;  // degrees, above 0 and below 180
    PlanPoint pc, pt, centre;

    double ArcLength() const;  // R times the central angle in radians
};

// The alignment of a curve from its radius, central angle and azimuths,
// placed as BuildCurvePlan places it.
SweptPathAlignment CurveAlignment(double radius, double centralAngle, std::int32_t foresight, std::int32_t backsight);

// The off-tracking of one axle at one moment: its distance from the front
// axle's path (the alignment), positive toward the inside of the curve, and
// the station of the path's nearest point, from the PC (negative: before it,
// above the arc's length: past the PT).
struct OffTrackingSample {
    double station = 0.0;      // ft
    double offTracking = 0.0;  // ft
};

struct SweptPath {
    bool simulated = false;  // false: nothing below holds but the reason
    std::string reason;      // why there is no simulated path, for the user

    // The vehicle drove the curve through. False: a unit jackknifed (see
    // the header's limits); the paths stop there and the numbers are those
    // up to that moment.
    bool followsArc = true;
    std::string jackknifeReason;

    // The rear axle's off-tracking of the largest size, and where its
    // nearest point on the alignment lies. Negative where the rear tracks
    // outside the front axle's path (a stinger longer than its trailer).
    double maxOffTracking = 0.0;         // ft
    double maxOffTrackingStation = 0.0;  // ft from the PC
    // R - sqrt(R^2 - E^2), what a long arc tends to; not a number for E > R.
    double steadyStateOffTracking = 0.0;  // ft
    // Whether the arc was long enough for the off-tracking to settle.
    bool reachedSteadyState = false;
    // The widest band, at one moment, from the outermost to the innermost
    // axle centre across the front axle's path. The vehicle's own width is
    // not in it.
    double sweptWidth = 0.0;  // ft
    // Where the rear axle's off-tracking died away below 0.01 ft past the
    // PT (a station from the PC), and whether it did within the run.
    bool diedAway = false;
    double dieAwayStation = 0.0;  // ft

    // Where the off-tracking formula of the boxes holds no more: its
    // exponent x > 0 (R times the central angle over E below 14.4) makes T
    // negative. Set by the simulation of an Apply (core/plan); records then
    // give the simulated value.
    bool formulaOutOfRange = false;

    double step = 0.0;  // ft of the front axle's travel between kept points
    // Each axle's path as a polyline, one point per step (the steady part of
    // a long arc at most a degree apart): [0] the front axle, then each
    // unit's axle in order; the rear axle's path is the last.
    std::vector<std::vector<PlanPoint>> axlePaths;
    // The rear axle's off-tracking at each point of its path.
    std::vector<OffTrackingSample> rearProfile;

    const std::vector<PlanPoint>& FrontPath() const { return axlePaths.front(); }
    const std::vector<PlanPoint>& RearPath() const { return axlePaths.back(); }
};

// How the simulation runs. The figures never depend on keepPaths (the kept
// points are read off the same solution), but for the die-away's station,
// which the figures alone take from its exponential, within about a foot.
// A step above 0 drives in equal steps of that length instead, the check
// of the default drive.
struct SweptPathSettings {
    double step = 0.0;      // ft
    bool keepPaths = true;  // false: the figures only, nothing allocated
};

// Drives the vehicle along the alignment. The vehicle starts straight on
// the incoming tangent, its front axle one vehicle length (the sum of its
// units' lengths and hitch offsets) before the PC, and runs on past the PT
// until every axle's off-tracking is below 0.01 ft.
SweptPath SimulateSweptPath(const SweptPathAlignment& alignment, const VehicleTrain& vehicle,
                            const SweptPathSettings& settings = {});

// Whether the empirical off-tracking formula leaves its range for this
// radius, central angle (degrees) and effective length: its exponent
// x = (R D (-0.015)) / E + 0.216, as ComputeCurve evaluates it, above 0.
bool OffTrackingFormulaOutOfRange(double radius, double centralAngle, double effectiveLength);

// What a record says beside the simulated figures; empty when there is
// nothing to say: why there is no simulation; the formula of the boxes out
// of its range, with the simulated value; the jackknife, or an
// off-tracking that had not died away when the run stopped.
std::string SimulationNote(const SweptPath& path, UnitSystem units);
