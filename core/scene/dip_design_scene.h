#pragma once

#include "core/actions/dip_action.h"
#include "core/scene/scene.h"

// The designed dip in profile, in a picture of width by height points: the
// road on its design grade (dashed through the dip), the approach over the
// approach distance, the parabolic transition of the chord, the reverse
// slope over the reverse slope distance and the road again, with the
// distances and depths dimensioned, the grades on their slopes, the
// direction of travel and the vertical exaggeration.
Scene BuildDipDesignScene(const DipDesignRecord& design, double width, double height,
                          UnitSystem units = UnitSystem::UsCustomary);

// What the Dip Profile page and the dip's pictures show: the design above
// the check when both stood on the same ground, else whichever there is.
// profile is dip.Profile(), built once by the caller, not at every paint.
Scene BuildDipScene(const DipShown& dip, const ClearanceProfile& profile, double width, double height);

// What a CAD file of the Dip Profile holds, in the program and on the
// command line alike: one frame of feet or metres, so one scene. The design
// alone when the last Apply computed one; else the check's profile; else the
// sentence that says why, in the small unit.
Scene BuildDipCadScene(const DipShown& dip, const ClearanceProfile& profile, double width, double height);

// What the Dip Profile shows before the dip's first Apply or Check.
extern const char* const kNoDipProfileYet;
// What it shows after an Apply that stopped before its design, with no check.
extern const char* const kNoDesignComputed;
