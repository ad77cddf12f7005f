#pragma once

#include "core/report/report_paper.h"
#include "drawing/report.h"

#include <QString>

struct Road;

// The whole road as one PDF: a table of every row on as many pages as it
// takes, then a page per computed curve with its plan, each page numbered
// of them all; whole or not at all. A CSV row's own project, road, site
// (or station), designer, checker and notes columns fill its title block.
// On failure, why says why.
bool SaveRoadReportPdf(const QString& path, const Road& road, Paper paper, PaperOrientation orientation,
                       const ReportContent::TitleBlock& title, QString* why, bool progress = false);
