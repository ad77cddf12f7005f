// The dip record's parse step, every design mode (and modes outside the
// four) with the clearance check, typed as the boxes take them, one per line:
// mode (a number), design grade, approach grade, reverse grade, dip depth,
// chord length, approach distance, reverse slope distance, vehicle length,
// vehicle clearance.
#include "core/common/number_text.h"
#include "core/dip/clearance_check.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_record.h"
#include "core/dip/dip_solver.h"
#include "fuzz_support.h"

namespace {

double Number(const std::string& text, double otherwise)
{
    double value = 0;
    return ReadWholeNumber(text, value) ? value : otherwise;
}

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
    std::int32_t mode = IdealDesign;
    ReadWholeInteger(box[0], mode);
    record.m_designMode = mode;
    record.m_designGrade = Number(box[1], 5.0);
    const std::pair<std::string DipDesignRecord::*, std::size_t> texts[] = {
        {&DipDesignRecord::m_approachGradeText, 2},     {&DipDesignRecord::m_reverseGradeText, 3},
        {&DipDesignRecord::m_dipDepthText, 4},          {&DipDesignRecord::m_chordLengthText, 5},
        {&DipDesignRecord::m_approachDistanceText, 6},  {&DipDesignRecord::m_reverseSlopeDistanceText, 7},
    };
    for (const auto& [member, line] : texts) {
        if (!box[line].empty())
            record.*member = box[line];
    }
    record.m_vehicleLength = Number(box[8], 0.0);
    record.m_vehicleClearance = Number(box[9], 0.0);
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
    const bool stopped = messages.Said("Your approach grade must be greater than your design grade!") ||
                         messages.Said("No dip up to 100000 ft deep fits these grades and this chord length.") ||
                         messages.Said("The chord length must be at most 10000 ft.") ||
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
    for (int m = -1; m <= 4; ++m)
        (void)IsModeBoxReadOnly(static_cast<DipDesignMode>(m), ModeBox::DipDepth);

    DipDesignRecord shown = record;
    shown.ParseDipInputs();
    const ClearanceProfile profile = BuildClearanceProfile(shown, nullptr);
    if (profile.drawable && !(profile.toX > profile.fromX))
        fuzz::Fail("a profile of no length");
    return 0;
}
