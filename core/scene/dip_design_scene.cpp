#include "core/scene/dip_design_scene.h"

#include "core/actions/inputs_read.h"
#include "core/common/number_text.h"
#include "core/scene/dip_profile_scene.h"
#include "core/scene/scene_kit.h"
#include "core/units/units.h"

#include <algorithm>
#include <cmath>

const char* const kNoDipProfileYet = "Apply the Broad-Based Dip Designer, or check a vehicle, to draw the dip here.";
const char* const kNoDesignComputed =
    "The last Apply stopped before it designed the dip, so there is no design to draw.";

namespace {

const char* const kNoDesignDrawn = "The design gives no dip that can be drawn.";

// Past this no one builds a dip, and no picture shows one.
constexpr double kLongestDrawn = 1e6;  // ft
constexpr double kLeastForBoth = 260.0;  // points

// A value as the drawing draws it, in the unit of the computations: a
// computed result as its box rounds it, else the number the computation read
// from the typed text (in feet in the record).
double Shown(Quantity quantity, const std::optional<double>& value, const std::string& text, UnitSystem units)
{
    return value ? AsShown(quantity, *value, units) : ParseNumber(text);
}

// A value as a label, with its unit: a computed result as its box shows it,
// a typed one as the number the computation read from it, never the words
// typed after that number.
std::string ValueLabel(Quantity quantity, const std::optional<double>& value, const std::string& text, UnitSystem units)
{
    if (value)
        return ResultText(quantity, *value, units);
    const double read = ParseNumber(text);
    if (quantity == Quantity::Length && units == UnitSystem::Metric)
        return InputText(quantity, read, units) + UnitOf(quantity, units).suffix;
    return NumberBoxText(read) + UnitOf(quantity, units).suffix;
}

// What a box typed with more than its number held, one line each.
std::string TypedAsNotes(const DipDesignRecord& design, UnitSystem units)
{
    std::string notes;
    for (const InputRead& input : DipApplyInputsRead(design)) {
        const std::string line = TypedAsLine(input, units);
        if (!line.empty())
            notes += (notes.empty() ? "" : " ") + line;
    }
    return notes;
}

struct Point {
    double x, y;
};

// A dip's depths read at a hundred times; more would only distort its slopes.
constexpr int kMostExaggeration = 100;

// Moves every item of a scene down by dy and adds it to another.
void Append(Scene& into, Scene part, double dy)
{
    const auto move = [dy](ScenePoint& p) { p.y += dy; };
    for (SceneItem& item : part.items) {
        std::visit(
            [&](auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, ScenePolyline> || std::is_same_v<T, ScenePolygon>) {
                    for (ScenePoint& p : i.points)
                        move(p);
                } else if constexpr (std::is_same_v<T, SceneCircle> || std::is_same_v<T, SceneArc>) {
                    move(i.centre);
                } else {
                    move(i.at);
                }
            },
            item);
        into.items.push_back(std::move(item));
    }
}

}  // namespace

