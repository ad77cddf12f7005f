// The drawings as data, over ordinary and extreme cases at two sizes: what
// a reader must be able to trust in every picture the program makes.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/float_text.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/curve/station.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_solver.h"
#include "core/plan/curve_plan.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/dip_design_scene.h"
#include "core/scene/dip_profile_scene.h"
#include "core/scene/dxf_writer.h"
#include "core/scene/scene_kit.h"
#include "core/scene/svg_writer.h"
#include "core/scene/vehicle_scene.h"
#include "core/vehicles/design_vehicles.h"
#include "tests/examples/worked_examples.h"

#include "earlier_apply.h"
#include "recording_sink.h"
#include "scene_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <cmath>
#include <random>
#include <sstream>

namespace {

struct Size {
    double width, height;
};
const Size kSizes[] = {{720, 468}, {300, 225}, {240, 180}};

std::vector<const SceneText*> Texts(const Scene& scene)
{
    std::vector<const SceneText*> texts;
    for (const SceneItem& item : scene.items) {
        if (const auto* t = std::get_if<SceneText>(&item))
            texts.push_back(t);
    }
    return texts;
}

bool HasText(const Scene& scene, const std::string& text)
{
    for (const SceneText* t : Texts(scene)) {
        if (t->text == text)
            return true;
    }
    return false;
}

bool HasTextContaining(const Scene& scene, const std::string& part)
{
    for (const SceneText* t : Texts(scene)) {
        if (t->text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// What every scene must hold to, whatever it draws.
void ExpectSound(const Scene& scene, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(IsFinite(scene)) << "no NaN or infinity reaches a painter";
    const SceneBox picture{0, 0, scene.width, scene.height};
    const SceneBox loose{-0.01, -0.01, scene.width + 0.02, scene.height + 0.02};
    const std::vector<const SceneText*> texts = Texts(scene);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SceneBox a = texts[i]->Bounds();
        EXPECT_TRUE(loose.Contains(a)) << "'" << texts[i]->text << "' leaves the picture";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const SceneBox b = texts[j]->Bounds();
            SceneBox shrunk{b.left + 0.5, b.top + 0.5, b.width - 1, b.height - 1};
            EXPECT_FALSE(a.Intersects(shrunk)) << "'" << texts[i]->text << "' overlaps '" << texts[j]->text << "'";
        }
    }
    for (const SceneItem& item : scene.items) {
        const std::vector<ScenePoint>* points = nullptr;
        std::vector<ScenePoint> arcPoints;
        if (const auto* arc = std::get_if<SceneArc>(&item)) {
            arcPoints = arc->Points(64);
            points = &arcPoints;
        }
        if (const auto* line = std::get_if<ScenePolyline>(&item))
            points = &line->points;
        else if (const auto* polygon = std::get_if<ScenePolygon>(&item))
            points = &polygon->points;
        if (!points)
            continue;
        for (ScenePoint p : *points)
            EXPECT_TRUE(loose.Contains(p)) << RoleName(std::visit([](const auto& i) { return i.role; }, item))
                                           << " point " << p.x << "," << p.y << " leaves the picture";
    }
    (void)picture;
}

// The scale bar: a round length, at least a fifth of the picture, in plain digits.
void ExpectScaleBar(const Scene& scene)
{
    double left = 1e300, right = -1e300;
    std::string end;
    for (const SceneItem& item : scene.items) {
        if (const auto* bar = std::get_if<ScenePolygon>(&item); bar && bar->role == Role::ScaleBar) {
            for (ScenePoint p : bar->points) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
        }
        if (const auto* t = std::get_if<SceneText>(&item); t && t->role == Role::ScaleBar && t->text.find(" ft") != std::string::npos)
            end = t->text;
    }
    ASSERT_FALSE(end.empty()) << "a scale bar";
    EXPECT_GE(2 * (right - left), scene.width / 5 - 1e-6) << "the bar is " << end;
    EXPECT_EQ(end.find_first_not_of("0123456789. ft"), std::string::npos) << end;
    const double feet = std::stod(end);
    const double power = std::pow(10.0, std::floor(std::log10(feet)));
    const double lead = feet / power;
    EXPECT_TRUE(std::fabs(lead - 1) < 1e-9 || std::fabs(lead - 2) < 1e-9 || std::fabs(lead - 5) < 1e-9) << end;
}

bool Inside(const std::vector<ScenePoint>& polygon, ScenePoint p)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const ScenePoint a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

class PlanScenes : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanScenes, AreSoundAndSayWhatTheBoxesSay)
{
    const CurveSnapshot snapshot = Applied(GetParam());
    const CurvePlan plan = BuildCurvePlan(snapshot);
    for (const Size size : kSizes) {
        const auto start = std::chrono::steady_clock::now();
        const Scene scene = BuildCurvePlanScene(plan, size.width, size.height);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ExpectSound(scene, std::to_string(int(size.width)) + " wide");
        // A curve too large to draw legibly gets a sentence as well.
        EXPECT_TRUE(plan.drawable || !scene.drawing);
        if (!scene.drawing) {
            EXPECT_FALSE(Texts(scene).empty()) << "a sentence says why";
            continue;
        }
        ExpectScaleBar(scene);
        // Every number written is its box's text.
        const auto text = [&](const char* key) { return FindResult(snapshot.results, key)->text; };
        if (scene.width >= 700) {
            EXPECT_TRUE(HasText(scene, "\xCE\x94 = " + text("central_angle")));
            if (TextWidth("R = " + text("radius"), 8) < scene.width)
                EXPECT_TRUE(HasText(scene, "R = " + text("radius"))) << text("radius");
            if (plan.hasOffTracking) {
                EXPECT_TRUE(HasText(scene, "Off-tracking " + text("off_tracking")));
                EXPECT_TRUE(HasText(scene, "Lane width " + text("max_lane_width")));
                EXPECT_TRUE(HasText(scene, "Effective length " + text("effective_length")));
            }
        }
        // The road fills the picture legibly, and the vehicle lies on it.
        double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
        for (const SceneItem& item : scene.items) {
            if (const auto* line = std::get_if<ScenePolyline>(&item); line && line->role == Role::Alignment) {
                for (ScenePoint p : line->points) {
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                    top = std::min(top, p.y);
                    bottom = std::max(bottom, p.y);
                }
            }
        }
        // (The curve data takes a column of its own at the left.)
        EXPECT_TRUE(right - left > scene.width * 0.3 || bottom - top > scene.height * 0.4)
            << "the road is " << right - left << " by " << bottom - top;
        // A rear axle still on the incoming tangent is behind the PC, where
        // that tangent is road.
        if (plan.rearOnTangent) {
            const double kPi = 3.14159265358979323846;
            const double ux = std::sin(plan.inAzimuth * kPi / 180), uy = std::cos(plan.inAzimuth * kPi / 180);
            EXPECT_LE((plan.vehicleRear.x - plan.pc.x) * ux + (plan.vehicleRear.y - plan.pc.y) * uy, 1e-9)
                << "the rear axle is past the PC";
        }
        // (A lane thinner than a point has no inside to speak of.)
        if (plan.hasOffTracking && plan.laneWidth * scene.world.pointsPerFootX > 1.0) {
            const std::vector<ScenePoint>* lane = nullptr;
            const std::vector<ScenePoint>* body = nullptr;
            for (const SceneItem& item : scene.items) {
                if (const auto* p = std::get_if<ScenePolygon>(&item); p && p->role == Role::Lane)
                    lane = &p->points;
                if (const auto* l = std::get_if<ScenePolyline>(&item); l && l->role == Role::Vehicle && !body)
                    body = &l->points;
            }
            ASSERT_TRUE(lane && body);
            for (ScenePoint axle : *body)
                EXPECT_TRUE(Inside(*lane, axle)) << "an axle off the road at " << axle.x << "," << axle.y;
        }
    }
}

// The distance from p to the nearest edge of the polygon.
double DistanceToEdge(const std::vector<ScenePoint>& polygon, ScenePoint p)
{
    double nearest = 1e300;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const ScenePoint a = polygon[j], b = polygon[i];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return nearest;
}

// Random ordinary curves in both unit systems: the stick vehicle as drawn
// is the effective length its box shows, to the DXF's six decimals, and
// both its axles are on the lane.
TEST(PlanScenes, DrawTheVehicleItsEffectiveLength)
{
    std::mt19937 random(1852);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    int drawn = 0;
    for (int i = 0; i < 1500; ++i) {
        CurveRecord record;
        record.m_foresightAzimuth = std::int32_t(random() % 360);
        record.m_backsightAzimuth = std::int32_t(random() % 360);
        record.m_curveLength = std::round(std::exp(uniform(std::log(20.0), std::log(3000.0))));
        record.m_vehicleType = i % 3 == 0 ? StingerLogTruck : StandardTractorTrailer;
        record.m_length1 = std::round(uniform(5, 80));
        record.m_length2 = std::round(uniform(0, 60));
        record.m_length3 = std::round(uniform(5, 60));
        RecordingSink sink;
        const CurveSnapshot snapshot = ApplyCurve(record, sink);
        const UnitSystem units = i % 2 ? UnitSystem::Metric : UnitSystem::UsCustomary;
        const CurvePlan plan = BuildCurvePlan(snapshot, units);
        if (!plan.hasOffTracking)
            continue;
        const Scene scene = BuildCurvePlanScene(plan, 720, 468);
        if (!scene.drawing)
            continue;
        ++drawn;
        const std::string what = std::to_string(record.m_foresightAzimuth) + "/" +
                                 std::to_string(record.m_backsightAzimuth) + "/" + NumberBoxText(record.m_curveLength) +
                                 " with " + plan.effectiveLengthText;
        SCOPED_TRACE(what);
        ExpectSound(scene, what);
        const ScenePolyline* body = nullptr;
        const ScenePolygon* lane = nullptr;
        for (const SceneItem& item : scene.items) {
            if (const auto* l = std::get_if<ScenePolyline>(&item); l && l->role == Role::Vehicle && !body)
                body = l;
            if (const auto* p = std::get_if<ScenePolygon>(&item); p && p->role == Role::Lane)
                lane = p;
        }
        ASSERT_TRUE(body && lane && body->points.size() == 2);
        const ScenePoint rear = body->points[0], front = body->points[1];
        // In the drawing's own unit, as a CAD program measures it.
        const double perUnit = scene.world.pointsPerFootX / (units == UnitSystem::Metric ? kMetresPerFoot : 1.0);
        const double length = std::hypot(front.x - rear.x, front.y - rear.y) / perUnit;
        const double shown = ParseNumber(plan.effectiveLengthText);
        EXPECT_NEAR(length, shown, 5e-7) << "drawn " << length << " for " << plan.effectiveLengthText;
        for (ScenePoint axle : {rear, front})
            EXPECT_TRUE(Inside(lane->points, axle) || DistanceToEdge(lane->points, axle) < 1e-6)
                << "an axle off the road at " << axle.x << "," << axle.y;
        if (HasFailure())
            return;
    }
    EXPECT_GT(drawn, 500);
}

// The curve data in the profession's symbols, from the shown delta and R.
TEST(PlanScenes, HoldTheCurveDataTable)
{
    const Scene scene = BuildCurvePlanScene(BuildCurvePlan(Applied(kPlans[0])), 720, 468);
    std::vector<std::string> table;
    for (const SceneText* t : Texts(scene)) {
        if (t->role == Role::Table)
            table.push_back(t->text);
    }
    EXPECT_EQ(table, (std::vector<std::string>{"Curve data", "\xCE\x94 = 45 degrees", "R = 254.6 ft", "L = 200 ft",
                                               "T = 105.5 ft", "E = 21.0 ft", "M = 19.4 ft", "LC = 194.9 ft",
                                               "D = 22.50 degrees", "Simulated", "  max = 3.6 ft",
                                               "  at PC + 156.4 ft", "  steady = 3.6 ft", "  swept = 3.6 ft"}));
    EXPECT_TRUE(HasTextContaining(scene, "12 ft tangent lane"));
}

// With a PI station, PC, PI and PT carry theirs, in the table and at the
// points, every label still clear of the others and of the lines.
TEST_P(PlanScenes, LabelTheStationsClearOfEverythingElse)
{
    CurveSnapshot snapshot = Applied(GetParam());
    snapshot.piStation = 123456.78;  // a long road: a long label
    const CurvePlan plan = BuildCurvePlan(snapshot);
    if (!plan.drawable) {
        EXPECT_FALSE(plan.stations);
        return;
    }
    ASSERT_TRUE(plan.stations);
    const ShownResult* radius = FindResult(snapshot.results, "radius");
    const ShownResult* angle = FindResult(snapshot.results, "central_angle");
    EXPECT_DOUBLE_EQ(plan.stations->pc, 123456.78 - TangentLength(*radius->value, *angle->value));
    EXPECT_DOUBLE_EQ(plan.stations->pt, plan.stations->pc + snapshot.shown.m_curveLength);
    for (const Size size : kSizes) {
        const Scene scene = BuildCurvePlanScene(plan, size.width, size.height);
        ExpectSound(scene, std::to_string(int(size.width)) + " wide, with stations");
        if (!scene.drawing || scene.width < 700)
            continue;
        EXPECT_TRUE(HasText(scene, "PC station " + StationTextOfFeet(plan.stations->pc, plan.units)));
        EXPECT_TRUE(HasText(scene, "PT " + StationTextOfFeet(plan.stations->pt, plan.units)));
        EXPECT_TRUE(HasText(scene, "PI station 1234+56.78"));
    }
}

// The simulated rear axle on its own layer, and a lane that tapers into its
// widening: no step at the PC, as a lane widened only on the arc would have.
TEST(PlanScenes, WidenTheLaneAlongTheSimulatedPath)
{
    const CurvePlan plan = BuildCurvePlan(Applied(kPlans[0]));
    ASSERT_TRUE(plan.swept);
    const Scene scene = BuildCurvePlanScene(plan, 1200, 780);
    const ScenePolyline* rear = nullptr;
    std::vector<const ScenePolyline*> edges;
    for (const SceneItem& item : scene.items) {
        if (const auto* l = std::get_if<ScenePolyline>(&item); l && l->role == Role::SimulatedRearPath)
            rear = l;
        if (const auto* l = std::get_if<ScenePolyline>(&item); l && l->role == Role::Lane)
            edges.push_back(l);
    }
    ASSERT_TRUE(rear && rear->points.size() > 20);
    EXPECT_STREQ(RoleName(Role::SimulatedRearPath), "SIMULATED_REAR_AXLE_PATH");
    ASSERT_EQ(edges.size(), 2u);
    // Neighbouring points of each edge lie close: a step of the lane's
    // widening (3.5 ft at this scale, about 10 points) would show as a jump.
    const double perFoot = scene.world.pointsPerFootX;
    for (const ScenePolyline* edge : edges) {
        for (std::size_t i = 2; i + 2 < edge->points.size(); ++i) {
            const ScenePoint a = edge->points[i], b = edge->points[i + 1];
            const double sideways = std::hypot(b.x - a.x, b.y - a.y);
            EXPECT_LT(sideways, 2.0 * perFoot) << "edge point " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanScenes, testing::ValuesIn(kPlans),
                         [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

class ProfileScenes : public testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileScenes, AreSoundAndShowWhereTheVehicleBottomsOut)
{
    ClearanceFinding finding;
    const ClearanceProfile profile = Checked(GetParam(), &finding);
    for (const Size size : kSizes) {
        const auto start = std::chrono::steady_clock::now();
        const Scene scene = BuildDipProfileScene(profile, size.width, size.height);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ExpectSound(scene, std::to_string(int(size.width)) + " wide");
        // Any finite grades and chord up to the limit are ground that can be drawn.
        const std::string name = GetParam().name;
        if (name == "tiny_chord" || name == "no_chord" || name == "backward_vehicle")
            EXPECT_TRUE(scene.drawing) << profile.reason;
        if (name == "backward_vehicle")
            EXPECT_TRUE(HasTextContaining(scene, "(checked as 40 ft)"));
        if (!scene.drawing || !profile.hasVehicle || !profile.vehicle.bottomsOut)
            continue;
        // The red region covers all of the ground above the underside.
        std::vector<const std::vector<ScenePoint>*> red;
        for (const SceneItem& item : scene.items) {
            if (const auto* p = std::get_if<ScenePolygon>(&item); p && p->role == Role::Contact)
                red.push_back(&p->points);
        }
        ASSERT_FALSE(red.empty());
        const ClearanceFinding& v = profile.vehicle;
        const WorldFrame& w = scene.world;
        int checked = 0;
        for (int i = 1; i < 200; ++i) {
            const double x = v.rearX + (v.frontX - v.rearX) * i / 200.0;
            const double ground = profile.ground.HeightAt(x), under = v.rearY + v.slope * (x - v.rearX) + v.lift;
            // Well inside the region, clear of its edges.
            const double py = w.originY - (ground + under) / 2 * w.pointsPerFootY;
            if ((ground - under) * w.pointsPerFootY < 2.0)
                continue;
            const ScenePoint p{w.originX + x * w.pointsPerFootX, py};
            EXPECT_TRUE(std::any_of(red.begin(), red.end(), [&](const auto* r) { return Inside(*r, p); }))
                << "ground above the underside at x = " << x << " is not red";
            ++checked;
        }
        // A sliver too thin to see has nothing to check inside it.
        if (std::string(GetParam().name) == "bottoming_out_over_the_straight_grades")
            EXPECT_GT(checked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileScenes, testing::ValuesIn(kProfiles),
                         [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The designed dip of every worked design, with its distances and depths
// as the boxes show them, alone and above its check.
TEST(DipDesignScenes, AreSoundAndCarryTheBoxesTexts)
{
    for (const WorkedExample& example : WorkedExamples()) {
        if (example.action != WorkedExample::Action::DipApply)
            continue;
        RecordingSink sink;
        const DipSnapshot apply = ApplyDip(TypedDip(example), sink);
        const DipShown shown = ShownDip(apply.record, &apply, apply.check ? &*apply.check : nullptr);
        // The saved picture, the Dip Profile page at the sheet's own size, and smaller.
        for (const Size size : {Size{720, 468}, Size{412, 277}, Size{300, 225}, Size{240, 180}}) {
            const Scene scene = BuildDipScene(shown, shown.Profile(), size.width, size.height);
            ExpectSound(scene, std::string(example.name) + " at " + std::to_string(int(size.width)));
            if (apply.record.m_actualDipDepthText.empty() || size.width < 700)
                continue;
            EXPECT_TRUE(scene.drawing) << example.name;
            const DipDesignRecord& d = *shown.design;
            EXPECT_TRUE(HasTextContaining(scene, "Cut depth " + d.m_cutDepthText)) << example.name;
            EXPECT_TRUE(HasTextContaining(scene, "Actual dip depth " + d.m_actualDipDepthText)) << example.name;
            EXPECT_TRUE(HasTextContaining(scene, "Approach distance " + d.m_approachDistanceText)) << example.name;
            EXPECT_TRUE(HasTextContaining(scene, "Direction of travel")) << example.name;
        }
    }
}

// Random designs in every mode, the road falling or rising on its design
// grade: every picture keeps its lines and labels inside and apart.
TEST(DipDesignScenes, StayInsideForRandomDesignsOfEveryMode)
{
    std::mt19937 random(2024);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const auto typed = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    int drawn = 0;
    for (int i = 0; i < 600; ++i) {
        DipDesignRecord record;
        record.m_designMode = std::array{VariableDesign1, VariableDesign2, ExistingDipCheck, IdealDesign}[i % 4];
        record.m_designGrade = std::round(uniform(-12, 12) * 10) / 10;
        record.m_approachGradeText = typed(uniform(-4, 20));
        record.m_reverseGradeText = typed(uniform(-4, 16));
        record.m_dipDepthText = typed(uniform(0.3, 3));
        record.m_chordLengthText = typed(std::exp(uniform(std::log(0.5), std::log(200.0))));
        record.m_vehicleLength = uniform(10, 80);
        record.m_vehicleClearance = uniform(0.1, 2);
        const UnitSystem units = i % 3 == 0 ? UnitSystem::Metric : UnitSystem::UsCustomary;
        const std::string what = "mode " + std::to_string(record.m_designMode) + ", design grade " +
                                 typed(record.m_designGrade) + ", approach " + record.m_approachGradeText +
                                 ", reverse " + record.m_reverseGradeText + ", depth " + record.m_dipDepthText +
                                 ", chord " + record.m_chordLengthText;
        RecordingSink sink;
        const DipSnapshot apply = ApplyDip(record, sink);
        DipShown shown = ShownDip(apply.record, &apply, apply.check ? &*apply.check : nullptr);
        shown.units = units;
        for (const Size size : {Size{720, 468}, Size{412, 277}, Size{240, 180}}) {
            const Scene scene = BuildDipScene(shown, shown.Profile(), size.width, size.height);
            ExpectSound(scene, what + " at " + std::to_string(int(size.width)));
            drawn += scene.drawing;
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(drawn, 600) << "most random designs are drawings, not sentences";
}

// The report of an uphill design: the road's far end is the highest point.
TEST(DipDesignScenes, UphillDesignGradeStaysInThePicture)
{
    DipDesignRecord record;
    record.m_designMode = VariableDesign1;
    record.m_designGrade = -1;
    record.m_approachGradeText = "0";
    record.m_reverseGradeText = "6";
    record.m_chordLengthText = "20";
    RecordingSink sink;
    const DipSnapshot apply = ApplyDip(record, sink);
    ASSERT_FALSE(apply.record.m_cutDepthText.empty());
    const Scene scene = BuildDipDesignScene(apply.record, 720, 468);
    ASSERT_TRUE(scene.drawing);
    ExpectSound(scene, "design grade -1%");
}

// The value of group code 1 of each TEXT entity, in the order written.
std::vector<std::string> DxfTexts(const std::string& dxf)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < dxf.size();) {
        const std::size_t end = std::min(dxf.find('\n', at), dxf.size());
        lines.push_back(dxf.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> texts;
    bool inText = false;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] == "0")
            inText = lines[i + 1] == "TEXT";
        else if (inText && lines[i] == "1")
            texts.push_back(lines[i + 1]);
    }
    return texts;
}

// Every text of a CAD file is plain ASCII, with a readable form for each
// character R12 has not, and no question mark the drawing did not have.
void ExpectAsciiTexts(const Scene& scene, const std::string& what)
{
    SCOPED_TRACE(what);
    const std::string dxf = SceneDxf(scene);
    for (unsigned char c : dxf)
        ASSERT_TRUE(c < 0x80) << "a byte " << int(c) << " in the DXF";
    std::vector<std::string> drawn;
    for (const SceneText* t : Texts(scene)) {
        if (!t->text.empty())
            drawn.push_back(t->text);
    }
    const std::vector<std::string> written = DxfTexts(dxf);
    ASSERT_EQ(written.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(std::count(written[i].begin(), written[i].end(), '?'), std::count(drawn[i].begin(), drawn[i].end(), '?'))
            << "'" << drawn[i] << "' written as '" << written[i] << "'";
        EXPECT_TRUE(std::all_of(written[i].begin(), written[i].end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
            << written[i];
    }
}

TEST(SceneFiles, DxfTextsArePlainAscii)
{
    for (const PlanCase& c : kPlans) {
        for (const Size size : kSizes)
            ExpectAsciiTexts(BuildCurvePlanScene(BuildCurvePlan(Applied(c)), size.width, size.height), c.name);
        ExpectAsciiTexts(BuildCurvePlanScene(BuildCurvePlan(Applied(c), UnitSystem::Metric), 720, 468), c.name);
    }
    for (const ProfileCase& c : kProfiles) {
        for (const Size size : kSizes)
            ExpectAsciiTexts(BuildDipProfileScene(Checked(c), size.width, size.height), c.name);
    }
    for (const WorkedExample& example : WorkedExamples()) {
        if (example.action != WorkedExample::Action::DipApply)
            continue;
        RecordingSink sink;
        const DipSnapshot apply = ApplyDip(TypedDip(example), sink);
        const DipShown shown = ShownDip(apply.record, &apply, apply.check ? &*apply.check : nullptr);
        ExpectAsciiTexts(BuildDipScene(shown, shown.Profile(), 720, 468), example.name);
    }
    // Boxes as typed, with what a keyboard or a paste can bring.
    DipDesignRecord typed;
    typed.m_designMode = ExistingDipCheck;
    typed.m_approachGradeText = "10 \xE2\x80\x93 approx. \xC2\xB1 0.5 ? \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \xE6\xB0\xB4";
    typed.m_reverseGradeText = "5\xE2\x80\xAF\xE2\x89\x88 \xCE\xB8 \xC3\x97 \xE2\x88\x9A2\xC2\xB2 \xE2\x80\xA6";
    typed.m_chordLengthText = "20 \xE9 \xE2\x80";  // Latin-1 and a character cut short
    typed.m_vehicleLength = 40;
    typed.m_vehicleClearance = 0.5;
    RecordingSink sink;
    const DipSnapshot apply = ApplyDip(typed, sink);
    const DipShown shown = ShownDip(apply.record, &apply, apply.check ? &*apply.check : nullptr);
    ExpectAsciiTexts(BuildDipScene(shown, shown.Profile(), 720, 468), "typed texts");
    ExpectAsciiTexts(BuildDipDesignScene(apply.record, 720, 468), "typed texts");
    ASSERT_TRUE(HasTextContaining(BuildDipDesignScene(apply.record, 720, 468), "\xE2\x80\x93 approx."));

    // The forms a reader of the CAD file gets.
    const std::string symbols =
        "\xC3\x97 \xCE\x94 \xE2\x88\x92 \xC2\xB0 \xE2\x88\x9A \xC2\xB2 \xE2\x80\x93 \xE2\x80\xA6 \xE2\x89\xA5 \xC2\xB1 "
        "\xC2\xB5 \xC3\x9F \xC5\x93 \xC5\x82 %%d \xE6\xB0\xB4";
    const std::vector<std::string> forms = DxfTexts(SceneDxf(SentenceScene(symbols, 2000, 100)));
    EXPECT_EQ(forms, std::vector<std::string>{"x Delta - deg sqrt ^2 - ... >= +/- u ss oe l %%%%%%d \\U+6C34"});
    const Scene design = BuildDipDesignScene(apply.record, 720, 468);
    bool exaggeration = false;
    for (const std::string& text : DxfTexts(SceneDxf(design)))
        exaggeration = exaggeration || (text.rfind("Vertical exaggeration ", 0) == 0 && text.find("x. Design") != std::string::npos);
    EXPECT_TRUE(exaggeration) << "Vertical exaggeration 5x, not 5?";
    const std::vector<std::string> plan = DxfTexts(SceneDxf(BuildCurvePlanScene(BuildCurvePlan(Applied(kPlans[0])), 720, 468)));
    EXPECT_NE(std::find(plan.begin(), plan.end(), "Delta = 45 degrees"), plan.end());
}

TEST(SceneFiles, SvgAndDxfHoldNoNumberThatIsNone)
{
    for (const PlanCase& c : kPlans) {
        const Scene scene = BuildCurvePlanScene(BuildCurvePlan(Applied(c)), 720, 468);
        for (const std::string& file : {SceneSvg(scene, c.name), SceneDxf(scene)}) {
            EXPECT_EQ(file.find("nan"), std::string::npos) << c.name;
            EXPECT_EQ(file.find("inf"), std::string::npos) << c.name;
        }
    }
}

// Every coordinate is written as the shortest text of its value rounded to
// hundredths of a point: the halves, the signs, the rounding to zero, and
// the far numbers that take the long way all give that same text.
TEST(SceneFiles, SvgWritesEachNumberAsItsRoundedHundredths)
{
    std::vector<double> values = {0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.015, 0.1, -0.1, 12.3, 12.30001, 99.995,
                                  -1.125, 1.135, 99999.99, 99999.995, -99999.995, 100000, 123456.78, 1e7, 1e15, 1e22,
                                  -3e21, 4503599627370496.5, 1e300};
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> picture(-2000.0, 2000.0);
    for (int i = 0; i < 20000; ++i)
        values.push_back(i % 2 ? picture(random) : std::round(picture(random) * 1000) / 1000);
    Scene scene;
    scene.width = 720;
    scene.height = 468;
    ScenePolyline line{Role::Frame, {}, Stroke{}};
    std::string expected;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        line.points.push_back({values[i], values[i + 1]});
        for (std::size_t k = i; k < i + 2; ++k) {
            const double rounded = std::round(values[k] * 100.0) / 100.0;
            expected += ShortestText(rounded == 0 ? 0.0 : rounded) + (k == i ? "," : " ");
        }
    }
    expected.pop_back();
    scene.items.push_back(line);
    const std::string svg = SceneSvg(scene, "numbers");
    const std::size_t from = svg.find("points=\"") + 8;
    EXPECT_EQ(svg.substr(from, svg.find('"', from) - from), expected);
}

// The page's SVG with each path of strokes written out again as the file's
// single lines: the same elements, in the same order, with the same texts.
std::string StrokesApart(const std::string& screen, std::size_t& merged)
{
    std::istringstream lines(screen);
    std::string out, line;
    const std::string head = "<path d=\"M";
    while (std::getline(lines, line)) {
        const std::size_t end = line.find('"', head.size());
        if (line.rfind(head, 0) != 0 || line.find(" A ") < end) {
            out += line + "\n";
            continue;
        }
        const std::string rest = line.substr(end);
        std::istringstream strokes(line.substr(head.size() - 1, end - head.size() + 1));
        std::string stroke;
        while (strokes >> std::ws && std::getline(strokes, stroke, 'M')) {
            if (stroke.empty())
                continue;
            while (!stroke.empty() && stroke.back() == ' ')
                stroke.pop_back();
            std::string x1, y1, x2, y2;
            std::istringstream numbers(stroke.replace(stroke.find('L'), 1, " "));
            numbers >> x1 >> y1 >> x2 >> y2;
            ++merged;
            out += "<polyline points=\"" + x1 + "," + y1 + " " + x2 + "," + y2 + rest + "\n";
        }
    }
    return out;
}

TEST(SceneFiles, ScreenSvgDrawsTheFilesStrokesAsHatchPaths)
{
    std::vector<std::pair<std::string, Scene>> scenes;
    for (const PlanCase& c : kPlans) {
        for (const Size size : kSizes)
            scenes.emplace_back(c.name, BuildCurvePlanScene(BuildCurvePlan(Applied(c)), size.width, size.height));
    }
    for (const ProfileCase& c : kProfiles) {
        for (const Size size : kSizes)
            scenes.emplace_back(c.name, BuildDipProfileScene(Checked(c), size.width, size.height));
    }
    std::size_t paths = 0, hatched = 0;
    for (const auto& [name, scene] : scenes) {
        const std::string file = SceneSvg(scene, name), screen = SceneSvg(scene, name, SvgUse::Screen);
        std::size_t these = 0;
        EXPECT_EQ(StrokesApart(screen, these), file) << name;
        paths += these;
        hatched += these > 0 ? 1 : 0;
        EXPECT_LE(screen.size(), file.size()) << name;
    }
    // The swept path and the bottoming out are hatched; a dimension's two
    // ends stay lines of their own.
    EXPECT_GE(hatched, scenes.size() / 2);
    Scene pair;
    pair.width = 100;
    pair.height = 100;
    pair.items = {ScenePolyline{Role::Dimension, {{10, 10}, {10, 50}}, Stroke{0.8}},
                  ScenePolyline{Role::Dimension, {{60, 10}, {60, 50}}, Stroke{0.8}}};
    EXPECT_EQ(SceneSvg(pair, "pair", SvgUse::Screen), SceneSvg(pair, "pair"));
    // Strokes that cross, or come back over one another, are never one path.
    Scene crossing = pair;
    crossing.items = {ScenePolyline{Role::Contact, {{10, 10}, {50, 50}}, Stroke{0.3}},
                      ScenePolyline{Role::Contact, {{10, 20}, {50, 60}}, Stroke{0.3}},
                      ScenePolyline{Role::Contact, {{10, 30}, {50, 70}}, Stroke{0.3}},
                      ScenePolyline{Role::Contact, {{10, 21}, {50, 61}}, Stroke{0.3}},
                      ScenePolyline{Role::Contact, {{10, 50}, {50, 10}}, Stroke{0.3}}};
    std::size_t crossed = 0;
    EXPECT_EQ(StrokesApart(SceneSvg(crossing, "crossing", SvgUse::Screen), crossed), SceneSvg(crossing, "crossing"));
    EXPECT_EQ(crossed, 3u) << "the first three alone, a hatch";
    EXPECT_GT(paths, 0u);
}

}  // namespace

namespace {

// The lengths along the road that a CAD file of the scene gives its ground.
std::pair<double, double> GroundExtent(const Scene& scene)
{
    double from = 1e300, to = -1e300;
    for (const SceneItem& item : scene.items) {
        if (const auto* line = std::get_if<ScenePolyline>(&item); line && line->role == Role::Ground) {
            for (ScenePoint p : line->points) {
                const double x = (p.x - scene.world.originX) / scene.world.pointsPerFootX;
                from = std::min(from, x);
                to = std::max(to, x);
            }
        }
    }
    return {std::round(from * 10) / 10, std::round(to * 10) / 10};
}

DipShown AppliedExisting(const char* chord)
{
    DipDesignRecord boxes = TypedDip(FindWorkedExample("existing_dip_bottoming_out"));
    boxes.m_chordLengthText = chord;
    RecordingSink sink;
    static DipSnapshot apply;
    apply = ApplyDip(boxes, sink);
    return ShownDip(apply.record, &apply, apply.check ? &*apply.check : nullptr);
}

// A dip's CAD file is the design in its own frame, never the design drawn in
// the frame of the check below it, and says the unit it is in.
TEST(DipCadScenes, HoldTheDesignInItsOwnFrame)
{
    const DipShown shown = AppliedExisting("30");
    const Scene cad = BuildDipCadScene(shown, shown.Profile(), 720, 468);
    EXPECT_EQ(SceneDxf(cad), SceneDxf(BuildDipDesignScene(*shown.design, 720, 468)));
    EXPECT_EQ(GroundExtent(cad), std::make_pair(-19.8, 184.8));
    EXPECT_EQ(DxfUnitsSentence(cad), "Trelvik drawing in feet; 0,0 is the top of the approach");
    // The page's own picture holds both views; its ground in feet is the check's.
    EXPECT_NE(GroundExtent(BuildDipScene(shown, shown.Profile(), 720, 468)), GroundExtent(cad));

    // A check that draws nothing leaves the design: a drawing, in feet.
    const DipShown negative = AppliedExisting("-5");
    ASSERT_FALSE(negative.Profile().drawable);
    const Scene drawn = BuildDipCadScene(negative, negative.Profile(), 720, 468);
    ASSERT_TRUE(drawn.drawing);
    EXPECT_EQ(DxfUnitsSentence(drawn), "Trelvik drawing in feet; 0,0 is the top of the approach");
    EXPECT_EQ(SceneDxf(drawn).rfind("999\nTrelvik drawing in feet", 0), 0u);
}

// After an Apply that stopped, a picture draws nothing of the boxes' older
// texts; the check's view says it is the check's model of the dip.
TEST(DipScenes, DrawOnlyWhatTheLastActionComputed)
{
    RecordingSink sink;
    DipDesignRecord boxes;
    boxes.m_designGrade = 6;
    boxes.m_chordLengthText = "10";
    FillIdealGrades(boxes);
    boxes = ApplyDip(boxes, sink).record;
    ASSERT_FALSE(boxes.m_cutDepthText.empty());
    boxes.m_designMode = VariableDesign1;
    boxes.m_approachGradeText = "5";  // below the design grade: the design stops
    const DipSnapshot stopped = ApplyDip(boxes, sink);
    ASSERT_EQ(stopped.messages, std::vector<std::string>{kSteeperApproachMessage});
    ASSERT_EQ(stopped.record.m_cutDepthText, boxes.m_cutDepthText);  // the box keeps its text
    const DipShown shown = ShownDip(stopped.record, &stopped, nullptr);
    for (const Scene& scene : {BuildDipScene(shown, shown.Profile(), 720, 468),
                               BuildDipCadScene(shown, shown.Profile(), 720, 468)}) {
        EXPECT_FALSE(scene.drawing);
        EXPECT_FALSE(HasTextContaining(scene, "Cut depth"));
        EXPECT_TRUE(HasTextContaining(scene, "stopped before it designed the dip"));
    }

    const DipShown existing = AppliedExisting("30");
    const Scene both = BuildDipScene(existing, existing.Profile(), 720, 468);
    EXPECT_TRUE(HasTextContaining(both, "Design of the dip: the road as designed"));
    EXPECT_TRUE(HasTextContaining(both, "Clearance check, as the check models it"));
    EXPECT_TRUE(HasText(both, "Approach grade 10.0%, rising"));
    EXPECT_TRUE(HasText(both, "Approach grade 10%"));  // the design's, on its own slope
}

// Every text of a drawing whole, on its own ground and clear of the frame a
// page or a report draws round the picture.
void ExpectLeadersClearOfTexts(const Scene& scene, const std::string& what);

void ExpectWholeLabels(const Scene& scene, const std::string& what)
{
    ExpectSound(scene, what);
    ExpectLeadersClearOfTexts(scene, what);
    SCOPED_TRACE(what);
    constexpr double kFrameClear = 2.5;  // points between a text and the picture's edge
    const SceneBox inside{kFrameClear, kFrameClear, scene.width - 2 * kFrameClear, scene.height - 2 * kFrameClear};
    for (const SceneText* t : Texts(scene)) {
        EXPECT_EQ(t->text.find("\xE2\x80\xA6"), std::string::npos) << "'" << t->text << "' is cut";
        const SceneBox b = t->Bounds();
        EXPECT_TRUE(inside.Contains(b)) << "'" << t->text << "' touches the frame at " << b.left << "," << b.top << " "
                                        << b.width << " x " << b.height;
    }
}

// Whether the segment from a to b passes through the box.
bool SegmentMeetsBox(ScenePoint a, ScenePoint b, const SceneBox& box)
{
    double from = 0, to = 1;
    const double d[] = {b.x - a.x, b.y - a.y};
    const double lo[] = {box.left - a.x, box.top - a.y}, hi[] = {box.Right() - a.x, box.Bottom() - a.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (lo[axis] > 0 || hi[axis] < 0)
                return false;
            continue;
        }
        double t1 = lo[axis] / d[axis], t2 = hi[axis] / d[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
    }
    return from <= to;
}

// A leader runs from its label to a small circle at what it names; it
// crosses no other text on its way.
void ExpectLeadersClearOfTexts(const Scene& scene, const std::string& what)
{
    SCOPED_TRACE(what);
    const std::vector<const SceneText*> texts = Texts(scene);
    for (std::size_t i = 0; i + 1 < scene.items.size(); ++i) {
        const auto* line = std::get_if<ScenePolyline>(&scene.items[i]);
        const auto* end = std::get_if<SceneCircle>(&scene.items[i + 1]);
        if (!line || !end || line->role != Role::Dimension || end->role != Role::Dimension || line->points.size() != 2 ||
            std::hypot(end->centre.x - line->points[1].x, end->centre.y - line->points[1].y) > 1e-9)
            continue;
        const ScenePoint from = line->points[0], to = line->points[1];
        for (const SceneText* t : texts) {
            const SceneBox b = t->Bounds();
            // Its own label, whose edge it starts from, and a text at what it names.
            const SceneBox near{b.left - 1.5, b.top - 1.5, b.width + 3, b.height + 3};
            if (near.Contains(from) || b.Contains(to))
                continue;
            EXPECT_FALSE(SegmentMeetsBox(from, to, {b.left + 0.5, b.top + 0.5, b.width - 1, b.height - 1}))
                << "a leader from " << from.x << "," << from.y << " crosses '" << t->text << "'";
        }
    }
}

Scene ExampleScene(const WorkedExample& example, double width, double height, std::optional<double> piStation)
{
    RecordingSink sink;
    if (example.action == WorkedExample::Action::CurveApply) {
        CurveSnapshot snapshot = ApplyCurve(TypedCurve(example), sink);
        snapshot.piStation = piStation;
        return BuildCurvePlanScene(BuildCurvePlan(snapshot, example.units), width, height);
    }
    const bool applied = example.action == WorkedExample::Action::DipApply;
    const DipSnapshot snapshot = applied ? ApplyDip(TypedDip(example), sink) : CheckDip(TypedDip(example), sink);
    DipShown shown = ShownDip(snapshot.record, applied ? &snapshot : nullptr, snapshot.check ? &*snapshot.check : nullptr);
    shown.units = example.units;
    return BuildDipScene(shown, shown.Profile(), width, height);
}

// The saved picture, the program's drawing page at the sheet's size, the
// browser file's on a desktop and on phones 414, 390, 375 and 360 px wide.
const Size kLabelSizes[] = {{720, 468}, {412, 277}, {576, 374.4}, {286.4, 381.87}, {267.2, 356.27}, {255.2, 340.27}, {243.2, 324.27}};

// Every worked example, a curve with and without its stations, at every size
// a page shows: no label or note is cut, none touches the frame or another.
TEST(LabelledScenes, KeepEveryTextWholeAndClearOfTheFrame)
{
    for (const WorkedExample& example : WorkedExamples()) {
        for (const Size size : kLabelSizes) {
            const std::string at = std::string(example.name) + " at " + std::to_string(size.width) + " x " +
                                   std::to_string(size.height);
            ExpectWholeLabels(ExampleScene(example, size.width, size.height, std::nullopt), at);
            if (example.action == WorkedExample::Action::CurveApply)
                ExpectWholeLabels(ExampleScene(example, size.width, size.height, 1000.0), at + ", PI at 10+00");
        }
    }
}

// The hairpins: the long notes of a curve the vehicle cannot follow, and the
// PI far off the drawing.
TEST(LabelledScenes, KeepAHairpinsNotesWhole)
{
    const PlanCase hairpins[] = {
        {"hundred_seventy_nine_degrees", 359, 0, 500, 15, 40},
        {"hairpin_the_vehicle_cannot_make", 359, 0, 50, 15, 40},
        {"hairpin_for_a_sixty_foot_truck", 359, 0, 100, 60, 0},
    };
    for (const PlanCase& c : hairpins) {
        for (const UnitSystem units : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
            const CurvePlan plan = BuildCurvePlan(Applied(c), units);
            for (const Size size : kLabelSizes)
                ExpectWholeLabels(BuildCurvePlanScene(plan, size.width, size.height),
                                  std::string(c.name) + (units == UnitSystem::Metric ? ", metric" : "") + " at " +
                                      std::to_string(size.width));
        }
    }
}

// What a user typed after each number is said whole at the foot of the
// design, not cut at three lines.
TEST(LabelledScenes, KeepEveryWordTypedAfterANumber)
{
    DipDesignRecord record;
    record.m_designMode = VariableDesign1;
    const std::string remark = " - read from the field book of the spring survey of the north block, to be checked "
                               "on site by the district engineer after the thaw and before the grader comes";
    record.m_approachGradeText = "6" + remark;
    record.m_reverseGradeText = "3" + remark;
    record.m_dipDepthText = "1.5" + remark;
    record.m_chordLengthText = "20" + remark;
    RecordingSink sink;
    const DipSnapshot apply = ApplyDip(record, sink);
    const Scene scene = BuildDipDesignScene(apply.record, 720, 468);
    ASSERT_TRUE(scene.drawing);
    ExpectWholeLabels(scene, "four boxes typed with a remark");
    std::string foot;
    for (const SceneText* t : Texts(scene)) {
        if (t->role == Role::Note)
            foot += t->text + " ";
    }
    EXPECT_NE(foot.find("typed as \"20" + remark + "\""), std::string::npos) << foot;
}

// Over random designs in every mode and checks, in both systems: each
// dimension a design drawing writes is the value the last Apply computed,
// each typed number the one the computation read, never the words after it.
TEST(DipScenes, LabelTheNumbersTheComputationUsed)
{
    std::mt19937 random(99);
    RecordingSink sink;
    DipDesignRecord boxes;
    std::optional<DipSnapshot> lastApply;
    std::optional<DipCheck> lastCheck;
    const auto typed = [&random](double low, double high) {
        std::string text = NumberBoxText(std::round(std::uniform_real_distribution<double>(low, high)(random) * 10) / 10);
        return random() % 4 == 0 ? text + " - CHECKED AND APPROVED" : text;
    };
    for (int i = 0; i < 300; ++i) {
        const UnitSystem units = i % 2 ? UnitSystem::Metric : UnitSystem::UsCustomary;
        boxes.m_designMode = static_cast<std::int32_t>(random() % 4);
        boxes.m_designGrade = std::round(std::uniform_real_distribution<double>(0, 10)(random));
        boxes.m_approachGradeText = typed(0, 14);
        boxes.m_reverseGradeText = typed(1, 8);
        boxes.m_chordLengthText = typed(0, 40);
        boxes.m_approachDistanceText = typed(10, 150);
        boxes.m_reverseSlopeDistanceText = typed(10, 150);
        boxes.m_vehicleLength = std::uniform_real_distribution<double>(0, 70)(random);
        boxes.m_vehicleClearance = std::uniform_real_distribution<double>(0, 1.5)(random);
        if (boxes.m_designMode == IdealDesign)
            FillIdealGrades(boxes);
        const bool check = random() % 4 == 0;
        DipSnapshot action = check ? CheckDip(boxes, sink) : ApplyDip(boxes, sink);
        if (!check)
            lastApply = action;
        lastCheck = action.check;
        boxes = action.record;
        DipShown shown = ShownDip(boxes, lastApply ? &*lastApply : nullptr, lastCheck ? &*lastCheck : nullptr);
        shown.units = units;
        const Scene scene = BuildDipScene(shown, shown.Profile(), 720, 468);
        const std::string trace = "dip " + std::to_string(i);
        ExpectSound(scene, trace);
        // What was typed after a number is only in the notes that say so.
        std::string notes;
        for (const SceneText* t : Texts(scene)) {
            if (t->role == Role::Note)
                notes += t->text + " ";
            else
                EXPECT_EQ(t->text.find("CHECKED"), std::string::npos) << trace << ": " << t->text;
        }
        if (shown.design && DesignComputed(*shown.design) && HasTextContaining(scene, "Design of the dip")) {
            for (const InputRead& input : shown.designInputs) {
                if (input.HeldMore() && input.field->designs)
                    EXPECT_NE(notes.find(std::string(input.field->label) + " typed as"), std::string::npos)
                        << trace << ": " << notes;
            }
        }
        const bool designed = shown.design && DesignComputed(*shown.design);
        if (!designed) {
            EXPECT_FALSE(HasTextContaining(scene, "Cut depth ")) << trace;
            continue;
        }
        const DipDesignRecord& d = *shown.design;
        if (scene.drawing && !(shown.check && scene.height < 260) && HasTextContaining(scene, "Design of the dip")) {
            EXPECT_TRUE(HasTextContaining(scene, "Cut depth " + LengthText(*d.m_cutDepthValue, units))) << trace;
            EXPECT_TRUE(HasTextContaining(scene, "Actual dip depth " + LengthText(*d.m_actualDipDepthValue, units)))
                << trace;
        }
    }
}

// After the corner, the plan draws no off-tracking, though its box keeps one.
TEST(PlanScenes, DrawNoOffTrackingTheLastApplyDidNotCompute)
{
    RecordingSink sink;
    CurveRecord boxes = BoxesAfterAFullApply();
    boxes.m_curveLength = 50;
    const CurveSnapshot corner = ApplyCurve(boxes, sink);
    ASSERT_EQ(corner.shown.m_offTrackingText, "1.8 ft");
    const Scene scene = BuildCurvePlanScene(BuildCurvePlan(corner), 720, 468);
    EXPECT_TRUE(HasText(scene, "R = 31.8 ft"));
    EXPECT_FALSE(HasTextContaining(scene, "Off-tracking 1.8 ft"));
    EXPECT_FALSE(HasTextContaining(scene, "13.8 ft"));
}

}  // namespace

// Design vehicles in side view: every library vehicle and own ones at the
// extremes a form takes, at every size, in both systems.
std::vector<DesignVehicle> VehiclesToDraw()
{
    std::vector<DesignVehicle> vehicles = LibraryVehicles();
    DesignVehicle tiny;
    tiny.name = "Short own tractor-trailer";
    tiny.length1 = 1;
    tiny.length2 = 1.5;
    tiny.own = true;
    DesignVehicle longStinger;
    longStinger.name = "Long own stinger with a clearance";
    longStinger.type = DesignVehicleType::Stinger;
    longStinger.length1 = 120;
    longStinger.length2 = 2;
    longStinger.length3 = 300;
    longStinger.dipLength = 50;
    longStinger.dipClearance = 0.5;
    DesignVehicle counted = tiny;
    counted.name = "Tractor-trailer with a Length 3";
    counted.length1 = 20;
    counted.length2 = 40;
    counted.length3 = 10;
    vehicles.push_back(tiny);
    vehicles.push_back(longStinger);
    vehicles.push_back(counted);
    return vehicles;
}

// The centres of the wheels, left to right.
std::vector<double> WheelCentres(const Scene& scene)
{
    std::vector<double> xs;
    for (const SceneItem& item : scene.items) {
        const auto* c = std::get_if<SceneCircle>(&item);
        if (c && c->role == Role::Vehicle && c->filled &&
            std::find_if(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - c->centre.x) < 1e-9; }) == xs.end())
            xs.push_back(c->centre.x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST(VehicleScenes, AreSoundTrueToScaleAndDimensionTheirLengths)
{
    for (UnitSystem units : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
        for (const DesignVehicle& v : VehiclesToDraw()) {
            for (const Size size : kSizes) {
                const std::string what = v.name + " at " + std::to_string(int(size.width)) + " x " +
                                         std::to_string(int(size.height)) + (units == UnitSystem::Metric ? " metric" : "");
                SCOPED_TRACE(what);
                const Scene scene = BuildVehicleScene(v, size.width, size.height, units);
                ASSERT_TRUE(scene.drawing);
                ExpectSound(scene, what);
                if (units == UnitSystem::UsCustomary)
                    ExpectScaleBar(scene);
                // One scale on both axes, the wheels where the lengths put them.
                EXPECT_EQ(scene.world.pointsPerFootX, scene.world.pointsPerFootY);
                const double s = scene.world.pointsPerFootX;
                const std::vector<double> wheels = WheelCentres(scene);
                std::vector<double> expected;
                if (v.type == DesignVehicleType::DipCheck)
                    expected = {0, *v.dipLength};
                else if (v.type == DesignVehicleType::Stinger)
                    expected = {0, v.length1, v.length1 + v.length2 + v.length3};
                else
                    expected = {0, v.length1, v.length1 + v.length2};
                ASSERT_EQ(wheels.size(), expected.size());
                for (std::size_t i = 0; i < wheels.size(); ++i)
                    EXPECT_NEAR((wheels[i] - wheels[0]) / s, expected[i], 1e-9) << "wheel " << i;
                // Each length labelled as the boxes show it, on free ground.
                if (v.ForCurve()) {
                    EXPECT_TRUE(HasText(scene, "L1 = " + LengthText(v.length1, units)));
                    EXPECT_TRUE(HasText(scene, "L2 = " + LengthText(v.length2, units)));
                    if (v.type == DesignVehicleType::Stinger)
                        EXPECT_TRUE(HasText(scene, "L3 = " + LengthText(v.length3, units)));
                } else {
                    EXPECT_TRUE(HasText(scene, "Vehicle length = " + LengthText(*v.dipLength, units)));
                    EXPECT_TRUE(HasTextContaining(scene, "Clearance " + SmallLengthText(*v.dipClearance, units)));
                }
                for (const SceneText* t : Texts(scene)) {
                    if (t->role != Role::Label)
                        continue;
                    EXPECT_FALSE(t->opaque) << "'" << t->text << "' found no free place";
                    const SceneBox b = t->Bounds();
                    const SceneBox inner{b.left + 0.5, b.top + 0.5, b.width - 1, b.height - 1};
                    for (const SceneItem& item : scene.items) {
                        const auto* line = std::get_if<ScenePolyline>(&item);
                        if (!line || line->role == Role::Label)
                            continue;
                        for (std::size_t i = 1; i < line->points.size(); ++i) {
                            for (int k = 0; k <= 40; ++k) {
                                const ScenePoint a = line->points[i - 1], c = line->points[i];
                                const ScenePoint p{a.x + (c.x - a.x) * k / 40, a.y + (c.y - a.y) * k / 40};
                                EXPECT_FALSE(inner.Contains(p)) << "'" << t->text << "' lies over a line";
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(VehicleScenes, TooSmallAPictureSaysSo)
{
    const Scene scene = BuildVehicleScene(LibraryVehicles().front(), 40, 30);
    EXPECT_FALSE(scene.drawing);
    ExpectSound(scene, "a tiny picture");
}
