#include "core/scene/dip_profile_scene.h"

#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/scene/scene_kit.h"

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
    const char* const suffix = UnitOf(Quantity::Length, units).suffix;
    if (units == UnitSystem::Metric)
        return InputText(Quantity::Length, feet, units) + suffix;
    return PlainDigits(feet) + suffix;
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
        // The last figure under its tick, or as near as keeps it off the frame.
        const std::string figure = Number(x);
        const double clear = kit.LabelArea().Right() - 1.0 - TextWidth(figure, kit.FontSize()) / 2;
        kit.Text(SceneText{Role::Axis, {std::min(px, clear), box.Bottom() + tick}, Anchor::Centre, figure, kit.FontSize()});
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

// The ground sampled, its heights with some air above and earth below, and
// the view that puts them in the box: what every step of the profile draws from.
struct ProfileFrame {
    const ClearanceProfile& profile;
    SceneBox box;
    int budget;  // points sampled along the ground, and under a vehicle that bottoms out
    std::vector<ProfilePoint> points;
    double lowY, highY, span;
    ProfileView view;
    std::string gapText;  // the minimum clearance with its unit
    std::string title, notes;
    // Where the title and the notes go, at the head and at the foot: over the
    // box, or across the picture where that spares them lines.
    struct Block {
        double left, width, lines;
    };
    Block titleBlock, notesBlock;

    const GroundProfile& Ground() const { return profile.ground; }
    const ClearanceFinding& Vehicle() const { return profile.vehicle; }
    bool Usable() const
    {
        return box.width > 0 && box.height > 0 && std::isfinite(span) && std::isfinite(highY) && std::isfinite(lowY) &&
               view.Usable();
    }
};

// What the check found, in words.
std::string VehicleNotes(const ClearanceProfile& profile, const std::string& gapText)
{
    if (!profile.hasVehicle)
        return profile.noVehicleReason;
    const UnitSystem units = profile.units;
    const ClearanceFinding& v = profile.vehicle;
    std::string notes = "Vehicle " + TypedLength(profile.vehicleLength, units) + " long";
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
    return notes;
}

std::string CheckTitle(int exaggeration)
{
    const std::string scale = exaggeration == 1 ? "True scale: heights not exaggerated. "
                                                : "Vertical exaggeration " + std::to_string(exaggeration) + "\xC3\x97. ";
    return scale + kCheckViewTitle;
}

bool BottomsOut(const ClearanceProfile& profile) { return profile.hasVehicle && profile.vehicle.bottomsOut; }

ProfileFrame Frame(const SceneKit& kit, const ClearanceProfile& profile)
{
    const double line = kit.Line();
    const double width = kit.Area().width, height = kit.Area().height;
    const double left = TextWidth("-00.00", kit.FontSize()) + line * 3.5;
    const double across = width - TextWidth("-00.00", kit.FontSize()) - line * 4.5;
    const ClearanceFinding& v = profile.vehicle;
    const int budget = static_cast<int>(std::clamp(across / 0.5, 16.0, 4000.0));
    std::vector<ProfilePoint> points = profile.ground.Sample(profile.fromX, profile.toX, budget);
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
    const std::string gapText = profile.minClearanceText + " " + SmallLengthSymbol(profile.units);
    std::string notes = VehicleNotes(profile, gapText);
    using Block = ProfileFrame::Block;
    const auto fit = [&kit, left, across, line, width](const std::string& text, bool bold) {
        const auto lines = [&](double w) {
            return static_cast<double>(std::max<std::size_t>(2, WrapText(text, kit.FontSize(), bold, w).size()));
        };
        const Block over{left, across, lines(across)};
        if (over.lines <= 2)
            return over;
        const Block wide{line, width - 2 * line, lines(width - 2 * line)};
        return wide.lines < over.lines ? wide : over;
    };
    // The title and the notes take two lines each, more where they need them,
    // whole: the profile gives up the room. The title names the
    // exaggeration, which the room decides, so it is laid out again until
    // the title keeps its lines; a smaller box never asks for a larger one.
    // A picture too small to hold both whole keeps two lines of each, cut,
    // and its room for the labels.
    const double most = std::floor((height - line * 9.7) * 0.3 / line);
    const Block twoLines{left, across, 2};
    Block notesBlock = fit(notes, BottomsOut(profile));
    Block titleBlock = twoLines;
    for (int pass = 0;; ++pass) {
        const bool whole = titleBlock.lines - 2 + notesBlock.lines - 2 <= most;
        if (!whole)
            titleBlock = notesBlock = twoLines;
        const double more = titleBlock.lines - 2 + notesBlock.lines - 2;
        const SceneBox box{left, line * (3.2 + titleBlock.lines - 2), across, height - line * (9.7 + more)};
        ProfileView view(profile.fromX, profile.toX, lowY, highY, box);
        std::string title = CheckTitle(view.Exaggeration());
        const Block needed = fit(title, true);
        if (!whole || needed.lines <= titleBlock.lines || pass == 3)
            return {profile, box,     budget,           std::move(points), lowY,       highY,     span,
                    view,    gapText, std::move(title), std::move(notes),  titleBlock, notesBlock};
        titleBlock = needed;
    }
}

