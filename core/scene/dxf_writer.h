#pragma once

#include "core/scene/scene.h"

#include <string>

// The scene as an AutoCAD R12 DXF drawing, for engineers who lay the swept
// path or the dip over their road plan: a layer per role, in real feet with
// the PI (or the start of the approach) at 0,0, the profile's heights
// exaggerated as drawn.
std::string SceneDxf(const Scene& scene);

// What a CAD file of the scene says it is in, its first line: "Trelvik
// drawing in feet; 0,0 is the PI", or for a sentence, "Trelvik sentence in
// inches".
std::string DxfUnitsSentence(const Scene& scene);
