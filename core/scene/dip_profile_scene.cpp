#include "core/scene/dip_profile_scene.h"

#include "core/common/number_text.h"
#include "core/scene/scene_kit.h"
#include "core/units/units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostTicks = 40;
// The ground of a check may be nearly flat over a long chord.
constexpr int kMostExaggeration = 10000;

class ProfileView {
public:
    ProfileView(double fromX, double toX, double lowY, double highY, const SceneBox& box) : m_box(box)
    {
        const double length = std::max(toX - fromX, 1e-9);
        const double height = std::max(highY - lowY, 1e-9);
        m_exaggeration = RoundExaggeration((box.height / height) / (box.width / length), kMostExaggeration);
        m_scaleX = std::min(box.width / length, box.height / (height * m_exaggeration));
        m_scaleY = m_scaleX * m_exaggeration;
        m_fromX = fromX;
        // Centred up and down in the box.
        m_originY = box.top + box.height / 2 + (lowY + highY) / 2 * m_scaleY;
        m_left = box.left + (box.width - length * m_scaleX) / 2;
    }
    ScenePoint operator()(double x, double y) const { return {X(x), Y(y)}; }
    double X(double x) const { return m_left + (x - m_fromX) * m_scaleX; }
    double Y(double y) const { return m_originY - y * m_scaleY; }
    double FeetAtY(double pointY) const { return (m_originY - pointY) / m_scaleY; }
    int Exaggeration() const { return m_exaggeration; }
    const SceneBox& Box() const { return m_box; }
    bool Usable() const
    {
        return std::isfinite(m_scaleX) && std::isfinite(m_scaleY) && m_scaleX > 0 && m_scaleY > 0 &&
               std::isfinite(m_originY) && std::isfinite(m_left);
    }
    WorldFrame World() const { return {true, X(0.0), Y(0.0), m_scaleX, m_scaleY, "the start of the approach"}; }

private:
    SceneBox m_box;
    int m_exaggeration = 1;
    double m_scaleX = 1, m_scaleY = 1, m_fromX = 0, m_originY = 0, m_left = 0;
};

std::string Number(double value)
{
    // Tick labels: plain digits, at most 8 significant.
    const double rounded = std::fabs(value) < 1e-9 ? 0.0 : value;
    std::string text = PlainDigits(std::stod(std::to_string(rounded)));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// A typed length with its unit, as its box shows it.
std::string TypedLength(double feet, UnitSystem units)
{
    if (units == UnitSystem::Metric)
        return InputText(Quantity::Length, feet, units) + " m";
    return PlainDigits(feet) + " ft";
}

void Axes(SceneKit& kit, const ProfileView& view, double fromX, double toX, double lowY, double highY)
{
    const SceneBox& box = view.Box();
    kit.Polyline(Role::Axis,
                 {{box.left, box.top}, {box.Right(), box.top}, {box.Right(), box.Bottom()}, {box.left, box.Bottom()},
                  {box.left, box.top}},
                 Stroke{0.5});
    const double tick = 3.0;
    const double line = kit.Line();
    // The ticks at round numbers of the drawing's unit; the view is in feet.
    const UnitSystem units = kit.Units();
    const auto shown = [units](double feet) { return FeetIn(units, feet); };
    const auto feet = [units](double shownLength) {
        return units == UnitSystem::Metric ? MetresToFeet(shownLength) : shownLength;
    };
    const double perUnitX = view.X(feet(1.0)) - view.X(0.0);
    const double perUnitY = view.Y(0.0) - view.Y(feet(1.0));
    fromX = shown(fromX);
    toX = shown(toX);
    lowY = shown(lowY);
    highY = shown(highY);
    // Steps wide enough for their labels.
    const double widest = TextWidth(Number(toX), kit.FontSize()) + TextWidth("00", kit.FontSize());
    const double xStep = RoundLengthUp(std::max((toX - fromX) / 8, widest / perUnitX));
    const double firstX = std::ceil(fromX / xStep) * xStep;
    for (int i = 0; i <= kMostTicks; ++i) {
        const double x = firstX + i * xStep;
        if (x > toX + xStep * 1e-9)
            break;
        const double px = view.X(feet(x));
        if (px < box.left - 0.5 || px > box.Right() + 0.5)
            continue;
        kit.Polyline(Role::Axis, {{px, box.Bottom()}, {px, box.Bottom() + tick}}, Stroke{0.5});
        kit.Text(SceneText{Role::Axis, {px, box.Bottom() + tick}, Anchor::Centre, Number(x), kit.FontSize()});
    }
    // Steps tall enough for their labels.
    const double yStep = RoundLengthUp(std::max((highY - lowY) / 8, line * 1.6 / perUnitY));
    const double top = shown(view.FeetAtY(box.top)), bottom = shown(view.FeetAtY(box.Bottom()));
    const double firstY = std::ceil(bottom / yStep) * yStep;
    for (int i = 0; i <= kMostTicks; ++i) {
        const double y = firstY + i * yStep;
        if (y > top + yStep * 1e-9)
            break;
        const double py = view.Y(feet(y));
        kit.Polyline(Role::Axis, {{box.left - tick, py}, {box.left, py}}, Stroke{0.5});
        kit.Text(SceneText{Role::Axis, {box.left - tick - 1.0, py - line / 2}, Anchor::Right, Number(y), kit.FontSize()});
    }
    kit.Text(SceneText{Role::Axis, {box.left + box.width / 2, box.Bottom() + tick + line}, Anchor::Centre,
                       std::string("Distance along the road, ") + LengthSymbol(units), kit.FontSize()});
    SceneText title{Role::Axis, {box.left - tick - TextWidth("-00.00", kit.FontSize()) - line * 2.2, box.top + box.height / 2},
                    Anchor::Centre, std::string("Height, ") + LengthSymbol(units), kit.FontSize()};
    title.vertical = true;
    kit.Text(title);
}

}  // namespace

