#pragma once

#include <optional>

// The program's own options, read before any window exists: --help and
// --version print and end the program, an unknown option is refused with
// one line and status 2. Returns the exit status then; nothing when the
// program is to start. Qt's own options (-platform, -style, ...) pass.
std::optional<int> HandleCommandLine(int argc, char** argv);
