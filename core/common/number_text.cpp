/*
 * Reads numbers out of box texts and writes numbers as texts. Reading skips blanks, measures the
 * number with NumberLength and converts just that stretch, so the converters below receive a
 * checked grammar. The readers differ in what may follow the number: ParseNumber ignores it, while
 * ReadWholeNumber and ReadWholeInteger refuse anything but blanks. Writing with fixed decimals
 * goes through FormatFixed, which also settles the text of a value that is not finite.
 */
#include "core/common/number_text.h"

#include "core/common/float_text.h"
#include "core/common/quantity_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

const char* const kUndefinedText = "undefined";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The blanks of the C locale, whatever the user's locale says of other bytes.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the number that starts at text[start], or 0 when there is none.
std::size_t NumberLength(const std::string& text, std::size_t start)
{
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    // Digits on either side of the point are enough, so ".5" and "5." are numbers while "." and
    // "-" are not.
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when it has digits of its own: "5e" is 5.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e]))
                ++e;
            i = e;
        }
    }
    return i - start;
}

// A number out of a double's range gives infinity or the nearest tiny
// value, as the boxes always have.
double ConvertNumber(const char* begin, const char* end)
{
    // ReadDouble takes no leading '+', so it is stepped over here. When the number is out of
    // range, as "1e999" is, the reader below gets the whole text and returns infinity.
    const char* digits = begin != end && *begin == '+' ? begin + 1 : begin;
    double value = 0.0;
    if (ReadDouble(digits, end, value))
        return value;
    return ReadDoubleRounded(begin, end);
}

std::size_t SkipBlanks(const std::string& text, std::size_t i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// Overwrites workText and returns a reference to it, so the result lasts only until the caller's
// string changes. A value that is not finite gets the word alone, without the unit.
const std::string& FormatFixed(std::string& workText, double value, int decimals, const char* unit)
{
    if (!std::isfinite(value)) {
        workText = kUndefinedText;
        return workText;
    }
    workText.clear();
    AppendFixedDecimalsText(workText, value, decimals);
    workText += unit;
    return workText;
}

}  // namespace

// Rounds by writing the text and reading it back, so the number equals what the text says, ties
// included: 0.125 at two decimals becomes "0.12", then 0.12.
double RoundedAsShown(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = FixedDecimalsText(value, decimals);
    return ConvertNumber(text.data(), text.data() + text.size());
}

// Text without a number gives 0, the same as a typed "0"; BeginsWithNumber tells the two apart.
// "10 - CHECKED" gives 10.
double ParseNumber(const std::string& text)
{
    std::size_t start = SkipBlanks(text, 0);
    std::size_t length = NumberLength(text, start);
    if (length == 0)
        return 0.0;
    return ConvertNumber(text.data() + start, text.data() + start + length);
}

bool BeginsWithNumber(const std::string& text)
{
    return NumberLength(text, SkipBlanks(text, 0)) != 0;
}

// On failure value keeps what it held. " 12 " is accepted, "12 ft" is not.
bool ReadWholeNumber(const std::string& text, double& value)
{
    std::size_t start = SkipBlanks(text, 0);
    std::size_t length = NumberLength(text, start);
    if (length == 0 || SkipBlanks(text, start + length) != text.size())
        return false;
    value = ConvertNumber(text.data() + start, text.data() + start + length);
    return true;
}

bool ReadWholeInteger(const std::string& text, std::int32_t& value)
{
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::size_t digitsStart = i;
    std::int64_t magnitude = 0;
    // One past the largest int32, so that the digits of -2147483648 get through; the same digits
    // without a minus are refused after the loop. Testing at each digit also keeps a long run of
    // digits from overflowing the 64-bit sum.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < text.size() && IsDigit(text[i])) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit)
            return false;
        ++i;
    }
    if (i == digitsStart || SkipBlanks(text, i) != text.size())
        return false;
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

// Nothing is rounded here, and an infinity comes out as "inf", not as kUndefinedText.
std::string NumberBoxText(double value) { return ShortestText(value); }

bool CarriesUnit(const std::string& text, const std::string& suffix)
{
    // An empty suffix would match the end of every text, so it counts as no unit.
    return !suffix.empty() && text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const std::string& FormatFeet(std::string& workText, double value)
{
    const Unit& feet = UnitOf(Quantity::Length);
    return FormatFixed(workText, value, feet.decimals, feet.suffix);
}

std::string LengthText(double feet, UnitSystem system)
{
    return ResultText(Quantity::Length, feet, system);
}

std::string SmallLengthText(double feet, UnitSystem system)
{
    return ResultText(Quantity::SmallLength, feet, system);
}

const char* LengthSymbol(UnitSystem system) { return UnitOf(Quantity::Length, system).symbol; }

const char* SmallLengthSymbol(UnitSystem system) { return UnitOf(Quantity::SmallLength, system).symbol; }

std::string FixedText(double value, int decimals, const char* unit)
{
    std::string text;
    FormatFixed(text, value, decimals, unit);
    return text;
}

const std::string& FormatPercent(std::string& workText, double value)
{
    const Unit& percent = UnitOf(Quantity::Grade);
    return FormatFixed(workText, value, percent.decimals, percent.suffix);
}

const std::string& FormatDegrees(std::string& workText, double value)
{
    const Unit& degrees = UnitOf(Quantity::WholeDegrees);
    return FormatFixed(workText, value, degrees.decimals, degrees.suffix);
}

// An exact tie goes to the even digit: 7.25 gives "7.2".
std::string FormatOneDecimal(double value)
{
    std::string text;
    FormatFixed(text, value, 1, "");
    return text;
}
