/*
 * Turns rows of plain numbers and texts into what a scene is built from. A plan row goes through
 * Applied, which fills a curve record and runs the Apply; a profile row goes through Checked,
 * which fills a dip record, runs the Check and returns its clearance profile. The row names become
 * test names and digest keys, so they must be unique and hold only letters, digits and
 * underscores.
 */
#pragma once

// The plans and the profiles every scene test draws: ordinary ones and the
// extremes a box can hold.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"

#include "recording_sink.h"

struct PlanCase {
    const char* name;
    std::int32_t foresight, backsight;
    double curveLength, length1, length2;
};

// Keep the first row first: tests take kPlans[0] and expect its numbers, such as the radius of
// 254.6 ft.
inline const PlanCase kPlans[] = {
    {"tractor_trailer", 90, 315, 200, 15, 40},
    {"one_degree", 181, 0, 200, 15, 40},
    {"hundred_seventy_nine_degrees", 359, 0, 500, 15, 40},
    {"radius_of_a_hundred_thousand_feet", 90, 315, 78540, 15, 40},
    {"vehicle_longer_than_the_arc", 100, 260, 16, 15, 40},
    {"rear_axle_near_the_pc", 260, 0, 130, 60, 0},
    {"no_vehicle_lengths", 90, 315, 200, 0, 0},
    {"curve_of_ten_million_feet", 90, 315, 1e7, 15, 40},
    {"curve_of_ten_to_the_300_feet", 90, 315, 1e300, 15, 40},
    {"radius_below_the_lane", 90, 315, 5, 0, 0},
    {"tiny_curve", 90, 315, 0.05, 0, 0},
    {"no_curve", 45, 225, 200, 15, 40},
};

inline CurveSnapshot Applied(const PlanCase& c)
{
    CurveRecord record;
    record.m_foresightAzimuth = c.foresight;
    record.m_backsightAzimuth = c.backsight;
    record.m_curveLength = c.curveLength;
    record.m_length1 = c.length1;
    record.m_length2 = c.length2;
    RecordingSink sink;
    return ApplyCurve(record, sink);
}

// The grades and the chord are texts, as the record holds them, so a row can carry what a user
// might type, such as "1e-320".
struct ProfileCase {
    const char* name;
    const char* approachGrade;
    const char* reverseGrade;
    const char* chordLength;
    double vehicleLength, vehicleClearance;
};

inline const ProfileCase kProfiles[] = {
    {"bottoming_out", "6", "3", "20", 40, 0.5},
    {"clearing", "6", "3", "20", 40, 1},
    {"bottoming_out_over_the_straight_grades", "12", "8", "5", 60, 0.2},
    {"half_foot_chord", "6", "3", "0.5", 60, 1},
    {"longest_chord", "6", "3", "10000", 20000, 1000},
    {"two_thousand_foot_vehicle", "6", "3", "20", 2000, 1},
    {"grades_beyond_any_number", "-1.79e308", "1.79e308", "1", 40, 1},
    {"clearance_below_any_number", "6", "3", "5", 40, -1.5e308},
    {"tiny_chord", "6", "3", "1e-320", 40, 1},
    {"no_chord", "6", "3", "0", 40, 1},
    {"backward_vehicle", "6", "3", "20", -40, 1},
    {"no_vehicle", "6", "3", "5", 0, 0},
};

inline ClearanceProfile Checked(const ProfileCase& c, ClearanceFinding* finding = nullptr)
{
    DipDesignRecord record;
    record.m_approachGradeText = c.approachGrade;
    record.m_reverseGradeText = c.reverseGrade;
    record.m_chordLengthText = c.chordLength;
    record.m_vehicleLength = c.vehicleLength;
    record.m_vehicleClearance = c.vehicleClearance;
    RecordingSink sink;
    const DipSnapshot check = CheckDip(record, sink);
    // The finding is copied out only for a caller that asks; the profile below is built with no
    // Apply, from the check alone.
    if (finding)
        *finding = check.check->finding;
    return ShownDip(check.record, nullptr, &*check.check).Profile();
}
