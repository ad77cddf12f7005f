#include "core/common/float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Emscripten's libc++ has integer charconv only: the WebAssembly build
// writes and reads doubles with double-conversion, to the same texts.
#if TRELVIK_DOUBLE_CONVERSION
#include <double-conversion/double-to-string.h>
#include <double-conversion/strtod.h>
#else
#include <charconv>
#include <locale.h>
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
    out.append(p, static_cast<std::size_t>(end - p));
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

#if TRELVIK_DOUBLE_CONVERSION

namespace {

namespace dc = double_conversion;

std::string Special(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return std::signbit(value) ? "-inf" : "inf";
}

// Decimal digits d1 d2 ... of a positive magnitude and the place of the
// point: the magnitude is 0.d1d2... times 10^point. Digits left out at the
// end are zeros.
struct Digits {
    std::vector<char> digits;
    int length = 0;
    int point = 0;

    char At(int i) const { return i >= 0 && i < length ? digits[static_cast<std::size_t>(i)] : '0'; }
};

Digits ShortestDigits(double magnitude)
{
    Digits d;
    d.digits.resize(dc::DoubleToStringConverter::kBase10MaximalLength + 1);
    bool sign = false;
    dc::DoubleToStringConverter::DoubleToAscii(magnitude, dc::DoubleToStringConverter::SHORTEST, 0, d.digits.data(),
                                               static_cast<int>(d.digits.size()), &sign, &d.length, &d.point);
    return d;
}

// How many decimals the exact binary value of a positive magnitude has.
int ExactDecimals(double magnitude)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0)
        mantissa |= std::uint64_t{1} << 52;
    for (; mantissa != 0 && (mantissa & 1) == 0; mantissa >>= 1)
        ++exponent;
    return exponent < 0 ? -exponent : 0;
}

