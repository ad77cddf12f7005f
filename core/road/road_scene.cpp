#include "core/road/road_scene.h"

#include "core/common/number_text.h"
#include "core/scene/scene_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The lane on a line, each side of the centre line, ft; on a curve the
// lane runs from this far outside the centre line to W - this inside it.
constexpr double kHalfLane = 6.0;

double Radians(double degrees) { return degrees * kPi / 180.0; }

GridPoint Along(const GridPoint& from, double azimuth, double distance)
{
    return {from.northing + distance * std::cos(Radians(azimuth)), from.easting + distance * std::sin(Radians(azimuth))};
}

double AzimuthOf(const GridPoint& from, const GridPoint& to)
{
    return std::atan2(to.easting - from.easting, to.northing - from.northing) * 180.0 / kPi;
}

// One drawn element in the file's coordinates, ft.
struct Piece {
    AlignmentElement::Kind kind = AlignmentElement::Kind::Line;
    GridPoint a, b;  // start and end
    double azimuth = 0.0;  // Line and Other: the direction from a to b
    // Curve:
    GridPoint centre;
    double radius = 0.0, startRadial = 0.0, delta = 0.0;  // radial: azimuth from the centre to a
    bool right = false;
    double laneWidth = 2 * kHalfLane;
    const RoadRow* row = nullptr;
    std::string name;  // Other: the element the file gave ("Spiral")
};

// Each alignment walked from its first point: every element starts where
// the file says, else where the one before ended, in the direction it ended.
bool HasPoints(const Alignment& alignment)
{
    return std::any_of(alignment.elements.begin(), alignment.elements.end(),
                       [](const AlignmentElement& e) { return e.start || e.end; });
}

// A curve from its radius and central angle, about the centre the file
// gives, else on the right or left of the heading so far.
void PlaceCurve(Piece& p, const AlignmentElement& e, const AlignmentCurve& curve, double& heading)
{
    p.radius = curve.radius;
    p.delta = curve.centralAngle;
    p.right = curve.turnsRight;
    if (e.centre && e.start) {
        p.centre = *e.centre;
        p.startRadial = AzimuthOf(p.centre, p.a);
        heading = p.startRadial + (p.right ? 90.0 : -90.0);
    } else {
        p.centre = Along(p.a, heading + (p.right ? 90.0 : -90.0), p.radius);
        p.startRadial = AzimuthOf(p.centre, p.a);
    }
    const double endRadial = p.startRadial + (p.right ? p.delta : -p.delta);
    p.b = Along(p.centre, endRadial, p.radius);
    heading += p.right ? p.delta : -p.delta;
    const std::optional<double>& width = p.row->maxLaneWidthFeet;
    if (width && std::isfinite(*width) && *width < p.radius + kHalfLane)
        p.laneWidth = std::max(2 * kHalfLane, *width);
}

// A line or another element to the end the file gives, else on along the
// heading for its length.
void PlaceStraight(Piece& p, const AlignmentElement& e, double& heading, bool& placed)
{
    if (e.end && (e.end->northing != p.a.northing || e.end->easting != p.a.easting)) {
        heading = AzimuthOf(p.a, *e.end);
        p.b = *e.end;
        placed = true;
    } else {
        p.b = Along(p.a, heading, e.length);
    }
    p.azimuth = heading;
}

// An alignment the file gives no point of, beside others that have them,
// has no place in their grid: it is named, not drawn.
std::vector<Piece> Walk(const Road& road, bool& placed, std::vector<std::string>& unplaced)
{
    std::vector<Piece> pieces;
    placed = false;
    const bool anyPoints = std::any_of(road.alignments.begin(), road.alignments.end(), HasPoints);
    std::size_t rowIndex = 0;
    for (const Alignment& alignment : road.alignments) {
        if (anyPoints && !HasPoints(alignment)) {
            unplaced.push_back(alignment.name);
            rowIndex += alignment.curves.size();
            continue;
        }
        GridPoint at;
        double heading = 0.0;
        const std::size_t firstRow = rowIndex;
        for (const AlignmentElement& e : alignment.elements) {
            Piece p;
            p.kind = e.kind;
            p.name = e.name;
            if (e.start) {
                at = *e.start;
                placed = true;
            }
            p.a = at;
            if (e.kind == AlignmentElement::Kind::Curve) {
                const std::size_t index = firstRow + static_cast<std::size_t>(e.curve);
                if (index >= road.rows.size())
                    continue;
                p.row = &road.rows[index];
                PlaceCurve(p, e, alignment.curves[static_cast<std::size_t>(e.curve)], heading);
            } else {
                PlaceStraight(p, e, heading, placed);
            }
            at = p.b;
            pieces.push_back(p);
        }
        rowIndex = firstRow + alignment.curves.size();
    }
    return pieces;
}

