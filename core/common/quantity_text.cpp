/*
 * Converts values from the unit of the computations to the one shown before rounding them, so the
 * digits suit the reader's system. AsShown makes the same trip and then converts back.
 */
#include "core/common/quantity_text.h"

#include "core/common/number_text.h"

std::string ResultText(Quantity quantity, double value, UnitSystem system)
{
    if (IsChoice(quantity))
        return NumberBoxText(value);
    const Unit& unit = UnitOf(quantity, system);
    return FixedText(InShownUnit(quantity, value, system), unit.decimals, unit.suffix);
}

double AsShown(Quantity quantity, double value, UnitSystem system)
{
    // Rounding happens in the shown unit: 5 ft in metres becomes 1.524, then 1.52, and returns as
    // about 4.987 ft.
    const double rounded = RoundedAsShown(InShownUnit(quantity, value, system), DecimalsOf(quantity, system));
    return FromShownUnit(quantity, rounded, system);
}

namespace {

// At most four decimals and no trailing zeros: 1.524, 60.96, 3048.
std::string FourDecimalsAtMost(double value)
{
    std::string text = FixedText(value, 4, "");
    // "undefined" has no point and passes untouched; in "200.0000" the point stops the loop, so
    // the zeros of 200 survive.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative such as -0.00001 is trimmed from "-0.0000" to "-0".
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string InputText(Quantity quantity, double value, UnitSystem system)
{
    if (!IsLength(quantity))
        return NumberBoxText(value);
    return FourDecimalsAtMost(FeetIn(system, value));
}

std::string QuotedText(Quantity quantity, double value, UnitSystem system)
{
    const Unit& unit = UnitOf(quantity, system);
    const std::string digits = FourDecimalsAtMost(InShownUnit(quantity, value, system));
    // A suffix brings its own spacing; a unit without one is quoted by its symbol.
    return *unit.suffix ? digits + unit.suffix : digits + " " + unit.symbol;
}
