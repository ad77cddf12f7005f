#pragma once

#include "core/actions/dip_action.h"
#include "core/dip/dip_modes.h"
#include "core/units/box_units.h"
#include "core/vehicles/vehicle_page.h"
#include "platform/cproperty_page.h"

#include <functional>
#include <optional>

// The Broad-Based Dip Designer tab.
class CMyPropertyPage2 : public CPropertyPage {
public:
    CMyPropertyPage2();

    bool OnApply() override;
    // The clearance checker, with its own exchanges; Apply runs it in
    // Existing Dip/Clearance Checking.
    void CheckClearance();
    const DipDesignRecord& Record() const { return m_record; }
    // Runs after every Apply and Check of this page, once its boxes show the results.
    void SetAfterAction(std::function<void()> afterAction) { m_afterAction = std::move(afterAction); }
    // Shows every length, label and message in this system from now on.
    void SetUnitSystem(UnitSystem system);
    UnitSystem Units() const { return m_units.System(); }
    // A design vehicle's length and clearance typed into the clearance
    // checker's boxes, in this page's units. The page must be made.
    void TypeCheckVehicle(const CheckVehicleEntry& entry);
    // The dip as the grade and chord boxes show it, with the vehicle of the
    // last check and the design of the last Apply when they were on these
    // same grades and chord.
    DipShown Shown() const;
    // What the last Apply or Check left.
    const DipSnapshot& LastAction() const { return m_lastAction; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;
    void OnCreated() override;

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
    BoxUnits m_units;
    std::function<void()> m_afterAction;
    DipSnapshot m_lastAction;
    std::optional<DipSnapshot> m_lastApply;
    std::optional<DipCheck> m_lastCheck;  // Existing Dip/Clearance Checking checks within its Apply
};
