#include "core/scene/curve_plan_scene.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/curve/swept_path.h"
#include "core/scene/scene_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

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

    double ArcLength() const { return plan.radius * plan.centralAngle * kPi / 180.0; }

    // The point this far inside the alignment (negative: outside) at a
    // station from the PC.
    PlanPoint At(double station, double inside) const
    {
        const double arc = ArcLength();
        if (station <= 0.0)
            return plan.OnTangent(true, station, -OutsideSign() * inside);
        if (station >= arc)
            return plan.OnTangent(false, station - arc, -OutsideSign() * inside);
        return plan.OnArc(std::max(0.0, plan.radius - inside), station / arc);
    }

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

struct LegendEntry {
    const char* text;
    int kind;
};

std::vector<LegendEntry> LegendEntries(bool offTracking, bool simulated)
{
    std::vector<LegendEntry> entries = {{"Alignment (front axle)", 0}, {"Lane edge", 1}};
    if (offTracking) {
        entries.push_back({simulated ? "Simulated rear-axle path" : "Rear-axle path", 2});
        entries.push_back({"Swept path", 3});
    }
    return entries;
}

constexpr double kSwatch = 22.0;

// The key's box, in the bottom right corner.
SceneBox LegendBox(const SceneKit& kit, const SceneBox& inner, const std::vector<LegendEntry>& entries)
{
    double width = 0;
    for (const LegendEntry& e : entries)
        width = std::max(width, TextWidth(e.text, kit.FontSize()));
    const double line = kit.Line();
    return {inner.Right() - width - kSwatch - 8.0, inner.Bottom() - line * entries.size(), width + kSwatch + 8.0,
            line * entries.size()};
}

// A key to the line styles, in the bottom right corner.
void Legend(SceneKit& kit, const SceneBox& inner, bool offTracking, bool simulated)
{
    const std::vector<LegendEntry> entries = LegendEntries(offTracking, simulated);
    const double line = kit.Line();
    const SceneBox box = LegendBox(kit, inner, entries);
    double y = box.top;
    for (const LegendEntry& e : entries) {
        const double mid = y + line / 2;
        const ScenePoint a{box.left, mid}, b{box.left + kSwatch, mid};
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
        kit.Text(SceneText{Role::Legend, {box.left + kSwatch + 4.0, y}, Anchor::Left, e.text, kit.FontSize()}, false);
        y += line;
    }
    kit.AddObstacle(box);
}

// The typed curve length, as its box shows it, with its unit.
std::string CurveLengthText(const CurvePlan& plan)
{
    // Typed in feet, its text as typed; in metric, as its box shows it.
    const char* const suffix = UnitOf(Quantity::Length, plan.units).suffix;
    if (plan.units == UnitSystem::Metric)
        return InputText(Quantity::Length, plan.curveLength, plan.units) + suffix;
    return NumberBoxText(plan.curveLength) + suffix;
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
        rows.push_back(std::string("D = ") + degrees + UnitOf(Quantity::WholeDegrees).suffix);
    }
    if (plan.stations) {
        rows.push_back("PC station " + StationTextOfFeet(plan.stations->pc, plan.units));
        rows.push_back("PI station " + StationTextOfFeet(plan.stations->pi, plan.units));
        rows.push_back("PT station " + StationTextOfFeet(plan.stations->pt, plan.units));
    }
    return rows;
}

// The simulation's findings beside the curve data: the largest off-tracking
// and where it occurs, the steady state a long arc tends to, the swept width.
std::vector<std::string> SimulationData(const CurvePlan& plan)
{
    if (!plan.swept)
        return {};
    const SweptPath& s = *plan.swept;
    const auto length = [&plan](double feet) { return LengthText(feet, plan.units); };
    // Short, so that the table keeps its width and the plan its scale.
    std::vector<std::string> rows = {"Simulated", "  max = " + length(s.maxOffTracking),
                                     "  at PC + " + length(s.maxOffTrackingStation)};
    if (std::isfinite(s.steadyStateOffTracking))
        rows.push_back("  steady = " + length(s.steadyStateOffTracking));
    rows.push_back("  swept = " + length(s.sweptWidth));
    return rows;
}

