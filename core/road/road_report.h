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

// Whether a CSV road's Station column is nothing but each row's PI station:
// every cell of it is empty or read as the row's PI station.
bool StationIsPiStation(const Road& road);
// A CSV road's own columns as its table shows them, by their place in a
// row's columns: every one but a Station column that is the PI station,
// which the PI station column shows.
std::vector<std::size_t> ShownColumns(const Road& road, bool stationIsPiStation);
// The row's PI station as the table shows it; where the Station column is
// the PI station, a row it places is placed even when its curve was not
// computed.
std::string PiStationText(const Road& road, const RoadRow& row, bool stationIsPiStation);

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