// Points along a curve at this offset to the right of the direction of
// travel (negative: to the left).
std::vector<GridPoint> ArcPoints(const Piece& p, double offsetRight, int steps = 48)
{
    // The centre is on the right of a right-hand curve: an offset to the
    // right brings the edge nearer to it.
    const double r = p.radius + (p.right ? -offsetRight : offsetRight);
    std::vector<GridPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        points.push_back(Along(p.centre, p.startRadial + (p.right ? 1.0 : -1.0) * p.delta * t, r));
    }
    return points;
}

std::vector<GridPoint> LinePoints(const Piece& p, double offsetRight)
{
    const double side = p.azimuth + 90.0;
    return {Along(p.a, side, offsetRight), Along(p.b, side, offsetRight)};
}

// The road on the paper: its extent, lanes included, at one scale, with
// room around it for labels, the north arrow and the scale bar.
struct RoadFrame {
    double minN = std::numeric_limits<double>::infinity(), maxN = -minN, minE = minN, maxE = -minN;
    double margin = 0.0, scale = 0.0, height = 0.0, left = 0.0, top = 0.0;

    void Extend(const GridPoint& g)
    {
        minN = std::min(minN, g.northing);
        maxN = std::max(maxN, g.northing);
        minE = std::min(minE, g.easting);
        maxE = std::max(maxE, g.easting);
    }
    ScenePoint At(const GridPoint& g) const { return {left + (g.easting - minE) * scale, top + (maxN - g.northing) * scale}; }
    std::vector<ScenePoint> Points(const std::vector<GridPoint>& grid) const
    {
        std::vector<ScenePoint> out;
        for (const GridPoint& g : grid)
            out.push_back(At(g));
        return out;
    }
};

RoadFrame FrameOf(const std::vector<Piece>& pieces, double width)
{
    RoadFrame frame;
    for (const Piece& p : pieces) {
        const double inside = p.laneWidth - kHalfLane;
        if (p.kind == AlignmentElement::Kind::Curve) {
            for (double offset : {-kHalfLane - inside, kHalfLane + inside})
                for (const GridPoint& g : ArcPoints(p, offset, 16))
                    frame.Extend(g);
        } else {
            for (double offset : {-kHalfLane, kHalfLane})
                for (const GridPoint& g : LinePoints(p, offset))
                    frame.Extend(g);
        }
    }
    const double spanE = std::max(frame.maxE - frame.minE, 1.0), spanN = std::max(frame.maxN - frame.minN, 1.0);
    frame.margin = width * 0.12;
    frame.scale = (width - 2 * frame.margin) / spanE;  // points per foot
    frame.height = spanN * frame.scale + 2 * frame.margin;
    if (frame.height > width * 1.5) {
        frame.height = width * 1.5;
        frame.scale = (frame.height - 2 * frame.margin) / spanN;
    }
    frame.left = (width - spanE * frame.scale) / 2.0;
    frame.top = (frame.height - spanN * frame.scale) / 2.0;
    return frame;
}

const Stroke kCentreStroke{0.8, Dash::Solid, kBlack};
const Stroke kLaneStroke{0.4, Dash::Solid, kDarkGrey};
const Stroke kSkippedStroke{0.8, Dash::Dashed, kBlack};

// A curve's centre line and its lane, widened inside the curve, with the
// lines where it widens at the PC and the PT, square to the road.
void DrawCurve(SceneKit& kit, const RoadFrame& frame, const Piece& p)
{
    const double inside = p.laneWidth - kHalfLane;
    const double sweep = p.right ? -p.delta : p.delta;
    SceneArc arc{Role::Alignment, frame.At(p.centre), p.radius * frame.scale, 90.0 - p.startRadial, sweep,
                 kCentreStroke};
    kit.Arc(arc);
    const double outsideRight = p.right ? -kHalfLane : kHalfLane;  // the outside edge
    const double insideRight = p.right ? inside : -inside;
    kit.Polyline(Role::Lane, frame.Points(ArcPoints(p, outsideRight)), kLaneStroke);
    kit.Polyline(Role::Lane, frame.Points(ArcPoints(p, insideRight)), kLaneStroke);
    const double tangentInside = p.right ? kHalfLane : -kHalfLane;
    for (double t : {0.0, 1.0}) {
        const double radial = p.startRadial + (p.right ? 1.0 : -1.0) * p.delta * t;
        const double towards = p.right ? -1.0 : 1.0;
        kit.Polyline(Role::Lane,
                     {frame.At(Along(p.centre, radial, p.radius + towards * tangentInside)),
                      frame.At(Along(p.centre, radial, p.radius + towards * insideRight))},
                     kLaneStroke);
    }
}

