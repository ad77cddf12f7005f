/*
 * Ties the curve tab's controls to the sheet model through one field list, CurveFields, which
 * serves both the data exchange and the forwarding of edits; the About button alone has a handler
 * here.
 */
#include "app/curve_page.h"

#include "app/about_box.h"
#include "platform/field_exchange.h"
#include "res/resource_ids.h"

using namespace res;

CMyPropertyPage1::CMyPropertyPage1(SheetModel& sheet) : CCalculatorPage(kCurvePageDialog, sheet)
{
    setObjectName(QStringLiteral("curvePage"));
}

void CMyPropertyPage1::DoDataExchange(CDataExchange& dx) { ExchangeWithSheet(dx, CurveFields(), m_sheet); }

void CMyPropertyPage1::BindHandlers()
{
    ForwardToSheet(CurveFields());
    using P = CMyPropertyPage1;
    static const HandlerEntry<P> kHandlers[] = {
        {Notification::Click, kAboutButton, &P::OnAbout},
    };
    Bind(this, kHandlers);
}

void CMyPropertyPage1::OnAbout() { ShowAboutBox(); }
