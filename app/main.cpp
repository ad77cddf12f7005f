#include "app/calculator_app.h"
#include "app/command_line.h"

namespace {
CCalculatorApp theApp;
}

int main(int argc, char* argv[])
{
    if (const auto status = HandleCommandLine(argc, argv))
        return *status;
    return theApp.Run(argc, argv);
}
