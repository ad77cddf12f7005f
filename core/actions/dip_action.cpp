/*
 * Runs the dip calculator's two actions on a record and gathers what they leave for display. Both
 * clear old result values, note the inputs read, collect messages through one ActionMessages and
 * turn the record into results. An Apply runs the selected design mode, which may call back for a
 * clearance check; a Check runs the clearance search alone. ShownDip later combines the last of
 * each, keeping only what still matches the ground in the boxes.
 */
#include "core/actions/dip_action.h"

#include "core/common/action_messages.h"
#include "core/dip/dip_solver.h"
#include "core/fields/field_catalogue.h"

std::optional<bool> DipSnapshot::BottomsOut() const
{
    if (!check || !check->finding.examined)
        return std::nullopt;
    return check->finding.bottomsOut;
}

namespace {

// Notes the inputs before the search, which may change the record. Only messages added by the
// search are copied: if two were shown before and three after, the check gets the third.
DipCheck RunCheck(DipDesignRecord& record, ActionMessages& shown, bool insideApply)
{
    DipCheck check;
    check.inputs = DipCheckInputsRead(record);
    const std::size_t before = shown.Shown().size();
    CheckClearanceOnRecord(record, shown, &check.finding);
    check.record = record;
    check.messages.assign(shown.Shown().begin() + static_cast<long>(before), shown.Shown().end());
    check.insideApply = insideApply;
    return check;
}

}  // namespace

namespace {

// The design on the snapshot's record, which holds the boxes as read.
void Design(DipSnapshot& snapshot, MessageSink& messages)
{
    DipDesignRecord& record = snapshot.record;
    // Old values must go first: DesignComputed tells a finished design by its values, and
    // leftovers would make an Apply that stopped early look complete.
    record.ClearResultValues();
    DipApplyInputsRead(record, snapshot.inputs);
    ActionMessages shown(messages);
    record.ParseDipInputs();
    // The snapshot may be reused from an earlier Apply, and the callback below fills the check
    // only if the mode runs one.
    snapshot.check.reset();
    DipSolver(record, shown).RunSelectedMode([&] { snapshot.check = RunCheck(record, shown, true); });
    snapshot.design = record;
    snapshot.messages = shown.TakeShown();
    ShownResults(DipFields(), record, snapshot.results);
}

}  // namespace

DipSnapshot ApplyDip(DipDesignRecord record, MessageSink& messages)
{
    DipSnapshot snapshot;
    snapshot.record = std::move(record);
    Design(snapshot, messages);
    return snapshot;
}

void ApplyDip(const DipDesignRecord& read, MessageSink& messages, DipSnapshot& into)
{
    into.record = read;
    Design(into, messages);
}

DipSnapshot CheckDip(DipDesignRecord record, MessageSink& messages)
{
    DipSnapshot snapshot;
    record.ClearResultValues();
    ActionMessages shown(messages);
    snapshot.check = RunCheck(record, shown, false);
    snapshot.inputs = snapshot.check->inputs;
    snapshot.record = std::move(record);
    snapshot.messages = shown.TakeShown();
    snapshot.results = ShownResults(DipFields(), snapshot.record);
    return snapshot;
}

DipShown ShownDip(const DipDesignRecord& boxes, const DipSnapshot* lastApply, const DipCheck* lastCheck)
{
    DipShown shown;
    shown.ground = boxes;
    // A snapshot left by CheckDip has no design, so it contributes nothing here.
    if (lastApply && lastApply->design && SameGround(*lastApply->design, boxes)) {
        shown.design = lastApply->design;
        shown.designInputs = lastApply->inputs;
        shown.designMessages = lastApply->messages;
    }
    if (lastCheck && SameGround(lastCheck->record, boxes)) {
        shown.check = *lastCheck;
        // Within an Apply, the check's messages are among the Apply's.
        if (!lastCheck->insideApply || !shown.design)
            shown.checkMessages = lastCheck->messages;
    }
    return shown;
}

ClearanceProfile DipShown::Profile() const
{
    return ShownProfile(ground, check ? &check->record : nullptr, check ? &check->finding : nullptr, units);
}

bool DesignComputed(const DipDesignRecord& d)
{
    // Variable Design 2 is given the distances and finds the grades.
    const bool found = d.m_designMode == VariableDesign2 ? d.m_approachGradeValue && d.m_reverseGradeValue
                                                         : d.m_approachDistanceValue && d.m_reverseSlopeDistanceValue;
    return found && d.m_tangentDistanceValue && d.m_actualDipDepthValue && d.m_cutDepthValue;
}
