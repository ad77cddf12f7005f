#include "core/scene/curve_plan_scene.h"

#include "core/common/number_text.h"
#include "core/scene/scene_kit.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

Scene BuildCurvePlanScene(const CurvePlan& plan, double width, double height)
{
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.description = plan.Description();
    SceneKit kit(scene);
    if (!plan.drawable) {
        kit.WriteSentence(plan.reason);
        return scene;
    }

    const double line = kit.Line();
    const SceneBox inner{line, line, width - 2 * line, height - 2 * line};
    // Beyond about three radii the PI would shrink the curve to nothing.
    const bool piOffDrawing = plan.tangentLength > 3.0 * plan.radius;
    const double arcLength = plan.radius * plan.centralAngle * kPi / 180.0;
    // Tangent enough to show the turn: at least a few lane widths, so a tiny
    // curve still reads as a road.
    const double laneRuns = 5 * 2 * plan.TangentLaneHalfWidth();
    const Road road{plan, piOffDrawing ? 0.6 * plan.radius
                                       : std::max({0.5 * plan.tangentLength, 0.25 * arcLength, laneRuns})};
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
        scene.items.clear();
        scene.description = "The curve, of radius " + plan.radiusText + ", is too large to draw.";
        kit.WriteSentence(scene.description);
        return scene;
    }
    // Room for the north arrow above and the scale bar, notes and key below.
    const SceneBox drawingBox{inner.left + line * 2, inner.top + line * 3, inner.width - line * 4,
                              inner.height - line * 8.5};
    const PlanView view(minX, minY, maxX, maxY, drawingBox);
    scene.drawing = true;
    scene.world = {true, view.OriginX(), view.OriginY(), view.Scale(), view.Scale(), "the PI"};
    const double arcPoints = arcLength * view.Scale() / 2.0;
    const int steps = static_cast<int>(std::clamp(std::isfinite(arcPoints) ? arcPoints : 8.0, 8.0, 2000.0));

    const std::vector<ScenePoint> outerEdge = Map(view, road.Edge(tangentHalf, outside, steps));
    const std::vector<ScenePoint> innerEdge = Map(view, road.Edge(-tangentHalf, -insideOnArc, steps));
    const std::vector<ScenePoint> alignment = Map(view, road.Edge(0.0, 0.0, steps));

    // The notes at the foot go first, so no label lands on them.
    std::string notes = plan.turnsRight ? "Right turn." : "Left turn.";
    if (piOffDrawing) {
        std::string tangent;
        notes += " The PI lies off the drawing, " + FormatFeet(tangent, plan.tangentLength) + " from the PC.";
    }
    if (!plan.hasOffTracking)
        notes += " " + plan.offTrackingReason;
    kit.WriteBlock(notes, SceneBox{inner.left, inner.Bottom() - line * 5.2, inner.width * 0.6, line * 2.4});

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

    for (const auto& [where, name] : points)
        kit.PlaceLabel(name, where, kBlack, true);
    kit.PlaceLabel("\xCE\x94 = " + plan.centralAngleText, view(plan.OnArc(plan.radius + outside, 0.5)));
    kit.PlaceLabel("R = " + plan.radiusText, view(plan.OnArc(plan.radius + outside, 0.72)));
    kit.PlaceLabel("L = " + NumberBoxText(plan.curveLength) + " ft", view(plan.OnArc(plan.radius + outside, 0.28)));
    if (plan.hasOffTracking) {
        kit.PlaceLabel("T = " + plan.offTrackingText, view(plan.OnArc(plan.radius - plan.offTracking, 0.62)));
        kit.PlaceLabel("W = " + plan.laneWidthText, view(plan.OnArc(std::max(0.0, plan.radius - insideOnArc), 0.38)));
        const ScenePoint front = view(plan.vehicleFront), rear = view(plan.vehicleRear);
        kit.PlaceLabel("E = " + plan.effectiveLengthText, {(front.x + rear.x) / 2, (front.y + rear.y) / 2});
    }
    return scene;
}
