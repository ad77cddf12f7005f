// The calculator sheet without a window: what each event does to the boxes,
// their read-only states, the pages and the messages.
#include "core/common/number_text.h"
#include "core/fields/box_rules.h"
#include "core/sheet/sheet_model.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

namespace {

// Dereferences what FindField returns without a check, so a key passed here must name a known
// field. The reference goes straight into Box, Choice, Click and TypeLength.
const Field& F(const char* key) { return *FindField(key); }

// The six boxes that follow the design mode, read-only ('r') or editable
// ('e'), in the order design grade, reverse grade, approach distance,
// reverse slope distance, dip depth, approach grade.
const char* const kModeBoxes[] = {"design_grade", "reverse_grade", "approach_distance", "reverse_slope_distance",
                                  "dip_depth", "approach_grade"};

// Packs the six states into one word in the order of kModeBoxes, so a single comparison covers
// them all and a failure shows which box is off. "eerree", for instance, locks the two distances,
// third and fourth, and leaves both grades, the dip depth and the approach grade to typing.
std::string ModeStates(const SheetModel& sheet)
{
    std::string states;
    for (const char* key : kModeBoxes)
        states += sheet.Box(key).readOnly ? 'r' : 'e';
    return states;
}

// Works on either set a SheetChange carries, the boxes whose text changed or those whose read-only
// state changed. The two are separate, so a test has to pass the one it means.
bool Lists(const SheetBoxes& boxes, const char* key) { return boxes.Has(F(key)); }

TEST(SheetModel, OpensWithTheTemplatesStatesAndTheRecordsDefaults)
{
    // Const, so no event can reach the sheet and all that follows is the constructor's doing.
    const SheetModel sheet;
    EXPECT_EQ(sheet.Front(), SheetPage::Curve);
    EXPECT_TRUE(sheet.Shown(SheetPage::Curve));
    EXPECT_FALSE(sheet.Shown(SheetPage::Dip));
    EXPECT_TRUE(sheet.Box("length3").readOnly);
    EXPECT_FALSE(sheet.Box("radius").readOnly) << "the curve's result boxes take typing";
    EXPECT_TRUE(sheet.Box("cut_depth").readOnly);
    EXPECT_EQ(ModeStates(sheet), "errrrr") << "the template's states are Ideal Design's";
    // The fill does not run as the page opens.
    EXPECT_EQ(sheet.Box("approach_grade").text, "6");
    // A fill writes a percent sign and one decimal, as in 3.0%, so the bare 6 and 3 show that
    // these texts came from the record's defaults.
    EXPECT_EQ(sheet.Box("reverse_grade").text, "3");
    EXPECT_EQ(sheet.Box("design_grade").text, "5");
    EXPECT_EQ(sheet.Box("foresight").text, "0");
    EXPECT_EQ(sheet.Box("central_angle").text, "");
    EXPECT_EQ(sheet.Choice(F("mode")), IdealDesign);
    EXPECT_EQ(sheet.Choice(F("vehicle")), StandardTractorTrailer);
    // Putting the defaults into the boxes must not count as an edit, or a sheet just opened would
    // already offer an Apply.
    EXPECT_FALSE(sheet.Modified(SheetPage::Curve));
    EXPECT_FALSE(sheet.Modified(SheetPage::Dip));
}

TEST(SheetModel, EachModeSetsItsSixBoxes)
{
    // The states string is in the order of kModeBoxes. The last column stands both for the page
    // being marked modified and for texts being written, since the loop expects the two to go
    // together on a mode click.
    const struct {
        DipDesignMode mode;
        const char* states;
        bool modifies;
    } cases[] = {
        {VariableDesign1, "eerree", false},
        {VariableDesign2, "ereeer", false},
        {ExistingDipCheck, "rerrre", false},
        {IdealDesign, "errrrr", true},
    };
    // Each case gets a sheet of its own, so the states come from one click and not from the mode
    // tried before. The sheet opens in Ideal Design, so the last case clicks the button that is
    // already checked, and the fill still runs.
    for (const auto& c : cases) {
        SheetModel sheet;
        sheet.ShowPage(SheetPage::Dip);
        const SheetChange change = sheet.Click(F("mode"), c.mode);
        EXPECT_EQ(ModeStates(sheet), c.states) << c.mode;
        EXPECT_EQ(sheet.Modified(SheetPage::Dip), c.modifies) << c.mode;
        EXPECT_EQ(!change.texts.Empty(), c.modifies) << "only Ideal Design writes a text: " << c.mode;
        // These boxes lie outside the six and stay editable whichever mode is clicked.
        for (const char* key : {"chord_length", "vehicle_length", "vehicle_clearance", "min_clearance", "contact_distance"})
            EXPECT_FALSE(sheet.Box(key).readOnly) << key;
        // The boxes for computed dip values stay locked in all four modes.
        for (const char* key : {"tangent_distance", "actual_dip_depth", "cut_depth"})
            EXPECT_TRUE(sheet.Box(key).readOnly) << key;
    }
}

TEST(SheetModel, IdealDesignFillsBothGradesFromTheDesignGradeBox)
{
    SheetModel sheet;
    sheet.ShowPage(SheetPage::Dip);
    // Ideal Design locks the approach and reverse grades. Without this click the 10 and the 4
    // typed below would be refused, and the fill would have nothing of the user's to overwrite.
    sheet.Click(F("mode"), VariableDesign1);
    sheet.Type("design_grade", "7.3");  // fills too: the record still says Ideal Design
    // Typed after the design grade, because that entry fills this box itself and would replace a
    // 10 typed earlier.
    sheet.Type("approach_grade", "10");
    sheet.Type("reverse_grade", "4");
    // The fill takes the 7.3 in the design grade box: 7.3 x 1.2 = 8.76, shown as 8.8%. The reverse
    // grade becomes 3.0% whatever was typed there, here 4.
    const SheetChange change = sheet.Click(F("mode"), IdealDesign);
    EXPECT_EQ(sheet.Box("approach_grade").text, "8.8%");
    EXPECT_EQ(sheet.Box("reverse_grade").text, "3.0%");
    EXPECT_TRUE(Lists(change.texts, "approach_grade"));
    EXPECT_TRUE(Lists(change.texts, "reverse_grade"));
    // The box keeps the unrounded 8.76 beside its text, so a reader of the value does not get the
    // 8.8 on display. value_or(0) turns a missing value into a plain mismatch instead of an
    // exception.
    EXPECT_DOUBLE_EQ(sheet.Box("approach_grade").filled.value_or(0), 7.3 * 1.2);
    EXPECT_EQ(sheet.Box("dip_depth").text, "1.5") << "the fill leaves the dip depth";
    EXPECT_TRUE(sheet.Modified(SheetPage::Dip));
}

// The design grade's handler reads the mode the record holds, which only an
// exchange brings up to date: not the button checked now.
TEST(SheetModel, TheApproachGradeFollowsTheDesignGradeByTheModeOfTheLastExchange)
{
    SheetModel sheet;
    sheet.ShowPage(SheetPage::Dip);
    sheet.Type("approach_grade", "10");  // read-only: nothing taken
    EXPECT_EQ(sheet.Box("approach_grade").text, "6");
    sheet.Click(F("mode"), VariableDesign1);
    sheet.Type("approach_grade", "10");
    // The click on Variable Design 1 made no exchange, so the handler finds Ideal Design in the
    // record and writes 7.3 x 1.2 over the 10 typed just before.
    SheetChange change = sheet.Type("design_grade", "7.3");
    EXPECT_EQ(sheet.Box("approach_grade").text, "8.8%") << "the record still says Ideal Design";
    EXPECT_TRUE(Lists(change.texts, "approach_grade"));
    // That handler's own exchange brought the mode to Variable Design 1.
    sheet.Type("approach_grade", "10");
    // The same event a second time, now with Variable Design 1 in the record. A fill would have
    // written 9.6% for 8 x 1.2, so the 10 still standing shows that none ran.
    change = sheet.Type("design_grade", "8");
    EXPECT_EQ(sheet.Box("approach_grade").text, "10");
    EXPECT_FALSE(Lists(change.texts, "approach_grade"));
    // Back in Ideal Design the click's exchange makes the record say so.
    sheet.Click(F("mode"), IdealDesign);
    // 10 x 1.2 = 12, written with its decimal as 12.0%.
    sheet.Type("design_grade", "10");
    EXPECT_EQ(sheet.Box("approach_grade").text, "12.0%");
    EXPECT_EQ(sheet.Box("reverse_grade").text, "3.0%");
    // After an Apply in Variable Design 2 the change fills nothing.
    sheet.Click(F("mode"), VariableDesign2);
    // Needed because the click alone leaves Ideal Design in the record, and the next design grade
    // would then be filled from once more. The Apply's exchange brings the record to Variable
    // Design 2.
    sheet.Apply();
    // A copy of the text, so that the comparison after the next entry is with the old value and
    // not with the box itself. A fill from 4 would have made it 4.8%.
    const std::string approach = sheet.Box("approach_grade").text;
    sheet.Type("design_grade", "4");
    EXPECT_EQ(sheet.Box("approach_grade").text, approach);
}

TEST(SheetModel, LengthThreeTakesTypingForTheStingerOnlyAndKeepsItsText)
{
    SheetModel sheet;
    // Typing into a read-only box is dropped whole: the text stays, and so does the page's
    // modified mark.
    sheet.Type("length3", "30");
    EXPECT_EQ(sheet.Box("length3").text, "0") << "read-only for the tractor-trailer";
    EXPECT_FALSE(sheet.Modified(SheetPage::Curve));
    // The click reports the box under states, not texts, since only its lock changes. A front end
    // that redraws from the change needs that to unlock its control.
    SheetChange change = sheet.Click(F("vehicle"), StingerLogTruck);
    EXPECT_FALSE(sheet.Box("length3").readOnly);
    EXPECT_TRUE(Lists(change.states, "length3"));
    EXPECT_TRUE(sheet.Modified(SheetPage::Curve));
    sheet.Type("length3", "30");
    // Locking the box again neither clears nor rewrites its text, hence the empty set of texts.
    // The 30 is merely out of the user's reach.
    change = sheet.Click(F("vehicle"), StandardTractorTrailer);
    EXPECT_TRUE(sheet.Box("length3").readOnly);
    EXPECT_EQ(sheet.Box("length3").text, "30");
    EXPECT_TRUE(change.texts.Empty());
    // The exchange reads locked boxes too, so the record gets length 30 although the vehicle is
    // the tractor-trailer, which does not let it be typed.
    sheet.Apply();
    EXPECT_EQ(sheet.CurveRecordNow().m_length3, 30) << "the record takes it at the next exchange";
    EXPECT_EQ(sheet.CurveRecordNow().m_vehicleType, StandardTractorTrailer);
}

TEST(SheetModel, OnlyTheInputsHandlersMarkAPageModified)
{
    // Taking a text and marking the page are two things. All eight boxes accept the 12, but just
    // five of them have a handler that marks the page.
    const struct {
        const char* key;
        SheetPage page;
        bool modifies;
    } cases[] = {
        {"foresight", SheetPage::Curve, true}, {"curve_length", SheetPage::Curve, true},
        {"length1", SheetPage::Curve, true},   {"radius", SheetPage::Curve, false},
        {"chord_length", SheetPage::Dip, true}, {"design_grade", SheetPage::Dip, true},
        {"vehicle_length", SheetPage::Dip, false}, {"min_clearance", SheetPage::Dip, false},
    };
    for (const auto& c : cases) {
        // The mark stays until an Apply, so a sheet shared between the cases would let one that
        // marks its page hide a later one that should not.
        SheetModel sheet;
        sheet.ShowPage(SheetPage::Dip);
        sheet.Type(c.key, "12");
        EXPECT_EQ(sheet.Box(c.key).text, "12") << c.key;
        EXPECT_EQ(sheet.Modified(c.page), c.modifies) << c.key;
    }
    SheetModel sheet;
    sheet.Type("foresight", "90");
    sheet.Apply();
    EXPECT_FALSE(sheet.Modified(SheetPage::Curve)) << "Apply finishes the apply";
}

TEST(SheetModel, ApplyComputesThePagesShownSoFar)
{
    // Declared before the sheet, which is given its address. Locals are destroyed in reverse
    // order, so the sink outlives the sheet that reports to it.
    RecordingSink boxes;
    SheetModel sheet(SheetPage::Curve, &boxes);
    // The map hands the keys over alphabetically, not as listed. That does no harm here, because
    // none of these entries computes anything before the Apply.
    for (const auto& [key, text] : std::map<std::string, std::string>{
             {"foresight", "90"}, {"backsight", "315"}, {"curve_length", "200"}, {"length1", "15"}, {"length2", "40"}})
        sheet.Type(key, text);
    sheet.Type("chord_length", "20");  // the dip page was never shown
    // The azimuths give 315 - 180 - 90 = 45 degrees, and 200 ft over 45 degrees in radians is a
    // radius of 254.6 ft. The dip page has an entry waiting but was not shown, so its results stay
    // empty and the plan alone is redrawn.
    SheetChange change = sheet.Apply();
    EXPECT_EQ(sheet.Box("radius").text, "254.6 ft");
    EXPECT_EQ(sheet.Box("max_lane_width").text, "15.5 ft");
    EXPECT_EQ(sheet.Box("actual_dip_depth").text, "");
    EXPECT_EQ(change.redraw, redraw::kPlan);
    EXPECT_FALSE(sheet.LastDipApply());
    sheet.ShowPage(SheetPage::Plan);
    // Nothing was typed since the first Apply. What still lets this one compute is the chord
    // length, which waits on the dip page because that page has not been computed.
    change = sheet.Apply();
    EXPECT_EQ(change.redraw, redraw::kPlan) << "the page in front does not decide which pages compute";
    sheet.ShowPage(SheetPage::Dip);
    change = sheet.Apply();
    // The redraw value is a set of bits, one for each drawing: the curve page brings the plan and
    // the dip page the profile, so computing both gives the two combined.
    EXPECT_EQ(change.redraw, redraw::kPlan | redraw::kProfile);
    EXPECT_NE(sheet.Box("actual_dip_depth").text, "");
    // The sink collects over all three Applies while change holds the last one's messages. Their
    // being equal also means that the first two had nothing to say.
    EXPECT_EQ(boxes.shown, change.messages) << "every message goes to the sink, in order";
}

// Nothing computes while a box holds what its member cannot; the page in
// front is looked at first, and the box's page comes to the front.
TEST(SheetModel, AnInvalidBoxStopsApplyThePageInFrontFirst)
{
    // Both pages hold an invalid box in each case, so the page in front alone decides which is
    // reported. The profile has no boxes of its own, and the curve page is then looked at before
    // the dip page.
    const struct {
        SheetPage front;
        const char* focus;
        const char* message;
    } cases[] = {
        {SheetPage::Curve, "foresight", kEnterIntegerMessage},
        {SheetPage::Dip, "vehicle_length", kEnterNumberMessage},
        {SheetPage::Profile, "foresight", kEnterIntegerMessage},
    };
    for (const auto& c : cases) {
        RecordingSink boxes;
        SheetModel sheet(SheetPage::Curve, &boxes);
        // Boxes behind the page in front, as a front end's events reach them.
        sheet.ShowPage(SheetPage::Dip);
        // Has to come before the invalid texts are typed, since a page holding one refuses to be
        // left and the case would not get its page in front.
        sheet.ShowPage(c.front);
        // The second character is a capital letter O, not a zero, so the text is no integer.
        sheet.Type("foresight", "9O");
        sheet.Type("vehicle_length", "40 ft?");
        sheet.Type("chord_length", "20");
        const SheetChange change = sheet.Apply();
        // An ASSERT, because the next line reads through the pointer and must not run when no box
        // was given the focus.
        ASSERT_NE(change.focus, nullptr);
        EXPECT_STREQ(change.focus->key, c.focus);
        // Exactly one message although two boxes are invalid: the look through the boxes ends at
        // the first one found.
        EXPECT_EQ(change.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(boxes.shown, change.messages);
        EXPECT_EQ(sheet.Front(), std::string(c.focus) == "foresight" ? SheetPage::Curve : SheetPage::Dip);
        EXPECT_FALSE(sheet.LastCurveApply()) << "nothing computed";
        EXPECT_FALSE(sheet.LastDipApply());
        // The chord length typed above is a good number, yet the record keeps 5. The boxes are all
        // looked at before any is exchanged, so a refused Apply leaves no half-updated record.
        EXPECT_EQ(sheet.DipRecordNow().m_chordLengthText, "5") << "not even exchanged";
    }
}

// Apply is the button: it computes once some page is modified, and an
// Apply that finished leaves nothing to apply. OK, a link and a command
// line compute the pages shown whatever their state.
TEST(SheetModel, ApplyComputesOnlyWhileAPageIsModified)
{
    RecordingSink boxes;
    SheetModel sheet(SheetPage::Curve, &boxes);
    EXPECT_FALSE(sheet.ApplyAvailable());
    SheetChange change = sheet.Apply();
    EXPECT_FALSE(sheet.LastCurveApply()) << "a fresh sheet has nothing to apply";
    EXPECT_EQ(change.redraw, redraw::kNone);
    // Azimuths of 45 and 225 are 180 degrees apart, which leaves no angle to turn. The texts are
    // valid, so the Apply runs and answers with the no-curve message, and that message is how the
    // rest of this test sees whether a computation took place.
    sheet.Type("foresight", "45");
    sheet.Type("backsight", "225");
    EXPECT_TRUE(sheet.ApplyAvailable());
    EXPECT_EQ(sheet.Apply().messages, std::vector<std::string>{kNoCurveMessage});
    EXPECT_FALSE(sheet.ApplyAvailable());
    // The same texts as a moment ago, but the finished Apply took the mark away, so there is
    // neither a message nor a redraw.
    change = sheet.Apply();
    EXPECT_TRUE(change.messages.empty()) << "nothing computed, so nothing to say again";
    EXPECT_EQ(change.redraw, redraw::kNone);
    change = sheet.ApplyShownPages();
    EXPECT_EQ(change.messages, std::vector<std::string>{kNoCurveMessage});
    EXPECT_EQ(change.redraw, redraw::kPlan);
    change = sheet.Ok();
    EXPECT_EQ(change.messages, std::vector<std::string>{kNoCurveMessage}) << "OK applies, modified or not";
    // A message out of the computation does not keep the sheet open. An invalid box does, as the
    // test of OK and Cancel shows.
    EXPECT_TRUE(change.closes);
}

// A page whose box holds no number is not left: it stays in front, the box
// gets the focus, and the page chosen is not shown (an Apply would not
// compute it).
TEST(SheetModel, APageWithAnInvalidBoxIsNotLeft)
{
    // Each text fails as its box is read: an empty azimuth is no integer, and a number followed by
    // a unit or a percent sign is no number.
    const struct {
        const char* name;
        SheetPage front;
        const char* key;
        const char* text;
        const char* message;
        bool other;  // to a page of the window that holds no box
    } cases[] = {
        {"curve to dip", SheetPage::Curve, "backsight", "", kEnterIntegerMessage, false},
        {"curve to the vehicles", SheetPage::Curve, "length1", "15 ft", kEnterNumberMessage, true},
        {"dip to the profile", SheetPage::Dip, "vehicle_clearance", "6 in", kEnterNumberMessage, false},
        {"dip to the vehicles", SheetPage::Dip, "design_grade", "6%", kEnterNumberMessage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink boxes;
        SheetModel sheet(SheetPage::Curve, &boxes);
        sheet.ShowPage(c.front);
        sheet.Type(c.key, c.text);
        // Neither way out may get past the check: the sheet's own pages go through ShowPage, the
        // window's other pages through ShowOtherPage.
        const SheetChange change = c.other ? sheet.ShowOtherPage()
                                   : sheet.ShowPage(c.front == SheetPage::Curve ? SheetPage::Dip : SheetPage::Profile);
        ASSERT_NE(change.focus, nullptr);
        EXPECT_STREQ(change.focus->key, c.key);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{c.message});
        EXPECT_FALSE(change.pageChanged);
        EXPECT_EQ(sheet.Front(), c.front);
        if (c.front == SheetPage::Curve)
            EXPECT_FALSE(sheet.Shown(SheetPage::Dip));
        // Put right, the page is left.
        boxes.shown.clear();
        // 5 reads as an integer and as a number, so one text puts right the azimuth as well as the
        // lengths and the grade.
        sheet.Type(c.key, "5");
        const SheetChange left = c.other ? sheet.ShowOtherPage() : sheet.ShowPage(SheetPage::Plan);
        EXPECT_EQ(left.focus, nullptr);
        EXPECT_TRUE(boxes.shown.empty());
        // Going to a page the sheet does not hold leaves Front as it was. Only a move between the
        // sheet's own pages changes it.
        EXPECT_EQ(sheet.Front(), c.other ? c.front : SheetPage::Plan);
    }
    // A drawing page holds no box: it is always left.
    SheetModel sheet;
    sheet.Type("length1", "15 ft");
    sheet.ShowPage(SheetPage::Plan);  // refused
    EXPECT_EQ(sheet.Front(), SheetPage::Curve);
    // The length is still invalid here. Asking for the page already in front is no move, so its
    // boxes are not looked at and no focus is set.
    EXPECT_EQ(sheet.ShowPage(SheetPage::Curve).focus, nullptr) << "the page in front is not left";
}

TEST(SheetModel, CheckNeedsTheDipPagesBoxesToHoldNumbers)
{
    SheetModel sheet;
    sheet.Type("foresight", "x");  // the curve page is not the Check's
    sheet.Type("vehicle_length", "forty");
    // Check looks at the dip page's boxes alone, and the page need not have been shown. The bad
    // foresight would stop an Apply but does not matter here.
    SheetChange change = sheet.Check();
    ASSERT_NE(change.focus, nullptr);
    EXPECT_STREQ(change.focus->key, "vehicle_length");
    EXPECT_EQ(change.messages, std::vector<std::string>{kEnterNumberMessage});
    EXPECT_FALSE(sheet.LastCheck());
    EXPECT_EQ(sheet.Box("min_clearance").text, "");
    // The refused Check left nothing behind, so correcting the box is enough for the next one. It
    // writes the minimum clearance, negative here, and asks for the profile alone to be redrawn.
    sheet.Type("vehicle_length", "40");
    sheet.Type("vehicle_clearance", "0.5");
    sheet.Type("chord_length", "20");
    change = sheet.Check();
    EXPECT_EQ(change.focus, nullptr);
    EXPECT_EQ(change.redraw, redraw::kProfile);
    EXPECT_EQ(sheet.Box("min_clearance").text, "-0.1");
    // Guards the dereference below. LastDipAction gives the latest action on the dip page, and its
    // check member tells that this was a Check.
    ASSERT_TRUE(sheet.LastDipAction());
    EXPECT_TRUE(sheet.LastDipAction()->check);
}

TEST(SheetModel, OkClosesUnlessABoxStopsItAndCancelComputesNothing)
{
    SheetModel sheet;
    // An empty azimuth box is no integer. OK goes through the same look at the boxes as Apply, so
    // the sheet stays open until the text is put right.
    sheet.Type("backsight", "");
    EXPECT_FALSE(sheet.Ok().closes);
    sheet.Type("backsight", "315");
    EXPECT_TRUE(sheet.Ok().closes);
    SheetModel cancelled;
    cancelled.Type("foresight", "90");
    EXPECT_TRUE(cancelled.Cancel().closes);
    EXPECT_FALSE(cancelled.LastCurveApply());
}

// A switch converts every length box and keeps the feet behind it, so that
// switching back shows what was there and a design does not change.
TEST(SheetModel, AUnitSwitchConvertsLengthsAndSwitchingBackRestoresThem)
{
    SheetModel sheet;
    sheet.ShowPage(SheetPage::Dip);
    sheet.Type("curve_length", "200");
    sheet.Type("length1", "15");
    sheet.Type("length2", "40");
    sheet.Type("foresight", "90");
    sheet.Type("backsight", "315");
    // Gives the radius box a computed value before the switch, so that the conversion of results
    // is tested along with that of typed lengths.
    sheet.Apply();
    const SheetChange change = sheet.SwitchUnits(UnitSystem::Metric);
    EXPECT_TRUE(change.unitsChanged);
    EXPECT_TRUE(Lists(change.texts, "chord_length"));
    // An azimuth is no length, so its box is left out of the set of changed texts.
    EXPECT_FALSE(Lists(change.texts, "foresight"));
    EXPECT_EQ(sheet.Box("chord_length").text, "1.524");
    EXPECT_EQ(sheet.Box("curve_length").text, "60.96");
    // 254.6479 ft x 0.3048 = 77.617 m, shown as 77.62. Starting from the 254.6 on display would
    // give 77.602 and the text 77.60.
    EXPECT_EQ(sheet.Box("radius").text, "77.62 m") << "from the unrounded value";
    EXPECT_STREQ(sheet.UnitLabel(F("curve_length")), "Enter the length of the curve, L, in metres.");
    sheet.Apply();
    EXPECT_DOUBLE_EQ(sheet.CurveRecordNow().m_curveLength, 200) << "the exact feet behind 60.96";
    sheet.SwitchUnits(UnitSystem::UsCustomary);
    // The text comes back as it was first shown, 5, and not as a converted 1.524 m with decimals
    // added.
    EXPECT_EQ(sheet.Box("chord_length").text, "5");
    EXPECT_EQ(sheet.Box("radius").text, "254.6 ft");
    EXPECT_STREQ(sheet.UnitLabel(F("curve_length")), "Enter the length of the curve, L, in feet.");
}

// A design vehicle's Use button types lengths in feet through the page's
// unit layer: a metric box reads back the exact feet, read-only or not.
TEST(SheetModel, ALengthInFeetKeepsItsFeetThroughTheUnitLayer)
{
    SheetModel sheet(SheetPage::Curve);
    sheet.SwitchUnits(UnitSystem::Metric);
    // A precondition of the test: the box has to be locked for the next call to show that
    // TypeLength, unlike Type, writes to a read-only box.
    ASSERT_TRUE(sheet.Box("length3").readOnly);
    const SheetChange change = sheet.TypeLength(F("length3"), 40.5);
    EXPECT_TRUE(Lists(change.texts, "length3"));
    // 40.5 ft x 0.3048 = 12.3444 m. The 40.5 is kept behind the text, which is why it comes back
    // unchanged after the switch at the end.
    EXPECT_EQ(sheet.Box("length3").text, "12.3444");
    EXPECT_TRUE(sheet.Box("length3").typed);
    sheet.TypeLength(F("length1"), 21.3);
    // A length given in feet runs the box's handler just as typing does, so the page is marked and
    // the Apply below computes.
    EXPECT_TRUE(sheet.Modified(SheetPage::Curve));
    sheet.Type("curve_length", "60");
    sheet.Type("foresight", "90");
    sheet.Type("backsight", "315");
    sheet.Apply();
    EXPECT_DOUBLE_EQ(sheet.CurveRecordNow().m_length1, 21.3) << "not the feet of the rounded metres";
    sheet.SwitchUnits(UnitSystem::UsCustomary);
    EXPECT_EQ(sheet.Box("length3").text, "40.5");
    EXPECT_TRUE(sheet.TypeLength(F("vehicle"), 3).texts.Empty()) << "a radio group holds no length";
}

// A batch reuses one sheet: Reset gives the sheet as it opened.
TEST(SheetModel, ResetOpensTheSheetAfresh)
{
    // Opens on the dip page, not the curve page, so the test also shows that Reset returns to the
    // page the sheet was built with. That is why the curve page must count as not shown at the
    // end.
    SheetModel used(SheetPage::Dip);
    used.SwitchUnits(UnitSystem::Metric);
    used.Click(F("mode"), VariableDesign2);
    used.Type("chord_length", "9");
    used.Apply();
    used.Reset(UnitSystem::Metric);
    // Reset takes the unit system as an argument. A new sheet opens in feet and has to be switched
    // to be comparable.
    SheetModel fresh(SheetPage::Dip);
    fresh.SwitchUnits(UnitSystem::Metric);
    // Radio groups are skipped, as they hold a choice and not a text. The mode is compared through
    // Choice after the loop.
    for (const DipField& f : DipFields()) {
        if (IsChoice(f.quantity))
            continue;
        EXPECT_EQ(used.Box(f).text, fresh.Box(f).text) << f.key;
        EXPECT_EQ(used.Box(f).readOnly, fresh.Box(f).readOnly) << f.key;
    }
    EXPECT_EQ(used.Choice(F("mode")), IdealDesign);
    EXPECT_FALSE(used.LastDipAction());
    EXPECT_FALSE(used.Shown(SheetPage::Curve));
    EXPECT_EQ(used.Units(), UnitSystem::Metric);
}

// Everything a view or a run can read of the sheet, as one text.
std::string SheetState(const SheetModel& sheet)
{
    std::ostringstream state;
    // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
    // values and not merely values that round alike.
    state.precision(17);
    // Writes a dash for an empty optional, so that a missing number cannot pass for a zero.
    const auto optional = [&state](const auto& value) {
        if (value)
            state << *value;
        else
            state << '-';
        state << ' ';
    };
    const auto box = [&](const Field& f) {
        state << f.key << ": ";
        if (IsChoice(f.quantity)) {
            state << sheet.Choice(f) << '\n';
            return;
        }
        const SheetBox& b = sheet.Box(f);
        state << '"' << b.text << "\" " << b.readOnly << b.typed << ' ';
        optional(b.filled);
        optional(b.number);
        optional(b.integer);
        // Adds what is kept behind a box's text, which Box does not show. A value left over here
        // would surface only at a later unit switch.
        if (const auto kept = sheet.Kept(f)) {
            state << "kept \"" << kept->shown << "\" \"" << kept->computed << "\" ";
            optional(kept->before);
            optional(kept->value);
        }
        state << '\n';
    };
    for (const CurveField& f : CurveFields()) {
        box(f);
        state << "  record " << MemberText(sheet.CurveRecordNow(), f.member) << '\n';
    }
    for (const DipField& f : DipFields()) {
        box(f);
        state << "  record " << MemberText(sheet.DipRecordNow(), f.member) << '\n';
    }
    for (SheetPage page : {SheetPage::Curve, SheetPage::Dip, SheetPage::Plan, SheetPage::Profile})
        state << SheetPageName(page) << ' ' << sheet.Shown(page) << sheet.Modified(page) << '\n';
    // For the last actions it records just whether there is one. Their contents are LastApplies'
    // part.
    state << "front " << SheetPageName(sheet.Front()) << " units " << static_cast<int>(sheet.Units()) << " last "
          << sheet.LastCurveApply().has_value() << sheet.LastDipApply().has_value() << sheet.LastCheck().has_value()
          << (sheet.LastDipAction() != nullptr) << '\n';
    return state.str();
}

// What the last Apply of each page left, as one text.
std::string LastApplies(const SheetModel& sheet)
{
    std::ostringstream text;
    text.precision(17);
    // A generic lambda, since the curve and dip snapshots are different types that share the names
    // results, inputs and messages.
    const auto list = [&text](const auto& snapshot) {
        for (const ShownResult& r : snapshot.results)
            text << r.field->key << '=' << r.text << ' ' << r.value.value_or(-1) << '\n';
        for (const InputRead& i : snapshot.inputs)
            text << i.field->key << " read " << i.value << " \"" << i.text << "\" " << i.readOnly << '\n';
        for (const std::string& m : snapshot.messages)
            text << "message " << m << '\n';
    };
    if (const auto& curve = sheet.LastCurveApply()) {
        list(*curve);
        // Prints the direction and whether there is one, so a turn to the left reads 01 and no
        // direction reads 00.
        text << "turns " << curve->turnsRight.value_or(false) << curve->turnsRight.has_value() << " rewrites "
             << curve->rewritesBoxes << " angle " << curve->angleWritten << '\n';
    }
    if (const DipSnapshot* dip = sheet.LastDipAction()) {
        list(*dip);
        text << "design " << dip->design.has_value() << " check " << dip->check.has_value() << '\n';
    }
    return text.str();
}

// A batch resets one sheet for every row, restoring only what changed since
// the last reset and computing in the storage of the last Apply: after any
// session a reset sheet is the sheet as it opens, and the same design
// applied on it leaves what it leaves on a new sheet.
TEST(SheetModel, AResetSheetIsANewOneAfterAnySession)
{
    // Addresses of the fields in the tables themselves. The loops bind by reference, as a copy's
    // address would dangle after its pass.
    std::vector<const Field*> boxes;
    for (const CurveField& f : CurveFields())
        boxes.push_back(&f);
    for (const DipField& f : DipFields())
        boxes.push_back(&f);
    // Mixes texts that read as integers, as other numbers and as neither. 2147483648 is one more
    // than the largest 32-bit integer, so it is a number but not an integer.
    const char* const texts[] = {"90", "315", "200", "abc", "", "15.5", "-3", "1e3", "10 - CHECKED", "7.2%", " 4 ",
                                 "0", "2147483648"};
    // Sets all it depends on itself and ends in ApplyShownPages, which computes whether or not a
    // page is modified. Run on two equal sheets it must leave equal results.
    const auto design = [](SheetModel& sheet) {
        sheet.Click(F("vehicle"), 1);
        for (const auto& [key, text] : {std::pair<const char*, const char*>{"foresight", "90"}, {"backsight", "315"},
                                        {"curve_length", "200"}, {"length1", "15"}, {"length2", "4"}})
            sheet.Type(key, text);
        sheet.Click(F("mode"), IdealDesign);
        sheet.Type("design_grade", "7");
        sheet.ShowPage(SheetPage::Dip);
        sheet.ApplyShownPages();
    };
    // A fixed seed makes a failing session repeatable. The generator's numbers are the same
    // everywhere, but a standard library may spread them over a range in its own way, so session
    // numbers need not agree between libraries.
    std::mt19937 random(25);
    // Gives an index from 0 to count - 1, both included. A count of 0 would wrap round to the
    // largest size, so callers pass at least 1.
    const auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    // One sheet for all 150 sessions. Each begins with what the last Reset and the design after it
    // left, so anything a Reset misses can build up.
    SheetModel used(SheetPage::Curve);
    for (int session = 0; session < 150; ++session) {
        // The number of events, 0 to 24, is drawn once when the loop starts. With 0 the Reset is
        // tested on what the previous design left.
        for (int event = 0, events = static_cast<int>(pick(25)); event < events; ++event) {
            const Field& field = *boxes[pick(boxes.size())];
            const std::string text = texts[pick(std::size(texts))];
            // Nine outcomes for eight branches: 7 and 8 both land in the default, so typing comes
            // up twice as often as any other event.
            switch (pick(9)) {
            case 0: used.Click(field.quantity == Quantity::Vehicle ? F("vehicle") : F("mode"), static_cast<std::int32_t>(pick(4))); break;
            case 1: used.SwitchUnits(pick(2) ? UnitSystem::Metric : UnitSystem::UsCustomary); break;
            case 2: used.ApplyShownPages(); break;
            case 3: used.Check(); break;
            case 4: used.ShowPage(static_cast<SheetPage>(pick(4))); break;
            case 5: used.Give(field, text); break;
            // Lengths from 0 to 100 ft in steps of 12.5. The field may be one that holds no
            // length, which TypeLength has to bear.
            case 6: used.TypeLength(field, 12.5 * static_cast<double>(pick(9))); break;
            default: used.Type(field, text); break;
            }
        }
        const UnitSystem system = pick(2) ? UnitSystem::Metric : UnitSystem::UsCustomary;
        used.Reset(system);
        SheetModel fresh(SheetPage::Curve);
        fresh.SwitchUnits(system);
        // Compared before the design runs and again after it. The first finds state that Reset
        // left behind, the second finds leftovers in reused storage that show only once something
        // computes.
        ASSERT_EQ(SheetState(used), SheetState(fresh)) << "after session " << session;
        design(used);
        design(fresh);
        ASSERT_EQ(SheetState(used), SheetState(fresh)) << "the design after session " << session;
        ASSERT_EQ(LastApplies(used), LastApplies(fresh)) << "the design after session " << session;
    }
}

// Each number and integer box keeps its text's readings as a number and
// as an integer, which Apply, Check and the exchanges use in place of
// reading the text again: after every kind of event they are what the text
// reads as.
TEST(SheetModel, ABoxsReadingsFollowItsTextThroughEveryEvent)
{
    const auto expectReadings = [](const SheetModel& sheet, const std::string& after) {
        const auto check = [&](const Field& f, bool textMember) {
            // Radio groups have no text to read, and a field whose record member is a string is
            // not held to the readings.
            if (IsChoice(f.quantity) || textMember)
                return;
            const SheetBox& box = sheet.Box(f);
            double number = 0;
            std::int32_t integer = 0;
            const bool isNumber = ReadWholeNumber(box.text, number);
            const bool isInteger = ReadWholeInteger(box.text, integer);
            // Compares presence first: a reading kept for a text that no longer reads is as wrong
            // as a missing one.
            EXPECT_EQ(box.number.has_value(), isNumber) << f.key << " \"" << box.text << "\" after " << after;
            EXPECT_EQ(box.integer.has_value(), isInteger) << f.key << " \"" << box.text << "\" after " << after;
            // Asks for both, so that a mismatch already reported above does not lead to reading an
            // empty optional.
            if (isNumber && box.number)
                EXPECT_EQ(*box.number, number) << f.key << " after " << after;
            if (isInteger && box.integer)
                EXPECT_EQ(*box.integer, integer) << f.key << " after " << after;
        };
        for (const CurveField& f : CurveFields())
            check(f, std::holds_alternative<std::string CurveRecord::*>(f.member));
        for (const DipField& f : DipFields())
            check(f, std::holds_alternative<std::string DipDesignRecord::*>(f.member));
    };
    // The order matters, as all events act on one sheet. The refused Apply needs the bad texts
    // typed before it, and the corrected texts must follow so that the later Applies get through.
    const std::vector<std::pair<std::string, std::function<void(SheetModel&)>>> events = {
        {"opening", [](SheetModel&) {}},
        {"typing numbers", [](SheetModel& s) {
             s.Type("foresight", " 90 ");
             s.Type("backsight", "315");
             s.Type("curve_length", "200.50");
             s.Type("length1", "1e1");
             s.Type("length2", "40");
         }},
        {"typing what is no number", [](SheetModel& s) {
             s.Type("length1", "15 - CHECKED");
             s.Type("foresight", "90.0");
             // 4294967296 is 2 to the power 32: a good number but too large for a 32-bit integer,
             // and one that would become 0 if it were simply cut down.
             s.Type("backsight", "4294967296");
         }},
        {"a refused Apply", [](SheetModel& s) { s.Apply(); }},
        {"typing numbers again", [](SheetModel& s) {
             s.Type("length1", "15");
             s.Type("foresight", "90");
             s.Type("backsight", "-45");
         }},
        {"a pasted line end", [](SheetModel& s) { s.Type("curve_length", "2\r\n00"); }},
        {"Apply", [](SheetModel& s) { s.Apply(); }},
        {"giving a read-only box", [](SheetModel& s) { s.Give(F("length3"), "+7"); }},
        {"a length in feet", [](SheetModel& s) { s.TypeLength(F("length2"), 40.5); }},
        {"the dip's Ideal Design fill", [](SheetModel& s) {
             s.ShowPage(SheetPage::Dip);
             // Leaves Ideal Design and returns, so the fill's own writing of texts is covered,
             // then types a grade that fills again: 7.25 x 1.2 = 8.7.
             s.Click(F("mode"), VariableDesign1);
             s.Click(F("mode"), IdealDesign);
             s.Type("design_grade", "7.25");
         }},
        {"Apply of both pages", [](SheetModel& s) { s.Apply(); }},
        {"Check", [](SheetModel& s) { s.Check(); }},
        {"a switch to metric", [](SheetModel& s) { s.SwitchUnits(UnitSystem::Metric); }},
        {"a metric Apply", [](SheetModel& s) {
             s.Type("curve_length", "61");
             s.Apply();
         }},
        {"a switch back", [](SheetModel& s) { s.SwitchUnits(UnitSystem::UsCustomary); }},
        {"Reset", [](SheetModel& s) { s.Reset(UnitSystem::Metric); }},
        {"typing after Reset", [](SheetModel& s) { s.Type("curve_length", "x"); }},
        {"Reset again", [](SheetModel& s) { s.Reset(); }},
    };
    SheetModel sheet;
    for (const auto& [name, event] : events) {
        event(sheet);
        // Checks all fields after each event, not just those it touched, as a switch or a Reset
        // rewrites boxes that the event does not name.
        expectReadings(sheet, name);
    }
}

}  // namespace
