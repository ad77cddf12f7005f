#pragma once

#include "core/units/unit_system.h"

class QLocale;

// The unit system of a locale: US customary where the country measures in
// it, and for the C locale, which names no country; metric elsewhere.
UnitSystem UnitsOfLocale(const QLocale& locale);

// The system the program starts in: the one chosen last, or on the first
// run the one of the user's locale.
UnitSystem StartingUnits();
void RememberUnits(UnitSystem system);
