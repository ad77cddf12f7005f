#pragma once

#include "core/design/design_state.h"
#include "core/road/road.h"

#include <cstddef>
#include <optional>

// A road in a design file: what its rows were computed from, its design
// vehicle and the row chosen, so that it opens again without its file.
DesignRoad DesignRoadOf(const Road& road, std::optional<std::size_t> chosenRow = std::nullopt);

// The road again from a design file, every row computed anew in this unit
// system for its design vehicle (simulated when asked).
Road RoadOfDesign(const DesignRoad& design, UnitSystem units, bool simulate = false,
                  const VehicleCatalogue* vehicles = nullptr);
