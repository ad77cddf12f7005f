#pragma once

#include "platform/cproperty_sheet.h"
#include "app/curve_page.h"
#include "app/dip_page.h"

// The calculator sheet: the curve page first, then the dip page.
class CMyPropertySheet : public CPropertySheet {
public:
    explicit CMyPropertySheet(QWidget* parent = nullptr);

    CMyPropertyPage1& CurvePage() { return m_curvePage; }
    CMyPropertyPage2& DipPage() { return m_dipPage; }

protected:
    bool OnInitDialog() override;

private:
    CMyPropertyPage1 m_curvePage;
    CMyPropertyPage2 m_dipPage;
};
