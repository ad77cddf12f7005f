#pragma once

#include "core/plan/curve_plan.h"
#include "drawing/scene_painter.h"

// The curve plan's scene at any size: what the page paints and saves.
SceneFunction CurvePlanScenes(const CurvePlan& plan);