Scene BuildDipDesignScene(const DipDesignRecord& d, double width, double height, UnitSystem units)
{
    Scene scene;
    scene.width = width;
    scene.height = height;
    SceneKit kit(scene);
    kit.SetUnits(units);
    const double sd = d.m_designGrade / 100.0;
    const double sa = Shown(Quantity::Grade, d.m_approachGradeValue, d.m_approachGradeText, units) / 100.0;
    const double sr = Shown(Quantity::Grade, d.m_reverseGradeValue, d.m_reverseGradeText, units) / 100.0;
    const double C = std::max(0.0, ParseNumber(d.m_chordLengthText));
    const double A = Shown(Quantity::Length, d.m_approachDistanceValue, d.m_approachDistanceText, units);
    const double Rs = Shown(Quantity::Length, d.m_reverseSlopeDistanceValue, d.m_reverseSlopeDistanceText, units);
    const double T = Shown(Quantity::Length, d.m_tangentDistanceValue, d.m_tangentDistanceText, units);
    const double depth = Shown(Quantity::Length, d.m_actualDipDepthValue, d.m_actualDipDepthText, units);
    const std::string approachText = ValueLabel(Quantity::Length, d.m_approachDistanceValue, d.m_approachDistanceText, units);
    const std::string reverseText =
        ValueLabel(Quantity::Length, d.m_reverseSlopeDistanceValue, d.m_reverseSlopeDistanceText, units);
    const std::string cutText = ValueLabel(Quantity::Length, d.m_cutDepthValue, d.m_cutDepthText, units);
    const std::string depthText = ValueLabel(Quantity::Length, d.m_actualDipDepthValue, d.m_actualDipDepthText, units);
    const bool finite = std::isfinite(sd) && std::isfinite(sa) && std::isfinite(sr) && std::isfinite(C) &&
                        std::isfinite(A) && std::isfinite(Rs) && A >= 0 && Rs >= 0 && sa > sd && sr > -sd;
    if (!finite || !(A + Rs > 0) || A + Rs + C > kLongestDrawn || !DesignComputed(d)) {
        return SentenceScene(kNoDesignDrawn, width, height, units);
    }

    // The dip in feet, the road falling at the design grade in the direction
    // of travel, left to right, from the top of the approach at 0,0.
    std::vector<Point> dip = {{0, 0}, {A, -sa * A}};
    const double k = C > 0 ? (sa + sr) / (C + C) : 0.0;
    const int steps = 48;
    Point low = dip.back();
    for (int i = 1; C > 0 && i <= steps; ++i) {
        const double x = C * i / steps;
        const Point p{A + x, -sa * A - sa * x + k * x * x};
        dip.push_back(p);
        if (p.y < low.y)
            low = p;
    }
    const Point top{A + std::max(Rs, C), dip.back().y + sr * std::max(0.0, Rs - C)};
    dip.push_back(top);
    // The formulas end at the top of the reverse slope; the road is drawn
    // back down to its grade line at the approach grade from there.
    const double meet = (top.y + sa * top.x) / (sa - sd);
    if (meet > top.x)
        dip.push_back({meet, -sd * meet});
    const double end = std::max(meet, top.x);
    const double run = 0.12 * end;
    std::vector<Point> road = {{-run, sd * run}, {0, 0}};
    std::vector<Point> after = {{end, -sd * end}, {end + run, -sd * (end + run)}};

    // Every point drawn counts, the road at both ends too: uphill on its
    // design grade, the far end is the highest of all.
    // The actual dip depth is the solver's figure, not the drawn one: its
    // dimension up from the lowest point can reach above the road.
    double lowY = low.y, highY = low.y + std::max(0.0, depth);
    for (const std::vector<Point>* part : {&road, &dip, &after}) {
        for (const Point& p : *part)
            highY = std::max(highY, p.y), lowY = std::min(lowY, p.y);
    }
    const double line = kit.Line();
    // A box typed with more than its number says so at the foot, in a few lines at most.
    const std::string typedAs = TypedAsNotes(d, units);
    const double typedLines =
        typedAs.empty() ? 0.0 : std::min<double>(3, WrapText(typedAs, kit.FontSize(), false, width - line * 4).size());
    const SceneBox box{line * 2, line * 3.2, width - line * 4, height - line * (9 + typedLines)};
    const double length = end + 2 * run, rise = std::max(highY - lowY, length / 1000);
    const int exaggeration = RoundExaggeration((box.height / rise) / (box.width / length), kMostExaggeration);
    const double sx = std::min(box.width / length, box.height / (rise * exaggeration));
    const double sy = sx * exaggeration;
    const double left = box.left + (box.width - length * sx) / 2;
    const double originY = box.top + box.height / 2 + (lowY + highY) / 2 * sy;
    const auto at = [&](Point p) { return ScenePoint{left + (p.x + run) * sx, originY - p.y * sy}; };
    if (!(sx > 0) || !std::isfinite(sx) || !std::isfinite(originY)) {
        return SentenceScene(kNoDesignDrawn, width, height, units);
    }
    scene.drawing = true;
    scene.world = {true, left + run * sx, originY, sx, sy, "the top of the approach", units};

    // The check below, if any, draws its own model of the dip; this is the road.
    kit.WriteBlock("Vertical exaggeration " + std::to_string(exaggeration) +
                       "\xC3\x97. Design of the dip: the road as designed, down the approach grade and up the "
                       "reverse grade.",
                   SceneBox{box.left, line * 0.3, box.width, line * 1.2}, kBlack, true);
    if (!typedAs.empty())
        kit.WriteBlock(typedAs, SceneBox{box.left, height - line * (1.4 + typedLines), box.width, line * typedLines});
    kit.WriteBlock("The road after the reverse slope is drawn back to its design grade at the approach grade.",
                   SceneBox{box.left, height - line * 1.4, box.width, line * 1.2});
    // The way the traffic goes, before any label takes its place.
    const double arrowY = line * 2.2;
    kit.Polyline(Role::Dimension, {{box.left, arrowY}, {box.left + 40, arrowY}}, Stroke{0.8});
    kit.Polygon(Role::Dimension, {{box.left + 44, arrowY}, {box.left + 38, arrowY - 2.5}, {box.left + 38, arrowY + 2.5}},
                kBlack);
    kit.Text(SceneText{Role::Note, {box.left + 48, arrowY - line / 2}, Anchor::Left, "Direction of travel", kit.FontSize()});


    // The earth under the finished road, and the road.
    std::vector<Point> surface = road;
    surface.insert(surface.end(), dip.begin() + 1, dip.end());
    surface.insert(surface.end(), after.begin(), after.end());
    std::vector<ScenePoint> ground;
    for (const Point& p : surface)
        ground.push_back(at(p));
    std::vector<ScenePoint> earth = ground;
    earth.push_back({ground.back().x, box.Bottom()});
    earth.push_back({ground.front().x, box.Bottom()});
    kit.Polygon(Role::Earth, earth, kEarthGrey);
    kit.Polyline(Role::Ground, ground, Stroke{1.4});
    // The design grade line, dashed through the dip.
    kit.Polyline(Role::Dimension, {at({0, 0}), at({end, -sd * end})}, Stroke{0.5, Dash::Dashed});

    // Dimensions: the distances below the dip, the depths beside it.
    const double below = std::min(originY - lowY * sy + line * 1.5, box.Bottom() + line * 0.5);
    const auto across = [&](double from, double to, double y, const std::string& label) {
        const ScenePoint a{at({from, 0}).x, y}, b{at({to, 0}).x, y};
        kit.DimensionLine(a, b);
        kit.PlaceLabel(label, {(a.x + b.x) / 2, y});
    };
    across(0, A, below, "Approach distance " + approachText);
    across(A, A + Rs, below, "Reverse slope distance " + reverseText);
    if (T > 0 && T <= Rs)
        across(A + Rs - T, A + Rs, below + line * 2.2,
               "Tangent to tangent " + ValueLabel(Quantity::Length, d.m_tangentDistanceValue, d.m_tangentDistanceText, units));
    const ScenePoint cutTop = at({A, -sd * A}), cutBottom = at({A, -sa * A});
    kit.DimensionLine(cutTop, cutBottom);
    kit.PlaceLabel("Cut depth " + cutText, {cutTop.x, (cutTop.y + cutBottom.y) / 2});
    const ScenePoint deepest = at(low), depthTop = at({low.x, low.y + depth});
    // A depth of 0 or less (a design that cannot be built) has no line to draw.
    if (depth > 0)
        kit.DimensionLine(deepest, depthTop);
    kit.PlaceLabel("Actual dip depth " + depthText, {deepest.x, (deepest.y + depthTop.y) / 2});

    // The grades on their slopes, and the way the traffic goes.
    kit.PlaceLabel("Design grade " + NumberBoxText(d.m_designGrade) + "%", at({-run / 2, sd * run / 2}));
    kit.PlaceLabel("Approach grade " + ValueLabel(Quantity::Grade, d.m_approachGradeValue, d.m_approachGradeText, units),
                   at({A / 2, -sa * A / 2}));
    const Point reverseMid{(dip[dip.size() - (meet > top.x ? 3 : 2)].x + top.x) / 2, 0};
    kit.PlaceLabel("Reverse grade " + ValueLabel(Quantity::Grade, d.m_reverseGradeValue, d.m_reverseGradeText, units),
                   at({reverseMid.x, top.y - sr * (top.x - reverseMid.x)}));

    scene.description = "Design of the dip: approach distance " + approachText + ", reverse slope distance " +
                        reverseText + ", cut depth " + cutText + ", actual dip depth " + depthText + ".";
    if (!typedAs.empty())
        scene.description += " " + typedAs;
    return scene;
}

