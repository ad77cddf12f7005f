// The dip record's parse step, every design mode (and modes outside the
// four) with the clearance check, typed as the boxes take them, one per line:
// mode (a number), design grade, approach grade, reverse grade, dip depth,
// chord length, approach distance, reverse slope distance, vehicle length,
// vehicle clearance.
#include "core/common/number_text.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_check.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_record.h"
#include "core/dip/dip_solver.h"
#include "fuzz_support.h"

namespace {

// The texts the design writes, as its boxes show them.
std::vector<std::string> DesignTexts(const DipDesignRecord& r)
{
    return {r.m_approachDistanceText, r.m_approachGradeText, r.m_reverseSlopeDistanceText, r.m_reverseGradeText,
            r.m_tangentDistanceText,  r.m_actualDipDepthText, r.m_cutDepthText};
}

void CheckWritten(const std::string& before, const std::string& after, const char* unit, const char* what)
{
    if (after != before && !fuzz::IsResultText(after, 1, unit))
        fuzz::Fail(std::string(what) + ": " + after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> box = fuzz::Lines(data, size, 10);
    DipDesignRecord record;
    fuzz::TypeLines(record, box);
    const std::int32_t mode = record.m_designMode;
    if (mode == IdealDesign)
        FillIdealGrades(record);

    record.ParseDipInputs();
    const DipDesignRecord before = record;
    fuzz::CheckedSink messages;
    DipDesignRecord afterCheck = record;
    bool checked = false;
    DipSolver(record, messages).RunSelectedMode([&] {
        CheckClearanceOnRecord(record, messages);
        afterCheck = record;
        checked = true;
    });

    // A design that stopped leaves every design box as it was.
    const bool stopped = messages.Said(kSteeperApproachMessage) || messages.Said(kTooDeepMessage) ||
                         messages.Said(kLongChordMessage) || messages.Said(kChordNotANumberMessage) ||
                         messages.SaidPrefix("The dip depth is too small");
    if (stopped && DesignTexts(record) != DesignTexts(before))
        fuzz::Fail("a stopped design changed a box");
    if (mode < VariableDesign1 || mode > IdealDesign) {
        if (!messages.shown.empty() || DesignTexts(record) != DesignTexts(before))
            fuzz::Fail("a design with no mode did something");
    }

    CheckWritten(before.m_approachDistanceText, record.m_approachDistanceText, " ft", "approach distance");
    CheckWritten(before.m_reverseSlopeDistanceText, record.m_reverseSlopeDistanceText, " ft", "reverse slope distance");
    CheckWritten(before.m_tangentDistanceText, record.m_tangentDistanceText, " ft", "tangent distance");
    CheckWritten(before.m_actualDipDepthText, record.m_actualDipDepthText, " ft", "actual dip depth");
    CheckWritten(before.m_cutDepthText, record.m_cutDepthText, " ft", "cut depth");
    CheckWritten(before.m_approachGradeText, record.m_approachGradeText, "%", "approach grade");
    CheckWritten(before.m_reverseGradeText, record.m_reverseGradeText, "%", "reverse grade");
    if (checked) {
        CheckWritten(before.m_minClearanceText, afterCheck.m_minClearanceText, "", "minimum clearance");
        if (afterCheck.m_contactDistanceText != kNoContactText)
            CheckWritten(before.m_contactDistanceText, afterCheck.m_contactDistanceText, " ft", "contact distance");
    }
    for (const DipField& field : DipFields())
        (void)IsReadOnlyFor(field, mode);

    DipDesignRecord shown = record;
    shown.ParseDipInputs();
    const ClearanceProfile profile = BuildClearanceProfile(shown, nullptr);
    if (profile.drawable && !(profile.toX > profile.fromX))
        fuzz::Fail("a profile of no length");
    return 0;
}
