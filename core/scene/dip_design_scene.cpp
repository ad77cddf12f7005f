#include "core/scene/dip_design_scene.h"

#include "core/actions/inputs_read.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/scene/dip_profile_scene.h"
#include "core/scene/scene_kit.h"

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

// The design's numbers as the drawing draws them, grades as slopes, and the
// labels of its distances and depths.
struct DesignValues {
    double sd, sa, sr;      // the design, approach and reverse grades
    double C, A, Rs, T;     // the chord, approach, reverse slope and tangent distances
    double depth;           // the actual dip depth
    std::string approachText, reverseText, cutText, depthText;

    bool Drawable() const
    {
        const bool finite = std::isfinite(sd) && std::isfinite(sa) && std::isfinite(sr) && std::isfinite(C) &&
                            std::isfinite(A) && std::isfinite(Rs) && A >= 0 && Rs >= 0 && sa > sd && sr > -sd;
        return finite && A + Rs > 0 && !(A + Rs + C > kLongestDrawn);
    }
};

DesignValues Values(const DipDesignRecord& d, UnitSystem units)
{
    return {d.m_designGrade / 100.0,
            Shown(Quantity::Grade, d.m_approachGradeValue, d.m_approachGradeText, units) / 100.0,
            Shown(Quantity::Grade, d.m_reverseGradeValue, d.m_reverseGradeText, units) / 100.0,
            std::max(0.0, ParseNumber(d.m_chordLengthText)),
            Shown(Quantity::Length, d.m_approachDistanceValue, d.m_approachDistanceText, units),
            Shown(Quantity::Length, d.m_reverseSlopeDistanceValue, d.m_reverseSlopeDistanceText, units),
            Shown(Quantity::Length, d.m_tangentDistanceValue, d.m_tangentDistanceText, units),
            Shown(Quantity::Length, d.m_actualDipDepthValue, d.m_actualDipDepthText, units),
            ValueLabel(Quantity::Length, d.m_approachDistanceValue, d.m_approachDistanceText, units),
            ValueLabel(Quantity::Length, d.m_reverseSlopeDistanceValue, d.m_reverseSlopeDistanceText, units),
            ValueLabel(Quantity::Length, d.m_cutDepthValue, d.m_cutDepthText, units),
            ValueLabel(Quantity::Length, d.m_actualDipDepthValue, d.m_actualDipDepthText, units)};
}

// The dip in feet, the road falling at the design grade in the direction of
// travel, left to right, from the top of the approach at 0,0.
struct DipOutline {
    std::vector<Point> dip;    // the approach, the transition, the reverse slope and back to the grade
    std::vector<Point> road;   // the road before the dip
    std::vector<Point> after;  // and after it
    Point low, top;            // the lowest point, the top of the reverse slope
    double meet, end, run;     // where the road meets its grade line, where it ends, its runs each side
    double lowY, highY;        // of every point drawn
};

DipOutline Outline(const DesignValues& v)
{
    DipOutline o;
    o.dip = {{0, 0}, {v.A, -v.sa * v.A}};
    const double k = v.C > 0 ? (v.sa + v.sr) / (v.C + v.C) : 0.0;
    const int steps = 48;
    o.low = o.dip.back();
    for (int i = 1; v.C > 0 && i <= steps; ++i) {
        const double x = v.C * i / steps;
        const Point p{v.A + x, -v.sa * v.A - v.sa * x + k * x * x};
        o.dip.push_back(p);
        if (p.y < o.low.y)
            o.low = p;
    }
    o.top = {v.A + std::max(v.Rs, v.C), o.dip.back().y + v.sr * std::max(0.0, v.Rs - v.C)};
    o.dip.push_back(o.top);
    // The formulas end at the top of the reverse slope; the road is drawn
    // back down to its grade line at the approach grade from there.
    o.meet = (o.top.y + v.sa * o.top.x) / (v.sa - v.sd);
    if (o.meet > o.top.x)
        o.dip.push_back({o.meet, -v.sd * o.meet});
    o.end = std::max(o.meet, o.top.x);
    o.run = 0.12 * o.end;
    o.road = {{-o.run, v.sd * o.run}, {0, 0}};
    o.after = {{o.end, -v.sd * o.end}, {o.end + o.run, -v.sd * (o.end + o.run)}};
    // Every point drawn counts, the road at both ends too: uphill on its
    // design grade, the far end is the highest of all.
    // The actual dip depth is the solver's figure, not the drawn one: its
    // dimension up from the lowest point can reach above the road.
    o.lowY = o.low.y;
    o.highY = o.low.y + std::max(0.0, v.depth);
    for (const std::vector<Point>* part : {&o.road, &o.dip, &o.after}) {
        for (const Point& p : *part)
            o.highY = std::max(o.highY, p.y), o.lowY = std::min(o.lowY, p.y);
    }
    return o;
}

