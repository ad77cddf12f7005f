#include "core/dip/dip_solver.h"

#include "core/common/message_sink.h"
#include "core/common/number_text.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_record.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSearchStartDepth = 1.0;  // ft
constexpr double kDepthStep = 0.1;         // ft, added to the previous trial depth
constexpr double kBandHalfWidth = 0.1;     // ft
constexpr double kIdealLow = 1.4;          // ft
constexpr double kIdealHigh = 1.6;         // ft
constexpr double kVariable1Start = 1.0;    // ft
constexpr double kVariable2Start = 0.4;    // ft
constexpr double kIdealStart = 1.4;        // ft
// A search that climbs this deep has no band it can reach.
constexpr double kDeepestTrial = 100000.0;  // ft
// Some inputs make the pass depths wander without repeating; stop them.
constexpr std::size_t kMaxPasses = 100;

}  // namespace

const char* const kSteeperApproachMessage = "Your approach grade must be greater than your design grade!";
const char* const kImpossibleMessage = "You're design is impossible to build.";
const char* const kNotSettledMessage =
    "The design does not settle on one dip depth; the results shown are those of the last design pass.";
const char* const kTooDeepMessage = "No dip up to 100000 ft deep fits these grades and this chord length.";
const char* const kTooDeepMetricMessage = "No dip up to 30480 m deep fits these grades and this chord length.";

std::string TooShallowMessage(double shallowest, UnitSystem system)
{
    const std::string depth = LengthText(shallowest, system);
    return "The dip depth is too small for these grades and this chord length: "
           "the smallest actual dip depth they give is " +
           depth + ".";
}

DipSolver::DipSolver(DipDesignRecord& record, MessageSink& messages) : m_record(record), m_messages(messages) {}

void DipSolver::RunSelectedMode(const std::function<void()>& checkClearance)
{
    m_passDepths.clear();
    const auto mode = m_record.m_designMode;
    if (mode < VariableDesign1 || mode > IdealDesign)
        return;  // no mode button selected
    // Variable Design 1 computes nothing for a gentle approach, so its grade
    // test comes before the chord limit, which only bounds the walk.
    if (mode == VariableDesign1 && !(m_record.m_approachSlope > m_record.m_designSlope)) {
        m_messages.ShowMessage(kSteeperApproachMessage);
        return;
    }
    if (RefuseLongChord(m_record, m_messages))
        return;
    if (mode == ExistingDipCheck)
        checkClearance();

    // A design that cannot be finished leaves every box as it was.
    const DipDesignRecord before = m_record;
    bool finished = true;
    switch (mode) {
    case VariableDesign1:
        m_record.m_targetDipDepth = m_record.m_dipDepth;
        finished = Settle(kVariable1Start, PassFinds::Distances, &DipSolver::SearchDipProfile);
        break;
    case VariableDesign2:
        m_record.m_targetDipDepth = m_record.m_dipDepth;
        finished = Settle(kVariable2Start, PassFinds::Grades, &DipSolver::SearchDipProfile);
        break;
    case ExistingDipCheck:
    case IdealDesign:
        finished = Settle(kIdealStart, PassFinds::Distances, &DipSolver::SearchIdealDipProfile);
        break;
    }
    if (!finished)
        m_record = before;
}

bool DipSolver::Settle(double startDepth, PassFinds finds, Search search)
{
    m_record.m_trialDipDepth = startDepth;
    // The first comparison is with the entered depth, the later ones with the
    // depth of the pass just run.
    while (m_record.m_trialDipDepth != m_record.m_dipDepth) {
        const bool cycles = std::find(m_passDepths.begin(), m_passDepths.end(), m_record.m_trialDipDepth) !=
                            m_passDepths.end();
        if (cycles || m_passDepths.size() == kMaxPasses) {
            m_messages.ShowMessage(kNotSettledMessage);
            break;
        }
        m_record.m_dipDepth = m_record.m_trialDipDepth;
        m_passDepths.push_back(m_record.m_dipDepth);
        if (!DesignPass(finds, search))
            return false;
    }
    return true;
}

// The reverse side from the dip depth, the cut depth from it, then the
// approach side from the cut depth.
bool DipSolver::DesignPass(PassFinds finds, Search search)
{
    DipDesignRecord& r = m_record;
    if (finds == PassFinds::Distances)
        r.m_reverseSlopeDistanceText = ComputeReverseSlopeDistance(r.m_dipDepth);
    else
        r.m_reverseGradeText = ComputeReverseGrade(r.m_dipDepth);
    r.m_cutDepth = (r.m_designSlope + r.m_reverseSlope) * (r.m_reverseSlopeDistance * 0.5);
    if (finds == PassFinds::Distances)
        r.m_approachDistanceText = ComputeApproachDistance(r.m_cutDepth);
    else
        r.m_approachGradeText = ComputeApproachGrade(r.m_cutDepth);
    r.m_cutDepthText = FormatFeet(r.m_workText, r.m_cutDepth);
    r.m_cutDepthValue = r.m_cutDepth;
    return (this->*search)();
}

