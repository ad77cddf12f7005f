#pragma once

#include "core/fields/field_catalogue.h"
#include "core/units/box_units.h"
#include "platform/cproperty_page.h"
#include "res/dialog_templates.h"

#include <QLineEdit>

// Every label that names a unit says the system's unit.
inline void ShowUnitLabels(CPropertyPage& page, const DialogTemplate& dialog, UnitSystem system)
{
    for (const UnitLabel& label : MetricLabels()) {
        if (const char* us = LabelTextOf(dialog, label.buddy))
            page.SetLabelText(label.buddy, system == UnitSystem::Metric ? label.metric : us);
    }
}

// Converts every length box of a created page to the other system: inputs
// keep the exact feet behind them, results are shown again from their
// unrounded values.
template <class Record>
void ConvertLengthBoxes(CPropertyPage& page, const std::vector<RecordField<Record>>& fields, const Record& record,
                        BoxUnits& units, UnitSystem to)
{
    for (const RecordField<Record>& field : fields) {
        if (!IsLength(field.quantity))
            continue;
        QLineEdit* box = page.Controls().EditBox(field.controlId);
        const std::optional<double> value = field.value ? record.*(field.value) : std::nullopt;
        const std::string converted = units.Converted(field, box->text().toStdString(), value, to);
        box->setText(QString::fromStdString(converted));
    }
    units.SetSystem(to);
}

// A calculator page in another unit system: its messages, and once it is
// made, its length boxes and the labels that name their units.
template <class Record>
void SwitchPageUnits(CPropertyPage& page, int dialogId, const std::vector<RecordField<Record>>& fields,
                     const Record& record, BoxUnits& units, UnitSystem to)
{
    page.SetMessageUnits(to);
    if (!page.IsCreated()) {
        units.SetSystem(to);  // the fresh boxes show it when the page is made
        return;
    }
    ConvertLengthBoxes(page, fields, record, units, to);
    ShowUnitLabels(page, FindDialogTemplate(dialogId), to);
}
