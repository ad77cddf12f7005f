#include "core/scene/curve_plan_scene.h"

#include "core/common/number_text.h"
#include "core/scene/scene_kit.h"
#include "core/units/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const kNoCurvePlanYet = "Apply the Horizontal Curve Calculator to draw its curve here.";

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAxleWidth = 8.0;  // ft, how wide the stick vehicle's axles are drawn
constexpr Colour kLaneGrey{238, 238, 238};
// Past this no scale bar reads in plain digits, and no one builds it.
constexpr double kLargestDrawn = 1e9;  // ft

// Plan feet to points: north up, one scale on both axes.
class PlanView {
public:
    PlanView(double minX, double minY, double maxX, double maxY, const SceneBox& box)
    {
        const double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
        m_scale = std::min(box.width / w, box.height / h);
        m_originX = box.left + box.width / 2 - (minX + maxX) / 2 * m_scale;
        m_originY = box.top + box.height / 2 + (minY + maxY) / 2 * m_scale;
    }
    ScenePoint operator()(PlanPoint p) const { return {m_originX + p.x * m_scale, m_originY - p.y * m_scale}; }
    double Scale() const { return m_scale; }
    double OriginX() const { return m_originX; }
    double OriginY() const { return m_originY; }

private:
    double m_originX = 0, m_originY = 0, m_scale = 1.0;
};

// The plan's road: the incoming run, the arc, the outgoing run.
struct Road {
    const CurvePlan& plan;
    double run;  // ft of tangent drawn before the PC and after the PT

    double OutsideSign() const { return plan.turnsRight ? -1.0 : 1.0; }  // offsets are to the right

    // A line offset from the alignment: offsetOutside ft on the tangents,
    // arcOffsetOutside ft on the arc (negative: inside, never past the centre).
    std::vector<PlanPoint> Edge(double offsetOutside, double arcOffsetOutside, int arcSteps) const
    {
        std::vector<PlanPoint> points;
        const double right = OutsideSign() * offsetOutside;
        const double fromCentre = std::max(0.0, plan.radius + arcOffsetOutside);
        points.push_back(plan.OnTangent(true, -run, right));
        points.push_back(plan.OnTangent(true, 0.0, right));
        for (int i = 0; i <= arcSteps; ++i)
            points.push_back(plan.OnArc(fromCentre, double(i) / arcSteps));
        points.push_back(plan.OnTangent(false, 0.0, right));
        points.push_back(plan.OnTangent(false, run, right));
        return points;
    }
};

std::vector<ScenePoint> Map(const PlanView& view, const std::vector<PlanPoint>& points)
{
    std::vector<ScenePoint> mapped;
    mapped.reserve(points.size());
    for (PlanPoint p : points)
        mapped.push_back(view(p));
    return mapped;
}

std::vector<PlanPoint> ArcPoints(const CurvePlan& plan, double distanceFromCentre, int steps)
{
    std::vector<PlanPoint> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(plan.OnArc(std::max(0.0, distanceFromCentre), double(i) / steps));
    return points;
}

// A key to the line styles, in the bottom right corner.
void Legend(SceneKit& kit, const SceneBox& inner, bool offTracking)
{
    struct Entry {
        const char* text;
        int kind;
    };
    std::vector<Entry> entries = {{"Alignment (front axle)", 0}, {"Lane edge", 1}};
    if (offTracking) {
        entries.push_back({"Rear-axle path", 2});
        entries.push_back({"Swept path", 3});
    }
    const double line = kit.Line();
    const double swatch = 22.0;
    double width = 0;
    for (const Entry& e : entries)
        width = std::max(width, TextWidth(e.text, kit.FontSize()));
    const SceneBox box{inner.Right() - width - swatch - 8.0, inner.Bottom() - line * entries.size(),
                       width + swatch + 8.0, line * entries.size()};
    double y = box.top;
    for (const Entry& e : entries) {
        const double mid = y + line / 2;
        const ScenePoint a{box.left, mid}, b{box.left + swatch, mid};
        switch (e.kind) {
        case 0:
            kit.Polyline(Role::Legend, {a, b}, Stroke{1.6}, false);
            break;
        case 1:
            kit.Polyline(Role::Legend, {a, b}, Stroke{0.5}, false);
            break;
        case 2:
            kit.Polyline(Role::Legend, {a, b}, Stroke{0.9, Dash::Dashed}, false);
            break;
        case 3:
            kit.Hatch(Role::Legend, {{a.x, y + line * 0.25}, {b.x, y + line * 0.25}, {b.x, y + line * 0.75}, {a.x, y + line * 0.75}},
                      3.0, Stroke{0.4, Dash::Solid, kDarkGrey});
            break;
        }
        kit.Text(SceneText{Role::Legend, {box.left + swatch + 4.0, y}, Anchor::Left, e.text, kit.FontSize()}, false);
        y += line;
    }
    kit.AddObstacle(box);
}

