#include "core/scene/scene_kit.h"

#include "core/common/float_text.h"
#include "core/units/quantity.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr std::size_t kMostHatchLines = 4000;
const char* const kEllipsis = "\xE2\x80\xA6";
// Between a label's box and the picture's edge: a label never touches the
// frame a page or a report draws round the picture.
constexpr double kLabelMargin = 3.0;
constexpr double kLabelGap = 3.0;  // between a label and its anchor

bool SegmentsCross(ScenePoint p1, ScenePoint p2, ScenePoint q1, ScenePoint q2)
{
    const auto cross = [](ScenePoint o, ScenePoint a, ScenePoint b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const double d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2), d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SegmentCrossesBox(ScenePoint a, ScenePoint b, const SceneBox& box)
{
    if (box.Contains(a) || box.Contains(b))
        return true;
    const ScenePoint tl{box.left, box.top}, tr{box.Right(), box.top}, br{box.Right(), box.Bottom()},
        bl{box.left, box.Bottom()};
    return SegmentsCross(a, b, tl, tr) || SegmentsCross(a, b, tr, br) || SegmentsCross(a, b, br, bl) ||
           SegmentsCross(a, b, bl, tl);
}

// The text cut to fit the width, ending in an ellipsis.
std::string CutToWidth(const std::string& text, double size, bool bold, double width)
{
    if (TextWidth(text, size, bold) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty() && TextWidth(cut + kEllipsis, size, bold) > width) {
        cut.pop_back();
        // Never leave half a UTF-8 character.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0)
            cut.pop_back();
    }
    return cut + kEllipsis;
}

}  // namespace

double RoundLength(double atMost)
{
    if (!(atMost > 0) || !std::isfinite(atMost))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(atMost)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= atMost)
            return step * power;
    }
    return power;
}

double RoundLengthUp(double atLeast)
{
    if (!(atLeast > 0) || !std::isfinite(atLeast))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(atLeast)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= atLeast)
            return step * power;
    }
    return 10.0 * power;
}

