#pragma once

#include "drawing/report.h"

#include <optional>
#include <string>
#include <vector>

struct ClearanceProfile;
struct CurvePlan;
struct CurveSnapshot;
struct DipShown;

// The reports of the two calculators, labelled with the field catalogue's
// labels, with the texts the boxes showed.
ReportContent CurveReport(const CurveSnapshot& snapshot, const CurvePlan& plan, const QDateTime& made);

// A curve's report from its words and its plan: a road's curve, say.
struct ReportText;
ReportContent CurvePlanReport(const ReportText& text, const CurvePlan& plan, const QDateTime& made);

// The design, when there was one, and the clearance check, when one was made
// on the same grades and chord; the profile draws both.
ReportContent DipReport(const DipShown& dip, const ClearanceProfile& profile, const QDateTime& made);
