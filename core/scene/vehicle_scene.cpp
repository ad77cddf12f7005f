/*
 * Draws a design vehicle to scale from the side, with its lengths dimensioned below it, a scale
 * bar and notes. AxlesOf turns the vehicle's lengths into positions in feet, BuildVehicleScene
 * picks the one scale that fits them into the picture, and a VehicleView built from it gives the
 * bodies, wheels and dimension lines their points on the page. They all draw through one SceneKit,
 * which remembers what labels must avoid. So the order counts: the dimension step draws its lines
 * at once but only collects its labels, which are placed at the very end.
 */
#include "core/scene/vehicle_scene.h"

#include "core/common/number_text.h"
#include "core/scene/scene_kit.h"
#include "core/vehicles/vehicle_page.h"

#include <algorithm>
#include <cmath>

const char* const kNoVehicleChosen = "Choose a vehicle in the list to see it here.";

namespace {

const char* const kTooSmall = "The picture is too small to draw the vehicle.";

// The schematic parts, in feet: what a side view needs to be read as a
// truck. Only the axles and the hitch are placed by the vehicle's lengths.
constexpr double kWheelRadius = 1.7;
// Twice the wheel radius, so the frame's top is level with the tops of the wheels.
constexpr double kFrameHeight = 3.4;
// The cab's reach ahead of and behind the front axle. kCabBack also serves as the frame's reach
// behind the drive axle and the load's reach ahead of the hitch or drive axle.
constexpr double kCabFront = 4.5, kCabBack = 3.0, kCabHeight = 10.0;
constexpr double kTrailerFloor = 4.2, kTrailerTop = 13.5;
constexpr double kOverhang = 4.0;  // a body past its end axle
constexpr double kLogsBottom = 4.8, kLogsTop = 8.0;
constexpr double kLowBodyHeight = 4.0;

constexpr Colour kBodyGrey{235, 235, 235};

struct Feet {
    double x, y;  // from the front axle backwards, up from the ground
};

// Where the vehicle's lengths put its axles and its hitch.
struct Axles {
    double front = 0.0, drive = 0.0, hitch = 0.0, trailer = 0.0;
    bool hasHitch = false;
};

// Positions are running sums of the lengths. A tractor-trailer with lengths 20 and 40 gets drive
// and hitch at 20 and the trailer axle at 60; a stinger with 20, 8 and 25 gets 20, 28 and 53.
Axles AxlesOf(const DesignVehicle& v)
{
    Axles a;
    switch (v.type) {
    case DesignVehicleType::TractorTrailer:
        // The kingpin over the drive axles.
        a = {0.0, v.length1, v.length1, v.length1 + v.length2, true};
        break;
    case DesignVehicleType::Stinger:
        a = {0.0, v.length1, v.length1 + v.length2, v.length1 + v.length2 + v.length3, true};
        break;
    case DesignVehicleType::DipCheck:
        // Drive and trailer share one position, which makes Bodies draw a single rear wheel;
        // hasHitch stays false, so there is neither a hitch dot nor its label.
        a.drive = a.trailer = v.dipLength.value_or(0.0);
        break;
    }
    return a;
}

// Maps feet to points with the same scale both ways, so wheels stay round and heights compare with
// lengths.
class VehicleView {
public:
    VehicleView(double left, double ground, double scale, double firstX)
        : m_left(left), m_ground(ground), m_scale(scale), m_firstX(firstX)
    {
    }
    // Page y grows downwards, so height is subtracted from the ground. With firstX -6.5 and scale
    // 8, the front axle at 0 lands 52 points right of m_left.
    ScenePoint At(Feet p) const { return {m_left + (p.x - m_firstX) * m_scale, m_ground - p.y * m_scale}; }
    double Scale() const { return m_scale; }

private:
    double m_left, m_ground, m_scale, m_firstX;
};

// A body: light grey, outlined, so labels keep off it.
void Body(SceneKit& kit, const VehicleView& view, double x0, double x1, double y0, double y1)
{
    const std::vector<ScenePoint> corners = {view.At({x0, y0}), view.At({x1, y0}), view.At({x1, y1}),
                                             view.At({x0, y1})};
    kit.Polygon(Role::Vehicle, corners, kBodyGrey);
    // The outline is an open polyline, so the first corner is repeated to close it.
    std::vector<ScenePoint> outline = corners;
    outline.push_back(corners.front());
    kit.Polyline(Role::Vehicle, outline, Stroke{0.6});
}

void Wheel(SceneKit& kit, const VehicleView& view, double x)
{
    // Centred one radius above the ground so that the wheel just touches it. The hub inside is
    // never under 0.8 points in radius, to stay visible at small scales.
    kit.Circle(Role::Vehicle, view.At({x, kWheelRadius}), kWheelRadius * view.Scale(), Stroke{1.0});
    kit.Circle(Role::Vehicle, view.At({x, kWheelRadius}), std::max(0.8, 0.25 * kWheelRadius * view.Scale()),
               Stroke{0.6}, false);
}

ScenePoint HitchAt(const VehicleView& view, const DesignVehicle& v, const Axles& a)
{
    // The kingpin sits at 3.8 ft, midway between the frame's top and the trailer's floor. The
    // stinger's hitch at 2.8 ft must match the height where the two lines in Bodies meet.
    return view.At({a.hitch, v.type == DesignVehicleType::Stinger ? kFrameHeight - 0.6 : kFrameHeight + 0.4});
}

// Later items cover earlier ones: the load goes first, then frame and cab, then the white-filled
// wheels over the frame's lower edge, and the hitch dot on top of all.
void Bodies(SceneKit& kit, const VehicleView& view, const DesignVehicle& v, const Axles& a)
{
    switch (v.type) {
    case DesignVehicleType::TractorTrailer:
        Body(kit, view, a.hitch - kCabBack, a.trailer + kOverhang, kTrailerFloor, kTrailerTop);
        Body(kit, view, a.front - kCabFront, a.drive + kCabBack, kWheelRadius, kFrameHeight);
        Body(kit, view, a.front - kCabFront, a.front + kCabBack, kFrameHeight, kCabHeight);
        break;
    case DesignVehicleType::Stinger:
        // Logs on the truck's bunk and the trailer's, the stinger out behind.
        Body(kit, view, a.drive - kCabBack, a.trailer + kOverhang, kLogsBottom, kLogsTop);
        Body(kit, view, a.front - kCabFront, a.drive + kCabBack, kWheelRadius, kFrameHeight);
        Body(kit, view, a.front - kCabFront, a.front + kCabBack, kFrameHeight, kCabHeight);
        kit.Polyline(Role::Vehicle, {view.At({a.drive, kFrameHeight - 0.6}), view.At({a.hitch, kFrameHeight - 0.6})},
                     Stroke{2.0});
        kit.Polyline(Role::Vehicle, {view.At({a.hitch, kFrameHeight - 0.6}), view.At({a.trailer, kFrameHeight})},
                     Stroke{1.2});
        break;
    case DesignVehicleType::DipCheck: {
        const double under = v.dipClearance.value_or(0.0);
        Body(kit, view, a.front - kOverhang, a.trailer + kOverhang, under, under + kLowBodyHeight);
        break;
    }
    }
    Wheel(kit, view, a.front);
    Wheel(kit, view, a.drive);
    if (a.trailer != a.drive)
        Wheel(kit, view, a.trailer);
    if (a.hasHitch)
        kit.Circle(Role::Point, HitchAt(view, v, a), 2.0, Stroke{0.6}, true);
}

// A label to place once every line is drawn, so that no later line crosses it.
struct PendingLabel {
    std::string text;
    ScenePoint anchor;
    bool leader = false;
};

// A length from x0 to x1, dimensioned on a row below the ground with
// extension lines up to the axles.
void Dimension(SceneKit& kit, const VehicleView& view, double x0, double x1, double rowY, const std::string& label,
               std::vector<PendingLabel>& labels)
{
    const ScenePoint a = view.At({x0, 0.0}), b = view.At({x1, 0.0});
    // Each extension line starts 1.5 points below the ground and runs 2.5 points past the row, so
    // it crosses the dimension line's end.
    for (const ScenePoint& p : {a, b})
        kit.Polyline(Role::Dimension, {{p.x, p.y + 1.5}, {p.x, rowY + 2.5}}, Stroke{0.3, Dash::Dashed});
    kit.DimensionLine({a.x, rowY}, {b.x, rowY});
    labels.push_back({label, {(a.x + b.x) / 2, rowY - kit.Line() / 2 - 1.5}});
}

std::string Named(const char* title, double feet, UnitSystem units)
{
    return std::string(title) + " = " + LengthText(feet, units);
}

// The lengths dimensioned under the vehicle, and the texts that name them:
// the labels still to place, the notes under the drawing, the description
// in words.
struct VehicleTexts {
    std::string notes = "To scale: the axles and hitch where the lengths put them; wheels and bodies are schematic.";
    std::string description;
    std::vector<PendingLabel> labels;
};

void DimensionDipCheck(SceneKit& kit, const VehicleView& view, const DesignVehicle& v, const Axles& a, double row1,
                       UnitSystem units, VehicleTexts& t)
{
    // The front axle is at 0, so the trailer position is itself the vehicle length.
    Dimension(kit, view, a.front, a.trailer, row1, Named("Vehicle length", a.trailer, units), t.labels);
    const double clearance = v.dipClearance.value_or(0.0);
    const ScenePoint under = view.At({(a.front + a.trailer) / 2, clearance});
    const ScenePoint floor = view.At({(a.front + a.trailer) / 2, 0.0});
    kit.DimensionLine(floor, under);
    const std::string text = "Clearance " + SmallLengthText(clearance, units) + " " + SmallLengthSymbol(units);
    t.labels.push_back({text, {under.x, (under.y + floor.y) / 2}, true});
    t.description += " " + Named("vehicle length", a.trailer, units) + ", " + text + ".";
}

void DimensionCurveVehicle(SceneKit& kit, const VehicleView& view, const DesignVehicle& v, const Axles& a,
                           double row1, double row2, UnitSystem units, VehicleTexts& t)
{
    Dimension(kit, view, a.front, a.drive, row1, Named("L1", v.length1, units), t.labels);
    t.description += " " + Named("Length 1", v.length1, units) + ", " + Named("Length 2", v.length2, units);
    if (v.type == DesignVehicleType::Stinger) {
        // L2 goes on the lower row because it lies between L1 and L3, and may be too short for its
        // label to fit beside theirs.
        Dimension(kit, view, a.drive, a.hitch, row2, Named("L2", v.length2, units), t.labels);
        Dimension(kit, view, a.hitch, a.trailer, row1, Named("L3", v.length3, units), t.labels);
        t.description += ", " + Named("Length 3", v.length3, units);
    } else {
        Dimension(kit, view, a.hitch, a.trailer, row1, Named("L2", v.length2, units), t.labels);
        // The drawing of this type has no place for L3, so the notes state its value instead.
        t.notes += " " + Named("L3", v.length3, units) + (v.length3 == 0.0 ? ": not used by this vehicle."
                                                                          : ": counted, not drawn.");
    }
    t.description += ".";
    // Both optionals are dereferenced below, so ForDipCheck must be true only when both hold a
    // value.
    if (v.ForDipCheck())
        t.notes += " For the clearance check: " + Named("vehicle length", *v.dipLength, units) + ", clearance " +
                   SmallLengthText(*v.dipClearance, units) + " " + SmallLengthSymbol(units) + ".";
}

VehicleTexts Dimensioned(SceneKit& kit, const VehicleView& view, const DesignVehicle& v, const Axles& a, double ground,
                         UnitSystem units)
{
    const double line = kit.Line();
    // Must fit the room BuildVehicleScene reserves under the ground: 3.0 lines for one row, 5.2
    // for two, which leaves 0.8 of a line below the last row.
    const double row1 = ground + line * 2.2, row2 = ground + line * 4.4;
    VehicleTexts t;
    t.description = v.name + " in side view:";
    if (v.type == DesignVehicleType::DipCheck)
        DimensionDipCheck(kit, view, v, a, row1, units, t);
    else
        DimensionCurveVehicle(kit, view, v, a, row1, row2, units, t);
    if (a.hasHitch)
        t.labels.push_back({v.type == DesignVehicleType::Stinger ? "hitch" : "kingpin", HitchAt(view, v, a), true});
    return t;
}

}  // namespace

