#include "app/calculator_sheet.h"

#include "app/unit_choice.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace {
// The choice's items, in the order of the systems.
const UnitSystem kSystems[] = {UnitSystem::UsCustomary, UnitSystem::Metric};
const char* const kSystemTitles[] = {"US customary", "Metric"};
}  // namespace

CMyPropertySheet::CMyPropertySheet(QWidget* parent)
    : CPropertySheet(QString::fromUtf8(LoadResourceString(res::kSheetCaptionString)), parent, 0)
{
    setObjectName(QStringLiteral("sheet"));
    AddPage(&m_curvePage);
    AddPage(&m_dipPage);
    AddPage(&m_curvePlanPage);
    AddPage(&m_dipProfilePage);
    AddPage(&m_vehiclesPage);
    m_curvePage.SetAfterApply([this] { m_curvePlanPage.ShowPlan(m_curvePage.LastApply(), m_curvePage.Units()); });
    m_dipPage.SetAfterAction([this] { m_dipProfilePage.ShowDip(m_dipPage.Shown()); });
    // The page the vehicle goes to comes to the front, where the user applies or checks.
    m_vehiclesPage.SetUseForCurve([this](const CurveVehicleEntry& entry) {
        SetActivePage(&m_curvePage);
        m_curvePage.TypeDesignVehicle(entry);
    });
    m_vehiclesPage.SetUseForCheck([this](const CheckVehicleEntry& entry) {
        SetActivePage(&m_dipPage);
        m_dipPage.TypeCheckVehicle(entry);
    });

    // One choice for every page, beside the sheet's buttons.
    auto* choice = new QWidget(this);
    auto* row = new QHBoxLayout(choice);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("&Units:"), choice);
    m_units = new QComboBox(choice);
    m_units->setObjectName(QStringLiteral("units"));
    for (const char* title : kSystemTitles)
        m_units->addItem(QString::fromLatin1(title));
    label->setBuddy(m_units);
    row->addWidget(label);
    row->addWidget(m_units);
    AddBesideButtons(choice);

    const UnitSystem starting = StartingUnits();
    m_units->setCurrentIndex(starting == UnitSystem::Metric ? 1 : 0);
    m_curvePage.SetUnitSystem(starting);
    m_dipPage.SetUnitSystem(starting);
    m_vehiclesPage.SetUnitSystem(starting);
    connect(m_units, &QComboBox::activated, this, [this](int index) { SetUnitSystem(kSystems[index]); });
}

void CMyPropertySheet::SetUnitSystem(UnitSystem system)
{
    m_units->setCurrentIndex(system == UnitSystem::Metric ? 1 : 0);
    if (system == m_curvePage.Units())
        return;
    m_curvePage.SetUnitSystem(system);
    m_dipPage.SetUnitSystem(system);
    m_curvePlanPage.SetUnitSystem(system);
    m_vehiclesPage.SetUnitSystem(system);
    m_dipProfilePage.ShowDipIfShown(m_dipPage.Shown());
    RememberUnits(system);
}

bool CMyPropertySheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    CenterWindow();
    return result;
}
