#pragma once

#include "core/scene/scene.h"

#include <string>

// The scene as an SVG document, in points, with real text in the drawing
// font: for --svg, Save Picture and the browser page.
std::string SceneSvg(const Scene& scene, const std::string& title);
