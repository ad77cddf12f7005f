#pragma once

#include "app/calculator_page.h"

// The Horizontal Curve Calculator tab.
class CMyPropertyPage1 : public CCalculatorPage {
public:
    explicit CMyPropertyPage1(SheetModel& sheet);

    // The record as the last exchange left it.
    const CurveRecord& Record() const { return m_sheet.CurveRecordNow(); }
    void ShowUnitLabels() override { LabelsOf(CurveFields()); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;

private:
    void OnAbout();
};
