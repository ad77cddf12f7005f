/*
 * Copies the plan into the returned function, which may outlive the argument.
 */
#include "drawing/curve_plan_drawing.h"

#include "core/scene/curve_plan_scene.h"

SceneFunction CurvePlanScenes(const CurvePlan& plan)
{
    return [plan](double width, double height) { return BuildCurvePlanScene(plan, width, height); };
}
