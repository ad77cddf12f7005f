#pragma once

#include "core/units/unit_system.h"

#include <string>
#include <vector>

struct CurvePlan;
struct InputRead;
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

// A result row's text for a result the last action did not compute: its box
// kept an older text, which is no finding of this action.
extern const char* const kNotComputedByApply;
extern const char* const kNotComputedByCheck;
// The rows of the simulated swept path after the curve's results, and the
// line of the method that says how it was found.
extern const char* const kSimulatedOffTrackingRow;
extern const char* const kSimulatedOffTrackingAtRow;
extern const char* const kSteadyStateOffTrackingRow;
extern const char* const kSweptWidthRow;
extern const char* const kSimulationNoteRow;
extern const char* const kSimulationMethod;
// The lines of a curve's method for its vehicle: the effective length, then
// the off-tracking and the lane width in these units.
extern const char* const kEffectiveLengthMethod;
std::string OffTrackingMethod(UnitSystem units);

// The rows of the inputs an action read, each with the number its
// computation used; a read-only box that counts is marked so, and a box that
// held more than its number is followed by a row saying what was typed.
std::vector<ReportText::Row> InputRows(const std::vector<InputRead>& inputs, UnitSystem units);

// The curve's report: the inputs the Apply read and the results it computed,
// in the plan's units.
ReportText CurveReportText(const CurveSnapshot& snapshot, const CurvePlan& plan);
// The design, when there was one, and the clearance check, when one was
// made on the same grades and chord: each with the inputs its action read
// and the results it computed.
ReportText DipReportText(const DipShown& dip);
