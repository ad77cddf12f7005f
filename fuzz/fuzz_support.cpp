#include "fuzz_support.h"

#include <algorithm>
#include <cctype>

namespace fuzz {

namespace {
const char* const kKnownMessages[] = {
    "There is no curve to analyze, check your azimuths.",
    "You must enter a value in all three lengths to run this analysis.",
    "The effective length is larger than the radius,\n you can't make the corner.",
    "Your approach grade must be greater than your design grade!",
    "You're design is impossible to build.",
    "The design does not settle on one dip depth; the results shown are those of the last design pass.",
    "No dip up to 100000 ft deep fits these grades and this chord length.",
    "The chord length must be at most 10000 ft.",
    "You are bottoming out!!",
};
const std::string kTooSmall =
    "The dip depth is too small for these grades and this chord length: the smallest actual dip depth they give is ";
}  // namespace

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size, std::size_t most)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (lines.size() == most)
                break;
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    lines.resize(most);
    return lines;
}

bool IsResultText(const std::string& text, int decimals, const std::string& unit)
{
    if (text == "undefined")
        return true;
    if (text.size() < unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0)
        return false;
    const std::string number = text.substr(0, text.size() - unit.size());
    std::size_t i = number[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])))
        ++i;
    if (i == digits)
        return false;
    if (decimals == 0)
        return i == number.size();
    return i + 2 == number.size() && number[i] == '.' && std::isdigit(static_cast<unsigned char>(number[i + 1]));
}

void Fail(const std::string& why)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", why.c_str());
    std::abort();
}

void CheckedSink::ShowMessage(const std::string& text)
{
    shown.push_back(text);
    if (std::find(std::begin(kKnownMessages), std::end(kKnownMessages), text) != std::end(kKnownMessages))
        return;
    if (text.compare(0, kTooSmall.size(), kTooSmall) == 0) {
        const std::string depth = text.substr(kTooSmall.size());
        if (depth.size() > 1 && depth.back() == '.' && IsResultText(depth.substr(0, depth.size() - 1), 1, " ft"))
            return;
    }
    Fail("unknown message: " + text);
}

bool CheckedSink::Said(const std::string& text) const
{
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

bool CheckedSink::SaidPrefix(const std::string& prefix) const
{
    return std::any_of(shown.begin(), shown.end(),
                       [&](const std::string& m) { return m.compare(0, prefix.size(), prefix) == 0; });
}

}  // namespace fuzz
