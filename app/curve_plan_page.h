#pragma once

#include "app/drawing_page.h"
#include "core/plan/curve_plan.h"
#include "core/scene/curve_plan_scene.h"

#include <optional>
#include <string>
#include <vector>

// The "Curve Plan" tab: the curve of the curve page's last Apply.
class CCurvePlanPage : public CDrawingPage {
public:
    CCurvePlanPage();

    // What an Apply of the curve page left.
    void ShowPlan(const CurveSnapshot& snapshot, UnitSystem units);
    void SetUnitSystem(UnitSystem system) override;
    const std::optional<CurvePlan>& Plan() const { return m_plan; }
    bool HasDrawing() const override { return m_plan && m_plan->drawable; }
    Scene SceneAt(double widthPoints, double heightPoints) const override;

    // A PI station typed into its box as the user would, in this page's
    // units; none empties it.
    void TypePiStation(const std::optional<double>& feet);
    // The PI station, in feet, when the box holds one.
    const std::optional<double>& PiStation() const { return m_piStation; }
    // The box's text, and a text put in it as if typed and left: a design
    // file holds the box.
    QString PiStationText() const;
    void SetPiStationText(const QString& text);

protected:
    void BindHandlers() override;
    QString Description() const override;
    ReportContent Report() const override;

private:
    // Reads the box once it is left or Enter is pressed there.
    void OnPiStationEntered();

    std::optional<CurvePlan> m_plan;
    CurveSnapshot m_snapshot;
    std::optional<double> m_piStation;
    QString m_stationRead;  // the box's text when last read, so one text is refused once
    QString m_stationText;  // the box's text before the page is made
};

