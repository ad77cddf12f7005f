/*
 * Connects a page's boxes and radio buttons to the shared sheet model. A user's edit goes to the
 * model's Type, a click to its Click, and the SheetChange that comes back goes through Answered to
 * the callback given to SetAnswer. Unit labels go the other way, from the model to a created page.
 */
#include "app/calculator_page.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

CCalculatorPage::CCalculatorPage(int templateId, SheetModel& sheet) : CPropertyPage(templateId), m_sheet(sheet) {}

void CCalculatorPage::Answered(SheetChange change)
{
    if (m_answer)
        m_answer(std::move(change));
}

template <class Record>
void CCalculatorPage::LabelsOf(const std::vector<RecordField<Record>>& fields)
{
    if (!IsCreated())
        return;
    for (const RecordField<Record>& field : fields) {
        if (const char* label = m_sheet.UnitLabel(field))
            SetLabelText(field.controlId, label);
    }
}

// textEdited and clicked come from the user only: a text the model writes
// into a box never comes back as an edit.
template <class Record>
void CCalculatorPage::ForwardToSheet(const std::vector<RecordField<Record>>& fields)
{
    // The lambdas below keep a reference to field, not a copy, so the list passed in must live as
    // long as the page's controls.
    for (const RecordField<Record>& field : fields) {
        if (IsChoice(field.quantity)) {
            QButtonGroup* group = Controls().RadioGroup(field.controlId);
            for (QAbstractButton* button : group->buttons()) {
                const std::int32_t index = group->id(button);
                connect(button, &QAbstractButton::clicked, this,
                        [this, &field, index] { Answered(m_sheet.Click(field, index)); });
            }
            continue;
        }
        connect(Controls().EditBox(field.controlId), &QLineEdit::textEdited, this,
                [this, &field](const QString& text) { Answered(m_sheet.Type(field, text.toStdString())); });
    }
}

// The template bodies are in this source file, not in the header, so each record type used from
// another one needs its instantiation here.
template void CCalculatorPage::ForwardToSheet(const std::vector<CurveField>&);
template void CCalculatorPage::ForwardToSheet(const std::vector<DipField>&);
template void CCalculatorPage::LabelsOf(const std::vector<CurveField>&);
template void CCalculatorPage::LabelsOf(const std::vector<DipField>&);
