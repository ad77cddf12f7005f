/*
 * Models the ground of a dip as a straight approach grade, a parabola over the chord and a
 * straight reverse grade, and prepares it for drawing with the checked vehicle on it.
 * GroundProfile gives the heights and sample points. ShownProfile decides whether a finding still
 * fits the shown inputs and passes it to BuildClearanceProfile, which settles first whether there
 * is ground to draw and then whether a vehicle can be placed. Each refusal leaves its reason in
 * the profile, and Description puts either the reason or the result into words.
 */
#include "core/dip/clearance_profile.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/dip/chord_limit.h"
#include "core/dip/dip_record.h"

#include <algorithm>
#include <cmath>

namespace {

// A length in feet as a message quotes it, in the units it is read in:
// "10000 ft", "3048 m".
std::string QuotedLength(double feet, bool metric)
{
    return QuotedText(Quantity::Length, feet, metric ? UnitSystem::Metric : UnitSystem::UsCustomary);
}

std::string Percent(double fraction)
{
    // Grades are held as fractions, so 0.05 is formatted as 5 percent.
    std::string text;
    return FormatPercent(text, fraction * 100.0);
}

}  // namespace

// The reverse slope changes sign so that it reads in the direction of growing x, like the
// approach: an input of -0.04 becomes a line that climbs 0.04 ft per foot.
GroundProfile::GroundProfile(double approachSlope, double reverseSlope, double chordLength)
    : m_approachSlope(approachSlope), m_reverseLineSlope(-reverseSlope), m_chordLength(chordLength)
{
}

double GroundProfile::TransitionStart() const { return kApproachRun; }

double GroundProfile::TransitionEnd() const { return kApproachRun + m_chordLength; }

// The check and the drawing both take the ground from here, so they can
// never disagree about it.
double GroundProfile::TransitionHeight(double j) const
{
    const double a = m_approachSlope;
    // With this k the slope a - 2kj runs evenly from a at j = 0 to the reverse line's slope at j =
    // C, so there is no kink at either end. For a = -0.04, a reverse line of 0.04 and C = 100, k
    // is -0.0004 and the height at j = 50 is -3.6 + 1 = -2.6 ft.
    const double k = (a - m_reverseLineSlope) / (m_chordLength + m_chordLength);
    return (j * a + kApproachRun * a) - std::pow(j, 2) * k;
}

double GroundProfile::ReverseLineOffset() const
{
    const double a = m_approachSlope;
    const double C = m_chordLength;
    const double m = m_reverseLineSlope;
    const double k = (a - m) / (C + C);
    // Without a transition the drop over it is 0, not 0 times an infinite k;
    // so is it for a chord whose square is below the smallest double.
    const double squared = C * C;
    const double drop = squared > 0 ? squared * k : 0.0;
    // The height at the transition's end less what the line gains from x = 0 to there, so that
    // line and parabola meet. With a = -0.04, m = 0.04 and C = 100 the end lies at -5.6 + 4 = -1.6
    // ft, and the offset is -1.6 - 5.6 = -7.2.
    return ((C + kApproachRun) * a - drop) - (C + kApproachRun) * m;
}

double GroundProfile::HeightAt(double x) const
{
    // The approach takes its end point too, so with a chord of 0 no x reaches TransitionHeight,
    // which would divide by zero.
    if (x <= kApproachRun)
        return m_approachSlope * x;
    if (x <= kApproachRun + m_chordLength)
        return TransitionHeight(x - kApproachRun);
    return m_reverseLineSlope * x + ReverseLineOffset();
}

// Only the curved part needs points in between; maxPoints bounds those, and the two ends of the
// range come on top. From 0 to 180 with a 100 ft chord and maxPoints 5 gives 0, then 40, 65, 90,
// 115, 140, then 180.
std::vector<ProfilePoint> GroundProfile::Sample(double from, double to, int maxPoints) const
{
    std::vector<ProfilePoint> points;
    auto add = [&](double x) { points.push_back({x, HeightAt(x)}); };
    add(from);
    const double start = std::max(from, TransitionStart());
    const double end = std::min(to, TransitionEnd());
    // The pieces meet at the transition's ends, however short it is.
    if (start <= end) {
        add(start);
        const int steps = std::max(1, maxPoints - 1);
        for (int i = 1; start < end && i < steps; ++i)
            add(start + (end - start) * i / steps);
        // A transition of no length has its one point already.
        if (end > start)
            add(end);
    }
    add(to);
    return points;
}

std::string ClearanceProfile::Description() const
{
    if (!drawable)
        return reason;
    std::string text = "Approach grade " + approachGradeText + ", chord " + chordLengthText + ", reverse grade " +
                       reverseGradeText + ". ";
    if (!hasVehicle)
        return text + noVehicleReason;
    // This must come before contactFound, which the search also sets when the vehicle touches.
    if (vehicle.bottomsOut)
        return text + "The vehicle bottoms out " + contactDistanceText + " from its front wheel.";
    if (vehicle.contactFound)
        return text + "The vehicle clears by " + minClearanceText + " " + SmallLengthSymbol(units) +
               " at its closest, " + contactDistanceText + " from its front wheel.";
    // With no contact the search leaves its minimum at the vehicle's own clearance, which is why
    // that text can be quoted here.
    return text + "The vehicle clears: no point under it comes closer than its clearance of " + minClearanceText + " " +
           SmallLengthSymbol(units) + ".";
}