int RoundExaggeration(double fill, int most)
{
    int chosen = 1;
    for (int step : {2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
        if (step <= fill && step <= most)
            chosen = step;
    }
    return chosen;
}

std::string PlainDigits(double value)
{
    if (!std::isfinite(value))
        return "undefined";
    // The shortest digits that read back, then written out in full.
    return ShortestFixedText(value);
}

SceneKit::SceneKit(Scene& scene, double fontSize) : m_scene(scene), m_fontSize(fontSize) {}

void SceneKit::Polyline(Role role, std::vector<ScenePoint> points, Stroke stroke, bool obstacle)
{
    if (obstacle)
        AddObstacle(points);
    m_scene.items.push_back(ScenePolyline{role, std::move(points), stroke});
}

void SceneKit::Polygon(Role role, std::vector<ScenePoint> points, Colour fill)
{
    m_scene.items.push_back(ScenePolygon{role, std::move(points), fill});
}

void SceneKit::Circle(Role role, ScenePoint centre, double radius, Stroke stroke, bool filled)
{
    AddObstacle(SceneBox{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    m_scene.items.push_back(SceneCircle{role, centre, radius, stroke, filled});
}

void SceneKit::Arc(const SceneArc& arc)
{
    AddObstacle(arc.Points(64));
    m_scene.items.push_back(arc);
}

void SceneKit::Text(SceneText text, bool obstacle)
{
    if (obstacle)
        m_taken.push_back(text.Bounds());
    m_scene.items.push_back(std::move(text));
}

void SceneKit::AddObstacle(const std::vector<ScenePoint>& polyline)
{
    constexpr std::size_t kRun = 16;
    for (std::size_t start = 1; start < polyline.size(); start += kRun) {
        Run run;
        double left = polyline[start - 1].x, right = left, top = polyline[start - 1].y, bottom = top;
        for (std::size_t i = start; i < std::min(polyline.size(), start + kRun); ++i) {
            run.segments.push_back({polyline[i - 1], polyline[i]});
            left = std::min(left, polyline[i].x);
            right = std::max(right, polyline[i].x);
            top = std::min(top, polyline[i].y);
            bottom = std::max(bottom, polyline[i].y);
        }
        run.box = {left, top, right - left, bottom - top};
        m_lines.push_back(std::move(run));
    }
}

void SceneKit::AddObstacle(const SceneBox& box) { m_taken.push_back(box); }

SceneBox SceneKit::LabelArea() const
{
    return {kLabelMargin, kLabelMargin, m_scene.width - 2 * kLabelMargin, m_scene.height - 2 * kLabelMargin};
}

bool SceneKit::IsFree(const SceneBox& box) const
{
    if (!LabelArea().Contains(box))
        return false;
    for (const SceneBox& taken : m_taken) {
        if (taken.Intersects(box))
            return false;
    }
    for (const Run& run : m_lines) {
        // Touching boxes count: a flat run has a box of no height.
        if (run.box.left > box.Right() || run.box.Right() < box.left || run.box.top > box.Bottom() ||
            run.box.Bottom() < box.top)
            continue;
        for (const Segment& line : run.segments) {
            if (SegmentCrossesBox(line.a, line.b, box))
                return false;
        }
    }
    return true;
}

SceneBox SceneKit::Placed(const std::string& text, ScenePoint anchor, Colour colour, bool bold, const SceneBox& box,
                          bool leader, bool opaque)
{
    if (leader) {
        // From the box's nearest edge to the anchor, thin, and in the way
        // of later labels like any line.
        const ScenePoint from{std::clamp(anchor.x, box.left, box.Right()), std::clamp(anchor.y, box.top, box.Bottom())};
        if (std::hypot(anchor.x - from.x, anchor.y - from.y) > 1.0) {
            m_leaders.push_back({from, anchor});
            Polyline(Role::Dimension, {from, anchor}, Stroke{0.3, Dash::Solid, colour});
            Circle(Role::Dimension, anchor, 0.8, Stroke{0.3, Dash::Solid, colour}, false);
        }
    }
    SceneText label{Role::Label, {box.left + 1.0, box.top}, Anchor::Left, text, m_fontSize, bold, colour};
    label.opaque = opaque;
    Text(label);
    return box;
}

bool SceneKit::LeaderClear(ScenePoint anchor, const SceneBox& box) const
{
    const ScenePoint from{std::clamp(anchor.x, box.left, box.Right()), std::clamp(anchor.y, box.top, box.Bottom())};
    return std::none_of(m_taken.begin(), m_taken.end(), [&](const SceneBox& taken) {
        // The mark at the anchor itself is what the leader points to.
        return !taken.Contains(anchor) && SegmentCrossesBox(from, anchor, taken);
    });
}

// Around the anchor, nearest first: right, above, left, below, then the
// corners, then further out, where it needs a leader back that crosses no
// other text.
std::optional<SceneKit::NearPlace> SceneKit::FreeNear(ScenePoint anchor, double w, double h, bool leader) const
{
    for (int ring = 0; ring < 12; ++ring) {
        const double d = kLabelGap + ring * h * 0.75;
        const ScenePoint corners[] = {
            {anchor.x + d, anchor.y - h / 2},     {anchor.x - w / 2, anchor.y - d - h},
            {anchor.x - d - w, anchor.y - h / 2}, {anchor.x - w / 2, anchor.y + d},
            {anchor.x + d, anchor.y - d - h},     {anchor.x - d - w, anchor.y - d - h},
            {anchor.x - d - w, anchor.y + d},     {anchor.x + d, anchor.y + d},
        };
        for (ScenePoint corner : corners) {
            const SceneBox box{corner.x, corner.y, w, h};
            if (IsFree(box) && (!(leader || ring > 2) || LeaderClear(anchor, box)))
                return NearPlace{box, ring};
        }
    }
    return std::nullopt;
}

// The place nearest the anchor anywhere in the picture where clear holds,
// searched on a grid of steps this long. At most 40 by 30 places a line
// apart, or 160 by 120 finer ones: the search stays quick however many lines.
template <class Clear>
std::optional<SceneBox> SceneKit::NearestOnGrid(ScenePoint anchor, double w, double h, double step,
                                                const Clear& clear) const
{
    const double most = step < h ? 4.0 : 1.0;
    const int columns = static_cast<int>(std::min(40.0 * most, std::max(1.0, (m_scene.width - w) / step)));
    const int rows = static_cast<int>(std::min(30.0 * most, std::max(1.0, (m_scene.height - h) / step)));
    std::optional<SceneBox> nearest;
    double nearestDistance = 0;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const SceneBox box{kLabelMargin + (m_scene.width - w - 2 * kLabelMargin) * column / columns,
                               kLabelMargin + (m_scene.height - h - 2 * kLabelMargin) * row / rows, w, h};
            const double distance = std::hypot(box.left + w / 2 - anchor.x, box.top + h / 2 - anchor.y);
            if ((!nearest || distance < nearestDistance) && clear(box)) {
                nearest = box;
                nearestDistance = distance;
            }
        }
    }
    return nearest;
}

bool SceneKit::ClearOfTexts(const SceneBox& box) const
{
    // A label laid over the lines still leaves the leaders whole.
    return LabelArea().Contains(box) &&
           std::none_of(m_taken.begin(), m_taken.end(), [&box](const SceneBox& t) { return t.Intersects(box); }) &&
           std::none_of(m_leaders.begin(), m_leaders.end(),
                        [&box](const Segment& s) { return SegmentCrossesBox(s.a, s.b, box); });
}

SceneBox SceneKit::PlaceLabel(const std::string& text, ScenePoint anchor, Colour colour, bool bold, bool alwaysLeader)
{
    const std::string shown = CutToWidth(text, m_fontSize, bold, m_scene.width - 2 * kLabelMargin - 2.0);
    const double w = TextWidth(shown, m_fontSize, bold) + 2.0;
    const double h = Line();
    if (const std::optional<NearPlace> near = FreeNear(anchor, w, h, alwaysLeader))
        return Placed(shown, anchor, colour, bold, near->box, alwaysLeader || near->ring > 2);
    // Nothing clear near it: the clear place nearest to it anywhere in the
    // picture, its leader crossing no other text; failing that, the nearest
    // place clear of every other text, on a white ground over the lines.
    const auto isFree = [this, anchor](const SceneBox& box) { return IsFree(box) && LeaderClear(anchor, box); };
    if (const std::optional<SceneBox> place = NearestOnGrid(anchor, w, h, h, isFree))
        return Placed(shown, anchor, colour, bold, *place, true);
    // Over the lines, the gaps between the other texts are looked for
    // closely: a crowded small picture has few, and narrow.
    const auto clearOfTexts = [this, anchor](const SceneBox& box) {
        return ClearOfTexts(box) && LeaderClear(anchor, box);
    };
    if (const std::optional<SceneBox> over = NearestOnGrid(anchor, w, h, h / 4, clearOfTexts))
        return Placed(shown, anchor, colour, bold, *over, true, true);
    const auto clearOfTextsAlone = [this](const SceneBox& box) { return ClearOfTexts(box); };
    if (const std::optional<SceneBox> over = NearestOnGrid(anchor, w, h, h / 4, clearOfTextsAlone))
        return Placed(shown, anchor, colour, bold, *over, true, true);
    // Nowhere clear at all: right of the anchor, kept inside the picture,
    // on a white ground so it still reads.
    SceneBox box{anchor.x + kLabelGap, anchor.y - h / 2, w, h};
    box.left = std::max(kLabelMargin, std::min(box.left, m_scene.width - w - kLabelMargin));
    box.top = std::max(kLabelMargin, std::min(box.top, m_scene.height - h - kLabelMargin));
    SceneText label{Role::Label, {box.left + 1.0, box.top}, Anchor::Left, shown, m_fontSize, bold, colour};
    label.opaque = true;
    Text(label);
    return box;
}

double SceneKit::WriteBlock(const std::string& text, const SceneBox& box, Colour colour, bool bold, Role role)
{
    std::vector<std::string> lines = WrapText(text, m_fontSize, bold, box.width);
    const double h = Line();
    const std::size_t fit = static_cast<std::size_t>(std::max(0.0, std::floor(box.height / h)));
    if (lines.size() > fit) {
        lines.resize(fit);
        if (!lines.empty())
            lines.back() = CutToWidth(lines.back() + kEllipsis, m_fontSize, bold, box.width);
    }
    double y = box.top;
    for (std::string& line : lines) {
        line = CutToWidth(line, m_fontSize, bold, box.width);
        Text(SceneText{role, {box.left, y}, Anchor::Left, line, m_fontSize, bold, colour});
        y += h;
    }
    return y - box.top;
}

void SceneKit::WriteSentence(const std::string& sentence)
{
    const double side = m_scene.width * 0.1;
    const double width = m_scene.width - 2 * side;
    const std::vector<std::string> lines = WrapText(sentence, m_fontSize, false, width);
    const double h = Line();
    const double most = std::floor(m_scene.height / h);
    const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(std::max(0.0, most)));
    double y = (m_scene.height - h * static_cast<double>(shown)) / 2;
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string line = CutToWidth(lines[i], m_fontSize, false, width);
        Text(SceneText{Role::Note, {m_scene.width / 2, y}, Anchor::Centre, line, m_fontSize});
        y += h;
    }
}

