#include "core/fields/box_units.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <cmath>

namespace {

// Whether the text is the result text of this value in this system: the
// record holds US customary texts, a box the page's system.
bool WrittenFrom(const Field& field, const std::string& text, std::optional<double> value, UnitSystem system)
{
    return value && field.result && text == ResultText(field.quantity, *value, system);
}

}  // namespace

std::string ComputationText(double feet)
{
    if (std::isfinite(feet))
        return NumberBoxText(feet);
    return std::signbit(feet) ? "-1e999" : "1e999";  // reads back as the same infinity
}

BoxUnits::Kept* BoxUnits::Find(const Field& field)
{
    return const_cast<Kept*>(static_cast<const BoxUnits&>(*this).Find(field));
}

const BoxUnits::Kept* BoxUnits::Find(const Field& field) const
{
    for (const auto& [f, kept] : m_kept) {
        if (f == &field)
            return &kept;
    }
    return nullptr;
}

bool BoxUnits::ReadsAsShown(const Field& field, const std::string& shown) const
{
    if (!IsLength(field.quantity))
        return true;
    const Kept* const kept = Find(field);
    if (kept && kept->shown == shown) {
        if (!kept->value || field.quantity == Quantity::SmallLength)
            return kept->computed == shown;
        return m_system == UnitSystem::UsCustomary;
    }
    return m_system == UnitSystem::UsCustomary || field.quantity == Quantity::SmallLength;
}

void BoxUnits::Keep(const Field& field, Kept kept)
{
    if (Kept* before = Find(field)) {
        *before = std::move(kept);
        return;
    }
    if (m_kept.empty())
        m_kept.reserve(8);
    m_kept.emplace_back(&field, std::move(kept));
}

std::string BoxUnits::Read(const Field& field, const std::string& shown)
{
    if (!IsLength(field.quantity))
        return shown;
    Kept* const kept = Find(field);
    if (kept && kept->shown == shown) {
        Kept& k = *kept;
        // A converted input gives the exact feet behind it; results in inches
        // or millimetres are never read by a computation.
        if (!k.value || field.quantity == Quantity::SmallLength)
            return k.computed;
        if (m_system == UnitSystem::UsCustomary)
            return shown;
        // A result shown from its value is read back as the number it shows,
        // and is shown as before while the record keeps that reading.
        k.computed = ComputationText(MetresToFeet(ParseNumber(shown)));
        return k.computed;
    }
    if (m_system == UnitSystem::UsCustomary || field.quantity == Quantity::SmallLength)
        return shown;
    const std::string computed = BeginsWithNumber(shown) ? ComputationText(MetresToFeet(ParseNumber(shown))) : shown;
    Keep(field, Kept{shown, computed, std::nullopt, std::nullopt});
    return computed;
}

std::string BoxUnits::Show(const Field& field, const std::string& computed, std::optional<double> value)
{
    if (!IsLength(field.quantity))
        return computed;
    if (WrittenFrom(field, computed, value, UnitSystem::UsCustomary))
        return ShowWritten(field, computed, *value);
    Kept* const kept = Find(field);
    if (kept && kept->computed == computed)
        return kept->shown;
    if (m_system == UnitSystem::UsCustomary)
        return computed;
    double feet = 0;
    std::string shown = computed;
    if (field.quantity == Quantity::Length && ReadWholeNumber(computed, feet))
        shown = InputText(field.quantity, feet, m_system);
    else if (BeginsWithNumber(computed))  // a result text whose value is gone
        shown = ResultText(field.quantity, FromShownUnit(field.quantity, ParseNumber(computed), UnitSystem::UsCustomary), m_system);
    Keep(field, Kept{shown, computed, std::nullopt, std::nullopt});
    return shown;
}

std::string BoxUnits::ShowWritten(const Field& field, const std::string& computed, double value)
{
    if (!IsLength(field.quantity))
        return computed;
    Kept* const kept = Find(field);
    // In US customary the box shows the very text written.
    std::string shown = m_system == UnitSystem::UsCustomary ? computed : ResultText(field.quantity, value, m_system);
    // The value stays behind the text for a switch after a later action
    // that computes it no more (a Check after an Apply). A new value is a
    // new result, even with the same text: nothing from before a switch is
    // shown for it.
    if (!kept || kept->shown != shown || kept->value != value)
        Keep(field, Kept{shown, computed, std::nullopt, value});
    return shown;
}

bool BoxUnits::ReadNumber(const Field& field, const std::string& shown, double& feet)
{
    double number = 0;
    return ReadNumber(field, shown, ReadWholeNumber(shown, number) ? std::optional<double>(number) : std::nullopt,
                      feet);
}

bool BoxUnits::ReadNumber(const Field& field, const std::string& shown, std::optional<double> number, double& feet)
{
    if (!number)
        return false;
    if (ReadsAsShown(field, shown)) {
        feet = *number;
        return true;
    }
    return ReadWholeNumber(Read(field, shown), feet);
}

std::string BoxUnits::NumberText(const Field& field, double feet)
{
    return Show(field, ComputationText(feet), std::nullopt);
}

std::string BoxUnits::Converted(const Field& field, const std::string& shown, std::optional<double> value,
                                UnitSystem to)
{
    if (!IsLength(field.quantity) || to == m_system)
        return shown;
    Kept* const kept = Find(field);
    const bool keeps = kept && kept->shown == shown;
    // Back to the text shown before the switch only for the same input, or
    // the result of the same value.
    const bool sameValue = !value || !kept || kept->value == value;
    if (keeps && kept->before && sameValue) {
        Kept back{*kept->before, kept->computed, shown, kept->value};
        *kept = back;
        return back.shown;
    }
    if (!value && keeps)
        value = kept->value;
    const std::string computed = Read(field, shown);
    std::string converted = shown;
    double number = 0;
    const bool carriesUnit = CarriesUnit(shown, UnitOf(field.quantity, m_system).suffix);
    const bool fromValue = WrittenFrom(field, shown, value, m_system);
    if (fromValue)
        converted = ResultText(field.quantity, *value, to);
    else if (field.quantity == Quantity::Length && !carriesUnit && ReadWholeNumber(computed, number))
        converted = InputText(field.quantity, number, to);
    else if (BeginsWithNumber(shown))
        converted = ResultText(field.quantity, FromShownUnit(field.quantity, ParseNumber(shown), m_system), to);
    Keep(field, Kept{converted, computed, shown, fromValue ? value : std::nullopt});
    return converted;
}

std::optional<BoxUnits::Kept> BoxUnits::KeptFor(const Field& field) const
{
    for (const auto& [kept, k] : m_kept) {
        if (kept == &field)
            return k;
    }
    return std::nullopt;
}

void BoxUnits::Forget(const Field& field)
{
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->first == &field) {
            m_kept.erase(it);
            return;
        }
    }
}

void BoxUnits::Restore(const Field& field, const Kept& kept)
{
    if (IsLength(field.quantity))
        Keep(field, kept);
}
