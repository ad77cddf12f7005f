#include "app/calculator_app.h"

namespace {
CCalculatorApp theApp;
}

int main(int argc, char* argv[])
{
    return theApp.Run(argc, argv);
}
