#include "leftover_units.h"

#include <regex>

std::vector<std::string> LeftoverUnits(const std::string& text, UnitSystem shown)
{
    // "in" and "m" are words of their own too ("in metres", "M = ..."), so
    // they count only where a unit stands: after a number, or after a comma
    // as "Cut Depth, ft" has it.
    static const std::regex kUsWords(R"(\b(ft|feet|foot|inch|inches)\b|[0-9]\s*in\b)");
    static const std::regex kMetricWords(R"(\b(metres?|millimetres?)\b|([0-9]|,)\s*mm?\b)");
    const std::regex& other = shown == UnitSystem::Metric ? kUsWords : kMetricWords;
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), other); it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position());
        const std::size_t from = at < 30 ? 0 : at - 30;
        found.push_back("..." + text.substr(from, at - from + it->length() + 30) + "...");
    }
    return found;
}
