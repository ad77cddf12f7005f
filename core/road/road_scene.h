#pragma once

#include "core/road/road.h"
#include "core/scene/scene.h"

// A LandXML road in plan, in the file's own coordinates (northing and
// easting as the file gives them, as a CAD file's y and x): each
// alignment's lines and curves, the lane 12 ft wide on the lines and
// widened on each curve to the lane width its row computed, the width
// inside the curve, each curve labelled with its name, radius, central
// angle, lane width and stations; a north arrow and a scale bar. Where the
// file gives no point, an element runs on from the end of the one before.
// width is the drawing's in points; its height follows the road's shape.
Scene BuildRoadPlanScene(const Road& road, double width = 1000.0);
