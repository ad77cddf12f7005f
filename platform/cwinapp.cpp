/*
 * Makes the application object reachable through Current and runs its start-up step inside a
 * QApplication, entering the event loop only when InitInstance asks for it.
 */
#include "platform/cwinapp.h"

#include "platform/resources.h"
#include "res/resource_ids.h"

#include <QApplication>

namespace {
CWinApp* g_application = nullptr;
}

CWinApp::CWinApp() { g_application = this; }

CWinApp::~CWinApp()
{
    // A later instance may have taken this place.
    if (g_application == this)
        g_application = nullptr;
}

CWinApp* CWinApp::Current() { return g_application; }

int CWinApp::Run(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(LoadIconResource(res::kProgramIcon));
    if (InitInstance())
        return QApplication::exec();
    return 0;
}
