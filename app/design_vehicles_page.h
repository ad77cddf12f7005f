#pragma once

#include "core/vehicles/design_vehicles.h"
#include "core/vehicles/vehicle_page.h"
#include "platform/cproperty_page.h"

#include <QString>

#include <functional>
#include <optional>

class DrawingView;
class QLabel;
class QListWidget;
class QPushButton;

// The file in the user's config folder that keeps the own vehicles.
QString OwnVehiclesPath();

// The Design Vehicles tab: the library's vehicles and the user's own, the
// chosen one's dimensions and side view, and the buttons that type it into
// the calculators. It takes no part in Apply.
class CDesignVehiclesPage : public CPropertyPage {
public:
    CDesignVehiclesPage();

    // What the two Use buttons do with the chosen vehicle.
    void SetUseForCurve(std::function<void(const CurveVehicleEntry&)> use) { m_useForCurve = std::move(use); }
    void SetUseForCheck(std::function<void(const CheckVehicleEntry&)> use) { m_useForCheck = std::move(use); }
    void SetUnitSystem(UnitSystem system);

    const VehicleCatalogue& Catalogue() const { return m_catalogue; }
    // The vehicle chosen in the list, if any.
    const DesignVehicle* Chosen() const;
    // Chooses the vehicle of that name in the list; false for none.
    bool Choose(const std::string& name);
    // Adds the own vehicles of a vehicle file, asking before replacing any
    // of the same names; a file that cannot be read changes nothing and the
    // user is told which file and what is wrong.
    bool ImportFrom(const QString& path);
    // Writes the own vehicles as a vehicle file, whole or not at all.
    bool ExportTo(const QString& path);

protected:
    void OnCreated() override;

private:
    void Fill(const std::string& choose);
    void ShowChosen();
    // Writes the own vehicles to their file; tells the user when it fails.
    void Keep();
    // The form for an own vehicle, filled from texts; the vehicle the user
    // confirmed, or none for Cancel.
    std::optional<DesignVehicle> AskForVehicle(const OwnVehicleTexts& texts, const QString& title);
    // Adds or edits with the form's vehicle, asking before replacing another of its name.
    bool Put(const DesignVehicle& vehicle, const std::optional<std::string>& editing);

    void OnUseForCurve();
    void OnUseForCheck();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnImport();
    void OnExport();

    VehicleCatalogue m_catalogue;
    UnitSystem m_units = UnitSystem::UsCustomary;
    std::string m_loadProblem;  // what was wrong with the file at start, told once the page shows
    std::function<void(const CurveVehicleEntry&)> m_useForCurve;
    std::function<void(const CheckVehicleEntry&)> m_useForCheck;
    QListWidget* m_list = nullptr;
    QLabel* m_details = nullptr;
    DrawingView* m_diagram = nullptr;
    QPushButton* m_useForCurveButton = nullptr;
    QPushButton* m_useForCheckButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_exportButton = nullptr;
};
