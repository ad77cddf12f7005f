/*
 * Accepts a box's text only if the matching whole-text reader does, and discards the number read.
 */
#include "core/fields/box_rules.h"

#include "core/common/number_text.h"

#include <cstdint>

const char* const kEnterNumberMessage = "Please enter a number.";
const char* const kEnterIntegerMessage = "Please enter an integer.";

const char* NumberBoxRefusal(const std::string& text, bool integer)
{
    if (integer) {
        std::int32_t value = 0;
        // An integer beyond 32 bits gets this same message.
        return ReadWholeInteger(text, value) ? nullptr : kEnterIntegerMessage;
    }
    double value = 0;
    return ReadWholeNumber(text, value) ? nullptr : kEnterNumberMessage;
}
