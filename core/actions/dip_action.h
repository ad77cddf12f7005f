#pragma once

#include "core/actions/inputs_read.h"
#include "core/actions/shown_result.h"
#include "core/dip/clearance_check.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_record.h"

#include <optional>
#include <string>
#include <vector>

class MessageSink;

// A clearance check as it ran: on its own (the Check button) or within the
// Apply of Existing Dip/Clearance Checking.
struct DipCheck {
    DipDesignRecord record;  // as the check left it
    std::vector<InputRead> inputs;  // every input the check read
    ClearanceFinding finding;
    std::vector<std::string> messages;
    bool insideApply = false;
};

// What one Apply or Check of the dip calculator leaves.
struct DipSnapshot {
    DipDesignRecord record;             // as the boxes show it after the action
    std::vector<std::string> messages;  // in the order shown, each once
    // Every input the action read: an Apply's design mode's, a Check's.
    std::vector<InputRead> inputs;
    std::vector<ShownResult> results;   // in result order
    std::optional<DipDesignRecord> design;  // an Apply: the record after its design
    std::optional<DipCheck> check;          // the check the action ran, if any
    // For a check that examined a vehicle: whether it bottoms out.
    std::optional<bool> BottomsOut() const;
};

// The Apply of the selected design mode, on the boxes as read: Existing
// Dip/Clearance Checking first checks the vehicle, then designs.
DipSnapshot ApplyDip(DipDesignRecord read, MessageSink& messages);
// The same written over an earlier snapshot, whose texts keep their storage.
void ApplyDip(const DipDesignRecord& read, MessageSink& messages, DipSnapshot& into);
// The Check button: the clearance search alone.
DipSnapshot CheckDip(DipDesignRecord read, MessageSink& messages);

// What the Dip Profile and the dip's report show: the ground the grade and
// chord boxes give, the design of the last Apply and the check of the last
// check, each only when it stood on that same ground.
struct DipShown {
    UnitSystem units = UnitSystem::UsCustomary;  // what the boxes show lengths in
    DipDesignRecord ground;
    std::optional<DipDesignRecord> design;
    std::vector<InputRead> designInputs;  // every input the design's Apply read
    std::vector<std::string> designMessages;
    std::optional<DipCheck> check;
    std::vector<std::string> checkMessages;  // those not among the design's

    ClearanceProfile Profile() const;
};
DipShown ShownDip(const DipDesignRecord& boxes, const DipSnapshot* lastApply, const DipCheck* lastCheck);

// Whether the Apply that left the record computed its design: every result
// a drawing of the dip dimensions. An Apply that stopped early computed none,
// and its boxes keep older texts.
bool DesignComputed(const DipDesignRecord& design);
