/*
 * Converts between station texts and distances, and places a curve's stations around its PI.
 * Reading tries a plain number first and then the plus form, and writes the caller's output only
 * on success. Writing rounds the distance to text first and then splits its digits around the
 * plus, so both directions share DigitsWithin.
 */
#include "core/curve/station.h"

#include "core/common/float_text.h"
#include "core/common/number_text.h"

#include <cctype>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// std::isspace is undefined for negative values other than EOF, hence the cast where char is
// signed.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Digits within a station: 2 of 100 ft, 3 of 1000 m; and the decimals written.
std::size_t DigitsWithin(UnitSystem system) { return system == UnitSystem::Metric ? 3 : 2; }

// The "12+34.56" form: an optional sign, the whole stations, a plus, the
// digits within, an optional decimal part. The value is read as one decimal
// number ("1234.56"), so it is the double nearest to what was typed.
bool ReadPlusForm(const std::string& text, std::size_t within, double& value)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    std::size_t i = begin;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Gathers the digits without sign or plus, so "-1+20.00" becomes "120.00".
    std::string digits;
    const std::size_t wholeStart = i;
    while (i < end && IsDigit(text[i]))
        digits += text[i++];
    // At least one digit must stand before the plus, so "+50" fails here.
    if (i == wholeStart || i == end || text[i] != '+')
        return false;
    ++i;
    const std::size_t withinStart = i;
    while (i < end && IsDigit(text[i]))
        digits += text[i++];
    if (i - withinStart != within)
        return false;
    if (i < end && text[i] == '.') {
        digits += text[i++];
        while (i < end && IsDigit(text[i]))
            digits += text[i++];
    }
    if (i != end || !ReadWholeNumber(digits, value))
        return false;
    // The sign covers the whole distance, not just the stations: "-0+50.00" reads as 50 and
    // becomes -50, where a signed zero station would lose the minus.
    if (negative)
        value = -value;
    return true;
}

}  // namespace

std::string EnterStationMessage(UnitSystem system)
{
    return std::string("Please enter a station, such as ") +
           (system == UnitSystem::Metric ? "1+234.567" : "12+34.56") + ".";
}

bool ReadStation(const std::string& text, UnitSystem system, double& distance)
{
    double value = 0.0;
    if (!ReadWholeNumber(text, value) && !ReadPlusForm(text, DigitsWithin(system), value))
        return false;
    // Written as a negated comparison so that NaN is refused too.
    if (!(std::fabs(value) < kLargestStation))
        return false;
    // "-0+00" is the origin itself.
    distance = value == 0.0 ? 0.0 : value;
    return true;
}

bool ReadStationFeet(const std::string& text, UnitSystem system, double& feet)
{
    double distance = 0.0;
    if (!ReadStation(text, system, distance))
        return false;
    feet = system == UnitSystem::Metric ? MetresToFeet(distance) : distance;
    return true;
}

std::string StationText(double distance, UnitSystem system)
{
    if (!std::isfinite(distance))
        return kUndefinedText;
    const std::size_t within = DigitsWithin(system);
    // Rounded first, so that 1299.999 ft is 13+00.00 and never 12+100.00.
    const std::string rounded = FixedDecimalsText(std::fabs(distance), static_cast<int>(within));
    // Relies on FixedDecimalsText writing a decimal point; without one, substr(point) below would
    // throw.
    const std::size_t point = rounded.find('.');
    std::string whole = rounded.substr(0, point);
    // Pads so that a digit is left before the plus: 5.5 ft has the whole part "5", which becomes
    // "005" and gives "0+05.50".
    if (whole.size() < within + 1)
        whole.insert(0, within + 1 - whole.size(), '0');
    // Looks at the rounded digits, so -0.004 ft, which rounds to zero, gets no minus.
    const bool nonZero = rounded.find_first_of("123456789") != std::string::npos;
    std::string text = distance < 0 && nonZero ? "-" : "";
    text += whole.substr(0, whole.size() - within);
    text += '+';
    text += whole.substr(whole.size() - within);
    text += rounded.substr(point);
    return text;
}

std::string StationTextOfFeet(double feet, UnitSystem system)
{
    return StationText(FeetIn(system, feet), system);
}

double TangentLength(double radius, double centralAngleDegrees)
{
    // A radius of 100 and an angle of 90 degrees give 100; toward 180 degrees the length grows
    // without bound.
    return radius * std::tan(centralAngleDegrees / 2.0 * kPi / 180.0);
}

CurveStations StationsFromPi(double piStation, double tangentLength, double curveLength)
{
    CurveStations stations;
    stations.pi = piStation;
    stations.tangentLength = tangentLength;
    stations.curveLength = curveLength;
    stations.pc = piStation - tangentLength;
    // Measured along the arc, not as PI plus tangent: PI 1000, tangent 100 and arc 157.08 put the
    // PC at 900 and the PT at 1057.08, not 1100.
    stations.pt = stations.pc + curveLength;
    return stations;
}

