#pragma once

class QWidget;

// The application object: one global instance, made before the program
// starts. Run does what happens around the start-up step.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Returns whether to run a message loop of its own after it; a program
    // that only shows modal dialogs returns false.
    virtual bool InitInstance() { return false; }

    int Run(int& argc, char** argv);

    // Qt's widgets are drawn in the desktop's own style already.
    void Enable3dControls() {}

    // Dialogs made without a parent are owned by it.
    QWidget* m_pMainWnd = nullptr;

    static CWinApp* Current();
};
