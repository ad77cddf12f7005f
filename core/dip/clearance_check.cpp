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

// Where the vehicle stands with its rear wheel on the approach grade.
struct Stance {
    double rearX;   // i ft along the approach
    double frontX, frontY;
    double slope;   // of the vehicle line
    double lift;    // the underside above the vehicle line
};

// The search as it walks the rear wheel over the approach and, for each
// place, the points of the transition under the vehicle.
class ClearanceSearch {
public:
    ClearanceSearch(const DipDesignRecord& record, MessageSink& messages, bool keepFinding)
        : a(record.m_approachSlope), C(record.m_chordLength), V(record.m_vehicleLength), h(record.m_vehicleClearance),
          ground(a, record.m_reverseSlope, C), m(ground.ReverseLineSlope()), b(ground.ReverseLineOffset()),
          M(h), messages(messages), keepFinding(keepFinding)
    {
        found.nothing = C >= 1 ? ClearanceFinding::Nothing::FrontNeverOnReverseGrade
                               : ClearanceFinding::Nothing::ChordTooShort;
    }

    void Run()
    {
        for (double i = 0.0; i <= kApproachRun && !touching; i += 1.0) {
            Stance stance;
            if (StandsOnTheReverseGrade(i, stance))
                Examine(stance);
        }
    }

    // The minimum clearance and the distance to the point of contact, in feet.
    void WriteResults(DipDesignRecord& record) const
    {
        record.m_minClearanceText = SmallLengthText(M, UnitSystem::UsCustomary);
        record.m_minClearanceValue = M;  // feet, shown in inches or millimetres
        if (contactFound) {
            record.m_contactDistanceText = FormatFeet(record.m_workText, contact);
            record.m_contactDistanceValue = contact;
        } else {
            record.m_contactDistanceText = kNoContactText;
            record.m_contactDistanceValue.reset();
        }
    }

    ClearanceFinding Finding() const
    {
        ClearanceFinding f = found;
        f.contactFound = contactFound;
        f.bottomsOut = touching;
        f.contactDistance = contact;
        return f;
    }

private:
    // The front wheel stands where the reverse grade is V away from the rear
    // wheel: the larger root of the line-circle intersection. False when it
    // is not on the reverse grade yet, there is no such point at all, or the
    // chord is too short to examine.
    bool StandsOnTheReverseGrade(double i, Stance& stance) const
    {
        const double B = 2 * b * m - 2 * i * m * a - 2 * i;
        const double Q = std::pow(b - a * i, 2) - std::pow(V, 2) + std::pow(i, 2);
        const double xf = (std::sqrt(std::pow(B, 2) - 4 * Q * (1 + std::pow(m, 2))) - B) / (2 * (1 + std::pow(m, 2)));
        if (!(xf >= C + kApproachRun))
            return false;
        const double yf = m * xf + b;
        const double s = (yf - a * i) / (xf - i);
        if (!(C >= 1))
            return false;
        // cos takes the vehicle's slope itself as the angle.
        stance = {i, xf, yf, s, std::cos(s) * h};
        return true;
    }

    // Each foot of the transition under the vehicle, until it touches.
    void Examine(const Stance& st)
    {
        for (double j = 0.0; j <= C; j += 1.0) {
            const double g = ((st.frontY - st.slope * st.frontX) + (j + kApproachRun) * st.slope + st.lift) -
                             ground.TransitionHeight(j);
            if (keepFinding && (!found.examined || g < smallestGap || !(g > 0)))
                Keep(st, j, g);
            if (!(g > 0)) {
                messages.ShowMessage(kBottomingOutMessage);
                M = g;
                contact = (st.frontX - j) / std::cos(st.slope) - kApproachRun;
                contactFound = true;
                touching = true;
                return;
            }
            if (g < M) {
                M = g;
                contact = (st.frontX - j) / std::cos(st.slope) - kApproachRun;
                contactFound = true;
            }
        }
    }

    // Where the position of the reported minimum is kept; with no gap below
    // the clearance, the smallest gap examined stands in for it.
    void Keep(const Stance& st, double j, double g)
    {
        found.examined = true;
        found.rearX = st.rearX;
        found.rearY = a * st.rearX;
        found.frontX = st.frontX;
        found.frontY = st.frontY;
        found.slope = st.slope;
        found.lift = st.lift;
        found.pointX = j + kApproachRun;
        found.pointY = ground.TransitionHeight(j);
        found.gap = g;
        smallestGap = g;
    }

    const double a, C, V, h;
    const GroundProfile ground;
    const double m, b;
    double M;
    double contact = 0.0;
    bool contactFound = false;
    bool touching = false;
    double smallestGap = 0.0;
    ClearanceFinding found;
    MessageSink& messages;
    const bool keepFinding;
};

}  // namespace

void SearchClearance(DipDesignRecord& record, MessageSink& messages, ClearanceFinding* finding)
{
    if (RefuseLongChord(record, messages)) {
        if (finding)
            *finding = ClearanceFinding{};
        return;
    }
    ClearanceSearch search(record, messages, finding != nullptr);
    search.Run();
    search.WriteResults(record);
    if (finding)
        *finding = search.Finding();
}
