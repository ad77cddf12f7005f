#pragma once

#include "core/dip/clearance_profile.h"
#include "drawing/scene_painter.h"

// The dip profile's scene at any size: what the page paints and saves.
SceneFunction DipProfileScenes(const ClearanceProfile& profile);