Scene BuildVehicleScene(const DesignVehicle& v, double width, double height, UnitSystem units)
{
    Scene scene;
    scene.width = width;
    scene.height = height;
    SceneKit kit(scene);
    kit.SetUnits(units);
    const double line = kit.Line();
    const Axles a = AxlesOf(v);
    // Both ends get 2 ft of blank ground: the cab reaches 4.5 ft ahead of the front axle and the
    // view 6.5, the load 4 ft past the last axle and the view 6.
    const double first = a.front - kCabFront - kOverhang / 2;
    const double last = std::max({a.trailer, a.hitch, a.drive}) + kOverhang * 1.5;
    const double top = v.type == DesignVehicleType::TractorTrailer ? kTrailerTop
                       : v.type == DesignVehicleType::Stinger      ? kCabHeight
                                                                   : v.dipClearance.value_or(0.0) + kLowBodyHeight;
    const bool twoRows = v.type == DesignVehicleType::Stinger;
    const double titleHeight = line * 2.0;
    const double dimensions = line * (twoRows ? 5.2 : 3.0);
    const double foot = line * 6.2;  // the scale bar and two lines of notes
    const double margin = line;
    const double across = width - 2 * margin, up = height - titleHeight - dimensions - foot;
    // The tighter direction decides. A tractor-trailer of 20 and 40 ft spans 72.5 ft; 580 points
    // across and 270 up allow 8 and 20 points per foot, so 8 is used.
    const double scale = std::min(across / (last - first), up / top);
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales, which
    // arise when the fixed rows use up the height.
    if (!(scale > 0) || !std::isfinite(scale) || across < 60 || up < 20)
        return SentenceScene(kTooSmall, width, height, units);

    // Centres the vehicle: spare width is split evenly when the height sets the scale, and is zero
    // when the width does.
    const double left = margin + (across - (last - first) * scale) / 2;
    const double ground = titleHeight + up;
    const VehicleView view(left, ground, scale, first);
    scene.drawing = true;
    // Replaces the whole world record, including the units SetUnits stored in it, so they are
    // given again here.
    scene.world = {true, view.At({0, 0}).x, ground, scale, scale, "the front axle on the ground", units};

    kit.WriteBlock(v.name + ": " + VehicleTypeTitle(v.type) + ", side view", SceneBox{margin, line * 0.3, across, line * 1.2},
                   kBlack, true, Role::Label);
    kit.Polyline(Role::Ground, {view.At({first, 0}), view.At({last, 0})}, Stroke{1.0});
    Bodies(kit, view, v, a);

    const VehicleTexts texts = Dimensioned(kit, view, v, a, ground, units);
    const double barBottom = height - line * 2.8;
    kit.ScaleBar({margin, barBottom}, scale, width / 5);
    const SceneBox notesBox{margin, height - line * 2.6, across, line * 2.4};
    kit.WriteBlock(texts.notes, notesBox);
    // Keeps labels out of the entire notes box, even where the text leaves it empty.
    kit.AddObstacle(notesBox);
    for (const PendingLabel& label : texts.labels)
        kit.PlaceLabel(label.text, label.anchor, kBlack, false, label.leader);
    scene.description = texts.description;
    return scene;
}