// Plan points on the picture, one where it is at least a point from the last
// kept, the last always: a simulated path has a point per step.
std::vector<ScenePoint> Thinned(const PlanView& view, const std::vector<PlanPoint>& points)
{
    std::vector<ScenePoint> mapped;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ScenePoint p = view(points[i]);
        if (mapped.empty() || i + 1 == points.size() || std::hypot(p.x - mapped.back().x, p.y - mapped.back().y) >= 1.0)
            mapped.push_back(p);
    }
    return mapped;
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

// The road as drawn and the view that puts it on the picture: what every
// step of the plan draws from.
struct PlanFrame {
    const CurvePlan& plan;
    SceneBox inner;      // the picture inside its margin
    bool piOffDrawing;   // beyond about three radii the PI would shrink the curve to nothing
    Road road;
    double outside;      // the lane's edges from the alignment: outside on the arc,
    double tangentHalf;  // each side on the tangents,
    double insideOnArc;  // inside on the arc
    PlanView view;
    int steps;  // of each arc drawn as points
    std::vector<ScenePoint> outerEdge, innerEdge, alignment;
    std::vector<std::string> data;  // the curve data table's rows
    bool widened;  // the edges follow the simulated swept path
    bool simulationOffRoad;
    std::vector<ScenePoint> rearPath, band;  // the simulated rear-axle path and swept band
    std::string notes;
    SceneBox notesBox;  // at the foot, left of the key, as many lines as the notes take

    ScenePoint At(PlanPoint p) const { return view(p); }
    ScenePoint OnArc(double distanceFromCentre, double fraction) const
    {
        return view(plan.OnArc(distanceFromCentre, fraction));
    }
};

// The lane and the road's runs before the PC and after the PT, in plan feet.
struct PlanRoad {
    bool piOffDrawing;
    Road road;
    double outside, tangentHalf, insideOnArc;
    // The lane's inner edge widened to hold the simulated swept path,
    // tapering in after the PC and out past the PT; empty without a
    // simulation to hold.
    std::vector<PlanPoint> widenedInner;
    // The simulated rear-axle path and the swept band, over the road drawn.
    std::vector<PlanPoint> rearPath, band;
    bool simulationOffRoad = false;  // the simulated path swings far off the road drawn
};

// The simulated rear axle where the road is drawn, with its off-tracking.
void LayOutSimulation(PlanRoad& r)
{
    const CurvePlan& plan = r.road.plan;
    if (!plan.swept)
        return;
    const SweptPath& swept = *plan.swept;
    // A vehicle that cannot follow the arc has no path to draw: the notes say why.
    if (!swept.followsArc)
        return;
    const double arc = r.road.ArcLength();
    std::vector<OffTrackingSample> kept;
    const std::vector<PlanPoint>& rear = swept.RearPath();
    for (std::size_t i = 0; i < swept.rearProfile.size() && i < rear.size(); ++i) {
        const OffTrackingSample& sample = swept.rearProfile[i];
        if (sample.station < -r.road.run || sample.station > arc + r.road.run ||
            (!kept.empty() && !(sample.station > kept.back().station)))
            continue;
        kept.push_back(sample);
        r.rearPath.push_back(rear[i]);
    }
    if (kept.empty())
        return;
    for (const OffTrackingSample& sample : kept)
        r.band.push_back(r.road.At(sample.station, 0.0));
    r.band.insert(r.band.end(), r.rearPath.rbegin(), r.rearPath.rend());
    // The boxes' lane on the arc, tapering in over an effective length before
    // the PC and out over one past the PT, widened further wherever the
    // simulated rear axle needs it.
    const double boxes = plan.hasOffTracking ? std::max(0.0, plan.offTracking) : 0.0;
    const double taper = std::max(plan.effectiveLength, 1e-9);
    const auto ramp = [&](double station) {
        if (station < 0.0)
            return std::max(0.0, 1.0 + station / taper);
        if (station > arc)
            return std::max(0.0, 1.0 - (station - arc) / taper);
        return 1.0;
    };
    // The outer edge keeps its place: only the inner one widens. It stops at
    // the centre's distance, past which a rear axle near the centre would
    // fold it over itself.
    r.widenedInner.push_back(r.road.At(-r.road.run, r.tangentHalf));
    for (const OffTrackingSample& sample : kept) {
        const double inside = r.tangentHalf + std::max(boxes * ramp(sample.station), sample.offTracking);
        r.widenedInner.push_back(r.road.At(sample.station, std::min(inside, std::max(plan.radius, r.tangentHalf))));
    }
    r.widenedInner.push_back(r.road.At(arc + r.road.run, r.tangentHalf));
}

