#pragma once

#include "core/sheet/sheet_model.h"
#include "platform/cproperty_sheet.h"
#include "platform/message_box_sink.h"
#include "app/curve_page.h"
#include "app/design_files.h"
#include "app/curve_plan_page.h"
#include "app/design_vehicles_page.h"
#include "app/dip_page.h"
#include "app/dip_profile_page.h"
#include "app/road_page.h"

#include <optional>

// The calculator sheet: the curve page first, then the dip page, then the
// drawings of what they computed, then the design vehicles and the road. The sheet model
// decides what every event does; the pages show it.
class CMyPropertySheet : public CPropertySheet {
public:
    explicit CMyPropertySheet(QWidget* parent = nullptr);

    CMyPropertyPage1& CurvePage() { return m_curvePage; }
    CMyPropertyPage2& DipPage() { return m_dipPage; }
    CCurvePlanPage& CurvePlanPage() { return m_curvePlanPage; }
    CDipProfilePage& DipProfilePage() { return m_dipProfilePage; }
    CDesignVehiclesPage& VehiclesPage() { return m_vehiclesPage; }
    CRoadPage& RoadPage() { return m_roadPage; }
    SheetModel& Model() { return m_model; }
    const SheetModel& Model() const { return m_model; }
    const CCurvePlanPage& CurvePlanPage() const { return m_curvePlanPage; }
    CDesignFiles& DesignFiles() { return *m_designFiles; }
    // Every box, read-only state, button, label, unit and drawing shown
    // again from the model, after it was changed from outside the pages.
    void RefreshFromModel();
    // Every page in this system: boxes converted, labels, messages and
    // drawings; remembered for the next run.
    void SetUnitSystem(UnitSystem system);

protected:
    bool OnInitDialog() override;
    bool ApplyPages() override;
    bool OnOK() override;
    bool OnCancel() override;
    bool OnPageChanging(CPropertyPage* leaving, CPropertyPage* entering) override;
    void OnPageEdited(CPropertyPage* page) override;

private:
    // The model's messages as it shows them, each over the page it put in
    // front, before the boxes show the results.
    class Messages : public MessageSink {
    public:
        explicit Messages(CMyPropertySheet& sheet) : m_sheet(sheet), m_boxes(&sheet) {}
        void ShowMessage(const std::string& text) override;

    private:
        CMyPropertySheet& m_sheet;
        MessageBoxSink m_boxes;
    };

    // What the model answered, once its messages were seen: boxes, states,
    // the page in front, drawings, and the box it sends the user to.
    void Show(const SheetChange& change);
    void ShowBoxes();
    // The pages that hold no box of the model, in the model's unit system.
    void ShowUnitsOnOtherPages();
    std::optional<SheetPage> ModelPageOf(const CPropertyPage* page) const;
    CPropertyPage* PageOf(SheetPage page);

    Messages m_messages;
    SheetModel m_model;
    CMyPropertyPage1 m_curvePage;
    CMyPropertyPage2 m_dipPage;
    CCurvePlanPage m_curvePlanPage;
    CDipProfilePage m_dipProfilePage;
    CDesignVehiclesPage m_vehiclesPage;
    CRoadPage m_roadPage;
    class QComboBox* m_units;
    CDesignFiles* m_designFiles = nullptr;
};
