#pragma once

#include "app/page.h"
#include "core/units/unit_table.h"
