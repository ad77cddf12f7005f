#pragma once

#include "core/design/design_state.h"
#include "core/road/road.h"
#include "core/vehicles/design_vehicles.h"
#include "drawing/report.h"
#include "platform/cproperty_page.h"

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The Road tab: a road of many curves opened from a CSV or a LandXML file,
// computed for the design vehicle chosen here (or each row's own), one row
// per curve; a chosen row goes to the curve page as typing it would, and
// Save Report writes the whole road as one PDF. It takes no part in Apply.
class CRoadPage : public CPropertyPage {
public:
    CRoadPage();

    // The design vehicles the road may be computed for: the Design Vehicles
    // page's, the library's and the user's own.
    void SetCatalogue(const VehicleCatalogue* catalogue) { m_catalogue = catalogue; }
    // What loading a row does with its boxes: the sheet types them into the
    // curve page and shows it.
    void SetLoadRow(std::function<void(const RoadRowBoxes&)> load) { m_loadRow = std::move(load); }
    void SetUnitSystem(UnitSystem system);

    // Opens the road; a file that is not one is told in one message and
    // changes nothing.
    bool OpenFrom(const QString& path);
    // The whole road as one PDF; a failure is told.
    bool SaveReportTo(const QString& path, Paper paper, PaperOrientation orientation = PaperOrientation::Portrait,
                      const ReportContent::TitleBlock& title = {});
    // Chooses the design vehicle of that name; false for none.
    bool ChooseVehicle(const std::string& name);
    // Loads the row (from 0) into the curve page.
    void LoadRow(int row);

    const std::optional<Road>& CurrentRoad() const { return m_road; }
    // The road as a design file keeps it, with the chosen row; none without a road.
    std::optional<DesignRoad> Design() const;
    // The road of a design file, every row computed anew; none clears the page.
    void RestoreDesign(const std::optional<DesignRoad>& design);
    // The row chosen in the table, if any.
    int ChosenRow() const;

protected:
    void OnCreated() override;

private:
    RoadSettings Settings() const;
    void FillVehicles();
    void FillTable();
    void OnOpen();
    void OnVehicleChosen();
    void OnLoad();
    void OnSaveReport();

    const VehicleCatalogue* m_catalogue = nullptr;
    std::function<void(const RoadRowBoxes&)> m_loadRow;
    UnitSystem m_units = UnitSystem::UsCustomary;
    std::optional<Road> m_road;
    QPushButton* m_open = nullptr;
    QComboBox* m_vehicle = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_saveReport = nullptr;
    QLabel* m_notes = nullptr;
};
