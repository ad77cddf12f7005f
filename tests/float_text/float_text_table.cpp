// Writes the texts of some 100,000 doubles and the numbers read from a few
// thousand texts, one line each, with the library's float texts. Built
// natively (charconv) and into the WebAssembly build (double-conversion), so
// that web/tests/core.test.js can see that both builds write and read every
// one of them alike.
#include "core/common/float_text.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// std::mt19937_64 gives the same numbers with every standard library; its
// distributions do not, so these are drawn from its bits.
struct Draw {
    std::mt19937_64 random;
    explicit Draw(std::uint64_t seed) : random(seed) {}
    double Unit() { return static_cast<double>(random() >> 11) * 0x1p-53; }  // [0, 1)
    double Between(double low, double high) { return low + Unit() * (high - low); }
    long long Integer(long long low, long long high)
    {
        return low + static_cast<long long>(random() % static_cast<std::uint64_t>(high - low + 1));
    }
};

double FromBits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Lengths and results of every size, lengths typed to the cent, metres in
// feet and any bit pattern at all.
std::vector<double> Everyday()
{
    std::vector<double> values = {0.0, -0.0, 1.0, 5.0, 7.3, 0.1, 0.3048, 304.8, 1.524, 254.64779981117863, 1e21,
                                  1e22, 1e23, 123456789012345680000.0, 1e-5, 1e-7, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, 9007199254740993.0, 0.05, -0.05, 0.15, 2.5, 0.125,
                                  0.0078125, 0.03125, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    Draw draw(20261218);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(draw.Between(-1e5, 1e5));
        values.push_back(static_cast<double>(draw.Integer(-1000000, 1000000)) / 100.0);
        values.push_back(static_cast<double>(draw.Integer(-1000000, 1000000)) / 0.3048);
        const double any = FromBits(draw.random());
        if (std::isfinite(any))
            values.push_back(any);
    }
    return values;
}

// The ends of the range and the steps of its spacing: every power of two
// with its neighbours, the powers of ten, the subnormals.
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
        // Read, since pow is not rounded alike everywhere.
        const double ten = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
        values.push_back(ten);
        values.push_back(std::nextafter(ten, HUGE_VAL));
    }
    const double least = std::numeric_limits<double>::denorm_min();
    for (int k = 1; k <= 300; ++k)
        values.push_back(least * k);
    Draw draw(383);
    for (int i = 0; i < 3000; ++i)
        values.push_back(FromBits(draw.random() & ((std::uint64_t{1} << 52) - 1)));
    return values;
}

// Exact ties of the decimals (x.5, x.25, ... x / 2^20), which printf rounds
// to even.
std::vector<double> Ties()
{
    std::vector<double> values;
    Draw draw(1218);
    for (int i = 0; i < 5000; ++i) {
        // One draw a statement: compilers order the arguments of a call differently.
        const double whole = static_cast<double>(draw.Integer(0, 100000000));
        const double tie = std::ldexp(whole, -static_cast<int>(draw.Integer(1, 20)));
        values.push_back(tie);
        values.push_back(-tie);
    }
    return values;
}

// Texts as typed and as written, and those out of a double's range.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts = {"0", "5", "7.3", "0.3048", "1e-5", "1E5", "123456789012345678901234567890",
                                      "0.1000000000000000055511151231257827", "2.2250738585072011e-308", "1e999",
                                      "-1e999", "1e-400", "-1e-400", "4.9406564584124654e-324", "2e-324", "3e-324",
                                      "-0.0", ".5", "5.", "1.7976931348623157e308", "1.7976931348623158e308",
                                      "1.7976931348623159e308", "9007199254740993", "0.000000000000000000000000001"};
    Draw draw(2026);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t bits = 1 + draw.random() % 63;
        std::string typed = std::to_string(draw.random() % (std::uint64_t{1} << bits));
        const std::size_t decimals = std::min<std::size_t>(draw.random() % 19, typed.size());
        typed.insert(typed.size() - decimals, ".");
        if (draw.random() % 3 == 0)
            typed += "e" + std::to_string(draw.Integer(-340, 320));
        texts.push_back(typed);
    }
    return texts;
}

void Line(double value, const std::vector<int>& decimals)
{
    std::string line;
    char bits[24];
    std::snprintf(bits, sizeof bits, "%016" PRIx64, Bits(value));
    line += bits;
    const std::string shortest = ShortestText(value);
    line += ' ' + shortest + ' ' + ShortestFixedText(value);
    for (int d : decimals)
        line += ' ' + FixedDecimalsText(value, d);
    // Each text reads back as the value.
    if (std::isfinite(value)) {
        double back = 0;
        const bool read = ReadDouble(shortest.data(), shortest.data() + shortest.size(), back);
        std::snprintf(bits, sizeof bits, " %d:%016" PRIx64, read ? 1 : 0, Bits(back));
        line += bits;
    }
    std::puts(line.c_str());
}

}  // namespace

int main()
{
    for (double value : Everyday())
        Line(value, {0, 1, 2, 4, 6});
    for (double value : Extremes())
        Line(value, {0, 6, 20});
    for (double value : Ties())
        Line(value, {0, 1, 2, 3, 4, 6, 10, 19});
    for (const std::string& text : Texts()) {
        double value = -1;
        const bool read = ReadDouble(text.data(), text.data() + text.size(), value);
        const double rounded = ReadDoubleRounded(text.data(), text.data() + text.size());
        std::printf("%s %d:%016" PRIx64 " %016" PRIx64 "\n", text.c_str(), read ? 1 : 0, read ? Bits(value) : 0,
                    Bits(rounded));
    }
    return 0;
}
