// The snprintf and strtod forms give the very texts and numbers the
// charconv ones do: the WebAssembly build has only the former.
#include "core/common/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
