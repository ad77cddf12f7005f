#pragma once

#include <string>
#include <vector>

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

// How to start trelvik-calc besides its arguments.
struct CalcLaunch {
    std::string input;       // written to its standard input
    std::string stdoutPath;  // empty: standard output is read into out
    bool withoutOverride = false;  // root too obeys the permissions of files and folders
    long fileSizeLimit = -1; // bytes any file it writes may hold; -1 for no limit
};

// Runs the built trelvik-calc with the arguments, input on its standard
// input, and collects what it prints and its exit status.
CalcRun RunCalc(const std::vector<std::string>& arguments, const std::string& input = {});
CalcRun RunCalc(const std::vector<std::string>& arguments, const CalcLaunch& launch);