PlanRoad LayOutRoad(const CurvePlan& plan)
{
    const bool piOffDrawing = plan.tangentLength > 3.0 * plan.radius;
    const double arcLength = plan.radius * plan.centralAngle * kPi / 180.0;
    // Tangent enough to show the turn: at least a few lane widths, so a tiny
    // curve still reads as a road.
    const double laneRuns = 5 * 2 * plan.TangentLaneHalfWidth();
    // A long vehicle's rear axle behind the PC stands on tangent drawn too.
    const double rearBehindPc =
        plan.hasOffTracking && plan.rearOnTangent ? std::hypot(plan.vehicleRear.x - plan.pc.x, plan.vehicleRear.y - plan.pc.y) : 0.0;
    double run = std::max(rearBehindPc + kAxleWidth,
                          piOffDrawing ? 0.6 * plan.radius : std::max({0.5 * plan.tangentLength, 0.25 * arcLength, laneRuns}));
    const Road road{plan, run};
    const double tangentHalf = plan.TangentLaneHalfWidth();
    PlanRoad r{piOffDrawing, road, plan.LaneOutsideOffset(), tangentHalf,
               plan.hasOffTracking ? plan.LaneInsideOffset() : tangentHalf, {}, {}, {}};
    LayOutSimulation(r);
    return r;
}

struct PlanExtent {
    double minX, minY, maxX, maxY;
};

// What must fit: the lane, the vehicle, and the PI when it is in view;
// nothing when it is too large to draw in plain digits.
std::optional<PlanExtent> Extent(const PlanRoad& r)
{
    const CurvePlan& plan = r.road.plan;
    const int coarse = 64;
    std::vector<PlanPoint> extent = r.road.Edge(r.tangentHalf, r.outside, coarse);
    const std::vector<PlanPoint> insideEdge = r.road.Edge(-r.tangentHalf, -r.insideOnArc, coarse);
    extent.insert(extent.end(), insideEdge.begin(), insideEdge.end());
    if (!r.piOffDrawing)
        extent.push_back(plan.pi);
    for (const std::vector<PlanPoint>* points : {&r.widenedInner, &r.rearPath})
        extent.insert(extent.end(), points->begin(), points->end());
    if (plan.hasOffTracking) {
        // The vehicle with its axles, which reach half their width either way.
        for (PlanPoint p : {plan.vehicleFront, plan.vehicleRear}) {
            for (double d : {-kAxleWidth / 2, kAxleWidth / 2}) {
                extent.push_back({p.x + d, p.y});
                extent.push_back({p.x, p.y + d});
            }
        }
    }
    PlanExtent e{extent.front().x, extent.front().y, extent.front().x, extent.front().y};
    for (PlanPoint p : extent) {
        e.minX = std::min(e.minX, p.x);
        e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxY = std::max(e.maxY, p.y);
    }
    if (!std::isfinite(e.minX) || !std::isfinite(e.maxX) || !std::isfinite(e.minY) || !std::isfinite(e.maxY) ||
        e.maxX - e.minX > kLargestDrawn || e.maxY - e.minY > kLargestDrawn)
        return std::nullopt;
    return e;
}

// A simulated path that swings far off the road (a tight corner for its
// vehicle) would shrink the road to nothing: it is left to the curve data.
void FitSimulation(PlanRoad& r)
{
    if (r.rearPath.empty())
        return;
    PlanRoad bare = r;
    bare.widenedInner.clear();
    bare.rearPath.clear();
    bare.band.clear();
    const std::optional<PlanExtent> e = Extent(bare);
    if (!e)
        return;
    const double margin = 2.0 * r.tangentHalf;
    for (const std::vector<PlanPoint>* points : {&r.widenedInner, &r.rearPath}) {
        for (PlanPoint p : *points) {
            if (p.x < e->minX - margin || p.x > e->maxX + margin || p.y < e->minY - margin || p.y > e->maxY + margin) {
                r.widenedInner.clear();
                r.rearPath.clear();
                r.band.clear();
                r.simulationOffRoad = true;
                return;
            }
        }
    }
}

