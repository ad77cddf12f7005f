/*
 * Checks both directions between numbers and box texts. Lenient reading takes the number a text
 * begins with and gives 0 when there is none; strict reading accepts a text only when the whole of
 * it, outer blanks aside, is one number, and otherwise leaves the caller's variable alone. The
 * formatting tests cover the shortest text that reads back to the same double and the one-decimal
 * results with their unit. The tests share no changing state, and a result that is not finite must
 * become the word undefined, which lenient reading takes as 0.
 */
#include "core/common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
    const char* name;
    const char* text;
    double value;
    // True unless a row says otherwise, so the rows that give it are the texts read as 0 for want
    // of a number.
    bool beginsWithNumber = true;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingNumber)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseNumber(c.text), c.value) << "text: '" << c.text << "'";
    EXPECT_EQ(BeginsWithNumber(c.text), c.beginsWithNumber) << "text: '" << c.text << "'";
}

// An exponent counts only with digits after it, so 5e+ft reads as 5. 0x1A reads as 0 yet begins
// with a number, because reading stops at the x; e5 and inf begin with none. The names become part
// of the test names, so they must differ and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest,
    testing::Values(
        ParseCase{"plain", "5", 5.0},
        ParseCase{"percent_result", "6.0%", 6.0},
        ParseCase{"feet_result", "12.3 ft", 12.3},
        ParseCase{"leading_blanks_and_sign", " \t-1.5e2x", -150.0},
        ParseCase{"plus_sign", "+2.5", 2.5},
        ParseCase{"no_integer_digits", ".5", 0.5},
        ParseCase{"trailing_point", "7.", 7.0},
        ParseCase{"exponent_without_digits", "5e", 5.0},
        ParseCase{"exponent_sign_without_digits", "5e+ft", 5.0},
        ParseCase{"empty", "", 0.0, false},
        ParseCase{"blank", "   ", 0.0, false},
        ParseCase{"lone_point", ".", 0.0, false},
        ParseCase{"lone_sign", "-", 0.0, false},
        ParseCase{"unit_first", "ft 12", 0.0, false},
        ParseCase{"exponent_first", "e5", 0.0, false},
        ParseCase{"infinity_word", "inf", 0.0, false},
        ParseCase{"infinity_long", "Infinity", 0.0, false},
        ParseCase{"not_a_number_word", "nan", 0.0, false},
        ParseCase{"hexadecimal", "0x1A", 0.0},
        ParseCase{"undefined_result", "undefined", 0.0, false},
        ParseCase{"too_large", "1e999", kInf},
        ParseCase{"too_large_negative", "-1e999", -kInf},
        ParseCase{"too_small", "1e-999", 0.0}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseNumber, KeepsTheSignOfZero)
{
    // -0.0 == 0.0 holds, so an equality check could not see a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(ParseNumber("-0")));
}

TEST(WholeNumber, AcceptsOnlyOneNumber)
{
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {"5", true, 5.0},   {" 7.3 ", true, 7.3}, {"7.", true, 7.0},      {"-.5", true, -0.5},
        {"1e3", true, 1000}, {"1e999", true, kInf}, {"", false, 0},       {"-", false, 0},
        {".", false, 0},    {"5 ft", false, 0},   {"3%", false, 0},       {"1e", false, 0},
        {"inf", false, 0},  {"nan", false, 0},    {"0x10", false, 0},     {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -123, so a refused text that still wrote to the value, even a 0, shows up
        // in the second check.
        double value = -123.0;
        EXPECT_EQ(ReadWholeNumber(c.text, value), c.valid) << "'" << c.text << "'";
        EXPECT_EQ(value, c.valid ? c.value : -123.0) << "'" << c.text << "' must not change the value";
    }
}

