/*
 * Prepares a record for an action: drops the values behind earlier result texts and turns input
 * texts into numbers, grades as fractions.
 */
#include "core/dip/dip_record.h"

#include "core/common/number_text.h"

namespace {
// Multiplied, not divided by 100: the last digit of a grade depends on it.
constexpr double kPercentToFraction = 0.01;
}  // namespace

void DipDesignRecord::ClearResultValues()
{
    // A result value missing from this list would outlive its action.
    for (std::optional<double>* value :
         {&m_approachDistanceValue, &m_approachGradeValue, &m_reverseSlopeDistanceValue, &m_reverseGradeValue,
          &m_tangentDistanceValue, &m_actualDipDepthValue, &m_cutDepthValue, &m_minClearanceValue,
          &m_contactDistanceValue})
        value->reset();
}

void DipDesignRecord::ParseDipInputs()
{
    m_designSlope = m_designGrade * kPercentToFraction;
    m_reverseSlope = ParseNumber(m_reverseGradeText) * kPercentToFraction;
    // Design passes overwrite m_dipDepth, so parse again before each design to start from the
    // entered depth.
    m_dipDepth = ParseNumber(m_dipDepthText);
    m_approachSlope = ParseNumber(m_approachGradeText) * kPercentToFraction;
    m_approachDistance = ParseNumber(m_approachDistanceText);
    m_chordLength = ParseNumber(m_chordLengthText);
    m_reverseSlopeDistance = ParseNumber(m_reverseSlopeDistanceText);
}
