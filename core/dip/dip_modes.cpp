#include "core/dip/dip_modes.h"

#include "core/common/number_text.h"

namespace {

constexpr double kIdealReverseGrade = 3.0;  // percent
constexpr double kIdealApproachFactor = 1.2;

constexpr int kModeCount = 4;
constexpr int kBoxCount = 6;

// Rows in DipDesignMode order, columns in ModeBox order.
constexpr bool kReadOnly[kModeCount][kBoxCount] = {
    // design  reverse approach  rev.dist  dip    approach
    //  grade   grade   distance           depth  grade
    {false, false, true, true, false, false},  // Variable Design 1
    {false, true, false, false, false, true},  // Variable Design 2
    {true, false, true, true, true, false},    // Existing Dip/Clearance Checking
    {false, true, true, true, true, true},     // Ideal Design
};

}  // namespace

bool IsModeBoxReadOnly(DipDesignMode mode, ModeBox box)
{
    // No mode button selected (or any other value): nothing is held back.
    const int row = static_cast<int>(mode);
    const int column = static_cast<int>(box);
    if (row < 0 || row >= kModeCount || column < 0 || column >= kBoxCount)
        return false;
    return kReadOnly[row][column];
}

void FillIdealGrades(DipDesignRecord& record)
{
    record.m_reverseGradeText = FormatPercent(record.m_workText, kIdealReverseGrade);
    FillIdealApproachGrade(record);
}

void FillIdealApproachGrade(DipDesignRecord& record)
{
    record.m_approachGradeText = FormatPercent(record.m_workText, record.m_designGrade * kIdealApproachFactor);
}
