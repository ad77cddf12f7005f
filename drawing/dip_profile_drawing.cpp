/*
 * Copies the profile into the returned function, which may outlive the argument.
 */
#include "drawing/dip_profile_drawing.h"

#include "core/scene/dip_profile_scene.h"

SceneFunction DipProfileScenes(const ClearanceProfile& profile)
{
    return [profile](double width, double height) { return BuildDipProfileScene(profile, width, height); };
}
