#pragma once

#include <QString>

#include <optional>

// The program's command line, read before any window exists: --help and
// --version print and end the program, an unknown option or a second file
// is refused with one line and status 2. Qt's own options (-platform,
// -style, ...) pass.
struct ProgramStart {
    std::optional<int> exitStatus;  // the program ends at once with this
    QString designFile;             // absolute; empty when none was given
};
ProgramStart ReadCommandLine(int argc, char** argv);
