/*
 * Turns the design grade into an approach grade and writes it, with a constant reverse grade, as
 * record texts.
 */
#include "core/dip/dip_modes.h"

#include "core/common/number_text.h"

namespace {

constexpr double kIdealReverseGrade = 3.0;  // percent
constexpr double kIdealApproachFactor = 1.2;

}  // namespace

void FillIdealGrades(DipDesignRecord& record)
{
    record.m_reverseGradeText = FormatPercent(record.m_workText, IdealReverseGrade());
    FillIdealApproachGrade(record);
}

void FillIdealApproachGrade(DipDesignRecord& record)
{
    // Leaves m_approachSlope alone; ParseDipInputs derives it from this text.
    record.m_approachGradeText = FormatPercent(record.m_workText, IdealApproachGrade(record));
}

// 5 percent gives 6.
double IdealApproachGrade(const DipDesignRecord& record) { return record.m_designGrade * kIdealApproachFactor; }

double IdealReverseGrade() { return kIdealReverseGrade; }