// The outline and the view that puts it in the picture, heights at a round
// exaggeration: what every step of the design's drawing draws from.
struct DesignFrame {
    const DipDesignRecord& d;
    UnitSystem units;
    DesignValues v;
    DipOutline o;
    std::string typedAs;  // what a box typed with more than its number held
    double typedLines;    // the lines that takes at the foot
    double titleLines;    // the title's, at the head
    double footLines;     // the note's on the road after the dip, at the foot
    SceneBox box;
    int exaggeration;
    double sx, sy, left, originY;

    ScenePoint At(Point p) const { return ScenePoint{left + (p.x + o.run) * sx, originY - p.y * sy}; }
    bool Usable() const { return sx > 0 && std::isfinite(sx) && std::isfinite(originY); }
};

const char* const kRoadAfterNote =
    "The road after the reverse slope is drawn back to its design grade at the approach grade.";

std::string DesignTitle(int exaggeration)
{
    return "Vertical exaggeration " + std::to_string(exaggeration) +
           "\xC3\x97. Design of the dip: the road as designed, down the approach grade and up the reverse grade.";
}

double LinesOf(const SceneKit& kit, const std::string& text, double width, bool bold = false)
{
    return static_cast<double>(std::max<std::size_t>(1, WrapText(text, kit.FontSize(), bold, width).size()));
}

DesignFrame Frame(const SceneKit& kit, const DipDesignRecord& d, UnitSystem units, const DesignValues& v)
{
    DesignFrame f{d, units, v, Outline(v), TypedAsNotes(d, units), 0.0, 1.0, 1.0, {}, 1, 0, 0, 0, 0};
    const double line = kit.Line();
    const double width = kit.Area().width, height = kit.Area().height;
    const double across = width - line * 4;
    // A box typed with more than its number says so at the foot, whole while
    // that leaves the dip most of its room: three lines, or a third of it.
    const double mostTyped = std::max(3.0, std::floor((height - line * 9) / 3 / line));
    f.typedLines = f.typedAs.empty()
                       ? 0.0
                       : std::min<double>(mostTyped, WrapText(f.typedAs, kit.FontSize(), false, across).size());
    // The title and the note wrap whole onto as many lines as they take; the
    // drawing gives up the room. The title names the exaggeration, which the
    // room decides: laid out again until the title keeps its lines.
    f.footLines = LinesOf(kit, kRoadAfterNote, across);
    const double length = f.o.end + 2 * f.o.run, rise = std::max(f.o.highY - f.o.lowY, length / 1000);
    for (int pass = 0; pass < 4; ++pass) {
        const double more = f.titleLines - 1 + f.footLines - 1;
        f.box = {line * 2, line * (3.2 + f.titleLines - 1), across, height - line * (9 + f.typedLines + more)};
        f.exaggeration = RoundExaggeration((f.box.height / rise) / (f.box.width / length), kMostExaggeration);
        const double title = LinesOf(kit, DesignTitle(f.exaggeration), across, true);
        // A smaller box never asks for a larger exaggeration: two passes do.
        if (title <= f.titleLines || pass == 3)
            break;
        f.titleLines = title;
    }
    f.sx = std::min(f.box.width / length, f.box.height / (rise * f.exaggeration));
    f.sy = f.sx * f.exaggeration;
    f.left = f.box.left + (f.box.width - length * f.sx) / 2;
    f.originY = f.box.top + f.box.height / 2 + (f.o.lowY + f.o.highY) / 2 * f.sy;
    return f;
}

