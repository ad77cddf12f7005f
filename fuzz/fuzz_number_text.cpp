// Number reading and result texts on any text.
#include "core/common/number_text.h"
#include "fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // ParseNumber takes the number a text begins with, while ReadWholeNumber below accepts the
    // text only as a whole; where both apply they must agree.
    const double leading = ParseNumber(text);
    if (std::isnan(leading))
        fuzz::Fail("a text read as NaN");
    if (!BeginsWithNumber(text) && leading != 0.0)
        fuzz::Fail("a text without a number read as " + NumberBoxText(leading));

    // Stays 0 when the text is not a whole number, and the loop at the end then formats that 0.
    double whole = 0;
    if (ReadWholeNumber(text, whole)) {
        if (whole != leading && !(std::isnan(whole) && std::isnan(leading)))
            fuzz::Fail("a whole number reads differently from its leading number");
        // A box shows the shortest text that reads back as its value.
        // (An overflowing number reads as infinity, which no box text reads as.)
        double again = 0;
        if (std::isfinite(whole) && (!ReadWholeNumber(NumberBoxText(whole), again) || again != whole))
            fuzz::Fail("box text does not read back: " + NumberBoxText(whole));
    }
    std::int32_t integer = 0;
    if (ReadWholeInteger(text, integer)) {
        double asNumber = 0;
        // The integer reader may accept less than the number reader but never more, and both must
        // give the same value.
        if (!ReadWholeNumber(text, asNumber) || asNumber != integer)
            fuzz::Fail("an integer box reads differently as a number");
    }

    std::string work;
    // The factor drives large inputs past the range of a double: 1e10 * 1e300 is infinity. The
    // negation adds the other sign, and negative zero when the text reads as 0.
    for (double value : {leading, whole, leading * 1e300, -leading}) {
        if (!fuzz::IsResultText(FormatFeet(work, value), 1, " ft") ||
            !fuzz::IsResultText(FormatPercent(work, value), 1, "%") ||
            !fuzz::IsResultText(FormatDegrees(work, value), 0, " degrees") ||
            !fuzz::IsResultText(FormatOneDecimal(value), 1, ""))
            fuzz::Fail("bad result text for " + NumberBoxText(value));
    }
    return 0;
}
