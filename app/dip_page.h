#pragma once

#include "app/calculator_page.h"

// The Broad-Based Dip Designer tab.
class CMyPropertyPage2 : public CCalculatorPage {
public:
    explicit CMyPropertyPage2(SheetModel& sheet);

    // The record as the last exchange left it.
    const DipDesignRecord& Record() const { return m_sheet.DipRecordNow(); }
    void ShowUnitLabels() override { LabelsOf(DipFields()); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;

private:
    void OnCheck();
    void OnAbout();
};
