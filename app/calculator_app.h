#pragma once

#include "platform/cwinapp.h"

#include <QString>

class CCalculatorApp : public CWinApp {
public:
    // Runs the calculator sheet; the program ends when it closes.
    bool InitInstance() override;
    // The design file the sheet opens once it shows, as File Open opens it;
    // none when empty.
    void OpenOnStart(const QString& path) { m_designFile = path; }

private:
    QString m_designFile;
};
