#include "app/calculator_sheet.h"

#include "res/resource_ids.h"
#include "res/strings.h"

CMyPropertySheet::CMyPropertySheet(QWidget* parent)
    : CPropertySheet(QString::fromUtf8(LoadResourceString(res::kSheetCaptionString)), parent, 0)
{
    setObjectName(QStringLiteral("sheet"));
    AddPage(&m_curvePage);
    AddPage(&m_dipPage);
    AddPage(&m_curvePlanPage);
    AddPage(&m_dipProfilePage);
    m_curvePage.SetAfterApply([this] { m_curvePlanPage.ShowPlan(m_curvePage.LastApply()); });
    m_dipPage.SetAfterAction([this] { m_dipProfilePage.ShowDip(m_dipPage.Shown()); });
}

bool CMyPropertySheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    CenterWindow();
    return result;
}
