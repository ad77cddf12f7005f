#pragma once

#include "core/plan/curve_plan.h"
#include "core/scene/scene.h"

// The curve in plan, north up, at one scale on both axes, in a picture of
// width by height points: the lane and the swept path, the alignment, PC,
// PI and PT, the stick vehicle, the labels, a scale bar, a north arrow and
// a key. Without a plan, the sentence that says why.
Scene BuildCurvePlanScene(const CurvePlan& plan, double width, double height);

// What the Curve Plan shows before the curve calculator's first Apply.
extern const char* const kNoCurvePlanYet;