bool SameGround(const DipDesignRecord& a, const DipDesignRecord& b)
{
    // Parsing writes into the record, so it is done on copies. The numbers are compared, not the
    // texts, and a NaN on either side makes the grounds differ.
    DipDesignRecord first = a, second = b;
    first.ParseDipInputs();
    second.ParseDipInputs();
    return first.m_approachSlope == second.m_approachSlope && first.m_reverseSlope == second.m_reverseSlope &&
           first.m_chordLength == second.m_chordLength;
}

ClearanceProfile ShownProfile(const DipDesignRecord& shown, const DipDesignRecord* checked,
                              const ClearanceFinding* finding, UnitSystem units)
{
    // A finding holds only for the ground it was made on. When it still fits, the checked record
    // is used whole, so the vehicle drawn is the one that was checked even if the vehicle boxes
    // have changed since.
    const bool withVehicle = checked && finding && SameGround(*checked, shown);
    DipDesignRecord parsed = withVehicle ? *checked : shown;
    parsed.ParseDipInputs();
    return BuildClearanceProfile(parsed, withVehicle ? finding : nullptr, units);
}

namespace {

// Why the grades and chord give no ground to draw; empty when they give one.
std::string NoGroundReason(double a, double r, double C, bool metric)
{
    // Has to come first, since a NaN would slip through both range comparisons below.
    if (!std::isfinite(a) || !std::isfinite(r) || !std::isfinite(C))
        return "The grades and the chord length must be finite numbers to draw the dip.";
    if (C < 0 || C > kMaxChordLength)
        return std::string("The chord length must be from 0 to ") + QuotedLength(kMaxChordLength, metric) + " to draw the dip.";
    const GroundProfile ground(a, r, C);
    // Tries the ends and the middle of the pieces, for a 100 ft chord x = 0, 40, 90, 140 and 180,
    // because finite inputs can still overflow to an infinite height.
    for (double x : {0.0, kApproachRun, kApproachRun + C / 2, kApproachRun + C, kApproachRun + C + kApproachRun}) {
        if (!std::isfinite(ground.HeightAt(x)))
            return "These grades and this chord length give no ground that can be drawn.";
    }
    return {};
}

// Why no vehicle is drawn on the ground; empty when one is.
std::string NoVehicleReason(const ClearanceFinding* finding, bool metric)
{
    if (!finding)
        return "No vehicle has been checked on this dip.";
    // Without an examined point the positions are only zeros, which would pass the finite test
    // below and draw a vehicle at the origin.
    if (!finding->examined) {
        switch (finding->nothing) {
        case ClearanceFinding::Nothing::ChordTooShort:
            return std::string("The check examines no point under a chord shorter than ") +
                   QuotedLength(1.0, metric) + ".";
        case ClearanceFinding::Nothing::FrontNeverOnReverseGrade:
            return "The front wheel never reaches the reverse grade, so the check examined no point.";
        case ClearanceFinding::Nothing::Refused:
            return "The check did not run.";
        }
    }
    const ClearanceFinding& f = *finding;
    for (double v : {f.rearX, f.rearY, f.frontX, f.frontY, f.slope, f.lift, f.pointX, f.pointY, f.gap}) {
        if (!std::isfinite(v))
            return "The vehicle's position is not a finite number, so it cannot be drawn.";
    }
    return {};
}

// The checked vehicle where the check found it closest to the ground.
void PlaceVehicle(ClearanceProfile& profile, const DipDesignRecord& record, const ClearanceFinding& finding,
                  UnitSystem units)
{
    profile.hasVehicle = true;
    profile.vehicle = finding;
    profile.vehicleLength = record.m_vehicleLength;
    profile.vehicleClearance = record.m_vehicleClearance;
    // As the result boxes show them, from the numbers behind them.
    profile.minClearanceText = record.m_minClearanceValue ? SmallLengthText(*record.m_minClearanceValue, units)
                                                          : record.m_minClearanceText;
    // The text stands in when there is no number, as when no contact was found and the box shows a
    // word.
    profile.contactDistanceText = record.m_contactDistanceValue ? LengthText(*record.m_contactDistanceValue, units)
                                                                : record.m_contactDistanceText;
    // Leaves a tenth of the wheel distance beyond the front wheel: with wheels at 150 and 200 the
    // drawing reaches at least 205. It only ever widens the range.
    profile.toX = std::max(profile.toX, finding.frontX + 0.1 * (finding.frontX - finding.rearX));
}

}  // namespace

ClearanceProfile BuildClearanceProfile(const DipDesignRecord& record, const ClearanceFinding* finding,
                                       UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    ClearanceProfile profile;
    profile.units = units;
    const double a = record.m_approachSlope;
    const double r = record.m_reverseSlope;
    const double C = record.m_chordLength;
    profile.reason = NoGroundReason(a, r, C, metric);
    // Returns with drawable and hasVehicle as the profile was created, so only the reason is of
    // use to the caller.
    if (!profile.reason.empty())
        return profile;
    profile.ground = GroundProfile(a, r, C);
    profile.drawable = true;
    profile.approachGradeText = Percent(a);
    profile.reverseGradeText = Percent(r);
    profile.chordLengthText = LengthText(C, units);
    // As much reverse grade as approach, or enough for the vehicle.
    profile.fromX = 0.0;
    profile.toX = kApproachRun + C + kApproachRun;
    profile.noVehicleReason = NoVehicleReason(finding, metric);
    // An empty reason also proves that finding is not null, which makes the dereference valid.
    if (profile.noVehicleReason.empty())
        PlaceVehicle(profile, record, *finding, units);
    return profile;
}
