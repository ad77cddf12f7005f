#include "app/calculator_app.h"

#include "app/calculator_sheet.h"

bool CCalculatorApp::InitInstance()
{
    Enable3dControls();
    CMyPropertySheet sheet;
    m_pMainWnd = &sheet;
    sheet.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
