#pragma once

#include "core/sheet/sheet_model.h"
#include "platform/data_exchange.h"
#include "platform/dialog_controls.h"

#include <QLineEdit>

// A page's exchange with the sheet model, which holds every box. To the
// controls: each box's text, read-only state and radio button as the model
// has them; a box that already shows its text keeps its caret. From the
// controls there is nothing to read: every edit and click reached the model
// as the user made it.
template <class Record>
void ExchangeWithSheet(CDataExchange& dx, const std::vector<RecordField<Record>>& fields, const SheetModel& sheet)
{
    if (dx.GetDirection() != CDataExchange::Direction::ToControls)
        return;
    for (const RecordField<Record>& field : fields) {
        if (IsChoice(field.quantity)) {
            std::int32_t choice = sheet.Choice(field);
            DDX_Radio(dx, field.controlId, choice);
            continue;
        }
        const SheetBox& shown = sheet.Box(field);
        QLineEdit* box = dx.Controls().EditBox(field.controlId);
        const QString text = QString::fromStdString(shown.text);
        if (box->text() != text)
            box->setText(text);
        if (box->isReadOnly() != shown.readOnly)
            SetEditBoxReadOnly(box, shown.readOnly);
    }
}
