#pragma once

#include "app/drawing_page.h"
#include "curve/curve_plan.h"

#include <optional>

// The "Curve Plan" tab: the curve of the curve page's last Apply.
class CCurvePlanPage : public CDrawingPage {
public:
    CCurvePlanPage();

    void ShowPlan(const CurvePlan& plan);
    const std::optional<CurvePlan>& Plan() const { return m_plan; }

protected:
    void Paint(QPainter& painter, const QRectF& area) const override;
    QString Description() const override;

private:
    std::optional<CurvePlan> m_plan;
};

extern const char* const kNoCurvePlanYet;