// The typed curve length, as its box shows it, with its unit.
std::string CurveLengthText(const CurvePlan& plan)
{
    if (plan.units == UnitSystem::Metric)
        return InputText(Quantity::Length, plan.curveLength, plan.units) + " m";
    return NumberBoxText(plan.curveLength) + " ft";
}

// The curve's data in the profession's symbols, each from the shown Δ and
// R: T the tangent length, E the external, M the middle ordinate, LC the
// long chord, D the degree of curve by the arc definition (per 100 ft), which
// metric practice does not use: its curves go by their radius.
std::vector<std::string> CurveData(const CurvePlan& plan)
{
    const double half = plan.centralAngle / 2 * kPi / 180.0;
    const double R = plan.radius;
    const auto length = [&plan](double feet) { return LengthText(feet, plan.units); };
    std::vector<std::string> rows = {"\xCE\x94 = " + plan.centralAngleText,
                                     "R = " + plan.radiusText,
                                     "L = " + CurveLengthText(plan),
                                     "T = " + length(R * std::tan(half)),
                                     "E = " + length(R * (1.0 / std::cos(half) - 1.0)),
                                     "M = " + length(R * (1.0 - std::cos(half))),
                                     "LC = " + length(2.0 * R * std::sin(half))};
    if (plan.units == UnitSystem::UsCustomary) {
        char degrees[64];
        std::snprintf(degrees, sizeof degrees, "%.2f", 100.0 / R * 180.0 / kPi);
        rows.push_back(std::string("D = ") + degrees + " degrees");
    }
    return rows;
}

// The curve data in a framed table at the top left; returns its box.
SceneBox DataTable(SceneKit& kit, const SceneBox& inner, const std::vector<std::string>& rows)
{
    const double line = kit.Line();
    double width = TextWidth("Curve data", kit.FontSize(), true);
    for (const std::string& row : rows)
        width = std::max(width, TextWidth(row, kit.FontSize()));
    width += 8.0;
    const SceneBox box{inner.left, inner.top, width, line * (rows.size() + 1) + 6.0};
    kit.Polyline(Role::Table,
                 {{box.left, box.top}, {box.Right(), box.top}, {box.Right(), box.Bottom()}, {box.left, box.Bottom()},
                  {box.left, box.top}},
                 Stroke{0.5}, false);
    kit.Text(SceneText{Role::Table, {box.left + 4.0, box.top + 2.0}, Anchor::Left, "Curve data", kit.FontSize(), true},
             false);
    double y = box.top + 2.0 + line;
    for (const std::string& row : rows) {
        kit.Text(SceneText{Role::Table, {box.left + 4.0, y}, Anchor::Left, row, kit.FontSize()}, false);
        y += line;
    }
    kit.AddObstacle(box);
    return box;
}

}  // namespace

