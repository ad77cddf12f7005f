// Design files through the sheet model: every worked example saved, read
// back and restored gives the same boxes, buttons, read-only states and
// results; stored results that differ give one message; a refused file
// leaves the sheet as it was.
#include "core/design/design_file.h"
#include "core/sheet/sheet_design.h"
#include "tests/examples/worked_examples.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string kFile = "spur 4.trelvik";

// Types the example into the sheet as a user of the page would, and runs
// its action.
void RunExample(SheetModel& sheet, const WorkedExample& example)
{
    if (example.units != sheet.Units())
        sheet.SwitchUnits(example.units);
    if (example.action != WorkedExample::Action::CurveApply)
        sheet.ShowPage(SheetPage::Dip);
    for (const auto& [option, text] : example.typed) {
        const Field& field = *FieldOfOption(option);
        if (IsChoice(field.quantity)) {
            const auto& choices = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
            sheet.Click(field, ChoiceNamed(choices, text).value());
        } else if (sheet.Box(field).readOnly) {
            sheet.Give(field, text);
        } else {
            sheet.Type(field, text);
        }
    }
    if (example.action == WorkedExample::Action::DipCheck)
        sheet.Check();
    else
        sheet.Apply();
}

// The sheet's last actions once more: an Apply of each page applied, then
// the Check button's check.
void RunAgain(SheetModel& sheet)
{
    const bool checked = sheet.LastCheck() && !sheet.LastCheck()->insideApply;
    if (sheet.LastCurveApply() || sheet.LastDipApply())
        sheet.ApplyPages(sheet.LastCurveApply().has_value(), sheet.LastDipApply().has_value());
    if (checked)
        sheet.Check();
}

// Everything a user sees of the two calculator pages, one line a box.
std::string Seen(const SheetModel& sheet)
{
    std::string seen = std::string("units ") + (sheet.Units() == UnitSystem::Metric ? "metric" : "us") + ", page " +
                       SheetPageName(sheet.Front()) + (sheet.Shown(SheetPage::Dip) ? ", dip shown" : "") + "\n";
    const auto boxes = [&](const auto& fields) {
        for (const auto& f : fields) {
            if (IsChoice(f.quantity))
                seen += std::string(f.key) + " = button " + std::to_string(sheet.Choice(f)) + "\n";
            else
                seen += std::string(f.key) + " = \"" + sheet.Box(f).text + "\"" +
                        (sheet.Box(f).readOnly ? " read-only" : "") + "\n";
        }
    };
    boxes(CurveFields());
    boxes(DipFields());
    return seen;
}

DesignAround Around(UnitSystem units)
{
    DesignAround around;
    around.titleBlock = {"Forest road 12", "Spur B", "A. Designer", "C. Checker"};
    around.curveSite = "the bend";
    around.dipNotes = "two lines\nof notes";
    around.piStation.text = units == UnitSystem::Metric ? "0+304.800" : "10+00";
    around.curveVehicle = "WB-12 logging";
    return around;
}

// The sheet opened fresh on another design, as a front end's sheet is when
// a file is opened into it.
SheetModel OtherSheet()
{
    SheetModel sheet;
    sheet.Type("foresight", "17");
    sheet.ShowPage(SheetPage::Dip);
    sheet.Click("mode", VariableDesign2);
    sheet.Apply();
    return sheet;
}

std::vector<WorkedExample> AllExamples()
{
    std::vector<WorkedExample> all = WorkedExamples();
    all.insert(all.end(), MetricWorkedExamples().begin(), MetricWorkedExamples().end());
    return all;
}

class SheetDesignOfExample : public testing::TestWithParam<WorkedExample> {};

