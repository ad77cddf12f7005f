#pragma once

#include "core/dip/clearance_profile.h"
#include "core/scene/scene.h"

// The ground under the clearance check in profile, in a picture of width by
// height points, heights at a stated round exaggeration, with the vehicle
// where the check found it closest to the ground; bottoming out in red and
// cross-hatched. Without a profile, the sentence that says why.
Scene BuildDipProfileScene(const ClearanceProfile& profile, double width, double height);

// What the view of a check says it is, at its head.
extern const char* const kCheckViewTitle;
