#pragma once

#include "core/fields/field_catalogue.h"
#include "platform/data_exchange.h"

// One exchange of every field of a page with its record, in the page's
// exchange order: a radio group by its checked button, a box by its text,
// a length through the page's unit layer.
template <class Record>
void ExchangeFields(CDataExchange& dx, const std::vector<RecordField<Record>>& fields, Record& record, BoxUnits& units)
{
    for (const RecordField<Record>* field : InExchangeOrder(fields)) {
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                const bool length = IsLength(field->quantity);
                if constexpr (std::is_same_v<Member, std::int32_t Record::*>) {
                    if (IsChoice(field->quantity)) {
                        DDX_Radio(dx, field->controlId, record.*member);
                        return;
                    }
                } else if constexpr (std::is_same_v<Member, double Record::*>) {
                    if (length) {
                        DDX_Length(dx, *field, units, record.*member);
                        return;
                    }
                } else {
                    if (length) {
                        DDX_Length(dx, *field, units, record.*member,
                                   field->value ? record.*(field->value) : std::optional<double>());
                        return;
                    }
                }
                DDX_Text(dx, field->controlId, record.*member);
            },
            field->member);
    }
}