// The notes first, at the foot and the head, so no label lands on them.
void Notes(SceneKit& kit, const ProfileFrame& f)
{
    const double line = kit.Line();
    const SceneBox& box = f.box;
    const bool red = BottomsOut(f.profile);
    kit.WriteBlock(f.notes,
                   SceneBox{f.notesBlock.left, box.Bottom() + line * 3.4, f.notesBlock.width, line * (f.notesBlock.lines + 0.8)},
                   red ? kContactRed : kBlack, red);
    kit.WriteBlock(f.title, SceneBox{f.titleBlock.left, line * 0.4, f.titleBlock.width, line * (f.titleBlock.lines + 0.4)},
                   kBlack, true);
}

void ProfileAxes(SceneKit& kit, const ProfileFrame& f)
{
    Axes(kit, f.view, f.profile.fromX, f.profile.toX, f.lowY, f.highY);
}

// The earth under the ground, down to the box's foot, the ends of the
// transition, and the ground, all clipped to the box.
void Ground(SceneKit& kit, const ProfileFrame& f)
{
    const SceneBox& box = f.box;
    std::vector<ScenePoint> groundLine;
    groundLine.reserve(f.points.size());
    for (const ProfilePoint& pt : f.points)
        groundLine.push_back(f.view(pt.x, pt.y));
    std::vector<ScenePoint> earth;
    for (ScenePoint p : groundLine)
        earth.push_back({p.x, std::clamp(p.y, box.top, box.Bottom())});
    earth.push_back({groundLine.back().x, box.Bottom()});
    earth.push_back({groundLine.front().x, box.Bottom()});
    kit.Polygon(Role::Earth, earth, kEarthGrey);
    for (double x : {f.Ground().TransitionStart(), f.Ground().TransitionEnd()}) {
        const double y = std::clamp(f.view.Y(f.Ground().HeightAt(x)), box.top, box.Bottom());
        kit.Polyline(Role::Ground, {{f.view.X(x), y}, {f.view.X(x), box.Bottom()}}, Stroke{0.4, Dash::Dashed});
    }
    std::vector<ScenePoint> clipped;
    for (ScenePoint p : groundLine)
        clipped.push_back({p.x, std::clamp(p.y, box.top, box.Bottom())});
    kit.Polyline(Role::Ground, clipped, Stroke{1.4});
}

// The underside below the ground: red, cross-hatched for black and white,
// over all of the ground above it, the straight grades too.
void BottomingOut(SceneKit& kit, const ProfileFrame& f)
{
    const ClearanceFinding& v = f.Vehicle();
    if (!f.profile.hasVehicle || !v.bottomsOut)
        return;
    const auto underside = [&](double x) { return v.rearY + v.slope * (x - v.rearX) + v.lift; };
    std::vector<ScenePoint> above, below;
    const int samples = f.budget;
    for (int i = 0; i <= samples; ++i) {
        const double x = v.rearX + (v.frontX - v.rearX) * i / samples;
        const double g = f.Ground().HeightAt(x), u = underside(x);
        if (g > u) {
            above.push_back(f.view(x, g));
            below.push_back(f.view(x, u));
        }
    }
    if (above.empty())
        return;
    std::vector<ScenePoint> region = above;
    region.insert(region.end(), below.rbegin(), below.rend());
    kit.Polygon(Role::Contact, region, kContactRed);
    std::vector<ScenePoint> outline = region;
    outline.push_back(region.front());
    kit.Polyline(Role::Contact, outline, Stroke{0.8, Dash::Solid, kContactRed}, false);
    kit.Hatch(Role::Contact, region, 2.5, Stroke{0.3}, true);
}

// The vehicle's wheels on the ground and its underside above them.
struct VehicleAt {
    ScenePoint rear, front, rearUnder, frontUnder;
};

VehicleAt Wheels(const ProfileFrame& f)
{
    const ClearanceFinding& v = f.Vehicle();
    return {f.view(v.rearX, v.rearY), f.view(v.frontX, v.frontY), f.view(v.rearX, v.rearY + v.lift),
            f.view(v.frontX, v.frontY + v.lift)};
}

