#include "app/dip_page.h"

#include "app/about_box.h"
#include "app/page_units.h"
#include "platform/data_exchange.h"
#include "platform/field_exchange.h"
#include "res/resource_ids.h"

using namespace res;

CMyPropertyPage2::CMyPropertyPage2() : CPropertyPage(kDipPageDialog) { setObjectName(QStringLiteral("dipPage")); }

void CMyPropertyPage2::DoDataExchange(CDataExchange& dx) { ExchangeFields(dx, DipFields(), m_record, m_units); }

void CMyPropertyPage2::OnCreated() { ShowUnitLabels(*this, FindDialogTemplate(kDipPageDialog), m_units.System()); }

void CMyPropertyPage2::SetUnitSystem(UnitSystem system)
{
    SwitchPageUnits(*this, kDipPageDialog, DipFields(), m_record, m_units, system);
}

void CMyPropertyPage2::BindHandlers()
{
    using P = CMyPropertyPage2;
    static const HandlerEntry<P> kHandlers[] = {
        {Notification::Change, kDesignGradeBox, &P::OnDesignGradeChanged},
        {Notification::Change, kApproachDistanceBox, &P::OnInputChanged},
        {Notification::Change, kApproachGradeBox, &P::OnInputChanged},
        {Notification::Change, kReverseSlopeDistanceBox, &P::OnInputChanged},
        {Notification::Click, kVariableDesign1Button, &P::OnVariableDesign1},
        {Notification::Click, kVariableDesign2Button, &P::OnVariableDesign2},
        {Notification::Click, kExistingDipButton, &P::OnExistingDip},
        {Notification::Click, kIdealDesignButton, &P::OnIdealDesign},
        {Notification::Change, kDipDepthBox, &P::OnInputChanged},
        {Notification::Change, kReverseGradeBox, &P::OnInputChanged},
        {Notification::Change, kChordLengthBox, &P::OnInputChanged},
        {Notification::Click, kCheckButton, &P::OnCheck},
        {Notification::Click, kAboutButton, &P::OnAbout},
    };
    Bind(this, kHandlers);
}

bool CMyPropertyPage2::OnApply()
{
    UpdateData(true);
    m_lastAction = ApplyDip(m_record, Messages());
    m_record = m_lastAction.record;
    m_lastApply = m_lastAction;
    if (m_lastAction.check)
        m_lastCheck = m_lastAction.check;
    UpdateData(false);
    if (m_afterAction)
        m_afterAction();
    return CPropertyPage::OnApply();
}

void CMyPropertyPage2::CheckClearance()
{
    UpdateData(true);
    m_lastAction = CheckDip(m_record, Messages());
    m_record = m_lastAction.record;
    m_lastCheck = m_lastAction.check;
    UpdateData(false);
}

DipShown CMyPropertyPage2::Shown() const
{
    DipShown shown = ShownDip(m_record, m_lastApply ? &*m_lastApply : nullptr, m_lastCheck ? &*m_lastCheck : nullptr);
    shown.units = m_units.System();
    return shown;
}

void CMyPropertyPage2::OnCheck()
{
    // The vehicle boxes must say what the check is to use.
    if (auto invalid = FindInvalidBox()) {
        ReportInvalidBox(*invalid);
        return;
    }
    CheckClearance();
    if (m_afterAction)
        m_afterAction();
}

void CMyPropertyPage2::OnInputChanged() { SetModified(true); }

void CMyPropertyPage2::OnDesignGradeChanged()
{
    SetModified(true);
    // The mode as of the last exchange, not the button checked now.
    if (m_record.m_designMode != IdealDesign)
        return;
    UpdateData(true);
    FillIdealApproachGrade(m_record);
    UpdateData(false);
}

void CMyPropertyPage2::SetModeBoxStates(DipDesignMode mode)
{
    for (const DipField& field : DipFields()) {
        if (FollowsTheChoice(field))
            SetEditReadOnly(field.controlId, IsReadOnlyFor(field, mode));
    }
}

// The modes other than Ideal Design only change which boxes take typing; the
// record learns the mode at the next exchange.
void CMyPropertyPage2::OnVariableDesign1() { SetModeBoxStates(VariableDesign1); }

void CMyPropertyPage2::OnVariableDesign2() { SetModeBoxStates(VariableDesign2); }

void CMyPropertyPage2::OnExistingDip() { SetModeBoxStates(ExistingDipCheck); }

void CMyPropertyPage2::OnIdealDesign()
{
    SetEditReadOnly(kReverseGradeBox, true);
    UpdateData(true);
    FillIdealGrades(m_record);
    UpdateData(false);
    SetModeBoxStates(IdealDesign);
    SetModified(true);
}

void CMyPropertyPage2::OnAbout() { ShowAboutBox(); }

// The two boxes have no change handler: typing in them marks nothing.
void CMyPropertyPage2::TypeCheckVehicle(const CheckVehicleEntry& entry)
{
    const std::pair<int, double> values[] = {{kVehicleLengthBox, entry.length}, {kVehicleClearanceBox, entry.clearance}};
    for (const auto& [id, feet] : values) {
        for (const DipField& field : DipFields()) {
            if (field.controlId == id)
                Controls().EditBox(id)->setText(QString::fromStdString(m_units.NumberText(field, feet)));
        }
    }
}
