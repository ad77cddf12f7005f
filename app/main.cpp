/*
 * Reads the command line, then returns its exit status or runs the application.
 */
#include "app/calculator_app.h"
#include "app/command_line.h"

namespace {
CCalculatorApp theApp;
}

int main(int argc, char* argv[])
{
    const ProgramStart start = ReadCommandLine(argc, argv);
    if (start.exitStatus)
        return *start.exitStatus;
    theApp.OpenOnStart(start.designFile);
    return theApp.Run(argc, argv);
}
