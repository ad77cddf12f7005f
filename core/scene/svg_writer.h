#pragma once

#include "core/scene/scene.h"

#include <string>

// What the SVG is for: a file (--svg, Save Picture), or the browser page's
// screen, where a hatch's hundreds of strokes are parsed, laid out and
// painted as one path of the same pixels.
enum class SvgUse { File, Screen };

// The scene as an SVG document, in points, with real text in the drawing
// font.
std::string SceneSvg(const Scene& scene, const std::string& title, SvgUse use = SvgUse::File);
// The same appended to out, without the XML declaration: the SVG element
// alone, for a page to take in.
void AppendSvgElement(std::string& out, const Scene& scene, const std::string& title, SvgUse use);
