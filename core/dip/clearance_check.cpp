#include "core/dip/clearance_check.h"

#include "core/common/message_sink.h"
#include "core/common/number_text.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_record.h"
#include "core/units/unit_system.h"

#include <cmath>

const char* const kNoContactText = "none";
const char* const kBottomingOutMessage = "You are bottoming out!!";

namespace {
}  // namespace

void SearchClearance(DipDesignRecord& record, MessageSink& messages, ClearanceFinding* finding)
{
    ClearanceFinding found;
    if (RefuseLongChord(record, messages)) {
        if (finding)
            *finding = found;
        return;
    }

    const double a = record.m_approachSlope;
    const double C = record.m_chordLength;
    const double V = record.m_vehicleLength;
    const double h = record.m_vehicleClearance;
    const GroundProfile ground(a, record.m_reverseSlope, C);
    const double m = ground.ReverseLineSlope();
    const double b = ground.ReverseLineOffset();

    double M = h;
    double contact = 0.0;
    bool contactFound = false;
    bool touching = false;
    // Where the position of the reported minimum is kept; with no gap below
    // the clearance, the smallest gap examined stands in for it.
    double smallestGap = 0.0;
    found.nothing = C >= 1 ? ClearanceFinding::Nothing::FrontNeverOnReverseGrade
                           : ClearanceFinding::Nothing::ChordTooShort;
    auto keep = [&](double i, double xf, double yf, double s, double lift, double j, double g) {
        found.examined = true;
        found.rearX = i;
        found.rearY = a * i;
        found.frontX = xf;
        found.frontY = yf;
        found.slope = s;
        found.lift = lift;
        found.pointX = j + kApproachRun;
        found.pointY = ground.TransitionHeight(j);
        found.gap = g;
        smallestGap = g;
    };

    for (double i = 0.0; i <= kApproachRun && !touching; i += 1.0) {
        // The front wheel stands where the reverse grade is V away from the
        // rear wheel: the larger root of the line-circle intersection.
        const double B = 2 * b * m - 2 * i * m * a - 2 * i;
        const double Q = std::pow(b - a * i, 2) - std::pow(V, 2) + std::pow(i, 2);
        const double xf = (std::sqrt(std::pow(B, 2) - 4 * Q * (1 + std::pow(m, 2))) - B) / (2 * (1 + std::pow(m, 2)));
        if (!(xf >= C + kApproachRun))
            continue;  // not on the reverse grade yet, or no such point at all
        const double yf = m * xf + b;
        const double s = (yf - a * i) / (xf - i);
        if (!(C >= 1))
            continue;
        // cos takes the vehicle's slope itself as the angle.
        const double lift = std::cos(s) * h;
        for (double j = 0.0; j <= C; j += 1.0) {
            const double g = ((yf - s * xf) + (j + kApproachRun) * s + lift) - ground.TransitionHeight(j);
            if (finding && (!found.examined || g < smallestGap || !(g > 0)))
                keep(i, xf, yf, s, lift, j, g);
            if (!(g > 0)) {
                messages.ShowMessage(kBottomingOutMessage);
                M = g;
                contact = (xf - j) / std::cos(s) - kApproachRun;
                contactFound = true;
                touching = true;
                break;
            }
            if (g < M) {
                M = g;
                contact = (xf - j) / std::cos(s) - kApproachRun;
                contactFound = true;
            }
        }
    }

    record.m_minClearanceText = SmallLengthText(M, UnitSystem::UsCustomary);
    record.m_minClearanceValue = M;  // feet, shown in inches or millimetres
    if (contactFound) {
        record.m_contactDistanceText = FormatFeet(record.m_workText, contact);
        record.m_contactDistanceValue = contact;
    } else {
        record.m_contactDistanceText = kNoContactText;
        record.m_contactDistanceValue.reset();
    }
    if (finding) {
        found.contactFound = contactFound;
        found.bottomsOut = touching;
        found.contactDistance = contact;
        *finding = found;
    }
}