// The notes at the head and the foot: the check below, if any, draws its own
// model of the dip; this is the road.
void Notes(SceneKit& kit, const DesignFrame& f)
{
    const double line = kit.Line();
    const double height = kit.Area().height;
    kit.WriteBlock(DesignTitle(f.exaggeration), SceneBox{f.box.left, line * 0.3, f.box.width, line * (f.titleLines + 0.2)},
                   kBlack, true);
    const double foot = height - line * (1.4 + f.footLines - 1);
    if (!f.typedAs.empty())
        kit.WriteBlock(f.typedAs, SceneBox{f.box.left, foot - line * f.typedLines, f.box.width, line * f.typedLines});
    kit.WriteBlock(kRoadAfterNote, SceneBox{f.box.left, foot, f.box.width, line * (f.footLines + 0.2)});
}

// The way the traffic goes, before any label takes its place.
void DirectionOfTravel(SceneKit& kit, const DesignFrame& f)
{
    const double line = kit.Line();
    const double left = f.box.left;
    const double arrowY = line * (2.2 + f.titleLines - 1);
    kit.Polyline(Role::Dimension, {{left, arrowY}, {left + 40, arrowY}}, Stroke{0.8});
    kit.Polygon(Role::Dimension, {{left + 44, arrowY}, {left + 38, arrowY - 2.5}, {left + 38, arrowY + 2.5}}, kBlack);
    kit.Text(SceneText{Role::Note, {left + 48, arrowY - line / 2}, Anchor::Left, "Direction of travel", kit.FontSize()});
}

// The earth under the finished road, the road, and the design grade line,
// dashed through the dip.
void Road(SceneKit& kit, const DesignFrame& f)
{
    std::vector<Point> surface = f.o.road;
    surface.insert(surface.end(), f.o.dip.begin() + 1, f.o.dip.end());
    surface.insert(surface.end(), f.o.after.begin(), f.o.after.end());
    std::vector<ScenePoint> ground;
    for (const Point& p : surface)
        ground.push_back(f.At(p));
    std::vector<ScenePoint> earth = ground;
    earth.push_back({ground.back().x, f.box.Bottom()});
    earth.push_back({ground.front().x, f.box.Bottom()});
    kit.Polygon(Role::Earth, earth, kEarthGrey);
    kit.Polyline(Role::Ground, ground, Stroke{1.4});
    kit.Polyline(Role::Dimension, {f.At({0, 0}), f.At({f.o.end, -f.v.sd * f.o.end})}, Stroke{0.5, Dash::Dashed});
}

// The distances, dimensioned below the dip.
void Distances(SceneKit& kit, const DesignFrame& f)
{
    const double line = kit.Line();
    const DesignValues& v = f.v;
    const double below = std::min(f.originY - f.o.lowY * f.sy + line * 1.5, f.box.Bottom() + line * 0.5);
    const auto across = [&](double from, double to, double y, const std::string& label) {
        const ScenePoint a{f.At({from, 0}).x, y}, b{f.At({to, 0}).x, y};
        kit.DimensionLine(a, b);
        kit.PlaceLabel(label, {(a.x + b.x) / 2, y});
    };
    across(0, v.A, below, "Approach distance " + v.approachText);
    across(v.A, v.A + v.Rs, below, "Reverse slope distance " + v.reverseText);
    if (v.T > 0 && v.T <= v.Rs)
        across(v.A + v.Rs - v.T, v.A + v.Rs, below + line * 2.2,
               "Tangent to tangent " +
                   ValueLabel(Quantity::Length, f.d.m_tangentDistanceValue, f.d.m_tangentDistanceText, f.units));
}