// The turn, the lane's rule and what is not drawn: the notes at the foot.
std::string NotesText(const PlanRoad& r)
{
    const CurvePlan& plan = r.road.plan;
    std::string notes = plan.turnsRight ? "Right turn." : "Left turn.";
    if (plan.hasOffTracking)
        notes += plan.units == UnitSystem::Metric
                     ? " The lane is a " + LengthText(2 * plan.TangentLaneHalfWidth(), plan.units) +
                           " tangent lane (the US customary rule, converted), widened on the arc by the off-tracking."
                     : " The lane is a " + QuotedText(Quantity::Length, 2 * plan.TangentLaneHalfWidth(), plan.units) +
                           " tangent lane, widened on the arc by the off-tracking.";
    if (r.piOffDrawing)
        notes += " The PI lies off the drawing, " + LengthText(plan.tangentLength, plan.units) + " from the PC.";
    if (!plan.hasOffTracking)
        notes += " " + plan.offTrackingReason;
    if (plan.swept) {
        // As the report and every record say it.
        const std::string note = SimulationNote(*plan.swept, plan.units);
        if (!note.empty())
            notes += " " + note;
        if (plan.swept->followsArc && r.simulationOffRoad)
            notes += " The simulated rear-axle path swings too far off the road to draw.";
    }
    return notes;
}

double TableWidth(const SceneKit& kit, const std::vector<std::string>& rows)
{
    double width = TextWidth("Curve data", kit.FontSize(), true);
    for (const std::string& row : rows)
        width = std::max(width, TextWidth(row, kit.FontSize()));
    return width;
}

// Room for the curve data on the left, the north arrow above and the scale
// bar, notes and key below; the plan in the rest, at one scale.
PlanFrame Frame(const SceneKit& kit, const PlanRoad& r, const PlanExtent& e)
{
    const CurvePlan& plan = r.road.plan;
    const double line = kit.Line();
    const SceneBox inner{line, line, kit.Area().width - 2 * line, kit.Area().height - 2 * line};
    // The notes in three lines at most beside the scale bar, left of the
    // key; longer ones take the room of more lines from the plan, up to half
    // of it, so that they are never cut.
    std::string notes = NotesText(r);
    const SceneBox key = LegendBox(kit, inner, LegendEntries(plan.hasOffTracking || r.rearPath.size() >= 2,
                                                             r.rearPath.size() >= 2));
    const double notesWidth = std::max(line * 4, std::min(inner.width * 0.6, key.left - line - inner.left));
    const double notesLines =
        static_cast<double>(std::max<std::size_t>(1, WrapText(notes, kit.FontSize(), false, notesWidth).size()));
    std::vector<std::string> data = CurveData(plan);
    // Never over the curve data: a picture too small for both cuts the notes.
    const double tableRoom = std::floor((inner.height - line * 5.4 - 6.0) / line) - (data.size() + 1);
    const double more =
        std::clamp(notesLines - 3, 0.0, std::max(0.0, std::min(tableRoom, std::floor((inner.height - line * 8.5) / 2 / line))));
    // A picture too small to hold them whole keeps the two lines it had, cut.
    const bool whole = notesLines <= 3 + more;
    const SceneBox notesBox = whole ? SceneBox{inner.left, inner.Bottom() - line * (5.2 + more), notesWidth,
                                               line * (notesLines + 0.4)}
                                    : SceneBox{inner.left, inner.Bottom() - line * 5.2, inner.width * 0.6, line * 2.4};
    // The simulation's rows where they leave the notes room, else its first.
    std::vector<std::string> simulated = SimulationData(plan);
    const double room = inner.height - line * (5.4 + (whole ? more : 0.0)) - 6.0;
    if ((data.size() + simulated.size() + 1) * line > room)
        simulated.resize(std::min<std::size_t>(simulated.size(), (data.size() + 2) * line <= room ? 1 : 0));
    for (std::string& row : simulated)
        data.push_back(std::move(row));
    const double tableWidth = TableWidth(kit, data) + 8.0 + line;
    const SceneBox drawingBox{inner.left + tableWidth + line, inner.top + line * 3, inner.width - tableWidth - line * 3,
                              inner.height - line * (8.5 + (whole ? more : 0.0))};
    const PlanView view(e.minX, e.minY, e.maxX, e.maxY, drawingBox);
    const double arcLength = plan.radius * plan.centralAngle * kPi / 180.0;
    const double arcPoints = arcLength * view.Scale() / 2.0;
    const int steps = static_cast<int>(std::clamp(std::isfinite(arcPoints) ? arcPoints : 8.0, 8.0, 2000.0));
    return {plan,
            inner,
            r.piOffDrawing,
            r.road,
            r.outside,
            r.tangentHalf,
            r.insideOnArc,
            view,
            steps,
            Map(view, r.road.Edge(r.tangentHalf, r.outside, steps)),
            r.widenedInner.empty() ? Map(view, r.road.Edge(-r.tangentHalf, -r.insideOnArc, steps)) : Thinned(view, r.widenedInner),
            Map(view, r.road.Edge(0.0, 0.0, steps)),
            std::move(data),
            !r.widenedInner.empty(),
            r.simulationOffRoad,
            Thinned(view, r.rearPath),
            Thinned(view, r.band),
            std::move(notes),
            notesBox};
}

