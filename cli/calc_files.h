#pragma once

#include "cli/calc_runs.h"

#include <QSize>
#include <QString>

#include <optional>

// The pictures and the report a run was asked for.
struct RequestedFiles {
    std::optional<QString> png, svg, dxf, pdf;
    bool paperA4 = false;
    std::optional<QSize> size;  // of the PNG in pixels, the SVG in points

    bool Any() const { return png || svg || dxf || pdf; }
};

// Writes each requested file, whole or not at all; a file that cannot be
// written gets one line on stderr and the others are still written.
// Returns whether every file was written.
bool WriteRequestedFiles(const CalcResult& result, const RequestedFiles& files);
