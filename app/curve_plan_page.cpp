#include "app/curve_plan_page.h"

#include "drawing/curve_plan_drawing.h"
#include "platform/dialog_units.h"
#include "res/resource_ids.h"

const char* const kNoCurvePlanYet = "Apply the Horizontal Curve Calculator to draw its curve here.";

CCurvePlanPage::CCurvePlanPage() : CDrawingPage(res::kCurvePlanDialog) { setObjectName(QStringLiteral("curvePlanPage")); }

void CCurvePlanPage::ShowPlan(const CurvePlan& plan)
{
    m_plan = plan;
    Redraw();
}

void CCurvePlanPage::Paint(QPainter& painter, const QRectF& area) const
{
    if (m_plan)
        PaintCurvePlan(painter, area, *m_plan, DialogFont());
    else
        PaintSentence(painter, area, QString::fromLatin1(kNoCurvePlanYet));
}

QString CCurvePlanPage::Description() const
{
    return m_plan ? QString::fromStdString(m_plan->Description()) : QString::fromLatin1(kNoCurvePlanYet);
}
