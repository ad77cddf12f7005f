#pragma once

// The unit table reaching up into the catalogue: a circle.
#include "core/fields/field_row.h"
#include "core/units/unit_system.h"