TEST(WholeInteger, AcceptsOnlyThirtyTwoBitIntegers)
{
    struct Case {
        const char* text;
        bool valid;
        std::int32_t value;
    };
    // The limits are tried on both sides: 2147483647 passes and 2147483648, one more, is refused
    // rather than wrapped or clamped. 1e2 is refused too, although it stands for a whole number.
    const Case cases[] = {
        {"90", true, 90},
        {" -315 ", true, -315},
        {"+7", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"4.5", false, 0},
        {"1e2", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12x", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = -9;
        EXPECT_EQ(ReadWholeInteger(c.text, value), c.valid) << "'" << c.text << "'";
        EXPECT_EQ(value, c.valid ? c.value : -9) << "'" << c.text << "'";
    }
}

TEST(NumberBoxText, IsTheShortestTextThatReadsBack)
{
    EXPECT_EQ(NumberBoxText(5.0), "5");
    EXPECT_EQ(NumberBoxText(0.0), "0");
    EXPECT_EQ(NumberBoxText(7.3), "7.3");
    // The sum is a different double from 0.3, so it takes 17 digits to read back as itself.
    EXPECT_EQ(NumberBoxText(0.1 + 0.2), "0.30000000000000004");
    for (double v : {1.2000000000000002, -254.6, 1e-7, 123456789.125, 1e300}) {
        double back = 0;
        ASSERT_TRUE(ReadWholeNumber(NumberBoxText(v), back)) << NumberBoxText(v);
        EXPECT_EQ(back, v);
    }
}

TEST(ResultTexts, OneDecimalAndTheUnit)
{
    std::string work;
    EXPECT_EQ(FormatFeet(work, 12.34), "12.3 ft");
    EXPECT_EQ(work, "12.3 ft") << "built in the working text";
    EXPECT_EQ(FormatPercent(work, 6), "6.0%");
    EXPECT_EQ(FormatPercent(work, 8.76), "8.8%");
    EXPECT_EQ(FormatFeet(work, -0.04), "-0.0 ft");
    EXPECT_EQ(FormatFeet(work, 0.05), "0.1 ft") << "0.05 is just above the half";
    EXPECT_EQ(FormatFeet(work, 0.25), "0.2 ft") << "an exact half rounds to even";
    EXPECT_EQ(FormatDegrees(work, 45), "45 degrees");
    EXPECT_EQ(FormatDegrees(work, 1), "1 degrees");
    EXPECT_EQ(FormatOneDecimal(-0.001), "-0.0");
    EXPECT_EQ(FormatOneDecimal(46.8), "46.8");
}

TEST(ResultTexts, CarryTheirUnitOnlyAtTheEnd)
{
    // The suffix must end the text, blank included: ft alone lacks the blank, and in 12 ft. a
    // point follows the unit. An empty suffix counts as not carried, though any text ends with it.
    const struct {
        const char* text;
        const char* suffix;
        bool carried;
    } cases[] = {
        {"12.3 ft", " ft", true},  {" ft", " ft", true},       {"12.3", " ft", false},
        {"ft", " ft", false},      {"12 ft.", " ft", false},   {"6.0%", "%", true},
        {"undefined", "%", false}, {"12.3 ft", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CarriesUnit(c.text, c.suffix), c.carried) << '"' << c.text << "\" with \"" << c.suffix << '"';
}

TEST(ResultTexts, ValuesThatAreNotFiniteAreUndefined)
{
    // Starting from an old text shows that undefined replaces the working text instead of being
    // added to it.
    std::string work = "old";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatFeet(work, nan), "undefined");
    EXPECT_EQ(work, "undefined");
    EXPECT_EQ(FormatPercent(work, kInf), "undefined");
    EXPECT_EQ(FormatFeet(work, -kInf), "undefined");
    EXPECT_EQ(FormatDegrees(work, nan), "undefined");
    EXPECT_EQ(FormatOneDecimal(nan), "undefined");
    EXPECT_EQ(ParseNumber("undefined"), 0.0);
}

}  // namespace
