#pragma once

#include "drawing/report.h"

#include <optional>

class QWidget;

// Asks what a report is filed under, in one small dialog filled with what
// was typed last; what the user accepts is kept for the next run. None when
// the user cancels.
std::optional<ReportContent::TitleBlock> AskReportTitle(QWidget* parent);

// The title block typed last, as kept.
ReportContent::TitleBlock LastReportTitle();
