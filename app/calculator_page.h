#pragma once

#include "core/sheet/sheet_model.h"
#include "platform/cproperty_page.h"

#include <functional>

// A calculator tab: a view of its page of the sheet model. Each edit and
// each click goes to the model as the user makes it; the sheet shows what
// the model answers.
class CCalculatorPage : public CPropertyPage {
public:
    using Answer = std::function<void(SheetChange)>;

    CCalculatorPage(int templateId, SheetModel& sheet);
    // Where the model's answer to an event on this page goes.
    void SetAnswer(Answer answer) { m_answer = std::move(answer); }
    UnitSystem Units() const { return m_sheet.Units(); }
    // The labels that name a unit say the sheet's unit system.
    virtual void ShowUnitLabels() = 0;

protected:
    void OnCreated() override { ShowUnitLabels(); }
    void Answered(SheetChange change);
    // Every box's edits and every radio button's clicks to the model.
    template <class Record>
    void ForwardToSheet(const std::vector<RecordField<Record>>& fields);
    template <class Record>
    void LabelsOf(const std::vector<RecordField<Record>>& fields);

    SheetModel& m_sheet;

private:
    Answer m_answer;
};
