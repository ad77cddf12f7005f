#pragma once

#include "core/dip/dip_record.h"

// The six boxes whose read-only state follows the design mode.
enum class ModeBox {
    DesignGrade,
    ReverseGrade,
    ApproachDistance,
    ReverseSlopeDistance,
    DipDepth,
    ApproachGrade,
};

// Whether the user cannot type into the box in this mode. The page opens with
// the Ideal Design states. A mode outside the four holds nothing read-only.
bool IsModeBoxReadOnly(DipDesignMode mode, ModeBox box);

// Ideal Design grades: the reverse grade is 3.0% and the approach grade 1.2
// times the design grade, both written as percent results.
void FillIdealGrades(DipDesignRecord& record);
void FillIdealApproachGrade(DipDesignRecord& record);
