/*
 * Turns values of the computations into the texts, labels and rounded figures of either unit
 * system, and shown figures back into computed ones. Lengths arrive in feet and are converted just
 * before formatting; grades, angles and choices keep their value. ResultText writes computed
 * results, while InputText writes lengths as a user might type them, without a unit.
 */
#include "core/units/units.h"

#include "core/common/number_text.h"

#include <cmath>

namespace {

const Unit kMetres{"m", " m", "metres"};
const Unit kMillimetres{"mm", "", "millimetres"};

}  // namespace

const Unit& UnitOf(Quantity quantity, UnitSystem system)
{
    if (system == UnitSystem::Metric) {
        if (quantity == Quantity::Length)
            return kMetres;
        if (quantity == Quantity::SmallLength)
            return kMillimetres;
    }
    return UnitOf(quantity);
}

std::string ResultText(Quantity quantity, double value, UnitSystem system)
{
    // Only lengths change with the system; grades and angles read the same in both.
    std::string text;
    switch (quantity) {
    case Quantity::Length:
        return LengthText(value, system);
    case Quantity::SmallLength:
        return SmallLengthText(value, system);
    case Quantity::Grade:
        return FormatPercent(text, value);
    case Quantity::WholeDegrees:
        return FormatDegrees(text, value);
    case Quantity::Mode:
    // A choice has no unit to format, so it leaves the switch and is written as a plain number.
    case Quantity::Vehicle:
        break;
    }
    return NumberBoxText(value);
}

double InShownUnit(Quantity quantity, double value, UnitSystem system)
{
    if (quantity == Quantity::SmallLength)
        return system == UnitSystem::Metric ? FeetToMillimetres(value) : FeetToInches(value);
    return quantity == Quantity::Length ? FeetIn(system, value) : value;
}

double FromShownUnit(Quantity quantity, double shown, UnitSystem system)
{
    if (quantity == Quantity::SmallLength)
        return system == UnitSystem::Metric ? shown / kMillimetresPerFoot : shown / kInchesPerFoot;
    return quantity == Quantity::Length && system == UnitSystem::Metric ? MetresToFeet(shown) : shown;
}

double AsShown(Quantity quantity, double value, UnitSystem system)
{
    // Rounding happens in the unit on screen, then the result goes back to feet. In metric 10.01
    // feet is 3.051048 metres, rounded to 3.05, which returns as about 10.0066 feet.
    const double rounded = RoundedAsShown(InShownUnit(quantity, value, system), DecimalsOf(quantity, system));
    return FromShownUnit(quantity, rounded, system);
}

std::string LabelWithUnit(const Field& field, const std::string& text, UnitSystem system)
{
    const Unit& unit = UnitOf(field.quantity, system);
    // The unit is named once: a text that already carries the suffix gets the bare label, as does
    // a quantity without unit words.
    return CarriesUnit(text, unit.suffix) || !*unit.words ? field.label : std::string(field.label) + ", in " + unit.words;
}

std::string LabelWithUnit(const Field& field, const std::string& text)
{
    return LabelWithUnit(field, text, UnitSystem::UsCustomary);
}

std::string InputText(Quantity quantity, double value, UnitSystem system)
{
    if (!IsLength(quantity))
        return NumberBoxText(value);
    std::string text = FixedText(FeetIn(system, value), 4, "");
    // Only zeros after a decimal point may go, and the point itself stops the loop: 100.0000
    // becomes 100, and 3.0480 becomes 3.048.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative such as -0.00001 rounds to -0.0000 and is trimmed to -0, so the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