Scene BuildCurvePlanScene(const CurvePlan& plan, double width, double height)
{
    if (!plan.drawable)
        return SentenceScene(plan.reason, width, height, plan.units);
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.description = plan.Description();
    SceneKit kit(scene);
    kit.SetUnits(plan.units);

    const double line = kit.Line();
    const SceneBox inner{line, line, width - 2 * line, height - 2 * line};
    // Beyond about three radii the PI would shrink the curve to nothing.
    const bool piOffDrawing = plan.tangentLength > 3.0 * plan.radius;
    const double arcLength = plan.radius * plan.centralAngle * kPi / 180.0;
    // Tangent enough to show the turn: at least a few lane widths, so a tiny
    // curve still reads as a road.
    const double laneRuns = 5 * 2 * plan.TangentLaneHalfWidth();
    // A long vehicle's rear axle behind the PC stands on tangent drawn too.
    const double rearBehindPc =
        plan.hasOffTracking && plan.rearOnTangent ? std::hypot(plan.vehicleRear.x - plan.pc.x, plan.vehicleRear.y - plan.pc.y) : 0.0;
    const Road road{plan, std::max(rearBehindPc + kAxleWidth,
                                   piOffDrawing ? 0.6 * plan.radius
                                                : std::max({0.5 * plan.tangentLength, 0.25 * arcLength, laneRuns}))};
    const double outside = plan.LaneOutsideOffset();
    const double tangentHalf = plan.TangentLaneHalfWidth();
    const double insideOnArc = plan.hasOffTracking ? plan.LaneInsideOffset() : tangentHalf;

    // What must fit: the lane, the vehicle, and the PI when it is in view.
    const int coarse = 64;
    std::vector<PlanPoint> extent = road.Edge(tangentHalf, outside, coarse);
    const std::vector<PlanPoint> insideEdge = road.Edge(-tangentHalf, -insideOnArc, coarse);
    extent.insert(extent.end(), insideEdge.begin(), insideEdge.end());
    if (!piOffDrawing)
        extent.push_back(plan.pi);
    if (plan.hasOffTracking) {
        // The vehicle with its axles, which reach half their width either way.
        for (PlanPoint p : {plan.vehicleFront, plan.vehicleRear}) {
            for (double d : {-kAxleWidth / 2, kAxleWidth / 2}) {
                extent.push_back({p.x + d, p.y});
                extent.push_back({p.x, p.y + d});
            }
        }
    }
    double minX = extent.front().x, maxX = minX, minY = extent.front().y, maxY = minY;
    for (PlanPoint p : extent) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY) ||
        maxX - minX > kLargestDrawn || maxY - minY > kLargestDrawn) {
        return SentenceScene("The curve, of radius " + plan.radiusText + ", is too large to draw.", width, height,
                             plan.units);
    }
    // Room for the curve data on the left, the north arrow above and the
    // scale bar, notes and key below.
    const std::vector<std::string> data = CurveData(plan);
    double tableWidth = TextWidth("Curve data", kit.FontSize(), true);
    for (const std::string& row : data)
        tableWidth = std::max(tableWidth, TextWidth(row, kit.FontSize()));
    tableWidth += 8.0 + line;
    const SceneBox drawingBox{inner.left + tableWidth + line, inner.top + line * 3, inner.width - tableWidth - line * 3,
                              inner.height - line * 8.5};
    const PlanView view(minX, minY, maxX, maxY, drawingBox);
    scene.drawing = true;
    scene.world = {true, view.OriginX(), view.OriginY(), view.Scale(), view.Scale(), "the PI", plan.units};
    const double arcPoints = arcLength * view.Scale() / 2.0;
    const int steps = static_cast<int>(std::clamp(std::isfinite(arcPoints) ? arcPoints : 8.0, 8.0, 2000.0));

    const std::vector<ScenePoint> outerEdge = Map(view, road.Edge(tangentHalf, outside, steps));
    const std::vector<ScenePoint> innerEdge = Map(view, road.Edge(-tangentHalf, -insideOnArc, steps));
    const std::vector<ScenePoint> alignment = Map(view, road.Edge(0.0, 0.0, steps));

    // The notes at the foot and the data go first, so no label lands on them.
    std::string notes = plan.turnsRight ? "Right turn." : "Left turn.";
    if (plan.hasOffTracking)
        notes += plan.units == UnitSystem::Metric
                     ? " The lane is a " + LengthText(2 * plan.TangentLaneHalfWidth(), plan.units) +
                           " tangent lane (the US customary rule, converted), widened on the arc by the off-tracking."
                     : " The lane is a 12 ft tangent lane, widened on the arc by the off-tracking.";
    if (piOffDrawing)
        notes += " The PI lies off the drawing, " + LengthText(plan.tangentLength, plan.units) + " from the PC.";
    if (!plan.hasOffTracking)
        notes += " " + plan.offTrackingReason;
    kit.WriteBlock(notes, SceneBox{inner.left, inner.Bottom() - line * 5.2, inner.width * 0.6, line * 2.4});
    DataTable(kit, inner, data);

    // The lane, lightly shaded, then the swept path hatched over it.
    std::vector<ScenePoint> lane = outerEdge;
    lane.insert(lane.end(), innerEdge.rbegin(), innerEdge.rend());
    kit.Polygon(Role::Lane, lane, kLaneGrey);
    std::vector<ScenePoint> rearPath;
    if (plan.hasOffTracking) {
        rearPath = Map(view, ArcPoints(plan, plan.radius - plan.offTracking, steps));
        std::vector<ScenePoint> band = Map(view, ArcPoints(plan, plan.radius, steps));
        band.insert(band.end(), rearPath.rbegin(), rearPath.rend());
        kit.Hatch(Role::SweptPath, band, 3.0, Stroke{0.4, Dash::Solid, kDarkGrey});
    }
    // The lines: straight on the tangents, true arcs on the curve.
    const ScenePoint centre = view(plan.centre);
    const auto arc = [&](Role role, double fromCentre, Stroke stroke) {
        const ScenePoint start = view(plan.OnArc(std::max(0.0, fromCentre), 0.0));
        const double startAngle = std::atan2(centre.y - start.y, start.x - centre.x) * 180.0 / kPi;
        // A right turn runs clockwise on a map.
        kit.Arc(SceneArc{role, centre, std::max(0.0, fromCentre) * view.Scale(), startAngle,
                         plan.turnsRight ? -plan.centralAngle : plan.centralAngle, stroke});
    };
    const auto edge = [&](Role role, const std::vector<ScenePoint>& points, double fromCentre, Stroke stroke) {
        // Each tangent with the step to the arc where the lane widens.
        kit.Polyline(role, {points[0], points[1], points[2]}, stroke);
        arc(role, fromCentre, stroke);
        kit.Polyline(role, {points[points.size() - 3], points[points.size() - 2], points.back()}, stroke);
    };
    edge(Role::Lane, outerEdge, plan.radius + outside, Stroke{0.5});
    edge(Role::Lane, innerEdge, plan.radius - insideOnArc, Stroke{0.5});
    if (plan.hasOffTracking)
        arc(Role::RearPath, plan.radius - plan.offTracking, Stroke{0.9, Dash::Dashed});
    edge(Role::Alignment, alignment, plan.radius, Stroke{1.6});

    const ScenePoint pc = view(plan.pc), pt = view(plan.pt), pi = view(plan.pi);
    if (!piOffDrawing)
        kit.Polyline(Role::Tangent, {pc, pi, pt}, Stroke{0.5, Dash::DashDot});

    // The stick vehicle: axles as bars across the path, along the radius,
    // joined by its length.
    if (plan.hasOffTracking) {
        const ScenePoint front = view(plan.vehicleFront), rear = view(plan.vehicleRear);
        kit.Polyline(Role::Vehicle, {rear, front}, Stroke{2.0});
        const ScenePoint centre = view(plan.centre);
        for (ScenePoint axle : {front, rear}) {
            const double dx = axle.x - centre.x, dy = axle.y - centre.y;
            const double length = std::hypot(dx, dy);
            if (!(length > 0))
                continue;
            const double half = kAxleWidth / 2 * view.Scale() / length;
            kit.Polyline(Role::Vehicle, {{axle.x - dx * half, axle.y - dy * half}, {axle.x + dx * half, axle.y + dy * half}},
                         Stroke{2.0});
        }
    }

    std::vector<std::pair<ScenePoint, const char*>> points = {{pc, "PC"}, {pt, "PT"}};
    if (!piOffDrawing)
        points.emplace_back(pi, "PI");
    for (const auto& [where, name] : points)
        kit.Circle(Role::Point, where, 2.5, Stroke{0.8});

    // Everything drawn: now the texts, each where it covers nothing.
    kit.NorthArrow({inner.Right() - 10.0, inner.top}, 24.0);
    kit.ScaleBar({inner.left + 6.0, inner.Bottom()}, view.Scale(), width / 5);
    Legend(kit, inner, plan.hasOffTracking);

    // The dimensions across the lane at the middle of the arc.
    if (plan.hasOffTracking) {
        const ScenePoint inside = view(plan.OnArc(std::max(0.0, plan.radius - insideOnArc), 0.5));
        const ScenePoint outsideEdge = view(plan.OnArc(plan.radius + outside, 0.5));
        kit.DimensionLine(inside, outsideEdge);
        const ScenePoint onAlignment = view(plan.OnArc(plan.radius, 0.42));
        const ScenePoint onRearPath = view(plan.OnArc(std::max(0.0, plan.radius - plan.offTracking), 0.42));
        kit.DimensionLine(onAlignment, onRearPath);
        kit.PlaceLabel("Lane width " + plan.laneWidthText, outsideEdge);
        kit.PlaceLabel("Off-tracking " + plan.offTrackingText, onRearPath);
    }

    for (const auto& [where, name] : points)
        kit.PlaceLabel(name, where, kBlack, true);
    // Δ at the PI, R along a radius from the centre (or, with the centre off
    // the picture, on the arc), L along the arc.
    kit.PlaceLabel("\xCE\x94 = " + plan.centralAngleText,
                   piOffDrawing ? view(plan.OnArc(plan.radius + outside, 0.5)) : pi);
    const ScenePoint arcAtR = view(plan.OnArc(plan.radius, 0.72));
    if (kit.Area().Contains(centre) && plan.radius * view.Scale() > line * 3) {
        kit.Polyline(Role::Dimension, {centre, arcAtR}, Stroke{0.4, Dash::Dashed});
        kit.Circle(Role::Dimension, centre, 1.5, Stroke{0.5}, false);
        kit.PlaceLabel("R = " + plan.radiusText, {(centre.x + arcAtR.x) / 2, (centre.y + arcAtR.y) / 2});
    } else {
        kit.PlaceLabel("R = " + plan.radiusText, arcAtR, kBlack, false, true);
    }
    kit.PlaceLabel("L = " + CurveLengthText(plan), view(plan.OnArc(plan.radius + outside, 0.28)));
    if (plan.hasOffTracking) {
        const ScenePoint front = view(plan.vehicleFront), rear = view(plan.vehicleRear);
        kit.PlaceLabel("Effective length " + plan.effectiveLengthText, {(front.x + rear.x) / 2, (front.y + rear.y) / 2});
    }
    return scene;
}
