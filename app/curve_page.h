#pragma once

#include "core/actions/curve_action.h"
#include "core/units/box_units.h"
#include "core/vehicles/vehicle_page.h"
#include "platform/cproperty_page.h"

#include <functional>

// The Horizontal Curve Calculator tab.
class CMyPropertyPage1 : public CPropertyPage {
public:
    CMyPropertyPage1();

    bool OnApply() override;
    const CurveRecord& Record() const { return m_record; }
    // What the last Apply left: the boxes, the messages, the results.
    const CurveSnapshot& LastApply() const { return m_lastApply; }
    // Runs after every Apply of this page, once its boxes show the results.
    void SetAfterApply(std::function<void()> afterApply) { m_afterApply = std::move(afterApply); }
    // Shows every length, label and message in this system from now on.
    void SetUnitSystem(UnitSystem system);
    UnitSystem Units() const { return m_units.System(); }
    // A design vehicle typed in as the user would: the three lengths in
    // this page's units, then its vehicle button clicked. The page must be made.
    void TypeDesignVehicle(const CurveVehicleEntry& entry);

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;
    void OnCreated() override;

private:
    void OnInputChanged();
    void OnStingerChosen();
    void OnTractorTrailerChosen();
    void OnAbout();

    CurveRecord m_record;
    CurveSnapshot m_lastApply;
    BoxUnits m_units;
    std::function<void()> m_afterApply;
};
