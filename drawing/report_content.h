#pragma once

#include "drawing/report.h"

#include <optional>
#include <string>
#include <vector>

struct ClearanceProfile;
struct CurvePlan;
struct CurveRecord;
struct DipDesignRecord;

// The reports of the two calculators, labelled as their pages label the
// boxes, with the texts the boxes showed.
ReportContent CurveReport(const CurveRecord& record, const std::vector<std::string>& messages, const CurvePlan& plan,
                          const QDateTime& made);

// The design, when there was one, and the clearance check, when one was made
// on the same grades and chord; the profile draws both.
struct DipReportParts {
    const DipDesignRecord* design = nullptr;  // as the last Apply left it
    std::vector<std::string> designMessages;
    const DipDesignRecord* check = nullptr;   // as the last check left it
    std::vector<std::string> checkMessages;
};
ReportContent DipReport(const DipReportParts& parts, const ClearanceProfile& profile, const QDateTime& made);