void SceneKit::Hatch(Role role, const std::vector<ScenePoint>& polygon, double spacing, Stroke stroke, bool crossed)
{
    if (polygon.size() < 3 || !(spacing > 0))
        return;
    double left = polygon[0].x, right = left, top = polygon[0].y, bottom = top;
    for (ScenePoint p : polygon) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Only what can show: a polygon may reach far beyond the picture.
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, m_scene.width);
    bottom = std::min(bottom, m_scene.height);
    if (!(right > left) || !(bottom > top))
        return;
    spacing = std::max(spacing, (right - left + bottom - top) / kMostHatchLines);
    // A line x + sign * y = c crosses the edges whose ends lie on either side
    // of c. The edges are taken in the order their lower end comes, so that
    // each line looks only at the edges it can cross: a swept path's band has
    // hundreds of them.
    struct Edge {
        double low, high;  // of x + sign * y at its two ends
        ScenePoint a, b;
    };
    std::vector<Edge> edges;
    std::vector<const Edge*> active;
    std::vector<double> xs;
    for (int way = 0; way < (crossed ? 2 : 1); ++way) {
        // Lines x + y = c one way, x - y = c the other.
        const double sign = way == 0 ? 1.0 : -1.0;
        const double from = way == 0 ? left + top : left - bottom;
        const double to = way == 0 ? right + bottom : right - top;
        edges.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const ScenePoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const double va = a.x + sign * a.y, vb = b.x + sign * b.y;
            edges.push_back(Edge{std::min(va, vb), std::max(va, vb), a, b});
        }
        std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.low < q.low; });
        std::size_t next = 0;
        active.clear();
        for (double c = from + spacing / 2; c < to; c += spacing) {
            for (; next < edges.size() && edges[next].low < c; ++next)
                active.push_back(&edges[next]);
            // An edge crosses while one end is below c and the other not.
            active.erase(std::remove_if(active.begin(), active.end(), [c](const Edge* e) { return e->high < c; }),
                         active.end());
            // Where the line crosses the polygon's edges, by x.
            xs.clear();
            for (const Edge* e : active) {
                const ScenePoint a = e->a, b = e->b;
                const double fa = a.x + sign * a.y - c, fb = b.x + sign * b.y - c;
                if ((fa < 0) != (fb < 0))
                    xs.push_back(a.x + (b.x - a.x) * fa / (fa - fb));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const double x1 = std::max(xs[i], left), x2 = std::min(xs[i + 1], right);
                if (x2 > x1)
                    m_scene.items.push_back(
                        ScenePolyline{role, {{x1, (c - x1) * sign}, {x2, (c - x2) * sign}}, stroke});
            }
        }
    }
}

