#pragma once

// A point of the plan in feet: x east, y north, the PI at the origin.
struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};
