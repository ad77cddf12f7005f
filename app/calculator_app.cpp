#include "app/calculator_app.h"

#include "app/calculator_sheet.h"
#include "res/version.h"

#include <QCoreApplication>

bool CCalculatorApp::InitInstance()
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTrelvikFileVersion));
    Enable3dControls();
    CMyPropertySheet sheet;
    m_pMainWnd = &sheet;
    sheet.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
