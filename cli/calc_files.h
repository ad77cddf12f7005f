#pragma once

#include "cli/calc_runs.h"

#include <QString>

#include <optional>

// The pictures and the report a run was asked for.
struct RequestedFiles {
    std::optional<QString> png, svg, pdf;
    bool paperA4 = false;

    bool Any() const { return png || svg || pdf; }
};

// Writes each requested file, whole or not at all; a file that cannot be
// written gets one line on stderr and the others are still written.
// Returns whether every file was written.
bool WriteRequestedFiles(const CalcResult& result, const RequestedFiles& files);
