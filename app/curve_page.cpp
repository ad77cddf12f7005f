#include "app/curve_page.h"

#include "app/about_box.h"
#include "platform/data_exchange.h"
#include "res/resource_ids.h"

using namespace res;

CMyPropertyPage1::CMyPropertyPage1() : CPropertyPage(kCurvePageDialog) { setObjectName(QStringLiteral("curvePage")); }

void CMyPropertyPage1::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kCurveLengthBox, m_record.m_curveLength);
    DDX_Text(dx, kCentralAngleBox, m_record.m_centralAngleText);
    DDX_Text(dx, kOffTrackingBox, m_record.m_offTrackingText);
    DDX_Text(dx, kEffectiveLengthBox, m_record.m_effectiveLengthText);
    DDX_Text(dx, kLength1Box, m_record.m_length1);
    DDX_Text(dx, kLength3Box, m_record.m_length3);
    DDX_Text(dx, kLength2Box, m_record.m_length2);
    DDX_Text(dx, kMaxLaneWidthBox, m_record.m_maxLaneWidthText);
    DDX_Text(dx, kRadiusBox, m_record.m_radiusText);
    DDX_Radio(dx, kTractorTrailerButton, m_record.m_vehicleType);
    DDX_Text(dx, kBacksightAzimuthBox, m_record.m_backsightAzimuth);
    DDX_Text(dx, kForesightAzimuthBox, m_record.m_foresightAzimuth);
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
    m_shown = m_record;
    // Without a curve the boxes keep what they showed.
    if (m_record.ComputeCurve(Messages())) {
        UpdateData(false);
        m_shown = m_record;
    }
    m_shown.m_outcome = m_record.m_outcome;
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
