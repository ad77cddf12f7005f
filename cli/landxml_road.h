#pragma once

#include "cli/calc_files.h"
#include "cli/calc_runs.h"


#include <optional>
#include <string>

// trelvik-calc curve --landxml FILE: every curve of a road's alignments,
// each computed from its own radius and central angle for the command
// line's vehicle.
struct LandXmlRequest {
    std::string input;
    std::optional<std::string> alignment;  // none: every alignment in the file
    std::optional<std::string> output;     // none or "-": standard output
    bool jsonLines = false;
    OptionValue commandLine;  // the vehicle, its lengths, --design-vehicle, --units
    std::optional<QString> pdf;  // a report of every row
    std::optional<QString> dxf;  // the whole road in plan, in the file's coordinates
    Paper paper = Paper::Letter;
    PaperOrientation orientation = PaperOrientation::Portrait;
    ReportTitle title;
};

struct Road;

// The report of a whole road: a table of every row, then a page per curve.
struct RoadReport {
    const Road* road = nullptr;
    QString pdf;
    Paper paper = Paper::Letter;
    PaperOrientation orientation = PaperOrientation::Portrait;
    ReportTitle title;
};
// Where the painting module writes it, once loaded; false after one line on stderr.
using RoadReportWriter = bool (*)(const RoadReport& report);
void SetRoadReportWriter(RoadReportWriter writer);

// Whether this build reads LandXML at all.
bool ReadsLandXml();

// One output row per curve (and one per spiral or other geometry skipped,
// with its station), in file order. Returns the exit status: 0 when every
// curve computed, 1 when the file is refused or a curve has no radius and
// central angle, or the output cannot be written.
int RunLandXml(const LandXmlRequest& request);
