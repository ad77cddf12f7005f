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
                const RoadRow& row = road.rows[index];
                const AlignmentCurve& curve = alignment.curves[static_cast<std::size_t>(e.curve)];
                p.row = &row;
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
                if (row.maxLaneWidthFeet && std::isfinite(*row.maxLaneWidthFeet) &&
                    *row.maxLaneWidthFeet < p.radius + kHalfLane)
                    p.laneWidth = std::max(2 * kHalfLane, *row.maxLaneWidthFeet);
            } else {
                if (e.end && (e.end->northing != at.northing || e.end->easting != at.easting)) {
                    heading = AzimuthOf(at, *e.end);
                    p.b = *e.end;
                    placed = true;
                } else {
                    p.b = Along(at, heading, e.length);
                }
                p.azimuth = heading;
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

    // The extent of everything drawn, lanes included.
    double minN = std::numeric_limits<double>::infinity(), maxN = -minN, minE = minN, maxE = -minN;
    const auto extend = [&](const GridPoint& g) {
        minN = std::min(minN, g.northing);
        maxN = std::max(maxN, g.northing);
        minE = std::min(minE, g.easting);
        maxE = std::max(maxE, g.easting);
    };
    for (const Piece& p : pieces) {
        const double inside = p.laneWidth - kHalfLane;
        if (p.kind == AlignmentElement::Kind::Curve) {
            for (double offset : {-kHalfLane - inside, kHalfLane + inside})
                for (const GridPoint& g : ArcPoints(p, offset, 16))
                    extend(g);
        } else {
            for (double offset : {-kHalfLane, kHalfLane})
                for (const GridPoint& g : LinePoints(p, offset))
                    extend(g);
        }
    }
    const double spanE = std::max(maxE - minE, 1.0), spanN = std::max(maxN - minN, 1.0);
    // Room around the road for labels, the north arrow and the scale bar.
    const double margin = width * 0.12;
    double scale = (width - 2 * margin) / spanE;  // points per foot
    double height = spanN * scale + 2 * margin;
    if (height > width * 1.5) {
        height = width * 1.5;
        scale = (height - 2 * margin) / spanN;
    }
    scene.width = width;
    scene.height = height;
    const double left = (width - spanE * scale) / 2.0;
    const double top = (height - spanN * scale) / 2.0;
    const auto at = [&](const GridPoint& g) {
        return ScenePoint{left + (g.easting - minE) * scale, top + (maxN - g.northing) * scale};
    };
    const auto points = [&](const std::vector<GridPoint>& grid) {
        std::vector<ScenePoint> out;
        for (const GridPoint& g : grid)
            out.push_back(at(g));
        return out;
    };

    SceneKit kit(scene, 8.0);
    kit.SetUnits(road.settings.units);
    // The CAD file keeps the file's own grid in the file's own unit.
    scene.world = {true, left - minE * scale, top + maxN * scale, scale, scale,
                   "the origin of the file's grid (y northing, x easting)",
                   road.alignments.empty() ? road.settings.units : road.alignments.front().units};
    const Stroke centre{0.8, Dash::Solid, kBlack};
    const Stroke lane{0.4, Dash::Solid, kDarkGrey};
    const Stroke skipped{0.8, Dash::Dashed, kBlack};

    for (const Piece& p : pieces) {
        if (p.kind == AlignmentElement::Kind::Curve) {
            const double inside = p.laneWidth - kHalfLane;  // the widening is inside the curve
            const double sweep = p.right ? -p.delta : p.delta;
            SceneArc arc{Role::Alignment, at(p.centre), p.radius * scale, 90.0 - p.startRadial, sweep, centre};
            kit.Arc(arc);
            const double outsideRight = p.right ? -kHalfLane : kHalfLane;  // the outside edge
            const double insideRight = p.right ? inside : -inside;
            kit.Polyline(Role::Lane, points(ArcPoints(p, outsideRight)), lane);
            kit.Polyline(Role::Lane, points(ArcPoints(p, insideRight)), lane);
            // Where the lane widens, at the PC and the PT, square to the road.
            const double tangentInside = p.right ? kHalfLane : -kHalfLane;
            for (double t : {0.0, 1.0}) {
                const double radial = p.startRadial + (p.right ? 1.0 : -1.0) * p.delta * t;
                const double towards = p.right ? -1.0 : 1.0;
                kit.Polyline(Role::Lane,
                             {at(Along(p.centre, radial, p.radius + towards * tangentInside)),
                              at(Along(p.centre, radial, p.radius + towards * insideRight))},
                             lane);
            }
        } else {
            kit.Polyline(p.kind == AlignmentElement::Kind::Line ? Role::Alignment : Role::Tangent, points({p.a, p.b}),
                         p.kind == AlignmentElement::Kind::Line ? centre : skipped);
            if (p.kind == AlignmentElement::Kind::Line) {
                kit.Polyline(Role::Lane, points(LinePoints(p, kHalfLane)), lane);
                kit.Polyline(Role::Lane, points(LinePoints(p, -kHalfLane)), lane);
            }
        }
    }
    // PC and PT, then the labels, which keep clear of every line.
    for (const Piece& p : pieces) {
        if (p.kind != AlignmentElement::Kind::Curve)
            continue;
        for (const GridPoint& g : {p.a, p.b})
            kit.Circle(Role::Point, at(g), 2.0, {0.6, Dash::Solid, kBlack});
    }
    std::size_t number = 0;
    for (const Piece& p : pieces) {
        if (p.kind == AlignmentElement::Kind::Other) {
            kit.PlaceLabel(p.name + ", not handled", at(Along(p.a, p.azimuth, 0.5 * std::hypot(p.b.northing - p.a.northing,
                                                                                              p.b.easting - p.a.easting))));
            continue;
        }
        if (p.kind != AlignmentElement::Kind::Curve)
            continue;
        ++number;
        const RoadRow& row = *p.row;
        const std::string name = row.name.empty() ? "Curve " + std::to_string(row.number) : row.name;
        std::string lanes = row.maxLaneWidth.empty() ? "lane not computed" : "lane " + row.maxLaneWidth;
        const GridPoint middle =
            Along(p.centre, p.startRadial + (p.right ? 0.5 : -0.5) * p.delta, p.radius + kHalfLane + 2.0);
        kit.PlaceLabel(name + ": R " + row.radius + ", \u0394 " + row.centralAngle + ", " + lanes, at(middle), kBlack,
                       true, true);
        if (!row.pcStation.empty())
            kit.PlaceLabel("PC " + row.pcStation, at(p.a), kBlack, false, true);
        if (!row.ptStation.empty())
            kit.PlaceLabel("PT " + row.ptStation, at(p.b), kBlack, false, true);
    }
    kit.NorthArrow({width - margin * 0.5, margin * 0.25}, margin * 0.45);
    kit.ScaleBar({margin * 0.25, height - margin * 0.25}, scale, margin);
    std::string title = road.name;
    if (!placed)
        title += ": the file gives no points; the road starts at 0,0 heading north";
    kit.Text({Role::Label, {margin * 0.25, margin * 0.25}, Anchor::Left, title, 9.0, true});
    for (std::size_t i = 0; i < unplaced.size(); ++i)
        kit.Text({Role::Note, {margin * 0.25, margin * 0.25 + (i + 1) * kit.Line() * 1.2}, Anchor::Left,
                  "Alignment " + unplaced[i] + " is not drawn: the file gives no point of it."});
    scene.drawing = true;
    scene.description = "The plan of " + road.name + " in its own coordinates, north up: " + std::to_string(number) +
                        " curves, each lane widened on its curve.";
    return scene;
}
