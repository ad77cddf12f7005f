#include "core/actions/curve_action.h"

#include "core/common/action_messages.h"
#include "core/fields/field_catalogue.h"

#include <cstdint>

namespace {
// An azimuth reduced to 0 up to 360.
std::int64_t Reduced(std::int64_t azimuth) { return ((azimuth % 360) + 360) % 360; }
}  // namespace

std::optional<bool> TurnsRight(std::int32_t foresight, std::int32_t backsight)
{
    // The smaller turn from the incoming direction (the backsight plus 180)
    // to the outgoing one.
    std::int64_t turn = Reduced(foresight) - Reduced(std::int64_t{backsight} + 180);
    if (turn > 180)
        turn -= 360;
    if (turn <= -180)
        turn += 360;
    if (turn == 0 || turn == 180)
        return std::nullopt;
    return turn > 0;
}

CurveRecord CurveSnapshot::Computed() const
{
    CurveRecord record;
    ComputedInto(record);
    return record;
}

void CurveSnapshot::ComputedInto(CurveRecord& record) const
{
    record = shown;
    if (!rewritesBoxes)
        record.m_centralAngleText = angleWritten;
}

namespace {

// The computation on the snapshot's record, which holds the boxes as read.
void Compute(CurveSnapshot& snapshot, MessageSink& messages)
{
    CurveRecord& record = snapshot.shown;
    CurveInputsRead(record, snapshot.inputs);
    ActionMessages shown(messages);
    snapshot.angleWritten.clear();
    snapshot.turnsRight.reset();
    snapshot.piStation.reset();
    const std::string angleBefore = record.m_centralAngleText;
    snapshot.rewritesBoxes = record.ComputeCurve(shown);
    if (snapshot.rewritesBoxes) {
        snapshot.turnsRight = TurnsRight(record.m_foresightAzimuth, record.m_backsightAzimuth);
    } else {
        // The central angle was written before it showed there is no curve;
        // the boxes keep what they showed, and nothing was computed.
        snapshot.angleWritten.swap(record.m_centralAngleText);
        record.m_centralAngleText = angleBefore;
        record.m_centralAngleValue = std::nullopt;
    }
    snapshot.messages = shown.TakeShown();
    ShownResults(CurveFields(), record, snapshot.results);
}

}  // namespace

CurveSnapshot ApplyCurve(CurveRecord record, MessageSink& messages)
{
    CurveSnapshot snapshot;
    snapshot.shown = std::move(record);
    Compute(snapshot, messages);
    return snapshot;
}

void ApplyCurve(CurveRecord&& read, MessageSink& messages, CurveSnapshot& into)
{
    into.shown = std::move(read);
    Compute(into, messages);
}
