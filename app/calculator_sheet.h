#pragma once

#include "platform/cproperty_sheet.h"
#include "app/curve_page.h"
#include "app/curve_plan_page.h"
#include "app/design_vehicles_page.h"
#include "app/dip_page.h"
#include "app/dip_profile_page.h"

// The calculator sheet: the curve page first, then the dip page, then the
// drawings of what they computed, then the design vehicles.
class CMyPropertySheet : public CPropertySheet {
public:
    explicit CMyPropertySheet(QWidget* parent = nullptr);

    CMyPropertyPage1& CurvePage() { return m_curvePage; }
    CMyPropertyPage2& DipPage() { return m_dipPage; }
    CCurvePlanPage& CurvePlanPage() { return m_curvePlanPage; }
    CDipProfilePage& DipProfilePage() { return m_dipProfilePage; }
    CDesignVehiclesPage& VehiclesPage() { return m_vehiclesPage; }
    // Every page in this system: boxes converted, labels, messages and
    // drawings; remembered for the next run.
    void SetUnitSystem(UnitSystem system);

protected:
    bool OnInitDialog() override;

private:
    CMyPropertyPage1 m_curvePage;
    CMyPropertyPage2 m_dipPage;
    CCurvePlanPage m_curvePlanPage;
    CDipProfilePage m_dipProfilePage;
    CDesignVehiclesPage m_vehiclesPage;
    class QComboBox* m_units;
};
