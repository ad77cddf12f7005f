#pragma once

#include "core/dip/clearance_check.h"
#include "core/units/unit_system.h"

#include <string>
#include <vector>

struct DipDesignRecord;

struct ProfilePoint {
    double x = 0.0;  // ft along the road from the start of the approach stretch
    double y = 0.0;  // ft, height
};

// The ground the clearance check rolls a vehicle over: the approach grade
// over its 40-ft stretch, the parabolic transition of the chord length, then
// the reverse grade.
class GroundProfile {
public:
    GroundProfile() = default;
    GroundProfile(double approachSlope, double reverseSlope, double chordLength);

    double HeightAt(double x) const;
    // The height j ft into the transition; the clearance check walks it.
    double TransitionHeight(double j) const;
    // The reverse grade's line is ReverseLineSlope() x + ReverseLineOffset().
    double ReverseLineSlope() const { return m_reverseLineSlope; }
    double ReverseLineOffset() const;
    double TransitionStart() const;
    double TransitionEnd() const;
    // The ground from one distance to another: straight pieces by their
    // ends, the transition by at most maxPoints points, so a drawing never
    // holds more points than its device can show.
    std::vector<ProfilePoint> Sample(double from, double to, int maxPoints) const;

private:
    double m_approachSlope = 0.0;
    double m_reverseLineSlope = 0.0;  // the reverse grade falls away from the dip
    double m_chordLength = 0.0;
};

// What the Dip Profile drawing shows: the ground from the grades and chord
// of the last action, and the vehicle where the last check found it closest
// to the ground.
struct ClearanceProfile {
    UnitSystem units = UnitSystem::UsCustomary;  // of its texts; the geometry is in feet
    bool drawable = false;
    std::string reason;  // why there is no profile, for the user

    GroundProfile ground;
    double fromX = 0.0, toX = 0.0;  // the stretch worth drawing
    std::string approachGradeText, reverseGradeText, chordLengthText;

    bool hasVehicle = false;
    std::string noVehicleReason;  // why there is no vehicle
    ClearanceFinding vehicle;
    double vehicleLength = 0.0, vehicleClearance = 0.0;
    std::string minClearanceText, contactDistanceText;  // as the result boxes show them

    std::string Description() const;
};

// Whether two records stand on the same ground: their grade and chord texts
// read as the same approach grade, reverse grade and chord length.
bool SameGround(const DipDesignRecord& a, const DipDesignRecord& b);

// From a record that ParseDipInputs has read; finding, when given, is the
// check's finding on these same grades and chord. Its texts are in units.
ClearanceProfile BuildClearanceProfile(const DipDesignRecord& record, const ClearanceFinding* finding,
                                       UnitSystem units = UnitSystem::UsCustomary);

// The profile of the ground shown's boxes give, with the vehicle of the check
// (checked as the check left it, and its finding) when that check was on the
// same ground. Neither record need have been parsed.
ClearanceProfile ShownProfile(const DipDesignRecord& shown, const DipDesignRecord* checked,
                              const ClearanceFinding* finding, UnitSystem units = UnitSystem::UsCustomary);
