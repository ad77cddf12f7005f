#pragma once

#include "core/units/unit_system.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the design tells the user, each beside the rule that shows it.
extern const char* const kSteeperApproachMessage;
extern const char* const kImpossibleMessage;
extern const char* const kNotSettledMessage;
extern const char* const kTooDeepMessage;
extern const char* const kTooDeepMetricMessage;
// The dip depth asked for is below the shallowest the grades and chord
// give, quoted in this system from its feet.
std::string TooShallowMessage(double shallowest, UnitSystem system = UnitSystem::UsCustomary);

struct ClearanceFinding;
struct DipDesignRecord;
class MessageSink;

// Designs a broad-based dip on a record that ParseDipInputs has just read:
// a settling loop of design passes, each ending in a profile search whose
// trial depth climbs in steps of 0.1 ft until the actual dip depth lies in
// its band.
class DipSolver {
public:
    DipSolver(DipDesignRecord& record, MessageSink& messages);

    // The computation of the record's design mode. Existing Dip/Clearance
    // Checking first calls checkClearance, which the page fills with its own
    // check (with its exchanges).
    void RunSelectedMode(const std::function<void()>& checkClearance);

    std::string ComputeReverseSlopeDistance(double depth);
    std::string ComputeApproachDistance(double cut);
    std::string ComputeReverseGrade(double depth);
    std::string ComputeApproachGrade(double cut);

    // Both return false when the band cannot be reached; they have then
    // shown why, and the design must stop.
    bool SearchDipProfile();       // band: the entered depth +- 0.1 ft
    bool SearchIdealDipProfile();  // band: 1.4 to 1.6 ft

    // The depth of every design pass of the last RunSelectedMode, in order.
    const std::vector<double>& PassDepths() const { return m_passDepths; }

private:
    using Search = bool (DipSolver::*)();
    // What a design pass finds from the dip depth: the slope distances
    // (Variable Design 1, Ideal Design) or the grades (Variable Design 2).
    enum class PassFinds { Distances, Grades };

    struct Profile {
        double tangentDistance;
        double actualDipDepth;
    };

    bool Settle(double startDepth, PassFinds finds, Search search);
    bool DesignPass(PassFinds finds, Search search);
    std::optional<Profile> SearchProfile(double low, double high);
    void WriteProfileTexts(const Profile& profile);
    const char* TooDeep() const;

    DipDesignRecord& m_record;
    MessageSink& m_messages;
    std::vector<double> m_passDepths;
};

// The check of an existing dip without a page: the parse step and the
// clearance search on the record as it stands; with finding, where the
// search found its minimum.
void CheckClearanceOnRecord(DipDesignRecord& record, MessageSink& messages, ClearanceFinding* finding = nullptr);
