/*
 * Ties the dip tab's controls to the shared sheet model: one field table drives both the data
 * exchange and the forwarding to the sheet, and a Check click passes the result of the model's
 * Check on to Answered.
 */
#include "app/dip_page.h"

#include "app/about_box.h"
#include "platform/field_exchange.h"
#include "res/resource_ids.h"

using namespace res;

CMyPropertyPage2::CMyPropertyPage2(SheetModel& sheet) : CCalculatorPage(kDipPageDialog, sheet)
{
    setObjectName(QStringLiteral("dipPage"));
}

void CMyPropertyPage2::DoDataExchange(CDataExchange& dx) { ExchangeWithSheet(dx, DipFields(), m_sheet); }

void CMyPropertyPage2::BindHandlers()
{
    ForwardToSheet(DipFields());
    using P = CMyPropertyPage2;
    static const HandlerEntry<P> kHandlers[] = {
        {Notification::Click, kCheckButton, &P::OnCheck},
        {Notification::Click, kAboutButton, &P::OnAbout},
    };
    Bind(this, kHandlers);
}

void CMyPropertyPage2::OnCheck() { Answered(m_sheet.Check()); }

void CMyPropertyPage2::OnAbout() { ShowAboutBox(); }
