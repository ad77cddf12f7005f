/*
 * Translates the text of a length box between the unit system on screen and the feet the
 * computations read. Read goes from screen to feet, Show from feet to screen, and Converted
 * carries a shown text into another system. They share m_kept, which pairs a field's shown text
 * with its feet text, so an unedited box gives back the same feet rather than a rounded
 * conversion; a pair counts only while the text still matches it. Converted takes m_system as the
 * system being left, so it has to run before that changes.
 */
#include "core/units/box_units.h"

#include "core/common/number_text.h"
#include "core/units/units.h"

#include <cmath>

namespace {

bool Converts(const Field& field)
{
    return field.quantity == Quantity::Length || field.quantity == Quantity::SmallLength;
}

// Whether the text is the result text of this value in this system: the
// record holds US customary texts, a box the page's system.
bool WrittenFrom(const Field& field, const std::string& text, std::optional<double> value, UnitSystem system)
{
    return value && field.result && text == ResultText(field.quantity, *value, system);
}

// The feet a text in the unit the system shows it in stands for.
double FeetOf(const Field& field, double shown, UnitSystem system)
{
    if (field.quantity == Quantity::SmallLength)
        return system == UnitSystem::Metric ? shown / kMillimetresPerFoot : shown / kInchesPerFoot;
    return system == UnitSystem::Metric ? MetresToFeet(shown) : shown;
}

}  // namespace

std::string ComputationText(double feet)
{
    if (std::isfinite(feet))
        return NumberBoxText(feet);
    return std::signbit(feet) ? "-1e999" : "1e999";  // reads back as the same infinity
}

std::string BoxUnits::Read(const Field& field, const std::string& shown)
{
    if (!Converts(field))
        return shown;
    const auto kept = m_kept.find(&field);
    if (kept != m_kept.end() && kept->second.shown == shown)
        return kept->second.computed;
    // Results in inches or millimetres are never read by a computation.
    if (m_system == UnitSystem::UsCustomary || field.quantity == Quantity::SmallLength)
        return shown;
    // In metric, 3.048 gives 10 feet. Text that doesn't begin with a number passes through
    // unchanged, and is kept too.
    const std::string computed = BeginsWithNumber(shown) ? ComputationText(MetresToFeet(ParseNumber(shown))) : shown;
    m_kept[&field] = Kept{shown, computed, std::nullopt};
    return computed;
}

std::string BoxUnits::Show(const Field& field, const std::string& computed, std::optional<double> value)
{
    if (!Converts(field))
        return computed;
    // Formatting from the unrounded value avoids converting a figure already rounded for its US
    // text.
    if (WrittenFrom(field, computed, value, UnitSystem::UsCustomary))
        return ResultText(field.quantity, *value, m_system);
    const auto kept = m_kept.find(&field);
    // Keeps repeated exchanges from drifting: 10.1 feet shows as 3.0785 metres, which alone would
    // read back as about 10.10007 feet.
    if (kept != m_kept.end() && kept->second.computed == computed)
        return kept->second.shown;
    if (m_system == UnitSystem::UsCustomary)
        return computed;
    double feet = 0;
    std::string shown = computed;
    if (field.quantity == Quantity::Length && ReadWholeNumber(computed, feet))
        shown = InputText(field.quantity, feet, m_system);
    else if (BeginsWithNumber(computed))  // a result text whose value is gone
        shown = ResultText(field.quantity, FeetOf(field, ParseNumber(computed), UnitSystem::UsCustomary), m_system);
    m_kept[&field] = Kept{shown, computed, std::nullopt};
    return shown;
}

std::string BoxUnits::Converted(const Field& field, const std::string& shown, std::optional<double> value,
                                UnitSystem to)
{
    if (!Converts(field) || to == m_system)
        return shown;
    auto kept = m_kept.find(&field);
    // Switching back with the box unedited restores the earlier text exactly. The two texts trade
    // places, so the next switch finds its own ready as well.
    if (kept != m_kept.end() && kept->second.shown == shown && kept->second.before) {
        Kept back{*kept->second.before, kept->second.computed, shown};
        kept->second = back;
        return back.shown;
    }
    const std::string computed = Read(field, shown);
    std::string converted = shown;
    double number = 0;
    // A length written with its unit takes the result form, unit included, instead of becoming a
    // bare input number.
    const bool carriesUnit = CarriesUnit(shown, UnitOf(field.quantity, m_system).suffix);
    if (WrittenFrom(field, shown, value, m_system))
        converted = ResultText(field.quantity, *value, to);
    else if (field.quantity == Quantity::Length && !carriesUnit && ReadWholeNumber(computed, number))
        converted = InputText(field.quantity, number, to);
    else if (BeginsWithNumber(shown))
        converted = ResultText(field.quantity, FeetOf(field, ParseNumber(shown), m_system), to);
    m_kept[&field] = Kept{converted, computed, shown};
    return converted;
}
