#pragma once

#include "core/design/design_state.h"

#include <string>

// What this version computes from the inputs each stored Apply and Check of
// a design read, against the results and messages the design stores: one
// message, naming the file and each result that differs ("Radius of the
// curve is 77.62 m here, 77.63 m in the file"), in the design's unit system;
// empty when they agree. A result counts when either computed it; a result
// box an action left as it was is no finding of that action.
//
// A design read from a file by this version, recomputed at once, gives none:
// a message means the file was made by a version that computes otherwise
// (or was edited by hand). It never stops the design from opening; the sheet
// shows what this version computes.
std::string DesignDifferences(const DesignState& state, const std::string& fileName);