// The turn, the lane's rule and what is not drawn, at the foot.
void Notes(SceneKit& kit, const PlanFrame& f) { kit.WriteBlock(f.notes, f.notesBox); }

void CurveDataTable(SceneKit& kit, const PlanFrame& f) { DataTable(kit, f.inner, f.data); }

// The lane, lightly shaded.
void LaneArea(SceneKit& kit, const PlanFrame& f)
{
    std::vector<ScenePoint> lane = f.outerEdge;
    lane.insert(lane.end(), f.innerEdge.rbegin(), f.innerEdge.rend());
    kit.Polygon(Role::Lane, lane, kLaneGrey);
}

// The swept path between the front- and rear-axle paths, hatched over the lane.
void SweptBand(SceneKit& kit, const PlanFrame& f)
{
    if (f.band.size() >= 3) {
        kit.Hatch(Role::SweptPath, f.band, 3.0, Stroke{0.4, Dash::Solid, kDarkGrey});
        return;
    }
    if (!f.plan.hasOffTracking)
        return;
    const std::vector<ScenePoint> rearPath = Map(f.view, ArcPoints(f.plan, f.plan.radius - f.plan.offTracking, f.steps));
    std::vector<ScenePoint> band = Map(f.view, ArcPoints(f.plan, f.plan.radius, f.steps));
    band.insert(band.end(), rearPath.rbegin(), rearPath.rend());
    kit.Hatch(Role::SweptPath, band, 3.0, Stroke{0.4, Dash::Solid, kDarkGrey});
}

// A true arc at this distance from the centre, over the whole curve.
void Arc(SceneKit& kit, const PlanFrame& f, Role role, double fromCentre, Stroke stroke)
{
    const ScenePoint centre = f.At(f.plan.centre);
    const ScenePoint start = f.OnArc(std::max(0.0, fromCentre), 0.0);
    const double startAngle = std::atan2(centre.y - start.y, start.x - centre.x) * 180.0 / kPi;
    // A right turn runs clockwise on a map.
    kit.Arc(SceneArc{role, centre, std::max(0.0, fromCentre) * f.view.Scale(), startAngle,
                     f.plan.turnsRight ? -f.plan.centralAngle : f.plan.centralAngle, stroke});
}

// A line along the road: straight on the tangents, each with the step to
// the arc where the lane widens, a true arc on the curve.
void AlongTheRoad(SceneKit& kit, const PlanFrame& f, Role role, const std::vector<ScenePoint>& points,
                  double fromCentre, Stroke stroke)
{
    kit.Polyline(role, {points[0], points[1], points[2]}, stroke);
    Arc(kit, f, role, fromCentre, stroke);
    kit.Polyline(role, {points[points.size() - 3], points[points.size() - 2], points.back()}, stroke);
}

