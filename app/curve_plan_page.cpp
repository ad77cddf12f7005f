/*
 * Draws the plan of the last applied curve and keeps the PI station typed on this page. The
 * station is held in feet apart from the snapshot, and ShowPlan puts it into each snapshot before
 * building the plan, so a new Apply does not lose it. OnPiStationEntered reads the box; until the
 * page is made, m_stationText stands in for it.
 */
#include "app/curve_plan_page.h"

#include "core/curve/station.h"
#include "core/scene/curve_plan_scene.h"
#include "drawing/report_content.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_units.h"
#include "res/resource_ids.h"

#include <QDateTime>
#include <QLineEdit>

CCurvePlanPage::CCurvePlanPage() : CDrawingPage(res::kCurvePlanDialog, ReportCalculator::Curve) { setObjectName(QStringLiteral("curvePlanPage")); }

void CCurvePlanPage::ShowPlan(const CurveSnapshot& snapshot, UnitSystem units)
{
    m_units = units;
    m_snapshot = snapshot;
    m_snapshot.piStation = m_piStation;
    m_plan = BuildCurvePlan(m_snapshot, units);
    Redraw();
}

void CCurvePlanPage::SetUnitSystem(UnitSystem system)
{
    m_units = system;
    // The station is kept in feet: switching shows it in the new system's
    // form, in the box or in the text the box gets once the page is made.
    if (m_piStation) {
        // Storing the converted text as already read means that leaving the box untouched does not
        // replace the exact feet with what the shown text reads back as.
        m_stationRead = QString::fromStdString(StationTextOfFeet(*m_piStation, system));
        if (IsCreated())
            Controls().EditBox(res::kPiStationBox)->setText(m_stationRead);
        else
            m_stationText = m_stationRead;
    }
    if (m_plan)
        ShowPlan(m_snapshot, system);
}

QString CCurvePlanPage::PiStationText() const
{
    return IsCreated() ? Controls().EditBox(res::kPiStationBox)->text() : m_stationText;
}

void CCurvePlanPage::SetPiStationText(const QString& text)
{
    m_stationText = text;
    if (!IsCreated()) {
        // Read as the page would once made: a design file's station is one the box took.
        double feet = 0.0;
        if (text.trimmed().isEmpty())
            m_piStation.reset();
        else if (ReadStationFeet(text.toStdString(), m_units, feet))
            m_piStation = feet;
        m_stationRead = text;
    } else {
        Controls().EditBox(res::kPiStationBox)->setText(text);
        OnPiStationEntered();
    }
    if (m_plan)
        ShowPlan(m_snapshot, m_units);
}

void CCurvePlanPage::BindHandlers()
{
    CDrawingPage::BindHandlers();
    QLineEdit* box = Controls().EditBox(res::kPiStationBox);
    // This text equals m_stationRead, so leaving the box without an edit reads nothing.
    if (!m_stationText.isEmpty() && box->text().isEmpty())
        box->setText(m_stationText);
    connect(box, &QLineEdit::editingFinished, this, [this] {
        BeginAction();
        OnPiStationEntered();
    });
}

void CCurvePlanPage::TypePiStation(const std::optional<double>& feet)
{
    // The station has to pass through the box to be read as typed, and the box exists only on a
    // created page.
    if (!IsCreated())
        Create();
    BeginAction();
    Controls().EditBox(res::kPiStationBox)
        ->setText(feet ? QString::fromStdString(StationTextOfFeet(*feet, m_units)) : QString());
    OnPiStationEntered();
}

void CCurvePlanPage::OnPiStationEntered()
{
    QLineEdit* box = Controls().EditBox(res::kPiStationBox);
    const QString text = box->text();
    // Leaving the box for the message would read it again.
    if (text == m_stationRead)
        return;
    // Must be stored before the message is shown: the second call that the loss of focus causes is
    // stopped only by finding this text here.
    m_stationRead = text;
    double feet = 0.0;
    if (text.trimmed().isEmpty()) {
        m_piStation.reset();
    } else if (ReadStationFeet(text.toStdString(), m_units, feet)) {
        m_piStation = feet;
    } else {
        // A refused text leaves m_piStation as it was, and the user goes back to the box with the
        // text selected.
        Messages().ShowMessage(EnterStationMessage(m_units));
        box->setFocus();
        box->selectAll();
        Edited();
        return;
    }
    // The station is part of the plan, so the plan is rebuilt from the kept snapshot. With no plan
    // yet, the first ShowPlan picks the station up.
    if (m_plan)
        ShowPlan(m_snapshot, m_units);
    Edited();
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
