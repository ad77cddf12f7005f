#include "app/calculator_sheet.h"

#include "app/unit_choice.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
// The choice's items, in the order of the systems.
const UnitSystem kSystems[] = {UnitSystem::UsCustomary, UnitSystem::Metric};
const char* const kSystemTitles[] = {"US customary", "Metric"};
}  // namespace

CMyPropertySheet::CMyPropertySheet(QWidget* parent)
    : CPropertySheet(QString::fromUtf8(LoadResourceString(res::kSheetCaptionString)), parent, 0),
      m_messages(*this), m_model(SheetPage::Curve, &m_messages), m_curvePage(m_model), m_dipPage(m_model)
{
    setObjectName(QStringLiteral("sheet"));
    AddPage(&m_curvePage);
    AddPage(&m_dipPage);
    AddPage(&m_curvePlanPage);
    AddPage(&m_dipProfilePage);
    AddPage(&m_vehiclesPage);
    AddPage(&m_roadPage);
    m_curvePage.SetAnswer([this](const SheetChange& change) { Show(change); });
    m_dipPage.SetAnswer([this](const SheetChange& change) { Show(change); });
    // The page the vehicle goes to comes to the front, where the user applies
    // or checks; the lengths are typed as the user would, Length 3 before
    // the vehicle's button.
    m_vehiclesPage.SetUseForCurve([this](const CurveVehicleEntry& entry) {
        if (const DesignVehicle* used = m_vehiclesPage.Chosen())
            m_designFiles->UsedCurveVehicle(used->name);
        SetActivePage(&m_curvePage);
        const std::pair<const char*, double> lengths[] = {
            {"length1", entry.length1}, {"length2", entry.length2}, {"length3", entry.length3}};
        for (const auto& [key, feet] : lengths)
            Show(m_model.TypeLength(*FindField(key), feet));
        Show(m_model.Click(*FindField("vehicle"), entry.vehicleType));
    });
    m_vehiclesPage.SetUseForCheck([this](const CheckVehicleEntry& entry) {
        if (const DesignVehicle* used = m_vehiclesPage.Chosen())
            m_designFiles->UsedCheckVehicle(used->name);
        SetActivePage(&m_dipPage);
        Show(m_model.TypeLength(*FindField("vehicle_length"), entry.length));
        Show(m_model.TypeLength(*FindField("vehicle_clearance"), entry.clearance));
    });
    // A row of the road goes to the curve page as typed: the vehicle's
    // button, the azimuths, the lengths; its PI station to the plan's box.
    m_roadPage.SetCatalogue(&m_vehiclesPage.Catalogue());
    m_roadPage.SetLoadRow([this](const RoadRowBoxes& boxes) {
        m_curvePlanPage.TypePiStation(boxes.piStationFeet);
        SetActivePage(&m_curvePage);
        Show(m_model.Click(*FindField("vehicle"), boxes.vehicle));
        for (const auto& [field, text] : boxes.texts) {
            if (field->quantity == Quantity::WholeDegrees)
                Show(m_model.Type(*field, text));
        }
        for (const auto& [field, feet] : boxes.lengths)
            Show(m_model.TypeLength(*field, feet));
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
    // Open, Save and Save As beside the Units list.
    m_designFiles = new CDesignFiles(*this);
    AddBesideButtons(m_designFiles->MakeButtons(this));

    // No page is made yet: each shows the model's boxes when it is.
    const UnitSystem starting = StartingUnits();
    m_units->setCurrentIndex(starting == UnitSystem::Metric ? 1 : 0);
    m_model.SwitchUnits(starting);
    ShowUnitsOnOtherPages();
    connect(m_units, &QComboBox::activated, this, [this](int index) { SetUnitSystem(kSystems[index]); });
}

std::optional<SheetPage> CMyPropertySheet::ModelPageOf(const CPropertyPage* page) const
{
    if (page == &m_curvePage)
        return SheetPage::Curve;
    if (page == &m_dipPage)
        return SheetPage::Dip;
    if (page == &m_curvePlanPage)
        return SheetPage::Plan;
    if (page == &m_dipProfilePage)
        return SheetPage::Profile;
    return std::nullopt;
}

CPropertyPage* CMyPropertySheet::PageOf(SheetPage page)
{
    switch (page) {
    case SheetPage::Curve:
        return &m_curvePage;
    case SheetPage::Dip:
        return &m_dipPage;
    case SheetPage::Plan:
        return &m_curvePlanPage;
    case SheetPage::Profile:
        break;
    }
    return &m_dipProfilePage;
}

void CMyPropertySheet::ShowBoxes()
{
    const std::pair<CCalculatorPage*, SheetPage> pages[] = {{&m_curvePage, SheetPage::Curve},
                                                            {&m_dipPage, SheetPage::Dip}};
    for (const auto& [page, named] : pages) {
        if (page->IsCreated())
            page->UpdateData(false);
        page->SetModified(m_model.Modified(named));
    }
}

void CMyPropertySheet::Messages::ShowMessage(const std::string& text)
{
    // A page the user may not leave is back in front, and a box in error has
    // brought its page there, before the user reads why.
    CPropertyPage* active = m_sheet.GetActivePage();
    CPropertyPage* front = m_sheet.PageOf(m_sheet.m_model.Front());
    if (m_sheet.PageOnScreen() != active)
        m_sheet.ShowPageNow(active);
    else if (active != front && m_sheet.ModelPageOf(active))
        m_sheet.ShowPageNow(front);
    m_boxes.ShowMessage(text);
}

void CMyPropertySheet::Show(const SheetChange& change)
{
    ShowBoxes();
    if (change.pageChanged || change.focus)
        ShowPageNow(PageOf(m_model.Front()));
    if (change.unitsChanged) {
        const UnitSystem system = m_model.Units();
        m_units->setCurrentIndex(system == UnitSystem::Metric ? 1 : 0);
        m_curvePage.ShowUnitLabels();
        m_dipPage.ShowUnitLabels();
        ShowUnitsOnOtherPages();
    } else {
        if ((change.redraw & redraw::kPlan) && m_model.LastCurveApply())
            m_curvePlanPage.ShowPlan(*m_model.LastCurveApply(), m_model.Units());
        if (change.redraw & redraw::kProfile)
            m_dipProfilePage.ShowDip(m_model.DipNow());
    }
    if (change.focus) {
        QLineEdit* box = PageOf(m_model.Front())->Controls().EditBox(change.focus->controlId);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    if (m_designFiles)
        m_designFiles->Changed();
}

void CMyPropertySheet::ShowUnitsOnOtherPages()
{
    // The drawing pages read and draw in the sheet's units before any Apply
    // too: the PI station is typed in them.
    const UnitSystem system = m_model.Units();
    m_curvePlanPage.SetUnitSystem(system);
    m_dipProfilePage.ShowDipIfShown(m_model.DipNow());
    m_vehiclesPage.SetUnitSystem(system);
    m_roadPage.SetUnitSystem(system);
}

void CMyPropertySheet::RefreshFromModel()
{
    SheetChange all;
    all.unitsChanged = true;
    Show(all);
    if (m_model.LastCurveApply())
        m_curvePlanPage.ShowPlan(*m_model.LastCurveApply(), m_model.Units());
    if (m_model.LastDipAction())
        m_dipProfilePage.ShowDip(m_model.DipNow());
}

void CMyPropertySheet::SetUnitSystem(UnitSystem system)
{
    const SheetChange change = m_model.SwitchUnits(system);
    m_units->setCurrentIndex(system == UnitSystem::Metric ? 1 : 0);
    if (!change.unitsChanged)
        return;
    Show(change);
    RememberUnits(system);
}

bool CMyPropertySheet::ApplyPages()
{
    const SheetChange change = m_model.Apply();
    Show(change);
    return !change.focus;
}

bool CMyPropertySheet::OnOK()
{
    const SheetChange change = m_model.Ok();
    Show(change);
    // A changed design of a file is not closed without the user's word.
    return change.closes && m_designFiles->MayClose();
}

bool CMyPropertySheet::OnCancel()
{
    const SheetChange change = m_model.Cancel();
    Show(change);
    return change.closes && m_designFiles->MayClose();
}

bool CMyPropertySheet::OnPageChanging(CPropertyPage*, CPropertyPage* entering)
{
    const std::optional<SheetPage> page = ModelPageOf(entering);
    const SheetChange change = page ? m_model.ShowPage(*page) : m_model.ShowOtherPage();
    Show(change);
    // Refused, the page left is in front again, its box in error focused.
    return !change.focus;
}

void CMyPropertySheet::OnPageEdited(CPropertyPage*)
{
    if (m_designFiles)
        m_designFiles->Changed();
}

bool CMyPropertySheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    CenterWindow();
    return result;
}
