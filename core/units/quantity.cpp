#include "core/units/quantity.h"

namespace {

constexpr int kSystems = 2;
constexpr int kQuantities = 6;

// Each quantity in US customary, then in metric. Grades and angles read the
// same in both; only the lengths convert.
const Unit kUnits[kQuantities][kSystems] = {
    // Length
    {{"ft", " ft", "feet", 1, 1.0}, {"m", " m", "metres", 2, kMetresPerFoot}},
    // SmallLength: no suffix, the label carries the unit
    {{"in", "", "inches", 1, kInchesPerFoot}, {"mm", "", "millimetres", 0, kMillimetresPerFoot}},
    // Grade
    {{"percent", "%", "percent", 1, 1.0}, {"percent", "%", "percent", 1, 1.0}},
    // WholeDegrees
    {{"deg", " degrees", "degrees", 0, 1.0}, {"deg", " degrees", "degrees", 0, 1.0}},
    // Mode
    {{"", "", "", 0, 1.0}, {"", "", "", 0, 1.0}},
    // Vehicle
    {{"", "", "", 0, 1.0}, {"", "", "", 0, 1.0}},
};
static_assert(static_cast<int>(Quantity::Vehicle) == kQuantities - 1, "a row for each quantity");

}  // namespace

bool IsLength(Quantity quantity) { return quantity == Quantity::Length || quantity == Quantity::SmallLength; }

bool IsChoice(Quantity quantity) { return quantity == Quantity::Vehicle || quantity == Quantity::Mode; }

const Unit& UnitOf(Quantity quantity, UnitSystem system)
{
    return kUnits[static_cast<int>(quantity)][system == UnitSystem::Metric ? 1 : 0];
}

int DecimalsOf(Quantity quantity, UnitSystem system) { return UnitOf(quantity, system).decimals; }

double InShownUnit(Quantity quantity, double value, UnitSystem system)
{
    return IsLength(quantity) ? value * UnitOf(quantity, system).factor : value;
}

double FromShownUnit(Quantity quantity, double shown, UnitSystem system)
{
    return IsLength(quantity) ? shown / UnitOf(quantity, system).factor : shown;
}
