#pragma once

#include "core/common/number_text.h"
#include "core/fields/box_rules.h"
#include "core/fields/field_catalogue.h"
#include "core/sheet/sheet_model.h"

#include <string>
#include <type_traits>

// A value given for a box from outside the keys (a command line, a cell of
// a CSV, a row of a road), entered as the user would enter it.

// A spreadsheet writes 90.0 for a whole number in a cell shown with one
// decimal; such a number is whole all the same.
std::string WithoutZeroFraction(const std::string& value);

// Whether a value given for the box holds more than the number its box
// reads: "10 - CHECKED" does, "9%" and "30 ft" (a number and the box's own
// unit) and a whole azimuth written "90.0" do not.
bool HoldsMore(const Field& field, const std::string& given, UnitSystem system);

// The text the box is given for a value, once the box would take it: a
// number box holds exactly one number, a whole-degree box an integer (a
// spreadsheet's 90.0 is 90), a text box reads its leading number, without
// which it would quietly read 0. Returns the box's own refusal, or nullptr.
template <class Record>
const char* BoxTextFor(const RecordField<Record>& field, const std::string& value, std::string& text)
{
    text = value;
    return std::visit(
        [&](auto member) -> const char* {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, double Record::*>) {
                return NumberBoxRefusal(value, false);
            } else if constexpr (std::is_same_v<Member, std::int32_t Record::*>) {
                if (value.find('.') != std::string::npos)
                    text = WithoutZeroFraction(value);
                return NumberBoxRefusal(text, true);
            } else {
                return BeginsWithNumber(value) ? nullptr : kEnterNumberMessage;
            }
        },
        field.member);
}

// A text typed into its box as the user would, or, in a box the page shows
// read-only whose value the computation still reads, given to it.
void EnterText(SheetModel& sheet, const Field& field, const std::string& text);
