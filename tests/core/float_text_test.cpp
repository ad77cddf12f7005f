// The shortcuts of the float texts give the very texts charconv and printf
// give. (The WebAssembly build's texts are compared with these by
// web/tests/core.test.js, over tests/float_text/float_text_table.cpp.)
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

// A number out of a double's range is no value to ReadDouble, and the
// nearest double, infinity or zero, to ReadDoubleRounded.
TEST(FloatText, ReadsOutOfRangeAsTheNearestDouble)
{
    struct Case {
        const char* text;
        bool inRange;
        double rounded;
    };
    const Case cases[] = {{"7.3", true, 7.3},
                          {"1e999", false, HUGE_VAL},
                          {"-1e999", false, -HUGE_VAL},
                          {"1e-400", false, 0.0},
                          {"-1e-400", false, -0.0},
                          {"4.9406564584124654e-324", true, 4.9406564584124654e-324},
                          {"+5", true, 5.0}};
    for (const Case& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        double value = 0;
        // ReadDouble takes no '+': its caller drops one.
        const char* unsigned_ = *c.text == '+' ? c.text + 1 : c.text;
        EXPECT_EQ(ReadDouble(unsigned_, end, value), c.inRange) << c.text;
        const double rounded = ReadDoubleRounded(c.text, end);
        EXPECT_EQ(std::memcmp(&rounded, &c.rounded, sizeof rounded), 0) << c.text << ": " << rounded;
    }
}

}  // namespace
