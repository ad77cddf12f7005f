#pragma once

#include "cli/calc_runs.h"
#include "core/report/report_paper.h"
#include "core/scene/scene.h"

#include <QSize>
#include <QString>

#include <optional>

// What the report is filed under.
struct ReportTitle {
    QString project, road, site, designer, checker, notes;
};

// The pictures and the report a run was asked for.
struct RequestedFiles {
    ReportTitle title;
    std::optional<QString> png, svg, dxf, pdf;
    std::optional<Paper> paper;  // none: the paper of the run's unit system
    PaperOrientation orientation = PaperOrientation::Portrait;
    std::optional<QSize> size;  // of the PNG in pixels, the SVG in points

    bool Any() const { return png || svg || dxf || pdf; }
    // A PNG or a PDF needs fonts and painting, which a text-only run never loads.
    bool Painted() const { return png || pdf; }
};

// One row of a batch, kept for the batch's report.
struct BatchPage {
    long long row;
    CalcResult result;  // with what its drawing needs; empty for a row with an error
    std::vector<std::pair<std::string, std::string>> columns;  // the row's own cells, by header
    std::string error;
};

// The report of a whole CSV: a summary, then a page per computed row.
struct BatchReport {
    const CalcCommand* command;
    std::string input;
    std::vector<BatchPage> pages;
    QString pdf;
    Paper paper = Paper::Letter;
    PaperOrientation orientation = PaperOrientation::Portrait;
    ReportTitle title;  // for every page; a row's own project, road, ... columns override it
};
using BatchReportWriter = bool (*)(const BatchReport& report);
void SetBatchReportWriter(BatchReportWriter writer);
// Writes the batch's report through the painting module; false (with one
// line on stderr) when it cannot.
bool WriteBatchReport(const BatchReport& report);

// Writes each requested file, whole or not at all; a file that cannot be
// written gets one line on stderr and the others are still written.
// Returns whether every file was written. The SVG and the DXF come from the
// scene alone; the PNG and the PDF from the painting module.
bool WriteRequestedFiles(const CalcResult& result, const RequestedFiles& files);

// Where the painting module writes the PNG and the PDF, once it is loaded.
using PaintedFilesWriter = bool (*)(const CalcResult& result, const RequestedFiles& files);
void SetPaintedFilesWriter(PaintedFilesWriter writer);

// One line on stderr naming the file and why it was not written.
void ComplainAbout(const QString& path, const QString& why);

// The scene of the run's drawing at a size in points.
Scene ResultScene(const CalcResult& result, double widthPoints, double heightPoints);