// Saved, read and restored into a sheet that held another design, each
// example shows the same boxes and holds the same records; saved again, it
// is the same file.
TEST_P(SheetDesignOfExample, RestoresTheSameSheet)
{
    const WorkedExample& example = GetParam();
    // Each as it stands, and switched to the other system after its action.
    for (const bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "switched after the action" : "as computed");
        SheetModel sheet;
        RunExample(sheet, example);
        for (const auto& [key, text] : example.shown)
            ASSERT_EQ(sheet.Box(key).text, switched ? sheet.Box(key).text : text) << key;
        if (switched)
            sheet.SwitchUnits(example.units == UnitSystem::Metric ? UnitSystem::UsCustomary : UnitSystem::Metric);
        const DesignState saved = DesignOf(sheet, Around(sheet.Units()));
        const std::string file = WriteDesignFile(saved);
        const std::string seenSaved = Seen(sheet);
        // What the sheet holds after its action again, as the restore ends
        // with it: after a switch, its results are read in metres.
        RunAgain(sheet);
        const std::string applied = WriteDesignFile(DesignOf(sheet, Around(sheet.Units())));

        SheetModel opened = OtherSheet();
        const DesignOpened result = OpenDesign(opened, file, kFile);
        ASSERT_TRUE(result.Opened()) << result.error;
        EXPECT_EQ(Seen(opened), seenSaved);
        EXPECT_EQ(Seen(sheet), seenSaved);
        EXPECT_EQ(result.differences, "");
        EXPECT_EQ(result.change.messages, example.messages);
        EXPECT_EQ(result.around.piStation.text, Around(sheet.Units()).piStation.text);
        EXPECT_EQ(result.around.curveVehicle, Around(sheet.Units()).curveVehicle);
        EXPECT_EQ(result.around.dipNotes, Around(sheet.Units()).dipNotes);
        EXPECT_EQ(WriteDesignFile(DesignOf(opened, result.around)), applied);

        // Switching back after reopening shows what the sheet showed before.
        const UnitSystem other = sheet.Units() == UnitSystem::Metric ? UnitSystem::UsCustomary : UnitSystem::Metric;
        sheet.SwitchUnits(other);
        opened.SwitchUnits(other);
        EXPECT_EQ(Seen(opened), Seen(sheet));
        // And the next Apply computes the same.
        sheet.Apply();
        opened.Apply();
        EXPECT_EQ(Seen(opened), Seen(sheet));
        sheet.Check();
        opened.Check();
        EXPECT_EQ(Seen(opened), Seen(sheet));
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, SheetDesignOfExample, testing::ValuesIn(AllExamples()),
                         [](const testing::TestParamInfo<WorkedExample>& info) {
                             return std::string(info.param.name) +
                                    (info.param.units == UnitSystem::Metric ? "_metric" : "_us");
                         });

// A design typed into after its last Apply, with a check of the Check
// button's after the design: both calculators, and the typing kept.
TEST(SheetDesign, RestoresTypingAfterTheLastApplyAndTheCheckButtonsCheck)
{
    SheetModel sheet;
    sheet.Type("foresight", "90");
    sheet.Type("backsight", "315");
    sheet.Type("curve_length", "200");
    sheet.Click("vehicle", StingerLogTruck);
    sheet.Type("length1", "20");
    sheet.Type("length2", "5");
    sheet.Type("length3", "30");
    sheet.ShowPage(SheetPage::Dip);
    sheet.Click("mode", VariableDesign1);
    sheet.Type("dip_depth", "2.0");
    sheet.Type("chord_length", "10 - CHECKED AND APPROVED");
    ASSERT_EQ(sheet.Apply().messages, std::vector<std::string>{});
    sheet.Type("vehicle_length", "60");
    sheet.Type("vehicle_clearance", "0.8");
    ASSERT_FALSE(sheet.Check().focus);
    sheet.ShowPage(SheetPage::Curve);
    sheet.Type("length2", "45");  // not applied
    const std::string file = WriteDesignFile(DesignOf(sheet, {}));

    SheetModel opened = OtherSheet();
    const DesignOpened result = OpenDesign(opened, file, kFile);
    ASSERT_TRUE(result.Opened()) << result.error;
    EXPECT_EQ(opened.Box("length2").text, "45");
    EXPECT_EQ(opened.Box("chord_length").text, "10 - CHECKED AND APPROVED");
    EXPECT_EQ(opened.Box("effective_length").text, "undefined") << "the typing is applied";
    RunAgain(sheet);
    EXPECT_EQ(Seen(opened), Seen(sheet));
    ASSERT_TRUE(opened.LastCheck());
    EXPECT_FALSE(opened.LastCheck()->insideApply);
    EXPECT_EQ(opened.Box("min_clearance").text, sheet.Box("min_clearance").text);
    EXPECT_NE(opened.Box("min_clearance").text, "");
    // The Apply of the reopened design read the typing after the Apply.
    EXPECT_EQ(opened.CurveRecordNow().m_length2, 45);
    EXPECT_EQ(result.differences, "");
}

// A file whose stored results this version does not compute: the sheet
// shows this version's, and one message, last, says which differ.
TEST(SheetDesign, SaysOnceThatStoredResultsDiffer)
{
    SheetModel sheet;
    RunExample(sheet, FindWorkedExample("tractor_trailer"));
    DesignState state = DesignOf(sheet, {});
    for (ActionRecord::Result& r : state.curve.lastApply->results) {
        if (r.key == "radius") {
            r.text = "254.7 ft";
            r.value = 254.7;
        }
    }
    state.curve.boxes["radius"].text = "254.7 ft";
    SheetModel opened;
    const DesignOpened result = OpenDesign(opened, WriteDesignFile(state), kFile);
    ASSERT_TRUE(result.Opened()) << result.error;
    EXPECT_EQ(opened.Box("radius").text, "254.6 ft");
    ASSERT_EQ(result.change.messages.size(), 1u);
    EXPECT_EQ(result.change.messages.back(), result.differences);
    EXPECT_EQ(result.differences.rfind(kFile + ": its results were computed by another version", 0), 0u)
        << result.differences;
    EXPECT_NE(result.differences.find("Radius of the curve is 254.6 ft here, 254.7 ft in the file"), std::string::npos)
        << result.differences;
}

