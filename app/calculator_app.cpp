#include "app/calculator_app.h"

#include "app/calculator_sheet.h"
#include "res/version.h"

#include <QCoreApplication>
#include <QTimer>

bool CCalculatorApp::InitInstance()
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTrelvikFileVersion));
    Enable3dControls();
    CMyPropertySheet sheet;
    m_pMainWnd = &sheet;
    // Opened inside the sheet's loop, so that a refused file's message
    // stands over the sheet it leaves empty.
    if (!m_designFile.isEmpty())
        QTimer::singleShot(0, &sheet, [&sheet, path = m_designFile] { sheet.DesignFiles().Open(path); });
    sheet.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
