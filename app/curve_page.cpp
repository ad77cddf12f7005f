#include "app/curve_page.h"

#include "app/about_box.h"
#include "app/page_units.h"
#include "platform/data_exchange.h"
#include "platform/field_exchange.h"
#include "res/resource_ids.h"

using namespace res;

CMyPropertyPage1::CMyPropertyPage1() : CPropertyPage(kCurvePageDialog) { setObjectName(QStringLiteral("curvePage")); }

void CMyPropertyPage1::DoDataExchange(CDataExchange& dx) { ExchangeFields(dx, CurveFields(), m_record, m_units); }

void CMyPropertyPage1::OnCreated() { ShowUnitLabels(*this, FindDialogTemplate(kCurvePageDialog), m_units.System()); }

void CMyPropertyPage1::SetUnitSystem(UnitSystem system)
{
    SwitchPageUnits(*this, kCurvePageDialog, CurveFields(), m_record, m_units, system);
}

void CMyPropertyPage1::BindHandlers()
{
    using P = CMyPropertyPage1;
    static const HandlerEntry<P> kHandlers[] = {
        {Notification::Change, kCurveLengthBox, &P::OnInputChanged},
        {Notification::Change, kBacksightAzimuthBox, &P::OnInputChanged},
        {Notification::Change, kForesightAzimuthBox, &P::OnInputChanged},
        {Notification::Change, kLength1Box, &P::OnInputChanged},
        {Notification::Change, kLength3Box, &P::OnInputChanged},
        {Notification::Change, kLength2Box, &P::OnInputChanged},
        {Notification::Click, kStingerButton, &P::OnStingerChosen},
        {Notification::Click, kTractorTrailerButton, &P::OnTractorTrailerChosen},
        {Notification::Click, kAboutButton, &P::OnAbout},
    };
    Bind(this, kHandlers);
}

bool CMyPropertyPage1::OnApply()
{
    UpdateData(true);
    m_lastApply = ApplyCurve(m_record, Messages());
    m_record = m_lastApply.Computed();
    if (m_lastApply.rewritesBoxes)
        UpdateData(false);
    if (m_afterApply)
        m_afterApply();
    return CPropertyPage::OnApply();
}

void CMyPropertyPage1::OnInputChanged() { SetModified(true); }

// Length 3 is typed only for the stinger; its text stays either way.
void CMyPropertyPage1::OnStingerChosen()
{
    SetModified(true);
    SetEditReadOnly(kLength3Box, false);
}

void CMyPropertyPage1::OnTractorTrailerChosen()
{
    SetModified(true);
    SetEditReadOnly(kLength3Box, true);
}

void CMyPropertyPage1::OnAbout() { ShowAboutBox(); }

void CMyPropertyPage1::TypeDesignVehicle(const CurveVehicleEntry& entry)
{
    BeginAction();
    const std::pair<int, double> lengths[] = {
        {kLength1Box, entry.length1}, {kLength2Box, entry.length2}, {kLength3Box, entry.length3}};
    for (const auto& [id, feet] : lengths) {
        for (const CurveField& field : CurveFields()) {
            if (field.controlId != id)
                continue;
            Controls().EditBox(id)->setText(QString::fromStdString(m_units.NumberText(field, feet)));
            OnInputChanged();
        }
    }
    const bool stinger = entry.vehicleType == StingerLogTruck;
    Controls().Button(stinger ? kStingerButton : kTractorTrailerButton)->setChecked(true);
    if (stinger)
        OnStingerChosen();
    else
        OnTractorTrailerChosen();
}
