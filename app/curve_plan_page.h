#pragma once

#include "app/drawing_page.h"
#include "core/curve/curve_plan.h"

#include <optional>
#include <string>
#include <vector>

// The "Curve Plan" tab: the curve of the curve page's last Apply.
class CCurvePlanPage : public CDrawingPage {
public:
    CCurvePlanPage();

    // The curve page's record after an Apply, and what that Apply said.
    void ShowPlan(const CurveRecord& record, const std::vector<std::string>& messages);
    const std::optional<CurvePlan>& Plan() const { return m_plan; }
    bool HasDrawing() const override { return m_plan.has_value(); }

protected:
    void Paint(QPainter& painter, const QRectF& area) const override;
    QString Description() const override;
    ReportContent Report() const override;

private:
    std::optional<CurvePlan> m_plan;
    CurveRecord m_record;
    std::vector<std::string> m_messages;
};

extern const char* const kNoCurvePlanYet;