namespace {

bool Designed(const DipShown& dip) { return dip.design && DesignComputed(*dip.design); }

}  // namespace

Scene BuildDipScene(const DipShown& dip, const ClearanceProfile& profile, double width, double height)
{
    if (!Designed(dip)) {
        // A stopped Apply left older texts in the boxes: nothing of them is drawn.
        if (dip.design && !dip.check)
            return SentenceScene(kNoDesignComputed, width, height, dip.units);
        return BuildDipProfileScene(profile, width, height);
    }
    // Two views need room; a small picture shows the check, as before.
    if (dip.check && height < kLeastForBoth)
        return BuildDipProfileScene(profile, width, height);
    if (!dip.check)
        return BuildDipDesignScene(*dip.design, width, height, dip.units);
    // Both on the same ground: the design above, the check of the vehicle
    // over the transition below.
    Scene scene;
    scene.width = width;
    scene.height = height;
    const double split = height * 0.48;
    const Scene design = BuildDipDesignScene(*dip.design, width, split, dip.units);
    const Scene check = BuildDipProfileScene(profile, width, height - split);
    scene.drawing = design.drawing || check.drawing;
    scene.world = check.world;
    scene.world.originY += split;
    scene.description = design.description + " " + check.description;
    Append(scene, design, 0);
    Append(scene, check, split);
    return scene;
}

Scene BuildDipCadScene(const DipShown& dip, const ClearanceProfile& profile, double width, double height)
{
    if (Designed(dip)) {
        Scene design = BuildDipDesignScene(*dip.design, width, height, dip.units);
        if (design.drawing)
            return design;
    }
    if (dip.design && !dip.check)
        return BuildDipScene(dip, profile, width, height);
    return BuildDipProfileScene(profile, width, height);
}
