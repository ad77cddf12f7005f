#pragma once

#include <string>
#include <vector>

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built trelvik-calc with the arguments, input on its standard
// input, and collects what it prints and its exit status.
CalcRun RunCalc(const std::vector<std::string>& arguments, const std::string& input = {});
