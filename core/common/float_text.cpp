#include "core/common/float_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Emscripten's libc++ has integer charconv only.
#if !defined(__EMSCRIPTEN__)
#include <charconv>
#define TRELVIK_FLOAT_CHARCONV 1
#endif

namespace {

// The texts of most numbers a box or a result holds (a few decimals, well
// within a double's digits) come from integer arithmetic alone, the same
// texts as charconv's and printf's; any other number is left to those.
constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

// The integer q with this many of its last digits after a decimal point.
void AppendScaled(std::string& out, std::uint64_t q, int decimals)
{
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (int i = 0; i < decimals; ++i, q /= 10)
        *--p = static_cast<char>('0' + q % 10);
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q != 0);
    out.append(p, end);
}

// "%.*f" for up to three decimals, from the double's exact binary value
// m / 2^shift: m * 10^decimals fits in 64 bits, and the rest decides the
// rounding, to the nearest and a tie to even, as printf rounds.
bool AppendSmallFixed(std::string& out, double value, int decimals)
{
    if (decimals < 0 || decimals > 3)
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF)
        return false;
    std::uint64_t q = 0;  // zero and subnormals round to 0
    if (biased != 0) {
        const int shift = 1075 - biased;
        if (shift <= 0)
            return false;  // 2^52 and beyond
        const std::uint64_t scaled = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) *
                                     kPowersOfTen[decimals];
        // From 64 places on the value is below half of the last decimal: 0.
        if (shift < 64) {
            q = scaled >> shift;
            const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
        }
    }
    if (bits >> 63)
        out += '-';  // printf keeps the sign of -0.0 and of what rounds to it
    AppendScaled(out, q, decimals);
    return true;
}

unsigned DigitCount(std::uint64_t n)
{
    unsigned count = 1;
    for (; n >= 10; n /= 10)
        ++count;
    return count;
}

// The shortest text that reads back, for a value below 1e11 with at most
// four decimals: the fewest decimals d for which the nearest integer n
// over 10^d is the value (a correctly rounded division, as reading it back
// is). Below 1e11 only one such n lies within the value's half unit in the
// last place, so its digits are the shortest and the nearest. Written fixed,
// unless scientific notation is shorter ("1e+05"): then as charconv does.
bool AppendShortDecimal(std::string& out, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e11))
        return false;
    if (magnitude == 0) {
        out += std::signbit(value) ? "-0" : "0";
        return true;
    }
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double scale = static_cast<double>(kPowersOfTen[decimals]);
        const double nearest = std::nearbyint(magnitude * scale);
        if (nearest == 0 || nearest / scale != magnitude)
            continue;
        const auto n = static_cast<std::uint64_t>(nearest);
        const unsigned digits = DigitCount(n);
        unsigned significant = digits;
        for (std::uint64_t rest = n; rest % 10 == 0; rest /= 10)
            --significant;
        const unsigned decimal = static_cast<unsigned>(decimals);
        const unsigned fixed = decimal == 0 ? digits : digits > decimal ? digits + 1 : 2 + decimal;
        const unsigned scientific = significant + (significant > 1 ? 1 : 0) + 4;  // "e+05"
        if (scientific < fixed)
            return false;
        if (std::signbit(value))
            out += '-';
        AppendScaled(out, n, decimals);
        return true;
    }
    return false;
}

}  // namespace