// One more in the last of these digits, carried to the front.
void RoundUp(Digits& d)
{
    for (int i = d.length - 1; i >= 0; --i) {
        char& digit = d.digits[static_cast<std::size_t>(i)];
        if (digit != '9') {
            ++digit;
            return;
        }
        digit = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.length;
    ++d.point;
}

// The digits of "%.*f": rounded to the nearest, and an exact tie to even as
// printf rounds (double-conversion rounds a tie away from zero).
Digits FixedDigits(double magnitude, int decimals)
{
    Digits d;
    if (magnitude == 0)
        return d;
    const bool tie = ExactDecimals(magnitude) == decimals + 1;
    const int wanted = tie ? decimals + 1 : decimals;
    d.digits.resize(static_cast<std::size_t>(330 + wanted));
    bool sign = false;
    dc::DoubleToStringConverter::DoubleToAscii(magnitude, dc::DoubleToStringConverter::FIXED, wanted, d.digits.data(),
                                               static_cast<int>(d.digits.size()), &sign, &d.length, &d.point);
    if (tie) {
        // Every digit is exact and the last, a 5, is dropped.
        --d.length;
        if (d.length > 0 && (d.digits[static_cast<std::size_t>(d.length - 1)] - '0') % 2 == 1)
            RoundUp(d);
    }
    return d;
}

// The digits in fixed notation with this many decimals.
void AppendFixed(std::string& out, const Digits& d, int decimals)
{
    if (d.point <= 0)
        out += '0';
    for (int i = 0; i < d.point; ++i)
        out += d.At(i);
    if (decimals > 0)
        out += '.';
    for (int i = 0; i < decimals; ++i)
        out += d.At(d.point + i);
}

// The shortest digits that read back, in fixed notation; an integer with
// every digit of its exact value, as charconv writes it.
void AppendShortestFixed(std::string& out, double magnitude)
{
    const Digits shortest = ShortestDigits(magnitude);
    if (shortest.point >= shortest.length)
        AppendFixed(out, FixedDigits(magnitude, 0), 0);
    else
        AppendFixed(out, shortest, shortest.length - shortest.point);
}

void AppendScientific(std::string& out, const Digits& d)
{
    out += d.At(0);
    if (d.length > 1) {
        out += '.';
        out.append(d.digits.data() + 1, d.digits.data() + d.length);
    }
    const int exponent = d.point - 1;
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

// A decimal number, [sign]digits[.digits][(e|E)[sign]digits], as the nearest
// double, from its digits and power of ten by double-conversion's correctly
// rounded reader (its whole-text reader would bring in the C++ locales):
// infinity or zero out of range. False for any other text.
bool ReadDecimal(const char* begin, const char* end, bool plus, double& value, bool& nonZero)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || (plus && *p == '+')))
        ++p;
    std::string digits;  // without leading zeros
    long long exponent = 0;
    bool any = false;
    for (; p != end && isDigit(*p); ++p) {
        any = true;
        if (!digits.empty() || *p != '0')
            digits += *p;
    }
    if (p != end && *p == '.') {
        for (++p; p != end && isDigit(*p); ++p) {
            any = true;
            if (!digits.empty() || *p != '0')
                digits += *p;
            --exponent;
        }
    }
    if (!any)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool down = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        if (p == end || !isDigit(*p))
            return false;
        long long power = 0;
        for (; p != end && isDigit(*p); ++p)
            power = std::min(power * 10 + (*p - '0'), 1000000000LL);
        exponent += down ? -power : power;
    }
    if (p != end)
        return false;
    nonZero = !digits.empty();
    double magnitude = 0;
    if (nonZero) {
        const int power = static_cast<int>(std::max(-1000000000LL, std::min(exponent, 1000000000LL)));
        magnitude = dc::Strtod(dc::Vector<const char>(digits.data(), static_cast<int>(digits.size())), power);
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

void AppendShortestText(std::string& out, double value)
{
    if (AppendShortDecimal(out, value))
        return;
    if (!std::isfinite(value)) {
        out += Special(value);
        return;
    }
    if (std::signbit(value))
        out += '-';
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        out += '0';
        return;
    }
    // Fixed or scientific, whichever is shorter; fixed when both are as short.
    const Digits d = ShortestDigits(magnitude);
    std::string scientific;
    AppendScientific(scientific, d);
    const int fixed = d.point <= 0 ? 2 - d.point + d.length : d.point >= d.length ? d.point : d.length + 1;
    if (fixed <= static_cast<int>(scientific.size()))
        AppendShortestFixed(out, magnitude);
    else
        out += scientific;
}

std::string ShortestFixedText(double value)
{
    if (!std::isfinite(value))
        return Special(value);
    std::string out = std::signbit(value) ? "-" : "";
    if (value == 0)
        return out + '0';
    AppendShortestFixed(out, std::fabs(value));
    return out;
}

void AppendFixedDecimalsText(std::string& out, double value, int decimals)
{
    if (AppendSmallFixed(out, value, decimals))
        return;
    if (!std::isfinite(value)) {
        out += Special(value);
        return;
    }
    if (std::signbit(value))
        out += '-';  // as printf, for -0.0 and what rounds to it
    AppendFixed(out, FixedDigits(std::fabs(value), decimals), decimals);
}

bool ReadDouble(const char* begin, const char* end, double& value)
{
    double number = 0;
    bool nonZero = false;
    if (!ReadDecimal(begin, end, false, number, nonZero))
        return false;
    // As from_chars: a subnormal is a value, an overflow or an underflow to 0 is not.
    if (std::isinf(number) || (number == 0 && nonZero))
        return false;
    value = number;
    return true;
}

double ReadDoubleRounded(const char* begin, const char* end)
{
    double number = 0;
    bool nonZero = false;
    return ReadDecimal(begin, end, true, number, nonZero) ? number : 0.0;  // as strtod, for no number
}

#else


void AppendShortestText(std::string& out, double value)
{
    if (AppendShortDecimal(out, value))
        return;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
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

double ReadDoubleRounded(const char* begin, const char* end)
{
    // The program may run under any locale; numbers always have a point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(std::string(begin, end).c_str(), nullptr, cLocale);
}


#endif
