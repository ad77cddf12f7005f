#pragma once

#include "core/scene/scene.h"
#include "core/vehicles/design_vehicles.h"

// A design vehicle in side view, in a picture of width by height points, at
// one true scale on both axes: its axles and hitch where its lengths put
// them, Length 1, 2 and 3 dimensioned below the ground (the clearance
// check's length and clearance for a vehicle of that check alone), a scale
// bar, and a note that the wheels and bodies are schematic.
Scene BuildVehicleScene(const DesignVehicle& vehicle, double width, double height,
                        UnitSystem units = UnitSystem::UsCustomary);

// What the page's diagram shows while no vehicle is chosen.
extern const char* const kNoVehicleChosen;
