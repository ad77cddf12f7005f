#include "core/fields/box_units.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <algorithm>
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
    for (std::size_t i = 0; i < m_live; ++i) {
        if (m_kept[i].first == &field)
            return &m_kept[i].second;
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

BoxUnits::Kept& BoxUnits::Slot(const Field& field)
{
    if (Kept* before = Find(field))
        return *before;
    if (m_live == m_kept.size()) {
        if (m_kept.empty())
            m_kept.reserve(8);
        m_kept.emplace_back();
    }
    m_kept[m_live].first = &field;
    return m_kept[m_live++].second;
}

void BoxUnits::Keep(const Field& field, Kept kept) { Slot(field) = std::move(kept); }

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

const std::string& BoxUnits::ShowWritten(const Field& field, const std::string& computed, double value)
{
    if (!IsLength(field.quantity))
        return computed;
    Kept* kept = Find(field);
    // In US customary the box shows the very text written.
    const bool us = m_system == UnitSystem::UsCustomary;
    std::string converted = us ? std::string() : ResultText(field.quantity, value, m_system);
    const std::string& shown = us ? computed : converted;
    // The value stays behind the text for a switch after a later action
    // that computes it no more (a Check after an Apply). A new value is a
    // new result, even with the same text: nothing from before a switch is
    // shown for it.
    if (!kept || kept->shown != shown || kept->value != value) {
        kept = &Slot(field);
        kept->shown = shown;
        kept->computed = computed;
        kept->before.reset();
        kept->value = value;
    }
    return kept->shown;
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
    if (const Kept* kept = Find(field))
        return *kept;
    return std::nullopt;
}

void BoxUnits::Forget(const Field& field)
{
    const auto live = m_kept.begin() + static_cast<std::ptrdiff_t>(m_live);
    for (auto it = m_kept.begin(); it != live; ++it) {
        if (it->first == &field) {
            // Its storage moves behind the kept entries, which keep their order.
            std::rotate(it, it + 1, live);
            --m_live;
            return;
        }
    }
}

void BoxUnits::ResetTo(const BoxUnits& fresh)
{
    m_system = fresh.m_system;
    if (m_kept.size() < fresh.m_live)
        m_kept.resize(fresh.m_live);
    for (std::size_t i = 0; i < fresh.m_live; ++i)
        m_kept[i] = fresh.m_kept[i];
    m_live = fresh.m_live;
}

void BoxUnits::Restore(const Field& field, const Kept& kept)
{
    if (IsLength(field.quantity))
        Keep(field, kept);
}