SceneBox SceneKit::ScaleBar(ScenePoint bottomLeft, double pointsPerFoot, double minWidth)
{
    // A round number of the drawing's own unit.
    const Unit& unit = UnitOf(Quantity::Length, m_units);
    const double pointsPerUnit = pointsPerFoot / unit.factor;
    const double units = RoundLengthUp(minWidth / pointsPerUnit);
    const double length = units * pointsPerUnit;
    const double height = 4.0;
    const double h = Line();
    const double barTop = bottomLeft.y - h - height;
    // Two halves, one filled, so the bar reads in black and white.
    const double x = bottomLeft.x;
    Polygon(Role::ScaleBar, {{x, barTop}, {x + length / 2, barTop}, {x + length / 2, barTop + height}, {x, barTop + height}},
            kBlack);
    Polyline(Role::ScaleBar,
             {{x, barTop}, {x + length, barTop}, {x + length, barTop + height}, {x, barTop + height}, {x, barTop}},
             Stroke{0.5}, false);
    const double textTop = barTop + height;
    const std::string end = PlainDigits(units) + unit.suffix;
    Text(SceneText{Role::ScaleBar, {x, textTop}, Anchor::Centre, "0", m_fontSize}, false);
    const double endWidth = TextWidth(end, m_fontSize);
    // The middle figure only where it clears its neighbours.
    const std::string half = PlainDigits(units / 2);
    if (TextWidth(half, m_fontSize) / 2 + endWidth / 2 + 4.0 < length / 2)
        Text(SceneText{Role::ScaleBar, {x + length / 2, textTop}, Anchor::Centre, half, m_fontSize}, false);
    Text(SceneText{Role::ScaleBar, {x + length, textTop}, Anchor::Centre, end, m_fontSize}, false);
    const SceneBox box{x - TextWidth("0", m_fontSize), barTop, length + endWidth / 2 + TextWidth("0", m_fontSize),
                       height + h};
    m_taken.push_back(box);
    return box;
}