// A refused file changes nothing: the boxes, the records and the next
// action are those of the sheet before.
TEST(SheetDesign, ARefusedFileLeavesTheSheetAsItWas)
{
    SheetModel reference = OtherSheet();
    const std::string good = WriteDesignFile(DesignOf(reference, {}));
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "{\"a\":";
    std::string wrongType = good;
    wrongType.replace(wrongType.find("\"shown\": true"), 13, "\"shown\": \"yes\"");
    std::string huge = good;
    huge.replace(huge.find("\"version\": 1"), 12, "\"version\": 1e999");
    std::string newer = good;
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"not JSON", "Forest road 12\n", "not a Trelvik design file: it is not JSON"},
        {"a newer version", newer, "made by a newer version of Trelvik"},
        {"cut short", good.substr(0, good.size() / 2), "the file is cut short"},
        {"a wrong type", wrongType, "dip.shown must be true or false, not a text"},
        {"a huge number", huge, "a number too large for a double"},
        {"100 MB", std::string(100 * 1024 * 1024, ' ') + good, "too large for a design file"},
        {"nested deep", deep, "nested deeper than 16 levels"},
    };
    for (const auto& c : cases) {
        SheetModel sheet = OtherSheet();
        const DesignOpened result = OpenDesign(sheet, c.bytes, kFile);
        EXPECT_FALSE(result.Opened()) << c.name;
        ASSERT_EQ(result.change.messages.size(), 1u) << c.name;
        EXPECT_EQ(result.change.messages[0], result.error) << c.name;
        EXPECT_EQ(result.error.rfind(kFile + ": ", 0), 0u) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.said), std::string::npos) << c.name << ": " << result.error;
        EXPECT_EQ(Seen(sheet), Seen(reference)) << c.name;
        EXPECT_TRUE(DesignOf(sheet, {}) == DesignOf(reference, {})) << c.name;
    }
}

}  // namespace

namespace {

// A design saved with a box that holds no number: every page it had shown
// is shown again, the box keeps its text, and the Apply stops there as it
// would on the sheet.
TEST(SheetDesign, ABoxThatHoldsNoNumberStopsTheApplyAsOnTheSheet)
{
    SheetModel sheet;
    RunExample(sheet, FindWorkedExample("variable1_deep"));
    sheet.ShowPage(SheetPage::Curve);
    sheet.Type("curve_length", "abc");
    const std::string file = WriteDesignFile(DesignOf(sheet, {}));

    SheetModel opened;
    const DesignOpened result = OpenDesign(opened, file, kFile);
    ASSERT_TRUE(result.Opened()) << result.error;
    EXPECT_EQ(opened.Box("curve_length").text, "abc");
    EXPECT_TRUE(opened.Shown(SheetPage::Dip));
    EXPECT_EQ(result.change.messages, std::vector<std::string>{"Please enter a number."});
    ASSERT_TRUE(result.change.focus);
    EXPECT_STREQ(result.change.focus->key, "curve_length");
    EXPECT_EQ(opened.Front(), SheetPage::Curve);
}

}  // namespace

