/*
 * Tells whether a given text is more than a box can read, trying whole degrees again without a
 * zero fraction, and enters texts into the sheet.
 */
#include "core/sheet/box_entry.h"

#include "core/units/quantity.h"

#include <cctype>
#include <cstdint>

std::string WithoutZeroFraction(const std::string& value)
{
    const std::size_t point = value.find('.');
    if (point == std::string::npos || point == 0 || !std::isdigit(static_cast<unsigned char>(value[point - 1])))
        return value;
    std::size_t end = point + 1;
    while (end < value.size() && value[end] == '0')
        ++end;
    if (end == point + 1)
        return value;
    // Only blanks may follow the zeros: "90.0 " becomes "90", while "90.05" stops at the 5 and
    // comes back unchanged.
    for (std::size_t i = end; i < value.size(); ++i) {
        if (value[i] != ' ' && value[i] != '\t')
            return value;
    }
    return value.substr(0, point);
}

bool HoldsMore(const Field& field, const std::string& given, UnitSystem system)
{
    if (IsChoice(field.quantity))
        return false;
    std::int32_t degrees = 0;
    if (field.quantity == Quantity::WholeDegrees)
        return !ReadWholeInteger(given, degrees) && !ReadWholeInteger(WithoutZeroFraction(given), degrees);
    double number = 0;
    if (ReadWholeNumber(given, number))
        return false;
    const std::string suffix = UnitOf(field.quantity, system).suffix;
    // The text must be longer than the suffix, so the part read as a number is not empty and the
    // subtraction cannot wrap.
    return !(given.size() > suffix.size() && CarriesUnit(given, suffix) &&
             ReadWholeNumber(given.substr(0, given.size() - suffix.size()), number));
}

void EnterText(SheetModel& sheet, const Field& field, const std::string& text)
{
    // Type ignores a read-only box; Give fills it without marking the page modified.
    if (sheet.Box(field).readOnly)
        sheet.Give(field, text);
    else
        sheet.Type(field, text);
}