// A line with its lane; an element not handled, dashed, without one.
void DrawStraight(SceneKit& kit, const RoadFrame& frame, const Piece& p)
{
    const bool line = p.kind == AlignmentElement::Kind::Line;
    kit.Polyline(line ? Role::Alignment : Role::Tangent, frame.Points({p.a, p.b}), line ? kCentreStroke : kSkippedStroke);
    if (line) {
        kit.Polyline(Role::Lane, frame.Points(LinePoints(p, kHalfLane)), kLaneStroke);
        kit.Polyline(Role::Lane, frame.Points(LinePoints(p, -kHalfLane)), kLaneStroke);
    }
}

void LabelCurve(SceneKit& kit, const RoadFrame& frame, const Piece& p)
{
    const RoadRow& row = *p.row;
    const std::string name = row.name.empty() ? "Curve " + std::to_string(row.number) : row.name;
    std::string lanes = row.maxLaneWidth.empty() ? "lane not computed" : "lane " + row.maxLaneWidth;
    const GridPoint middle =
        Along(p.centre, p.startRadial + (p.right ? 0.5 : -0.5) * p.delta, p.radius + kHalfLane + 2.0);
    kit.PlaceLabel(name + ": R " + row.radius + ", \u0394 " + row.centralAngle + ", " + lanes, frame.At(middle),
                   kBlack, true, true);
    if (!row.pcStation.empty())
        kit.PlaceLabel("PC " + row.pcStation, frame.At(p.a), kBlack, false, true);
    if (!row.ptStation.empty())
        kit.PlaceLabel("PT " + row.ptStation, frame.At(p.b), kBlack, false, true);
}

// PC and PT, then the labels, which keep clear of every line. Returns the
// number of curves.
std::size_t MarkAndLabel(SceneKit& kit, const RoadFrame& frame, const std::vector<Piece>& pieces)
{
    for (const Piece& p : pieces) {
        if (p.kind != AlignmentElement::Kind::Curve)
            continue;
        for (const GridPoint& g : {p.a, p.b})
            kit.Circle(Role::Point, frame.At(g), 2.0, {0.6, Dash::Solid, kBlack});
    }
    std::size_t curves = 0;
    for (const Piece& p : pieces) {
        if (p.kind == AlignmentElement::Kind::Other) {
            const double length = std::hypot(p.b.northing - p.a.northing, p.b.easting - p.a.easting);
            kit.PlaceLabel(p.name + ", not handled", frame.At(Along(p.a, p.azimuth, 0.5 * length)));
        } else if (p.kind == AlignmentElement::Kind::Curve) {
            ++curves;
            LabelCurve(kit, frame, p);
        }
    }
    return curves;
}

// The road's name, what the file did not place, and where.
void Title(SceneKit& kit, const RoadFrame& frame, const Road& road, bool placed,
           const std::vector<std::string>& unplaced)
{
    const double margin = frame.margin;
    std::string title = road.name;
    if (!placed)
        title += ": the file gives no points; the road starts at 0,0 heading north";
    kit.Text({Role::Label, {margin * 0.25, margin * 0.25}, Anchor::Left, title, 9.0, true});
    for (std::size_t i = 0; i < unplaced.size(); ++i)
        kit.Text({Role::Note, {margin * 0.25, margin * 0.25 + (i + 1) * kit.Line() * 1.2}, Anchor::Left,
                  "Alignment " + unplaced[i] + " is not drawn: the file gives no point of it."});
}

}  // namespace

Scene BuildRoadPlanScene(const Road& road, double width)
{
    Scene scene;
    scene.width = width;
    bool placed = false;
    std::vector<std::string> unplaced;
    const std::vector<Piece> pieces = Walk(road, placed, unplaced);
    if (pieces.empty()) {
        return SentenceScene(road.Open() ? "The road has no lines or curves to draw." : road.error, width,
                             width * 0.65, road.settings.units);
    }
    const RoadFrame frame = FrameOf(pieces, width);
    scene.height = frame.height;
    SceneKit kit(scene, 8.0);
    kit.SetUnits(road.settings.units);
    // The CAD file keeps the file's own grid in the file's own unit.
    scene.world = {true, frame.left - frame.minE * frame.scale, frame.top + frame.maxN * frame.scale, frame.scale,
                   frame.scale, "the origin of the file's grid (y northing, x easting)",
                   road.alignments.empty() ? road.settings.units : road.alignments.front().units};
    for (const Piece& p : pieces) {
        if (p.kind == AlignmentElement::Kind::Curve)
            DrawCurve(kit, frame, p);
        else
            DrawStraight(kit, frame, p);
    }
    const std::size_t curves = MarkAndLabel(kit, frame, pieces);
    kit.NorthArrow({width - frame.margin * 0.5, frame.margin * 0.25}, frame.margin * 0.45);
    kit.ScaleBar({frame.margin * 0.25, frame.height - frame.margin * 0.25}, frame.scale, frame.margin);
    Title(kit, frame, road, placed, unplaced);
    scene.drawing = true;
    scene.description = "The plan of " + road.name + " in its own coordinates, north up: " + std::to_string(curves) +
                        " curves, each lane widened on its curve.";
    return scene;
}