const char* const kCheckViewTitle =
    "Clearance check, as the check models it: the vehicle crossing the break between the approach grade and the "
    "reverse grade, drawn as a crest.";

Scene BuildDipProfileScene(const ClearanceProfile& profile, double width, double height)
{
    if (!profile.drawable)
        return SentenceScene(profile.reason, width, height, profile.units);
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.description = profile.Description();
    SceneKit kit(scene);
    kit.SetUnits(profile.units);
    const UnitSystem units = profile.units;
    const std::string gapText = profile.minClearanceText + " " + SmallLengthSymbol(units);

    const double line = kit.Line();
    // Two lines at the head say what this view is: the check's model of the dip.
    const SceneBox box{TextWidth("-00.00", kit.FontSize()) + line * 3.5, line * 3.2,
                       width - TextWidth("-00.00", kit.FontSize()) - line * 4.5, height - line * 9.7};
    const GroundProfile& ground = profile.ground;
    const ClearanceFinding& v = profile.vehicle;
    const int budget = static_cast<int>(std::clamp(box.width / 0.5, 16.0, 4000.0));
    const std::vector<ProfilePoint> points = ground.Sample(profile.fromX, profile.toX, budget);

    double lowY = points.front().y, highY = lowY;
    for (const ProfilePoint& pt : points) {
        lowY = std::min(lowY, pt.y);
        highY = std::max(highY, pt.y);
    }
    if (profile.hasVehicle) {
        highY = std::max({highY, v.rearY + v.lift, v.frontY + v.lift});
        lowY = std::min({lowY, v.rearY + v.lift, v.frontY + v.lift});
    }
    // Some air above and earth below, and never a flat line filling the box.
    const double span = std::max(highY - lowY, (profile.toX - profile.fromX) / 1000.0);
    highY += span * 0.25;
    lowY -= span * 0.06;
    const ProfileView view(profile.fromX, profile.toX, lowY, highY, box);
    if (!(box.width > 0) || !(box.height > 0) || !std::isfinite(span) || !std::isfinite(highY) ||
        !std::isfinite(lowY) || !view.Usable()) {
        scene.items.clear();
        kit.WriteSentence("These grades give heights too large to draw.");
        return scene;
    }
    scene.drawing = true;
    scene.world = view.World();
    scene.world.units = units;

    // The notes first, at the foot and the head, so no label lands on them.
    std::string notes;
    if (profile.hasVehicle) {
        notes = "Vehicle " + TypedLength(profile.vehicleLength, units) + " long";
        // The check measures the vehicle by its length's square.
        if (profile.vehicleLength < 0)
            notes += " (checked as " + TypedLength(-profile.vehicleLength, units) + ")";
        notes += ", clearance " + TypedLength(profile.vehicleClearance, units) + ". ";
        if (v.bottomsOut)
            notes += "It bottoms out " + profile.contactDistanceText + " from its front wheel (minimum clearance " +
                     gapText + ").";
        else if (v.contactFound)
            notes += "Minimum clearance " + gapText + ", " + profile.contactDistanceText + " from its front wheel.";
        else
            notes += "No point under it comes closer than its clearance (" + gapText + ").";
    } else {
        notes = profile.noVehicleReason;
    }
    const bool red = profile.hasVehicle && v.bottomsOut;
    kit.WriteBlock(notes, SceneBox{box.left, box.Bottom() + line * 3.4, box.width, line * 2.8}, red ? kContactRed : kBlack,
                   red);
    const std::string exaggeration = view.Exaggeration() == 1
                                         ? "True scale: heights not exaggerated. "
                                         : "Vertical exaggeration " + std::to_string(view.Exaggeration()) + "\xC3\x97. ";
    kit.WriteBlock(exaggeration + kCheckViewTitle, SceneBox{box.left, line * 0.4, box.width, line * 2.4}, kBlack, true);

    Axes(kit, view, profile.fromX, profile.toX, lowY, highY);

    std::vector<ScenePoint> groundLine;
    groundLine.reserve(points.size());
    for (const ProfilePoint& pt : points)
        groundLine.push_back(view(pt.x, pt.y));
    // The earth under the ground, down to the box's foot, clipped to the box.
    std::vector<ScenePoint> earth;
    for (ScenePoint p : groundLine)
        earth.push_back({p.x, std::clamp(p.y, box.top, box.Bottom())});
    earth.push_back({groundLine.back().x, box.Bottom()});
    earth.push_back({groundLine.front().x, box.Bottom()});
    kit.Polygon(Role::Earth, earth, kEarthGrey);
    // Where the transition begins and ends.
    for (double x : {ground.TransitionStart(), ground.TransitionEnd()}) {
        const double y = std::clamp(view.Y(ground.HeightAt(x)), box.top, box.Bottom());
        kit.Polyline(Role::Ground, {{view.X(x), y}, {view.X(x), box.Bottom()}}, Stroke{0.4, Dash::Dashed});
    }
    std::vector<ScenePoint> clipped;
    for (ScenePoint p : groundLine)
        clipped.push_back({p.x, std::clamp(p.y, box.top, box.Bottom())});
    kit.Polyline(Role::Ground, clipped, Stroke{1.4});

    if (profile.hasVehicle) {
        const ScenePoint rear = view(v.rearX, v.rearY), front = view(v.frontX, v.frontY);
        const ScenePoint rearUnder = view(v.rearX, v.rearY + v.lift), frontUnder = view(v.frontX, v.frontY + v.lift);
        const auto underside = [&](double x) { return v.rearY + v.slope * (x - v.rearX) + v.lift; };

        // The underside below the ground: red, cross-hatched for black and
        // white, over all of the ground above it, the straight grades too.
        if (v.bottomsOut) {
            std::vector<ScenePoint> above, below;
            const int samples = budget;
            for (int i = 0; i <= samples; ++i) {
                const double x = v.rearX + (v.frontX - v.rearX) * i / samples;
                const double g = ground.HeightAt(x), u = underside(x);
                if (g > u) {
                    above.push_back(view(x, g));
                    below.push_back(view(x, u));
                }
            }
            if (!above.empty()) {
                std::vector<ScenePoint> region = above;
                region.insert(region.end(), below.rbegin(), below.rend());
                kit.Polygon(Role::Contact, region, kContactRed);
                std::vector<ScenePoint> outline = region;
                outline.push_back(region.front());
                kit.Polyline(Role::Contact, outline, Stroke{0.8, Dash::Solid, kContactRed}, false);
                kit.Hatch(Role::Contact, region, 2.5, Stroke{0.3}, true);
            }
        }

        kit.Polyline(Role::Vehicle, {rear, front}, Stroke{0.5, Dash::Dashed});
        kit.Polyline(Role::Vehicle, {rearUnder, frontUnder}, Stroke{2.0, Dash::Solid, v.bottomsOut ? kContactRed : kBlack});
        kit.Polyline(Role::Vehicle, {rear, rearUnder}, Stroke{0.8});
        kit.Polyline(Role::Vehicle, {front, frontUnder}, Stroke{0.8});
        const double wheel = 4.0;
        for (ScenePoint w : {rear, front})
            kit.Circle(Role::Vehicle, {w.x, w.y - wheel}, wheel, Stroke{1.0});

        // The point of the minimum and its gap.
        const ScenePoint point = view(v.pointX, v.pointY);
        const ScenePoint over{point.x, view.Y(v.pointY + v.gap)};
        const double m = 3.5;
        if (v.bottomsOut) {
            kit.Polyline(Role::Contact, {{point.x - m, point.y - m}, {point.x + m, point.y + m}},
                         Stroke{1.6, Dash::Solid, kContactRed});
            kit.Polyline(Role::Contact, {{point.x - m, point.y + m}, {point.x + m, point.y - m}},
                         Stroke{1.6, Dash::Solid, kContactRed});
            kit.PlaceLabel("BOTTOMS OUT, " + gapText, point, kContactRed, true);
        } else {
            kit.Polyline(Role::Vehicle, {point, over}, Stroke{0.8});
            kit.Polygon(Role::Vehicle, {point, {point.x - m / 2, point.y - m}, {point.x + m / 2, point.y - m}}, kBlack);
            kit.AddObstacle(SceneBox{point.x - m / 2, point.y - m, m, m});
            const std::string gap = v.contactFound ? gapText : "\xE2\x89\xA5 " + gapText;
            kit.PlaceLabel(gap, {(point.x + over.x) / 2, (point.y + over.y) / 2});
        }
        kit.PlaceLabel("Rear wheel", rearUnder);
        kit.PlaceLabel("Front wheel", frontUnder);
    }

    // The pieces and their grades.
    const double approachMid = (profile.fromX + ground.TransitionStart()) / 2;
    const double reverseMid = (ground.TransitionEnd() + profile.toX) / 2;
    const double transitionMid = (ground.TransitionStart() + ground.TransitionEnd()) / 2;
    // Named as the check models them, so no one takes them for the design's.
    kit.PlaceLabel("Approach grade " + profile.approachGradeText + ", rising", view(approachMid, ground.HeightAt(approachMid)));
    kit.PlaceLabel("Transition, chord " + profile.chordLengthText,
                   view(transitionMid, ground.HeightAt(transitionMid)));
    kit.PlaceLabel("Reverse grade " + profile.reverseGradeText + ", falling", view(reverseMid, ground.HeightAt(reverseMid)));
    return scene;
}
