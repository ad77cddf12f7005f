#pragma once

#include "core/plan/curve_plan.h"
#include "core/report/report_text.h"
#include "core/road/road.h"

#include <string>
#include <vector>

// What a report of a whole road says: a table of every row, then a page
// per computed curve with its inputs, results, messages and plan. The
// program's Save Report and trelvik-calc --pdf write the same.

struct RoadSummary {
    std::string title;  // "Trelvik: the curves of road.xml for the standard tractor-trailer, ..."
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // each alignment's notes, then its curves
};
RoadSummary RoadSummaryTable(const Road& road);

// The vehicle a road is computed for, in words: "Standard tractor-trailer
// (WB-62), Length 1 15.0 ft, Length 2 40.0 ft, Length 3 0.0 ft".
std::string RoadVehicleTitle(const Road& road);

// Whether the row has a page of its own in the report: it computed a curve.
bool HasReportPage(const RoadRow& row);

// The row's curve in plan: a CSV row's as the curve page draws its Apply,
// a LandXML curve's from its own radius and central angle, coming in on the
// direction the file gives.
CurvePlan RoadRowPlan(const Road& road, const RoadRow& row);

// The row's page: titled with the road and the row.
ReportText RoadRowReportText(const Road& road, const RoadRow& row, const CurvePlan& plan);
