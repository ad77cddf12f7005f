// The snprintf and strtod forms give the very texts and numbers the
// charconv ones do: the WebAssembly build has only the former.
#include "core/common/float_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

std::vector<double> Samples()
{
    std::vector<double> values = {0.0, -0.0, 1.0, 5.0, 7.3, 0.1, 0.3048, 304.8, 1.524, 254.64779981117863, 1e21,
                                  1e22, 123456789012345680000.0, 1e-5, 1e-7, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, 9007199254740993.0, 0.05, -0.05, 0.15, 2.5, 0.125,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> everyday(-1e5, 1e5);
    std::uniform_int_distribution<int> cents(-1000000, 1000000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(everyday(random));
        values.push_back(cents(random) / 100.0);  // two-decimal lengths, as typed
        values.push_back(cents(random) / 0.3048);  // metres in feet
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
    }
    return values;
}

// The doubles at the ends of the range and at the steps of its spacing:
// every power of two with its neighbours, where a double's readings reach
// twice as far above it as below, the subnormals and the powers of ten.
std::vector<double> Extremes()
{
    std::vector<double> values;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)}) {
            if (std::isfinite(v) && v > 0) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    }
    for (int exponent = -323; exponent <= 308; ++exponent) {
        const double ten = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
        values.push_back(ten);
        values.push_back(std::nextafter(ten, HUGE_VAL));
    }
    const double least = std::numeric_limits<double>::denorm_min();
    for (int k = 1; k <= 300; ++k)
        values.push_back(least * k);
    std::mt19937_64 random(383);
    for (int i = 0; i < 3000; ++i) {
        // Any subnormal: an exponent field of zero.
        std::uint64_t bits = random() & ((std::uint64_t{1} << 52) - 1);
        double subnormal = 0;
        std::memcpy(&subnormal, &bits, sizeof subnormal);
        values.push_back(subnormal);
    }
    for (double v : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                     std::nextafter(std::numeric_limits<double>::max(), 0.0),
                     std::nextafter(std::numeric_limits<double>::min(), 0.0),
                     std::nextafter(std::numeric_limits<double>::min(), 1.0)})
        values.push_back(v);
    return values;
}

TEST(FloatText, PrintfFormsWriteWhatCharconvWritesAtTheExtremes)
{
    EXPECT_EQ(printf_form::ShortestFixedText(std::ldexp(1.0, -383)), ShortestFixedText(std::ldexp(1.0, -383)));
    for (double value : Extremes()) {
        ASSERT_EQ(printf_form::ShortestText(value), ShortestText(value)) << value;
        ASSERT_EQ(printf_form::ShortestFixedText(value), ShortestFixedText(value)) << value;
        for (int decimals : {0, 6, 20})
            ASSERT_EQ(printf_form::FixedDecimalsText(value, decimals), FixedDecimalsText(value, decimals)) << value;
        double back = 0;
        const std::string fixed = printf_form::ShortestFixedText(value);
        ASSERT_TRUE(printf_form::ReadDouble(fixed.data(), fixed.data() + fixed.size(), back)) << fixed;
        ASSERT_EQ(back, value) << fixed;
    }
}

TEST(FloatText, PrintfFormsWriteWhatCharconvWrites)
{
    int compared = 0;
    for (double value : Samples()) {
        ASSERT_EQ(printf_form::ShortestText(value), ShortestText(value)) << value;
        ASSERT_EQ(printf_form::ShortestFixedText(value), ShortestFixedText(value)) << value;
        for (int decimals : {0, 1, 2, 4, 6})
            ASSERT_EQ(printf_form::FixedDecimalsText(value, decimals), FixedDecimalsText(value, decimals)) << value;
        ++compared;
    }
    EXPECT_GT(compared, 60000);
}

// Most numbers are written from integer arithmetic: numbers as typed (a few
// decimals at every size up to where the shortcut ends, and the round ones
// charconv writes in scientific notation), and exact ties of the fixed
// decimals (x.25, x.125, x.0625), which printf rounds to even.
std::vector<double> TypedAndTies()
{
    std::vector<double> values = {100000, 1e5 + 1, 1e10, 99999999999.9999, 1e11, 1e11 - 0.0001, 0.0005, 0.005,
                                  0.05, 0.0001, 0.00015, 4503599627370496.0, 4503599627370495.5, 1.0005, 2.675,
                                  -0.04, -0.0004, 0.9999, 9.9995, 0.45, 1e-300, -1e-300};
    std::mt19937_64 random(1218);
    for (int i = 0; i < 20000; ++i) {
        // Up to 15 digits, up to four of them decimals.
        std::string typed = std::to_string(random() % (std::uint64_t{1} << (1 + random() % 50)));
        const std::size_t decimals = std::min<std::size_t>(random() % 5, typed.size());
        typed.insert(typed.size() - decimals, ".");
        const double tie = static_cast<double>(random() % 100000000) / static_cast<double>(1 << (1 + random() % 8));
        for (double v : {std::strtod(typed.c_str(), nullptr), tie}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    return values;
}

TEST(FloatText, ShortcutsWriteWhatCharconvAndPrintfWrite)
{
    for (double value : TypedAndTies()) {
        char expected[400];
        const auto shortest = std::to_chars(expected, expected + sizeof expected, value);
        ASSERT_EQ(ShortestText(value), std::string(expected, shortest.ptr)) << value;
        for (int decimals : {0, 1, 2, 3}) {
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            ASSERT_EQ(FixedDecimalsText(value, decimals), expected) << value << " " << decimals;
            std::string appended = "x";
            AppendFixedDecimalsText(appended, value, decimals);
            ASSERT_EQ(appended, "x" + std::string(expected));
        }
    }
}

TEST(FloatText, PrintfFormsReadWhatCharconvReads)
{
    const char* const texts[] = {"0", "5", "7.3", "0.3048", "1e-5", "1E5", "123456789012345678901234567890",
                                 "0.1000000000000000055511151231257827", "2.2250738585072011e-308", "1e999", "-1e999",
                                 "1e-400", "4.9406564584124654e-324", "-0.0", ".5", "5."};
    for (const char* text : texts) {
        double a = -1, b = -2;
        const bool readA = ReadDouble(text, text + std::strlen(text), a);
        const bool readB = printf_form::ReadDouble(text, text + std::strlen(text), b);
        EXPECT_EQ(readA, readB) << text;
        if (readA)
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text << ": " << a << " " << b;
    }
    // Texts written then read give back the value.
    for (double value : Samples()) {
        if (!std::isfinite(value))
            continue;
        const std::string text = printf_form::ShortestText(value);
        double back = 0;
        printf_form::ReadDouble(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, value) << text;
    }
}

}  // namespace
