#pragma once

#include "core/fields/field_catalogue.h"
#include "platform/data_exchange.h"

// One exchange of every field of a page with its record, in the page's
// exchange order: a radio group by its checked button, a box by its text.
template <class Record>
void ExchangeFields(CDataExchange& dx, const std::vector<RecordField<Record>>& fields, Record& record)
{
    for (const RecordField<Record>* field : InExchangeOrder(fields)) {
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                if constexpr (std::is_same_v<Member, std::int32_t Record::*>) {
                    if (field->quantity == Quantity::Mode || field->quantity == Quantity::Vehicle) {
                        DDX_Radio(dx, field->controlId, record.*member);
                        return;
                    }
                }
                DDX_Text(dx, field->controlId, record.*member);
            },
            field->member);
    }
}
