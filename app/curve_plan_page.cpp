#include "app/curve_plan_page.h"

#include "core/scene/curve_plan_scene.h"
#include "drawing/report_content.h"
#include "platform/dialog_units.h"
#include "res/resource_ids.h"

#include <QDateTime>

CCurvePlanPage::CCurvePlanPage() : CDrawingPage(res::kCurvePlanDialog, ReportCalculator::Curve) { setObjectName(QStringLiteral("curvePlanPage")); }

void CCurvePlanPage::ShowPlan(const CurveSnapshot& snapshot, UnitSystem units)
{
    m_units = units;
    m_snapshot = snapshot;
    m_plan = BuildCurvePlan(snapshot, units);
    Redraw();
}

void CCurvePlanPage::SetUnitSystem(UnitSystem system)
{
    m_units = system;
    if (m_plan)
        ShowPlan(m_snapshot, system);
}

ReportContent CCurvePlanPage::Report() const
{
    return CurveReport(m_snapshot, m_plan ? *m_plan : CurvePlan{}, QDateTime::currentDateTime());
}

Scene CCurvePlanPage::SceneAt(double widthPoints, double heightPoints) const
{
    if (m_plan)
        return BuildCurvePlanScene(*m_plan, widthPoints, heightPoints);
    return SentenceScene(kNoCurvePlanYet, widthPoints, heightPoints);
}

QString CCurvePlanPage::Description() const
{
    return m_plan ? QString::fromStdString(m_plan->Description()) : QString::fromLatin1(kNoCurvePlanYet);
}