std::string DipSolver::ComputeReverseSlopeDistance(double depth)
{
    m_record.m_reverseSlopeDistance = depth / m_record.m_reverseSlope;
    m_record.m_reverseSlopeDistanceValue = m_record.m_reverseSlopeDistance;
    return FormatFeet(m_record.m_workText, m_record.m_reverseSlopeDistance);
}

std::string DipSolver::ComputeApproachDistance(double cut)
{
    m_record.m_approachDistance = cut / (m_record.m_approachSlope - m_record.m_designSlope);
    m_record.m_approachDistanceValue = m_record.m_approachDistance;
    return FormatFeet(m_record.m_workText, m_record.m_approachDistance);
}

std::string DipSolver::ComputeReverseGrade(double depth)
{
    m_record.m_reverseSlope = depth / m_record.m_reverseSlopeDistance;
    m_record.m_reverseGradeValue = m_record.m_reverseSlope * 100;
    return FormatPercent(m_record.m_workText, m_record.m_reverseSlope * 100);
}

std::string DipSolver::ComputeApproachGrade(double cut)
{
    m_record.m_approachSlope = cut / m_record.m_approachDistance + m_record.m_designSlope;
    m_record.m_approachGradeValue = m_record.m_approachSlope * 100;
    return FormatPercent(m_record.m_workText, m_record.m_approachSlope * 100);
}

bool DipSolver::SearchDipProfile()
{
    const double target = m_record.m_targetDipDepth;
    const auto profile = SearchProfile(target - kBandHalfWidth, target + kBandHalfWidth);
    if (!profile)
        return false;
    m_record.m_actualDipDepth = profile->actualDipDepth;
    m_record.m_tangentDistance = profile->tangentDistance;
    if (profile->actualDipDepth < 0)
        m_messages.ShowMessage(kImpossibleMessage);
    WriteProfileTexts(*profile);
    return true;
}

bool DipSolver::SearchIdealDipProfile()
{
    const auto profile = SearchProfile(kIdealLow, kIdealHigh);
    if (!profile)
        return false;
    WriteProfileTexts(*profile);
    return true;
}

std::optional<DipSolver::Profile> DipSolver::SearchProfile(double low, double high)
{
    DipDesignRecord& r = m_record;
    // The walk visits a station per foot of chord: never more than the longest.
    if (RefuseLongChord(r, m_messages))
        return std::nullopt;
    r.m_trialDipDepth = kSearchStartDepth;

    // The walk down the transition does not depend on the trial depth, so it
    // is made once: every attempt would find the same deepest station.
    const double A = r.m_approachDistance * r.m_approachSlope;
    double X = 0.0;
    double O = 0.0;
    double P = 0.0;
    if (r.m_chordLength >= 1) {
        const double k = (r.m_reverseSlope + r.m_approachSlope) / (r.m_chordLength + r.m_chordLength);
        for (double x = 1.0;; x += 1.0) {
            const double o = x * x * k;
            const double p = (x * r.m_approachSlope + A) - o;
            if (!(p > P))
                break;
            X = x;
            O = o;
            P = p;
            if (x + 1 > r.m_chordLength)
                break;
        }
    }
    const double T = r.m_reverseSlopeDistance - (r.m_chordLength - X) * 2;

    const double firstDepth = r.m_trialDipDepth - O * 2;
    for (;;) {
        const double D = r.m_trialDipDepth - O * 2;
        r.m_trialDipDepth = r.m_trialDipDepth + kDepthStep;
        if (!(D < low) && !(D > high))
            return Profile{T, D};
        // D only grows from one attempt to the next.
        if (D > high) {
            // A depth beyond any dip, or no number at all, is no help to quote.
            if (!std::isfinite(firstDepth) || firstDepth > kDeepestTrial) {
                m_messages.ShowMessage(TooDeep());
                return std::nullopt;
            }
            m_messages.ShowMessage(TooShallowMessage(firstDepth, m_messages.Units()));
            return std::nullopt;
        }
        if (r.m_trialDipDepth > kDeepestTrial) {
            m_messages.ShowMessage(TooDeep());
            return std::nullopt;
        }
    }
}

const char* DipSolver::TooDeep() const
{
    return m_messages.Units() == UnitSystem::Metric ? kTooDeepMetricMessage : kTooDeepMessage;
}

void DipSolver::WriteProfileTexts(const Profile& profile)
{
    m_record.m_tangentDistanceText = FormatFeet(m_record.m_workText, profile.tangentDistance);
    m_record.m_actualDipDepthText = FormatFeet(m_record.m_workText, profile.actualDipDepth);
    m_record.m_tangentDistanceValue = profile.tangentDistance;
    m_record.m_actualDipDepthValue = profile.actualDipDepth;
}

void CheckClearanceOnRecord(DipDesignRecord& record, MessageSink& messages, ClearanceFinding* finding)
{
    record.ParseDipInputs();
    SearchClearance(record, messages, finding);
}
