#pragma once

#include "platform/cproperty_page.h"
#include "dip/dip_modes.h"
#include "dip/dip_record.h"

// The Broad-Based Dip Designer tab.
class CMyPropertyPage2 : public CPropertyPage {
public:
    CMyPropertyPage2();

    bool OnApply() override;
    // The clearance checker, with its own exchanges; Apply runs it in
    // Existing Dip/Clearance Checking.
    void CheckClearance();
    const DipDesignRecord& Record() const { return m_record; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;

private:
    void OnDesignGradeChanged();
    void OnInputChanged();
    void OnVariableDesign1();
    void OnVariableDesign2();
    void OnExistingDip();
    void OnIdealDesign();
    void OnCheck();
    void OnAbout();

    void SetModeBoxStates(DipDesignMode mode);

    DipDesignRecord m_record;
};