void LaneEdges(SceneKit& kit, const PlanFrame& f)
{
    if (f.widened) {
        kit.Polyline(Role::Lane, f.outerEdge, Stroke{0.5});
        kit.Polyline(Role::Lane, f.innerEdge, Stroke{0.5});
        return;
    }
    AlongTheRoad(kit, f, Role::Lane, f.outerEdge, f.plan.radius + f.outside, Stroke{0.5});
    AlongTheRoad(kit, f, Role::Lane, f.innerEdge, f.plan.radius - f.insideOnArc, Stroke{0.5});
}

void RearAxlePath(SceneKit& kit, const PlanFrame& f)
{
    if (f.rearPath.size() >= 2)
        kit.Polyline(Role::SimulatedRearPath, f.rearPath, Stroke{0.9, Dash::Dashed});
    else if (f.plan.hasOffTracking)
        Arc(kit, f, Role::RearPath, f.plan.radius - f.plan.offTracking, Stroke{0.9, Dash::Dashed});
}

void Alignment(SceneKit& kit, const PlanFrame& f)
{
    AlongTheRoad(kit, f, Role::Alignment, f.alignment, f.plan.radius, Stroke{1.6});
}

void Tangents(SceneKit& kit, const PlanFrame& f)
{
    if (!f.piOffDrawing)
        kit.Polyline(Role::Tangent, {f.At(f.plan.pc), f.At(f.plan.pi), f.At(f.plan.pt)}, Stroke{0.5, Dash::DashDot});
}

// The stick vehicle: axles as bars across the path, along the radius,
// joined by its length.
void Vehicle(SceneKit& kit, const PlanFrame& f)
{
    if (!f.plan.hasOffTracking)
        return;
    const ScenePoint front = f.At(f.plan.vehicleFront), rear = f.At(f.plan.vehicleRear);
    kit.Polyline(Role::Vehicle, {rear, front}, Stroke{2.0});
    const ScenePoint centre = f.At(f.plan.centre);
    for (ScenePoint axle : {front, rear}) {
        const double dx = axle.x - centre.x, dy = axle.y - centre.y;
        const double length = std::hypot(dx, dy);
        if (!(length > 0))
            continue;
        const double half = kAxleWidth / 2 * f.view.Scale() / length;
        kit.Polyline(Role::Vehicle, {{axle.x - dx * half, axle.y - dy * half}, {axle.x + dx * half, axle.y + dy * half}},
                     Stroke{2.0});
    }
}

// PC, PT and, in view, PI, with their names.
std::vector<std::pair<ScenePoint, std::string>> NamedPoints(const PlanFrame& f)
{
    std::vector<std::pair<ScenePoint, std::string>> points = {{f.At(f.plan.pc), "PC"}, {f.At(f.plan.pt), "PT"}};
    if (!f.piOffDrawing)
        points.emplace_back(f.At(f.plan.pi), "PI");
    return points;
}

// A point's name, with its station when the road has one: "PC 8+94.52".
std::string StationedName(const CurvePlan& plan, const std::string& name)
{
    if (!plan.stations)
        return name;
    const double feet = name == "PC" ? plan.stations->pc : name == "PT" ? plan.stations->pt : plan.stations->pi;
    return name + " " + StationTextOfFeet(feet, plan.units);
}

void Points(SceneKit& kit, const PlanFrame& f)
{
    for (const auto& [where, name] : NamedPoints(f))
        kit.Circle(Role::Point, where, 2.5, Stroke{0.8});
}

void NorthArrow(SceneKit& kit, const PlanFrame& f) { kit.NorthArrow({f.inner.Right() - 10.0, f.inner.top}, 24.0); }

void ScaleBar(SceneKit& kit, const PlanFrame& f)
{
    kit.ScaleBar({f.inner.left + 6.0, f.inner.Bottom()}, f.view.Scale(), kit.Area().width / 5);
}

void Key(SceneKit& kit, const PlanFrame& f)
{
    Legend(kit, f.inner, f.plan.hasOffTracking || f.rearPath.size() >= 2, f.rearPath.size() >= 2);
}

