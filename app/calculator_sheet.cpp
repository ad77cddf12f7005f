#include "app/calculator_sheet.h"

#include "res/resource_ids.h"
#include "res/strings.h"

CMyPropertySheet::CMyPropertySheet(QWidget* parent)
    : CPropertySheet(QString::fromUtf8(LoadResourceString(res::kSheetCaptionString)), parent, 0)
{
    setObjectName(QStringLiteral("sheet"));
    AddPage(&m_curvePage);
    AddPage(&m_dipPage);
}

bool CMyPropertySheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    CenterWindow();
    return result;
}
