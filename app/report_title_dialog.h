#pragma once

#include "core/report/report_paper.h"
#include "drawing/report.h"

#include <optional>

class QWidget;

// Which calculator a report is of: its site and notes are its own, the
// project, road and people are shared by both.
enum class ReportCalculator { Curve, Dip };

// What a report is filed under and the paper it goes on.
struct ReportChoice {
    ReportContent::TitleBlock titleBlock;
    // None: the paper of the unit system the report is in.
    std::optional<Paper> paper;
    PaperOrientation orientation = PaperOrientation::Portrait;

    Paper PaperIn(UnitSystem units) const { return paper.value_or(PaperFor(units)); }
};

// Asks what a report of the calculator is filed under and its paper, in one
// small dialog filled with what was chosen last; what the user accepts is
// kept for the next run. None when the user cancels.
std::optional<ReportChoice> AskReportChoice(QWidget* parent, ReportCalculator calculator);

// What was chosen last for the calculator's reports, as kept.
ReportChoice LastReportChoice(ReportCalculator calculator);
// Keeps a title block for the calculator's next report, as if typed in the
// dialog: a design file opened brings its own.
void KeepReportTitleBlock(ReportCalculator calculator, const ReportContent::TitleBlock& titleBlock);
