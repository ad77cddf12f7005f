/*
 * Turns a calculator's finished words and its drawing into one ReportContent, ready for the
 * painter. CurveReport and DipReport both get their text copied over by FromText and then attach a
 * drawing callback; CurveReport does so by way of CurvePlanReport, which also serves callers that
 * bring their own words. Nothing is painted here: the callback is stored and runs once a page has
 * an area for it.
 */
#include "drawing/report_content.h"

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/dip/clearance_profile.h"
#include "core/plan/curve_plan.h"
#include "core/report/report_text.h"
#include "core/scene/dip_design_scene.h"
#include "drawing/curve_plan_drawing.h"
#include "res/version.h"

#include <QPainter>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QStringList Texts(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << Q(line);
    return list;
}

// The report's words, with the time it was made and the program's version.
ReportContent FromText(const ReportText& text, const QDateTime& made)
{
    // The title block, the drawing and the page numbers keep their defaults, for the caller to
    // fill.
    ReportContent report;
    report.title = Q(text.title);
    report.made = made;
    report.version = QString::fromLatin1(kTrelvikFileVersion);
    report.units = Q(text.units);
    for (const ReportText::Section& s : text.sections) {
        ReportContent::Section section;
        section.heading = Q(s.heading);
        for (const ReportText::Row& row : s.inputs)
            section.inputs.push_back({Q(row.label), Q(row.text)});
        for (const ReportText::Row& row : s.results)
            section.results.push_back({Q(row.label), Q(row.text)});
        report.sections.push_back(section);
    }
    report.messages = Texts(text.messages);
    report.method = Texts(text.method);
    return report;
}

}  // namespace

ReportContent CurveReport(const CurveSnapshot& snapshot, const CurvePlan& plan, const QDateTime& made)
{
    return CurvePlanReport(CurveReportText(snapshot, plan), plan, made);
}

ReportContent CurvePlanReport(const ReportText& text, const CurvePlan& plan, const QDateTime& made)
{
    ReportContent report = FromText(text, made);
    // The plan is captured by value because the callback outlives this call, and the caller's plan
    // may be a local.
    report.drawing = [plan](QPainter& painter, const QRectF& area) { PaintSceneInto(painter, area, CurvePlanScenes(plan)); };
    return report;
}

ReportContent DipReport(const DipShown& dip, const ClearanceProfile& profile, const QDateTime& made)
{
    ReportContent report = FromText(DipReportText(dip), made);
    // Both are copied for the same reason; the inner lambda's references are to these copies.
    report.drawing = [dip, profile](QPainter& painter, const QRectF& area) {
        PaintSceneInto(painter, area, [&](double w, double h) { return BuildDipScene(dip, profile, w, h); });
    };
    return report;
}