void Vehicle(SceneKit& kit, const ProfileFrame& f)
{
    if (!f.profile.hasVehicle)
        return;
    const VehicleAt w = Wheels(f);
    kit.Polyline(Role::Vehicle, {w.rear, w.front}, Stroke{0.5, Dash::Dashed});
    kit.Polyline(Role::Vehicle, {w.rearUnder, w.frontUnder},
                 Stroke{2.0, Dash::Solid, f.Vehicle().bottomsOut ? kContactRed : kBlack});
    kit.Polyline(Role::Vehicle, {w.rear, w.rearUnder}, Stroke{0.8});
    kit.Polyline(Role::Vehicle, {w.front, w.frontUnder}, Stroke{0.8});
    const double wheel = 4.0;
    for (ScenePoint p : {w.rear, w.front})
        kit.Circle(Role::Vehicle, {p.x, p.y - wheel}, wheel, Stroke{1.0});
}

// The point of the minimum and its gap.
void Minimum(SceneKit& kit, const ProfileFrame& f)
{
    if (!f.profile.hasVehicle)
        return;
    const ClearanceFinding& v = f.Vehicle();
    const ScenePoint point = f.view(v.pointX, v.pointY);
    const ScenePoint over{point.x, f.view.Y(v.pointY + v.gap)};
    const double m = 3.5;
    if (v.bottomsOut) {
        kit.Polyline(Role::Contact, {{point.x - m, point.y - m}, {point.x + m, point.y + m}},
                     Stroke{1.6, Dash::Solid, kContactRed});
        kit.Polyline(Role::Contact, {{point.x - m, point.y + m}, {point.x + m, point.y - m}},
                     Stroke{1.6, Dash::Solid, kContactRed});
        kit.PlaceLabel("BOTTOMS OUT, " + f.gapText, point, kContactRed, true);
        return;
    }
    kit.Polyline(Role::Vehicle, {point, over}, Stroke{0.8});
    kit.Polygon(Role::Vehicle, {point, {point.x - m / 2, point.y - m}, {point.x + m / 2, point.y - m}}, kBlack);
    kit.AddObstacle(SceneBox{point.x - m / 2, point.y - m, m, m});
    const std::string gap = v.contactFound ? f.gapText : "\xE2\x89\xA5 " + f.gapText;
    kit.PlaceLabel(gap, {(point.x + over.x) / 2, (point.y + over.y) / 2});
}

void WheelLabels(SceneKit& kit, const ProfileFrame& f)
{
    if (!f.profile.hasVehicle)
        return;
    const VehicleAt w = Wheels(f);
    kit.PlaceLabel("Rear wheel", w.rearUnder);
    kit.PlaceLabel("Front wheel", w.frontUnder);
}

// The pieces and their grades, named as the check models them, so no one
// takes them for the design's.
void GradeLabels(SceneKit& kit, const ProfileFrame& f)
{
    const ClearanceProfile& profile = f.profile;
    const GroundProfile& ground = f.Ground();
    const double approachMid = (profile.fromX + ground.TransitionStart()) / 2;
    const double reverseMid = (ground.TransitionEnd() + profile.toX) / 2;
    const double transitionMid = (ground.TransitionStart() + ground.TransitionEnd()) / 2;
    kit.PlaceLabel("Approach grade " + profile.approachGradeText + ", rising",
                   f.view(approachMid, ground.HeightAt(approachMid)));
    kit.PlaceLabel("Transition, chord " + profile.chordLengthText, f.view(transitionMid, ground.HeightAt(transitionMid)));
    kit.PlaceLabel("Reverse grade " + profile.reverseGradeText + ", falling",
                   f.view(reverseMid, ground.HeightAt(reverseMid)));
}

using ProfileStep = void (*)(SceneKit&, const ProfileFrame&);

// The profile's elements in the order they are drawn: the notes, the axes,
// the ground, the vehicle over it, then the labels, each where it covers
// nothing drawn before it.
const ProfileStep kProfileSteps[] = {
    Notes, ProfileAxes, Ground, BottomingOut, Vehicle, Minimum, WheelLabels, GradeLabels,
};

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
    const ProfileFrame frame = Frame(kit, profile);
    if (!frame.Usable()) {
        scene.items.clear();
        kit.WriteSentence("These grades give heights too large to draw.");
        return scene;
    }
    scene.drawing = true;
    scene.world = frame.view.World();
    scene.world.units = profile.units;
    for (const ProfileStep step : kProfileSteps)
        step(kit, frame);
    return scene;
}
