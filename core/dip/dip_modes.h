#pragma once

#include "core/dip/dip_record.h"

// Ideal Design grades: the reverse grade is 3.0% and the approach grade 1.2
// times the design grade, both written as percent results.
void FillIdealGrades(DipDesignRecord& record);
void FillIdealApproachGrade(DipDesignRecord& record);
// The unrounded values the fill writes, in percent.
double IdealApproachGrade(const DipDesignRecord& record);
double IdealReverseGrade();
