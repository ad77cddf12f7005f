#pragma once

#include "platform/cwinapp.h"

class CCalculatorApp : public CWinApp {
public:
    // Runs the calculator sheet; the program ends when it closes.
    bool InitInstance() override;
};