void SceneKit::DimensionLine(ScenePoint a, ScenePoint b)
{
    Polyline(Role::Dimension, {a, b}, Stroke{0.4});
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0))
        return;
    // Arrowheads 4 points long, or shorter on a short line.
    const double head = std::min(4.0, length / 3);
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    for (const auto& [tip, sign] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
        const ScenePoint back{tip.x + sign * ux * head, tip.y + sign * uy * head};
        Polygon(Role::Dimension, {tip, {back.x - uy * head / 3, back.y + ux * head / 3}, {back.x + uy * head / 3, back.y - ux * head / 3}},
                kBlack);
    }
}

SceneBox SceneKit::NorthArrow(ScenePoint top, double length)
{
    const double half = length * 0.22;
    const double h = LineHeight(m_fontSize);
    const ScenePoint tip{top.x, top.y + h};
    const double base = tip.y + length;
    const ScenePoint notch{tip.x, base - length * 0.3};
    // Half filled, half open: the conventional arrow, clear in black and white.
    Polygon(Role::NorthArrow, {tip, {tip.x - half, base}, notch}, kBlack);
    Polygon(Role::NorthArrow, {tip, {tip.x + half, base}, notch}, kWhite);
    Polyline(Role::NorthArrow, {tip, {tip.x - half, base}, notch, {tip.x + half, base}, tip}, Stroke{0.5}, false);
    Text(SceneText{Role::NorthArrow, top, Anchor::Centre, "N", m_fontSize, true}, false);
    const SceneBox box{top.x - half - 2.0, top.y, 2 * half + 4.0, h + length};
    m_taken.push_back(box);
    return box;
}

bool IsFinite(const Scene& scene)
{
    const auto finite = [](ScenePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (const SceneItem& item : scene.items) {
        bool ok = true;
        std::visit(
            [&](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, ScenePolyline> || std::is_same_v<T, ScenePolygon>) {
                    ok = std::all_of(i.points.begin(), i.points.end(), finite);
                } else if constexpr (std::is_same_v<T, SceneCircle>) {
                    ok = finite(i.centre) && std::isfinite(i.radius);
                } else if constexpr (std::is_same_v<T, SceneArc>) {
                    ok = finite(i.centre) && std::isfinite(i.radius) && std::isfinite(i.startAngle) &&
                         std::isfinite(i.sweep);
                } else {
                    ok = finite(i.at);
                }
            },
            item);
        if (!ok)
            return false;
    }
    return std::isfinite(scene.width) && std::isfinite(scene.height);
}

Scene SentenceScene(const std::string& sentence, double widthPoints, double heightPoints, UnitSystem units)
{
    Scene scene;
    scene.width = widthPoints;
    scene.height = heightPoints;
    scene.description = sentence;
    SceneKit kit(scene);
    kit.SetUnits(units);
    kit.WriteSentence(sentence);
    return scene;
}