namespace {

// A design opened from its file is changed by what the user would lose,
// never by a look at another page, an Apply that shows the same or the
// road's row chosen; the file still keeps the page in front.
TEST(SheetDesign, ChangedByTheUsersWorkAloneNotByAView)
{
    DesignAround around = Around(UnitSystem::UsCustomary);
    DesignRoad road;
    road.rows.resize(3);
    road.chosenRow = 1;
    around.road = road;
    SheetModel typed;
    RunExample(typed, FindWorkedExample("tractor_trailer"));
    const std::string file = WriteDesignFile(DesignOf(typed, around));

    const auto everyPage = [](SheetModel& sheet, DesignAround&) {
        for (const SheetPage page : {SheetPage::Dip, SheetPage::Plan, SheetPage::Profile, SheetPage::Curve})
            EXPECT_FALSE(sheet.ShowPage(page).focus);
        sheet.ShowOtherPage();
    };
    const struct {
        const char* name;
        std::function<void(SheetModel&, DesignAround&)> events;
        bool changed;
    } cases[] = {
        {"nothing", [](SheetModel&, DesignAround&) {}, false},
        {"every page looked at", everyPage, false},
        {"the dip page left in front", [](SheetModel& s, DesignAround&) { s.ShowPage(SheetPage::Dip); }, false},
        {"another row of the road chosen", [](SheetModel&, DesignAround& a) { a.road->chosenRow = 3; }, false},
        {"Apply with nothing typed", [](SheetModel& s, DesignAround&) { s.Apply(); }, false},
        {"OK on the curve page", [](SheetModel& s, DesignAround&) { s.Ok(); }, false},
        {"switched to metric and back",
         [](SheetModel& s, DesignAround&) {
             s.SwitchUnits(UnitSystem::Metric);
             s.SwitchUnits(UnitSystem::UsCustomary);
         },
         false},
        {"a box typed", [](SheetModel& s, DesignAround&) { s.Type("foresight", "80"); }, true},
        {"a box typed and typed back",
         [](SheetModel& s, DesignAround&) {
             s.Type("foresight", "80");
             s.Type("foresight", "90");
         },
         false},
        {"every page looked at, then a dip box typed",
         [&](SheetModel& s, DesignAround& a) {
             everyPage(s, a);
             s.ShowPage(SheetPage::Dip);
             s.Type("chord_length", "12");
         },
         true},
        {"the vehicle chosen", [](SheetModel& s, DesignAround&) { s.Click("vehicle", StingerLogTruck); }, true},
        {"the dip page looked at and applied by OK",
         [](SheetModel& s, DesignAround&) {
             s.ShowPage(SheetPage::Dip);
             s.Ok();
         },
         true},
        {"switched to metric", [](SheetModel& s, DesignAround&) { s.SwitchUnits(UnitSystem::Metric); }, true},
        {"a design vehicle used", [](SheetModel&, DesignAround& a) { a.curveVehicle = "WB-19"; }, true},
        {"the PI station typed", [](SheetModel&, DesignAround& a) { a.piStation.text = "11+00"; }, true},
        {"the title block typed", [](SheetModel&, DesignAround& a) { a.titleBlock.checker = "B. Checker"; }, true},
        {"another road", [](SheetModel&, DesignAround& a) { a.road->rows.pop_back(); }, true},
    };
    for (const auto& c : cases) {
        SheetModel sheet = OtherSheet();
        const DesignOpened opened = OpenDesign(sheet, file, kFile);
        ASSERT_TRUE(opened.Opened()) << opened.error;
        DesignAround now = opened.around;
        const DesignState saved = DesignOf(sheet, now);
        c.events(sheet, now);
        EXPECT_EQ(DesignChanged(saved, DesignOf(sheet, now)), c.changed) << c.name;
    }

    // The page in front is a view the file keeps, and opens again.
    SheetModel sheet;
    ASSERT_TRUE(OpenDesign(sheet, file, kFile).Opened());
    sheet.ShowPage(SheetPage::Plan);
    SheetModel reopened;
    ASSERT_TRUE(OpenDesign(reopened, WriteDesignFile(DesignOf(sheet, around)), kFile).Opened());
    EXPECT_EQ(reopened.Front(), SheetPage::Plan);
}

}  // namespace

namespace {

// A design opened offers Apply for what it holds that no Apply computed,
// as its sheet did when it was saved, and for nothing the opening did.
TEST(SheetDesign, OpensWithApplyForWhatNoApplyComputed)
{
    const struct {
        const char* name;
        std::function<void(SheetModel&)> typed;
        bool available;
    } cases[] = {
        {"a fresh sheet", [](SheetModel&) {}, false},
        {"a curve applied", [](SheetModel& s) { RunExample(s, FindWorkedExample("tractor_trailer")); }, false},
        {"a metric dip applied", [](SheetModel& s) { RunExample(s, FindWorkedExample("metric_ideal_steeper_road")); }, false},
        {"a dip checked, never applied", [](SheetModel& s) { RunExample(s, FindWorkedExample("check_bottoming_out")); }, true},
        {"a curve typed, never applied", [](SheetModel& s) { s.Type("curve_length", "150"); }, true},
        {"a vehicle chosen, never applied", [](SheetModel& s) { s.Click("vehicle", StingerLogTruck); }, true},
        {"a curve applied, a dip typed",
         [](SheetModel& s) {
             RunExample(s, FindWorkedExample("tractor_trailer"));
             s.ShowPage(SheetPage::Dip);
             s.Type("chord_length", "12");
         },
         true},
    };
    for (const auto& c : cases) {
        SheetModel sheet;
        c.typed(sheet);
        SheetModel opened = OtherSheet();
        ASSERT_TRUE(OpenDesign(opened, WriteDesignFile(DesignOf(sheet, {})), kFile).Opened()) << c.name;
        EXPECT_EQ(opened.ApplyAvailable(), c.available) << c.name;
    }
}

}  // namespace
