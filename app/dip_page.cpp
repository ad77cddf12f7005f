#include "app/dip_page.h"

#include "app/about_box.h"
#include "platform/data_exchange.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_solver.h"
#include "res/resource_ids.h"

using namespace res;

namespace {
const std::pair<ModeBox, int> kModeBoxIds[] = {
    {ModeBox::DipDepth, kDipDepthBox},
    {ModeBox::ReverseGrade, kReverseGradeBox},
    {ModeBox::ApproachGrade, kApproachGradeBox},
    {ModeBox::ReverseSlopeDistance, kReverseSlopeDistanceBox},
    {ModeBox::ApproachDistance, kApproachDistanceBox},
    {ModeBox::DesignGrade, kDesignGradeBox},
};
}  // namespace

CMyPropertyPage2::CMyPropertyPage2() : CPropertyPage(kDipPageDialog) { setObjectName(QStringLiteral("dipPage")); }

void CMyPropertyPage2::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kApproachDistanceBox, m_record.m_approachDistanceText);
    DDX_Text(dx, kApproachGradeBox, m_record.m_approachGradeText);
    DDX_Text(dx, kTangentDistanceBox, m_record.m_tangentDistanceText);
    DDX_Text(dx, kChordLengthBox, m_record.m_chordLengthText);
    DDX_Text(dx, kDipDepthBox, m_record.m_dipDepthText);
    DDX_Text(dx, kDesignGradeBox, m_record.m_designGrade);
    DDX_Text(dx, kReverseSlopeDistanceBox, m_record.m_reverseSlopeDistanceText);
    DDX_Text(dx, kReverseGradeBox, m_record.m_reverseGradeText);
    DDX_Text(dx, kActualDipDepthBox, m_record.m_actualDipDepthText);
    DDX_Radio(dx, kVariableDesign1Button, m_record.m_designMode);
    DDX_Text(dx, kContactDistanceBox, m_record.m_contactDistanceText);
    DDX_Text(dx, kMinClearanceBox, m_record.m_minClearanceText);
    DDX_Text(dx, kVehicleClearanceBox, m_record.m_vehicleClearance);
    DDX_Text(dx, kVehicleLengthBox, m_record.m_vehicleLength);
    DDX_Text(dx, kCutDepthBox, m_record.m_cutDepthText);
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
    m_record.ParseDipInputs();
    m_applying = true;
    DipSolver(m_record, Messages()).RunSelectedMode([this] { CheckClearance(); });
    m_applying = false;
    UpdateData(false);
    m_lastApply = LastApply{m_record, ActionMessagesShown()};
    if (m_afterAction)
        m_afterAction();
    return CPropertyPage::OnApply();
}

void CMyPropertyPage2::CheckClearance()
{
    UpdateData(true);
    m_record.ParseDipInputs();
    ClearanceFinding finding;
    const std::size_t before = ActionMessagesShown().size();
    SearchClearance(m_record, Messages(), &finding);
    const std::vector<std::string>& shown = ActionMessagesShown();
    m_lastCheck = LastCheck{m_record, finding, {shown.begin() + static_cast<long>(before), shown.end()}, m_applying};
    UpdateData(false);
}

DipDrawing CMyPropertyPage2::Drawing() const
{
    const LastCheck* check = m_lastCheck ? &*m_lastCheck : nullptr;
    DipDrawing drawing;
    drawing.profile = ShownProfile(m_record, check ? &check->record : nullptr, check ? &check->finding : nullptr);
    if (m_lastApply && SameGround(m_lastApply->record, m_record)) {
        drawing.design = m_lastApply->record;
        drawing.designMessages = m_lastApply->messages;
    }
    if (check && SameGround(check->record, m_record)) {
        drawing.check = check->record;
        // Within an Apply, the check's messages are among the Apply's.
        if (!check->insideApply || !drawing.design)
            drawing.checkMessages = check->messages;
    }
    return drawing;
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
    for (const auto& [box, id] : kModeBoxIds)
        SetEditReadOnly(id, IsModeBoxReadOnly(mode, box));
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
