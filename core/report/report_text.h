#pragma once

#include <string>
#include <vector>

struct CurvePlan;
struct CurveSnapshot;
struct DipShown;

// What a calculator's one-page report says, in words: its title, its unit
// system, the inputs and results of each part, the messages and the method
// the results follow. The program's report and the browser's print view
// both show this.
struct ReportText {
    struct Row {
        std::string label;  // with its unit where the text has none
        std::string text;
    };
    struct Section {
        std::string heading;  // empty for a report of one part
        std::vector<Row> inputs;
        std::vector<Row> results;
    };
    std::string title;  // "Trelvik: Horizontal Curve"
    std::string units;  // "US customary units", "Metric units"
    std::vector<Section> sections;
    std::vector<std::string> messages;
    std::vector<std::string> method;
};

// The curve's report: its boxes as the plan's units show them.
ReportText CurveReportText(const CurveSnapshot& snapshot, const CurvePlan& plan);
// The design, when there was one, and the clearance check, when one was
// made on the same grades and chord.
ReportText DipReportText(const DipShown& dip);
