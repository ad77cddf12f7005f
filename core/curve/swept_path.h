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
// Method and its error. The front axle advances in equal steps of arc
// length along the alignment (PC and PT fall on steps). Over one step each
// following unit is pulled by its hitch moving along the straight chord
// from its old place to its new one, and the unit is moved by the exact
// solution of the tractrix for a straight pull: tan(psi/2) shrinks by
// exp(-d/L), psi the angle between the unit and the pull, d the chord, L the
// unit's length. The axle stays exactly L from its hitch at every step, and
// the step is stable for any step length. Replacing each hitch path by its
// chords makes the scheme second order: at the default step (0.5 ft, or a
// hundredth of the shortest unit where that is longer; at most R/80 and a
// tenth of the shortest unit) the steady-state off-tracking on a
// long arc differs from R - sqrt(R^2 - E^2) by less than 0.0005 ft over
// the table of tests/core/swept_path_test.cpp, and halving the step changes
// the largest off-tracking of the 90-degree, 41-ft check by under 0.001 ft.
//
// Limits. Axles are points on the vehicle's centreline: the widths of the
// axles and the overhangs are not modelled, nor slip, speed or the tyres'
// cornering. A unit pulled at 90 degrees or more to its hitch's path would
// have to back up: the simulation stops there and says the vehicle cannot
// follow the arc (a jackknife). Once every axle's distance from the centre
// of the arc has stopped changing (the steady state), the rest of the arc
// is the same turned, and is taken in one step, so that the cost does not
// grow with the curve's length.

#include "core/curve/curve_record.h"
#include "core/curve/plan_point.h"

#include <cstdint>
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

// A vehicle as the simulation drives it: its units from the front.
struct VehicleTrain {
    std::vector<TrailingUnit> units;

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
    // negative. Set by SimulateCurve; records then give the simulated value.
    bool formulaOutOfRange = false;

    double step = 0.0;  // ft of the front axle's travel between points
    // Each axle's path as a polyline, one point per step (the steady part of
    // a long arc at most a degree apart): [0] the front axle, then each
    // unit's axle in order; the rear axle's path is the last.
    std::vector<std::vector<PlanPoint>> axlePaths;
    // The rear axle's off-tracking at each point of its path.
    std::vector<OffTrackingSample> rearProfile;

    const std::vector<PlanPoint>& FrontPath() const { return axlePaths.front(); }
    const std::vector<PlanPoint>& RearPath() const { return axlePaths.back(); }
};

// How fine the simulation steps, for tests of its own error: 0 takes the
// default step of the header; points can be left out where only the
// numbers are wanted.
struct SweptPathSettings {
    double step = 0.0;  // ft
    bool keepPaths = true;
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

// The simulation of a computed curve record (CurveSnapshot::Computed()): its
// unrounded radius and central angle, its azimuths, vehicle and lengths.
// It runs whenever the curve has a radius and the vehicle its lengths,
// where the effective length exceeds the radius too (the corner message);
// otherwise it says why not.
SweptPath SimulateCurve(const CurveRecord& computed, const SweptPathSettings& settings = {});
