#pragma once

#include <cctype>
#include <optional>
#include <string>

// The two unit systems. The computations stay in feet exactly as they are;
// metric converts at the edges, with these factors and nowhere else.
enum class UnitSystem { UsCustomary, Metric };

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMillimetresPerFoot = 304.8;
constexpr double kInchesPerFoot = 12.0;

// One multiplication or one division each, never a multiplied reciprocal.
inline double FeetToMetres(double feet) { return feet * kMetresPerFoot; }
inline double MetresToFeet(double metres) { return metres / kMetresPerFoot; }
inline double FeetToMillimetres(double feet) { return feet * kMillimetresPerFoot; }
inline double FeetToInches(double feet) { return feet * kInchesPerFoot; }

// A length in feet as this system shows lengths: feet or metres.
inline double FeetIn(UnitSystem system, double feet)
{
    return system == UnitSystem::Metric ? FeetToMetres(feet) : feet;
}

// The system's name in files and on the command line: "us" or "metric".
inline const char* UnitSystemName(UnitSystem system) { return system == UnitSystem::Metric ? "metric" : "us"; }

// The system of such a name in any case ("METRIC" too); none for any other text.
inline std::optional<UnitSystem> UnitSystemNamed(const std::string& name)
{
    for (UnitSystem system : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
        const std::string ours = UnitSystemName(system);
        bool same = name.size() == ours.size();
        for (std::size_t i = 0; same && i < name.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == ours[i];
        if (same)
            return system;
    }
    return std::nullopt;
}