namespace printf_form {
namespace {

// The decimal digits of a finite, non-zero magnitude and the power of ten
// of the first: 0.015 is "15" and -2.
struct Digits {
    std::string digits;
    int exponent = 0;
};

bool ReadsBack(const std::string& text, double value) { return std::strtod(text.c_str(), nullptr) == value; }

// The digits of "%.*e" for this many digits after the first.
Digits Scientific(double magnitude, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
    Digits d;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string AsScientificText(const Digits& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

// One more or less in the last digit: a neighbour of the printed digits
// that may read back where they do not.
Digits Step(Digits d, int by)
{
    int i = static_cast<int>(d.digits.size()) - 1;
    if (by > 0) {
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        while (i >= 0 && d.digits[i] == '0')
            d.digits[i--] = '9';
        if (i < 0 || (i == 0 && d.digits[0] == '1' && d.digits.size() == 1))
            return Digits{};
        --d.digits[i];
        if (d.digits[0] == '0') {
            d.digits.erase(d.digits.begin());
            d.digits += '9';
            --d.exponent;
        }
    }
    return d;
}

// The fewest digits that read back, the nearest to the value among them.
Digits Shortest(double magnitude)
{
    for (int precision = 0; precision < 17; ++precision) {
        const Digits printed = Scientific(magnitude, precision);
        if (ReadsBack(AsScientificText(printed), magnitude))
            return printed;
        for (int by : {-1, 1}) {
            const Digits near = Step(printed, by);
            if (!near.digits.empty() && near.digits.size() == printed.digits.size() &&
                ReadsBack(AsScientificText(near), magnitude))
                return near;
        }
    }
    return Scientific(magnitude, 16);
}

// A fixed text of a magnitude, one more or less in its last place; empty
// below 0.
std::string StepFixed(std::string text, int by)
{
    int i = static_cast<int>(text.size()) - 1;
    if (by > 0) {
        for (; i >= 0; --i) {
            if (text[i] == '.')
                continue;
            if (text[i] != '9') {
                ++text[i];
                return text;
            }
            text[i] = '0';
        }
        return "1" + text;
    }
    for (; i >= 0; --i) {
        if (text[i] == '.')
            continue;
        if (text[i] != '0') {
            --text[i];
            // No leading zero before another digit of the integer part.
            if (text.size() > 1 && text[0] == '0' && text[1] != '.')
                text.erase(text.begin());
            return text;
        }
        text[i] = '9';
    }
    return std::string();
}

std::string Special(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return std::signbit(value) ? "-inf" : "inf";
}

}  // namespace

std::string ShortestText(double value)
{
    if (!std::isfinite(value))
        return Special(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return sign + "0";
    const Digits d = Shortest(std::fabs(value));
    const std::string scientific = AsScientificText(d);
    // Fixed, where it can be as short: the fewest decimals that read back,
    // every digit of a large integer part written out.
    const std::size_t fixedAtLeast = d.exponent >= 0 ? static_cast<std::size_t>(d.exponent) + 1
                                                     : static_cast<std::size_t>(-d.exponent) + 1 + d.digits.size();
    if (fixedAtLeast <= scientific.size()) {
        const std::string fixed = ShortestFixedText(std::fabs(value));
        if (fixed.size() <= scientific.size())
            return sign + fixed;
    }
    return sign + scientific;
}

std::string ShortestFixedText(double value)
{
    if (!std::isfinite(value))
        return Special(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    // The fewest decimals that read back: those of "%.*f", or one more or
    // less in their last place, since next to a power of two a double's
    // readings reach twice as far above it as below. A large number keeps
    // every digit of its integer part. No fewer decimals than two short of
    // the first digit can read back.
    const int first = magnitude > 0 && magnitude < 1 ? -static_cast<int>(std::floor(std::log10(magnitude))) : 0;
    for (int decimals = std::max(0, first - 2);; ++decimals) {
        const std::string text = FixedDecimalsText(magnitude, decimals);
        if (ReadsBack(text, magnitude) || decimals > 1100)
            return sign + text;
        for (int by : {-1, 1}) {
            const std::string near = StepFixed(text, by);
            if (!near.empty() && ReadsBack(near, magnitude))
                return sign + near;
        }
    }
}

std::string FixedDecimalsText(double value, int decimals)
{
    if (!std::isfinite(value))
        return Special(value);
    char small[400];
    if (decimals <= 60) {
        std::snprintf(small, sizeof small, "%.*f", decimals, value);
        return small;
    }
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 330);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return buffer.data();
}

bool ReadDouble(const char* begin, const char* end, double& value)
{
    errno = 0;
    value = std::strtod(std::string(begin, end).c_str(), nullptr);
    // As from_chars: a subnormal is a value, an overflow or an underflow to 0 is not.
    return !(errno == ERANGE && (std::isinf(value) || value == 0));
}

}  // namespace printf_form

std::string ShortestText(double value)
{
    std::string text;
    AppendShortestText(text, value);
    return text;
}

std::string FixedDecimalsText(double value, int decimals)
{
    std::string text;
    AppendFixedDecimalsText(text, value, decimals);
    return text;
}

#if TRELVIK_FLOAT_CHARCONV

void AppendShortestText(std::string& out, double value)
{
    if (AppendShortDecimal(out, value))
        return;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string ShortestFixedText(double value)
{
    char buffer[400];  // the longest double in fixed notation is 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

void AppendFixedDecimalsText(std::string& out, double value, int decimals)
{
    if (AppendSmallFixed(out, value, decimals))
        return;
    // The longest double in fixed notation has 309 digits before the point.
    char small[400];
    if (decimals <= 60) {
        const auto result = std::to_chars(small, small + sizeof small, value, std::chars_format::fixed, decimals);
        out.append(small, result.ptr);
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 330);
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    out.append(buffer.data(), result.ptr);
}

bool ReadDouble(const char* begin, const char* end, double& value)
{
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

#else

void AppendShortestText(std::string& out, double value)
{
    if (!AppendShortDecimal(out, value))
        out += printf_form::ShortestText(value);
}
std::string ShortestFixedText(double value) { return printf_form::ShortestFixedText(value); }
void AppendFixedDecimalsText(std::string& out, double value, int decimals)
{
    if (!AppendSmallFixed(out, value, decimals))
        out += printf_form::FixedDecimalsText(value, decimals);
}
bool ReadDouble(const char* begin, const char* end, double& value) { return printf_form::ReadDouble(begin, end, value); }

#endif