// The cut and the actual dip depth, dimensioned beside the dip.
void Depths(SceneKit& kit, const DesignFrame& f)
{
    const DesignValues& v = f.v;
    const ScenePoint cutTop = f.At({v.A, -v.sd * v.A}), cutBottom = f.At({v.A, -v.sa * v.A});
    kit.DimensionLine(cutTop, cutBottom);
    kit.PlaceLabel("Cut depth " + v.cutText, {cutTop.x, (cutTop.y + cutBottom.y) / 2});
    const ScenePoint deepest = f.At(f.o.low), depthTop = f.At({f.o.low.x, f.o.low.y + v.depth});
    // A depth of 0 or less (a design that cannot be built) has no line to draw.
    if (v.depth > 0)
        kit.DimensionLine(deepest, depthTop);
    kit.PlaceLabel("Actual dip depth " + v.depthText, {deepest.x, (deepest.y + depthTop.y) / 2});
}

// The grades on their slopes.
void Grades(SceneKit& kit, const DesignFrame& f)
{
    const DipDesignRecord& d = f.d;
    const DesignValues& v = f.v;
    const DipOutline& o = f.o;
    kit.PlaceLabel("Design grade " + NumberBoxText(d.m_designGrade) + "%", f.At({-o.run / 2, v.sd * o.run / 2}));
    kit.PlaceLabel("Approach grade " + ValueLabel(Quantity::Grade, d.m_approachGradeValue, d.m_approachGradeText, f.units),
                   f.At({v.A / 2, -v.sa * v.A / 2}));
    const Point reverseMid{(o.dip[o.dip.size() - (o.meet > o.top.x ? 3 : 2)].x + o.top.x) / 2, 0};
    kit.PlaceLabel("Reverse grade " + ValueLabel(Quantity::Grade, d.m_reverseGradeValue, d.m_reverseGradeText, f.units),
                   f.At({reverseMid.x, o.top.y - v.sr * (o.top.x - reverseMid.x)}));
}

std::string Description(const DesignFrame& f)
{
    const DesignValues& v = f.v;
    std::string text = "Design of the dip: approach distance " + v.approachText + ", reverse slope distance " +
                       v.reverseText + ", cut depth " + v.cutText + ", actual dip depth " + v.depthText + ".";
    if (!f.typedAs.empty())
        text += " " + f.typedAs;
    return text;
}

using DesignStep = void (*)(SceneKit&, const DesignFrame&);

// The design's elements in the order they are drawn: the notes and the
// arrow first, then the road, then the dimensions with their labels.
const DesignStep kDesignSteps[] = {Notes, DirectionOfTravel, Road, Distances, Depths, Grades};

}  // namespace

Scene BuildDipDesignScene(const DipDesignRecord& d, double width, double height, UnitSystem units)
{
    const DesignValues values = Values(d, units);
    if (!values.Drawable() || !DesignComputed(d))
        return SentenceScene(kNoDesignDrawn, width, height, units);
    Scene scene;
    scene.width = width;
    scene.height = height;
    SceneKit kit(scene);
    kit.SetUnits(units);
    const DesignFrame frame = Frame(kit, d, units, values);
    if (!frame.Usable())
        return SentenceScene(kNoDesignDrawn, width, height, units);
    scene.drawing = true;
    scene.world = {true, frame.left + frame.o.run * frame.sx, frame.originY, frame.sx, frame.sy,
                   "the top of the approach", units};
    for (const DesignStep step : kDesignSteps)
        step(kit, frame);
    scene.description = Description(frame);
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