// The lane width and the off-tracking, dimensioned across the lane at the
// middle of the arc.
void LaneDimensions(SceneKit& kit, const PlanFrame& f)
{
    const CurvePlan& plan = f.plan;
    if (!plan.hasOffTracking)
        return;
    const ScenePoint inside = f.OnArc(std::max(0.0, plan.radius - f.insideOnArc), 0.5);
    const ScenePoint outsideEdge = f.OnArc(plan.radius + f.outside, 0.5);
    kit.DimensionLine(inside, outsideEdge);
    const ScenePoint onAlignment = f.OnArc(plan.radius, 0.42);
    const ScenePoint onRearPath = f.OnArc(std::max(0.0, plan.radius - plan.offTracking), 0.42);
    kit.DimensionLine(onAlignment, onRearPath);
    kit.PlaceLabel("Lane width " + plan.laneWidthText, outsideEdge);
    kit.PlaceLabel("Off-tracking " + plan.offTrackingText, onRearPath);
}

void PointNames(SceneKit& kit, const PlanFrame& f)
{
    for (const auto& [where, name] : NamedPoints(f))
        kit.PlaceLabel(StationedName(f.plan, name), where, kBlack, true);
}

// Δ at the PI, R along a radius from the centre (or, with the centre off
// the picture, on the arc), L along the arc.
void CurveLabels(SceneKit& kit, const PlanFrame& f)
{
    const CurvePlan& plan = f.plan;
    kit.PlaceLabel("\xCE\x94 = " + plan.centralAngleText,
                   f.piOffDrawing ? f.OnArc(plan.radius + f.outside, 0.5) : f.At(plan.pi));
    const ScenePoint centre = f.At(plan.centre);
    const ScenePoint arcAtR = f.OnArc(plan.radius, 0.72);
    if (kit.Area().Contains(centre) && plan.radius * f.view.Scale() > kit.Line() * 3) {
        kit.Polyline(Role::Dimension, {centre, arcAtR}, Stroke{0.4, Dash::Dashed});
        kit.Circle(Role::Dimension, centre, 1.5, Stroke{0.5}, false);
        kit.PlaceLabel("R = " + plan.radiusText, {(centre.x + arcAtR.x) / 2, (centre.y + arcAtR.y) / 2});
    } else {
        kit.PlaceLabel("R = " + plan.radiusText, arcAtR, kBlack, false, true);
    }
    kit.PlaceLabel("L = " + CurveLengthText(plan), f.OnArc(plan.radius + f.outside, 0.28));
}

void VehicleLabel(SceneKit& kit, const PlanFrame& f)
{
    if (!f.plan.hasOffTracking)
        return;
    const ScenePoint front = f.At(f.plan.vehicleFront), rear = f.At(f.plan.vehicleRear);
    kit.PlaceLabel("Effective length " + f.plan.effectiveLengthText, {(front.x + rear.x) / 2, (front.y + rear.y) / 2});
}

using PlanStep = void (*)(SceneKit&, const PlanFrame&);

// The plan's elements in the order they are drawn: the notes and the data
// first, so no label lands on them, then the areas under the lines, the lines, and last
// the texts, each where it covers nothing drawn before it.
const PlanStep kPlanSteps[] = {
    Notes,   CurveDataTable, LaneArea,   SweptBand, LaneEdges, RearAxlePath,   Alignment,  Tangents,
    Vehicle, Points,         NorthArrow, ScaleBar,  Key,       LaneDimensions, PointNames, CurveLabels,
    VehicleLabel,
};

}  // namespace

Scene BuildCurvePlanScene(const CurvePlan& plan, double width, double height)
{
    if (!plan.drawable)
        return SentenceScene(plan.reason, width, height, plan.units);
    PlanRoad road = LayOutRoad(plan);
    FitSimulation(road);
    const std::optional<PlanExtent> extent = Extent(road);
    if (!extent) {
        return SentenceScene("The curve, of radius " + plan.radiusText + ", is too large to draw.", width, height,
                             plan.units);
    }
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.description = plan.Description();
    SceneKit kit(scene);
    kit.SetUnits(plan.units);
    const PlanFrame frame = Frame(kit, road, *extent);
    scene.drawing = true;
    scene.world = {true, frame.view.OriginX(), frame.view.OriginY(), frame.view.Scale(), frame.view.Scale(), "the PI",
                   plan.units};
    for (const PlanStep step : kPlanSteps)
        step(kit, frame);
    return scene;
}
