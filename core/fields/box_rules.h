#pragma once

#include <optional>
#include <string>

// What a page says of a box that does not hold what its member takes.
extern const char* const kEnterNumberMessage;
extern const char* const kEnterIntegerMessage;

// What a box of a number member says of a text it cannot take, or nullptr
// when it takes it: a number box holds exactly one number (blanks around it
// allowed), an integer box an integer within 32 bits.
const char* NumberBoxRefusal(const std::string& text, bool integer);

// The rule of a number box when its record is shown in it, for every front
// end: a box whose text already reads as the value ("5.0" for 5), or that
// holds the user's own unfinished entry, keeps its text; any other shows the
// value's text. read(text, value) tells whether the text holds a value and
// gives it; write(value) gives its text.
template <class Value, class Read, class Write>
std::optional<std::string> NumberBoxUpdate(const std::string& text, bool typedByUser, const Value& value,
                                           const Read& read, const Write& write)
{
    Value shown{};
    const bool valid = read(text, shown);
    if ((valid && shown == value) || (!valid && typedByUser))
        return std::nullopt;
    return write(value);
}
