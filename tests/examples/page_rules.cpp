/*
 * Holds a table of scripted sessions with a two-page sheet and plays any one of them against a
 * view. A session is a list of steps, each an event with what the sheet must show after it,
 * written by chaining setters onto a step. Five builders add their sessions to one list, which is
 * built on first use and then shared. Replay sends the events in order and returns every
 * difference as a line of text instead of stopping at the first. State carries over from step to
 * step and a session need not begin with an Open, so each one needs a view standing at a fresh
 * sheet with the curve page in front.
 */
#include "tests/examples/page_rules.h"

#include "core/curve/curve_record.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_solver.h"
#include "core/fields/box_rules.h"

#include <algorithm>

using Kind = SheetEvent::Kind;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new Kind. The "?" is reached only by a value that is none of those listed.
const char* EventName(Kind kind)
{
    switch (kind) {
    case Kind::Open: return "open";
    case Kind::ShowPage: return "show";
    case Kind::Type: return "type";
    case Kind::Click: return "click";
    case Kind::Apply: return "apply";
    case Kind::Ok: return "ok";
    case Kind::Cancel: return "cancel";
    case Kind::Check: return "check";
    case Kind::SwitchUnits: return "units";
    }
    return "?";
}

std::string Describe(const SheetEvent& event)
{
    std::string text = EventName(event.kind);
    if (!event.key.empty())
        text += " " + event.key;
    // Typed text is quoted even when empty, so clearing a box reads as "type backsight ''" and not
    // as an event with its text left out. A click reads "click mode vd1", an Apply just "apply".
    if (event.kind == Kind::Type)
        text += " '" + event.text + "'";
    else if (!event.text.empty())
        text += " " + event.text;
    return text;
}

// Adds to the texts already expected, so one step may call it several times, as the unit round
// trip does for the boxes of both pages. The setters return the step they were called on. On a
// temporary that reference ends with the statement, so callers copy the step into a list or a
// variable.
SheetStep& SheetStep::Texts(std::vector<std::pair<std::string, std::string>> texts)
{
    expect.texts.insert(expect.texts.end(), texts.begin(), texts.end());
    return *this;
}

// Read-only and editable keys are kept in separate lists, and neither setter removes a key from
// the other. A key put in both would give a difference in every view.
SheetStep& SheetStep::ReadOnly(std::vector<std::string> keys)
{
    expect.readOnly.insert(expect.readOnly.end(), keys.begin(), keys.end());
    return *this;
}

SheetStep& SheetStep::Editable(std::vector<std::string> keys)
{
    expect.editable.insert(expect.editable.end(), keys.begin(), keys.end());
    return *this;
}

// Expects the named choice to be the selected one of its group; several groups can be added to one
// step.
SheetStep& SheetStep::Checked(std::string group, std::string choice)
{
    expect.checked.emplace_back(std::move(group), std::move(choice));
    return *this;
}

// Replaces the list, unlike the setters that append. Replay compares messages at every step, so a
// step that never calls this expects no message at all.
SheetStep& SheetStep::Messages(std::vector<std::string> messages)
{
    expect.messages = std::move(messages);
    return *this;
}

// An empty name means the page is not compared, which is also how a step starts out.
SheetStep& SheetStep::Page(std::string page)
{
    expect.page = std::move(page);
    return *this;
}

// Since an empty key turns the comparison off, a step cannot state that no box has the focus.
SheetStep& SheetStep::Focus(std::string key)
{
    expect.focus = std::move(key);
    return *this;
}

// The expectation is optional, so false is a real demand that the button be unavailable, different
// from a step that says nothing about it.
SheetStep& SheetStep::ApplyAvailable(bool available)
{
    expect.applyAvailable = available;
    return *this;
}

SheetStep& SheetStep::Closed(bool closed)
{
    expect.closed = closed;
    return *this;
}

// Returns the first note for that view, or null when there is none. The pointer leads into this
// case's own notes, so it lasts no longer than they do.
const ViewNote* PageRuleCase::NoteFor(const std::string& view) const
{
    for (const ViewNote& note : notes) {
        if (view == note.view)
            return &note;
    }
    return nullptr;
}

namespace {

// These makers give each event its key and text and start with nothing expected but silence. What
// an event does not use stays empty, and Show and Units carry their page or system in the key, so
// Describe prints "show dip" or "units metric".
SheetStep Opened() { return {{Kind::Open, "", ""}, {}}; }
SheetStep Show(const char* page) { return {{Kind::ShowPage, page, ""}, {}}; }
SheetStep Type(const char* key, const char* text) { return {{Kind::Type, key, text}, {}}; }
SheetStep Click(const char* group, const char* choice) { return {{Kind::Click, group, choice}, {}}; }
SheetStep Apply() { return {{Kind::Apply, "", ""}, {}}; }
SheetStep Ok() { return {{Kind::Ok, "", ""}, {}}; }
SheetStep Cancel() { return {{Kind::Cancel, "", ""}, {}}; }
SheetStep Check() { return {{Kind::Check, "", ""}, {}}; }
SheetStep Units(const char* system) { return {{Kind::SwitchUnits, system, ""}, {}}; }

// Attached to the cases that use OK or Cancel. Replay does not look at notes; a caller finds them
// through NoteFor and decides what to do with the case.
const ViewNote kNoOkInTheBrowser{"web", ViewNote::Kind::Lacks, "the browser page has no OK or Cancel: it never closes"};

// What a fresh curve page shows, and which of its boxes take typing.
const std::vector<std::pair<std::string, std::string>> kCurveDefaults = {
    {"foresight", "0"}, {"backsight", "0"}, {"curve_length", "0"}, {"length1", "0"}, {"length2", "0"},
    {"length3", "0"}, {"central_angle", ""}, {"radius", ""}, {"effective_length", ""}, {"off_tracking", ""},
    {"max_lane_width", ""}};
// Length 3 is missing because the tractor-trailer, selected at first, makes it read-only. The
// result boxes are here because they do take typing, though it marks nothing as modified.
const std::vector<std::string> kCurveTyped = {"foresight", "backsight", "curve_length", "length1", "length2",
                                              "central_angle", "radius", "effective_length", "off_tracking",
                                              "max_lane_width"};

// What a fresh dip page shows: the record's defaults, Ideal Design's grades
// not yet filled.
const std::vector<std::pair<std::string, std::string>> kDipDefaults = {
    {"design_grade", "5"}, {"reverse_grade", "3"}, {"approach_distance", "0"}, {"chord_length", "5"},
    {"reverse_slope_distance", "0"}, {"dip_depth", "1.5"}, {"approach_grade", "6"}, {"tangent_distance", "0"},
    {"actual_dip_depth", ""}, {"vehicle_length", "0"}, {"vehicle_clearance", "0"}, {"min_clearance", ""},
    {"contact_distance", ""}, {"cut_depth", ""}};
// These five and the three below keep their state in every mode. InMode checks them along with the
// six that change, so each mode step covers all fourteen boxes of the dip page.
const std::vector<std::string> kDipAlwaysTyped = {"chord_length", "vehicle_length", "vehicle_clearance",
                                                  "min_clearance", "contact_distance"};
const std::vector<std::string> kDipNeverTyped = {"tangent_distance", "actual_dip_depth", "cut_depth"};

// The six boxes that follow the mode, by mode: which take typing.
struct ModeBoxes {
    // The name a click uses for the choice, and the one a view must report as checked.
    const char* mode;
    std::vector<std::string> editable;
    std::vector<std::string> readOnly;
};
// Each row places all six boxes in one list or the other, so a box that keeps the state of the
// previous mode shows up as a difference.
const std::vector<ModeBoxes> kModeBoxes = {
    {"vd1", {"dip_depth", "reverse_grade", "approach_grade", "design_grade"},
     {"reverse_slope_distance", "approach_distance"}},
    {"vd2", {"dip_depth", "reverse_slope_distance", "approach_distance", "design_grade"},
     {"reverse_grade", "approach_grade"}},
    {"existing", {"approach_grade", "reverse_grade"},
     {"dip_depth", "reverse_slope_distance", "approach_distance", "design_grade"}},
    {"ideal", {"design_grade"},
     {"reverse_grade", "approach_grade", "dip_depth", "reverse_slope_distance", "approach_distance"}},
};

// Adds the mode's expectations to the given step in place. It takes a reference to a named step,
// which is why callers store the step in a variable first. A mode with no row would add nothing
// but the checked button.
SheetStep& InMode(SheetStep& step, const char* mode)
{
    for (const ModeBoxes& boxes : kModeBoxes) {
        // Both names are character pointers; making one a string compares the letters instead of
        // the addresses.
        if (std::string(boxes.mode) == mode)
            step.Editable(boxes.editable).ReadOnly(boxes.readOnly).Editable(kDipAlwaysTyped).ReadOnly(kDipNeverTyped);
    }
    return step.Checked("mode", mode);
}

// The stinger example typed and applied: a design that shows no message,
// so each later Apply only clears the modified state.
std::vector<SheetStep> StingerApplied()
{
    // Bearings 10 and 100 lie 90 apart, and 500 ft of curve over 90 degrees has a radius of 500 *
    // 180 / (90 * pi) = 318.3 ft. The last step also checks that Apply is unavailable, so what
    // follows starts from an unmodified page.
    return {Type("foresight", "10"), Type("backsight", "100"), Type("curve_length", "500"),
            Click("vehicle", "stinger"), Type("length1", "20"), Type("length2", "5"), Type("length3", "30"),
            Apply()
                .Texts({{"central_angle", "90 degrees"}, {"radius", "318.3 ft"}, {"effective_length", "35.7 ft"},
                        {"off_tracking", "2.0 ft"}, {"max_lane_width", "14.0 ft"}})
                .ApplyAvailable(false)};
}

// Takes the first list by value and extends that copy, so the steps passed as the second list stay
// as they were.
std::vector<SheetStep> Joined(std::vector<SheetStep> first, const std::vector<SheetStep>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

void SheetCases(std::vector<PageRuleCase>& cases)
{
    // The editable boxes and Length 3 together are all eleven boxes of the page, so each one has
    // both its text and its state checked.
    cases.push_back({"sheet_opens_on_the_curve_page", "the curve page in front, its defaults, Apply unavailable",
                     {Opened()
                          .Page("curve")
                          .Texts(kCurveDefaults)
                          .Checked("vehicle", "tractor-trailer")
                          .ReadOnly({"length3"})
                          .Editable(kCurveTyped)
                          .ApplyAvailable(false)},
                     {}});
    // Bearings 90 and 315 differ by 225, 45 past a straight line. The empty cut depth among the
    // dip defaults shows that the first Apply left that page alone. With foresight 80 the
    // difference is 235, so the second Apply gives 55 degrees and fills the dip page too.
    cases.push_back({"apply_computes_only_the_pages_shown",
                     "Apply runs the Apply handler of every page shown so far, and only those",
                     {Type("foresight", "90"), Type("backsight", "315"),
                      Apply().Texts({{"central_angle", "45 degrees"}}),
                      // Shown after that Apply, the dip page holds its record's defaults.
                      Show("dip").Texts(kDipDefaults).Page("dip"),
                      Show("curve"), Type("foresight", "80"),
                      Apply().Texts({{"central_angle", "55 degrees"}, {"cut_depth", "2.3 ft"},
                                     {"approach_distance", "226.7 ft"}})},
                     {}});
    // Bearings 45 and 225 are exactly 180 apart, so there is no curve and the central angle stays
    // empty. The curve's message does not keep the dip page from being computed, and the dip's own
    // message does not keep its results from being written.
    cases.push_back({"messages_of_both_pages_in_page_order",
                     "an Apply on the dip page runs the curve page's handler first; each page's messages in turn",
                     {Type("foresight", "45"), Type("backsight", "225"), Show("dip"), Click("mode", "vd1"),
                      Type("chord_length", "30"), Type("dip_depth", "0"),
                      Apply()
                          .Messages({kNoCurveMessage, kImpossibleMessage})
                          .Texts({{"central_angle", ""}, {"approach_distance", "160.0 ft"},
                                  {"actual_dip_depth", "-0.1 ft"}, {"cut_depth", "1.6 ft"}})
                          .Page("dip")},
                     {}});
    // The no-curve message is the sign that the handler ran; an OK that merely closed the sheet
    // would show none.
    cases.push_back({"ok_applies_then_closes", "OK runs the Apply handlers, then closes the sheet",
                     {Type("foresight", "45"), Type("backsight", "225"), Ok().Messages({kNoCurveMessage}).Closed(true)},
                     {kNoOkInTheBrowser}});
    // An Apply of these bearings would write "45 degrees", so the empty box shows that nothing was
    // computed. A view must still answer for its boxes once the sheet has closed.
    cases.push_back({"cancel_closes_without_applying", "Cancel closes the sheet and computes nothing",
                     {Type("foresight", "90"), Type("backsight", "315"),
                      Cancel().Closed(true).Texts({{"central_angle", ""}})},
                     {kNoOkInTheBrowser}});
    // The first text has two capital letters O in place of zeros. Once it is corrected, the second
    // OK names no messages, so it must close the sheet silently as well.
    cases.push_back({"invalid_box_keeps_the_sheet_open_on_ok", "OK with a box that holds no number stays open",
                     {Type("curve_length", "2OO"),
                      Ok().Messages({kEnterNumberMessage}).Closed(false).Focus("curve_length"),
                      Type("curve_length", "200"), Ok().Closed(true)},
                     {kNoOkInTheBrowser}});
    // The bearings give the no-curve message whenever the handler runs. The last Apply expects
    // silence, so a view that ran the handler again would be caught by a second message.
    cases.push_back({"apply_is_available_only_after_a_change",
                     "Apply becomes available once a page marks itself modified; an Apply clears it",
                     {Opened().ApplyAvailable(false), Type("foresight", "45").ApplyAvailable(true),
                      Type("backsight", "225"), Apply().Messages({kNoCurveMessage}).ApplyAvailable(false),
                      // Nothing left to apply: the button does nothing.
                      Apply().ApplyAvailable(false)},
                     {}});
}

void CurveCases(std::vector<PageRuleCase>& cases)
{
    // Every input box marks the page modified; a result box does not.
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"foresight", "11"}, {"backsight", "101"}, {"curve_length", "501"}, {"length1", "21"},
             {"length2", "6"}, {"length3", "31"}}) {
        // Each text is one more than the value StingerApplied typed, so the box really changes.
        // Choosing the stinger there also matters for Length 3, which would otherwise be read-only
        // and take no typing.
        cases.push_back({std::string("typing_") + key + "_marks_the_curve_page_modified",
                         "a change in any of the six input boxes marks the curve page modified",
                         Joined(StingerApplied(), {Type(key, text).ApplyAvailable(true), Apply().ApplyAvailable(false)}),
                         {}});
    }
    for (const char* key : {"central_angle", "radius", "effective_length", "off_tracking", "max_lane_width"}) {
        // The text is checked along with the button: without it, a view that dropped the typing
        // would pass as well.
        cases.push_back({std::string("typing_") + key + "_marks_nothing",
                         "a change in a result box has no handler",
                         Joined(StingerApplied(), {Type(key, "typed").ApplyAvailable(false).Texts({{key, "typed"}})}),
                         {}});
    }
    // The 30 typed for the stinger must outlast the change to read-only. The last event is still
    // sent to the read-only box, so it is the view that has to refuse the 12, as a real box would.
    cases.push_back({"stinger_makes_length3_typed_and_tractor_trailer_read_only",
                     "the vehicle buttons mark the page modified and set Length 3's read-only state, and nothing else",
                     {Click("vehicle", "stinger").Editable({"length3"}).Checked("vehicle", "stinger").ApplyAvailable(true),
                      Type("length3", "30").Texts({{"length3", "30"}}),
                      Click("vehicle", "tractor-trailer").ReadOnly({"length3"}).Checked("vehicle", "tractor-trailer")
                          .Texts({{"length3", "30"}}),
                      // Read-only, it takes no typing.
                      Type("length3", "12").Texts({{"length3", "30"}})},
                     {}});
    // The tractor-trailer is selected from the start, so this first click changes no button. A
    // view that reacts only to a change of selection would leave Apply unavailable.
    cases.push_back({"choosing_the_selected_vehicle_again_marks_the_page_modified",
                     "a click on the button already selected does what a first click does",
                     {Click("vehicle", "tractor-trailer").ApplyAvailable(true).ReadOnly({"length3"})},
                     {}});
    // The same lengths with Length 3 at 0 give an effective length of 42.7 ft in the unit round
    // trip. Here 52.2 ft, the root of 15 * 15 + 40 * 40 + 30 * 30, shows that the 30 in the
    // read-only box was counted.
    cases.push_back({"length3_counts_for_the_tractor_trailer",
                     "Length 3 typed for the stinger stays, and the tractor-trailer's Apply reads it",
                     {Click("vehicle", "stinger"), Type("length3", "30"), Click("vehicle", "tractor-trailer"),
                      Type("foresight", "90"), Type("backsight", "315"), Type("curve_length", "200"),
                      Type("length1", "15"), Type("length2", "40"),
                      Apply().Texts({{"length3", "30"}, {"central_angle", "45 degrees"}, {"radius", "254.6 ft"},
                                     {"effective_length", "52.2 ft"}, {"off_tracking", "5.2 ft"},
                                     {"max_lane_width", "17.2 ft"}})
                          .ReadOnly({"length3"})},
                     {}});
    // All three lengths are still 0, so the Apply ends in a message and the state is checked after
    // a failed computation too. The dip page has been shown by then, so it is applied as well and
    // must add no message of its own.
    cases.push_back({"length3_state_survives_tab_switches_and_apply",
                     "only the two vehicle clicks change Length 3's read-only state",
                     {Click("vehicle", "stinger"), Show("dip"), Show("curve").Editable({"length3"}),
                      Apply().Messages({kThreeLengthsMessage}).Editable({"length3"}),
                      Units("metric").Editable({"length3"})},
                     {}});
    // With no curve, the computation ends before the radius, and what was typed there is neither
    // cleared nor replaced.
    cases.push_back({"result_text_stays_where_apply_does_not_rewrite_it",
                     "a text typed into a result box is kept when the computation stops before it",
                     {Type("radius", "hello"), Type("foresight", "45"), Type("backsight", "225"),
                      Apply().Messages({kNoCurveMessage}).Texts({{"radius", "hello"}, {"central_angle", ""}})},
                     {}});
}

void DipCases(std::vector<PageRuleCase>& cases)
{
    {
        // The grades must read "6" and "3" here. A fill would have written them as "6.0%" and
        // "3.0%", so the plain texts show that selecting the mode at start-up is not treated as a
        // click.
        SheetStep first = Show("dip").Texts(kDipDefaults).ApplyAvailable(false).Page("dip");
        cases.push_back({"dip_page_first_shown", "Ideal Design checked, the defaults, grades not filled, not modified",
                         {InMode(first, "ideal")}, {}});
    }
    {
        // The design grade is 5 at first, and 1.2 times that is the 6.0% expected. The 3.0% does
        // not depend on the design grade.
        SheetStep click = Click("mode", "ideal").Texts({{"reverse_grade", "3.0%"}, {"approach_grade", "6.0%"}})
                              .ApplyAvailable(true);
        cases.push_back({"ideal_design_click_fills_both_grades",
                         "Ideal Design's click fills 3.0% and 1.2 times the design grade, and marks the page modified",
                         {Show("dip"), InMode(click, "ideal")}, {}});
    }
    // 1.2 times 7.3 is 8.76, shown as 8.8%. The reverse grade keeps its plain "3", which shows
    // that this handler does not touch it. No click on the mode is needed, since a fresh record
    // already says Ideal Design.
    cases.push_back({"design_grade_fills_the_approach_grade_on_a_fresh_page",
                     "a design grade change while the record says Ideal Design fills the approach grade only",
                     {Show("dip"),
                      Type("design_grade", "7.3").Texts({{"approach_grade", "8.8%"}, {"reverse_grade", "3"}})
                          .ApplyAvailable(true)},
                     {}});
    // After a click the reverse grade already reads "3.0%" and must stay so, while the approach
    // grade is worked out again at each change: 8.8% for 7.3, then 12.0% for 10.
    cases.push_back({"design_grade_follows_in_ideal_design", "in Ideal Design the approach grade follows the design grade",
                     {Show("dip"), Click("mode", "ideal"),
                      Type("design_grade", "7.3").Texts({{"approach_grade", "8.8%"}, {"reverse_grade", "3.0%"}}),
                      Type("design_grade", "10").Texts({{"approach_grade", "12.0%"}})},
                     {}});
    {
        std::vector<SheetStep> steps = {Show("dip")};
        // The three clicks follow one another on the same sheet, so each mode must undo the
        // read-only states of the one before. Ideal Design is left out because its click fills
        // grades and marks the page modified.
        for (const ModeBoxes& boxes : kModeBoxes) {
            if (std::string(boxes.mode) == "ideal")
                continue;
            SheetStep click = Click("mode", boxes.mode).Texts(kDipDefaults).ApplyAvailable(false);
            steps.push_back(InMode(click, boxes.mode));
        }
        cases.push_back({"each_mode_sets_its_six_boxes_and_nothing_else",
                         "Variable Design 1 and 2 and Existing Dip change only read-only states, not texts or the "
                         "modified state",
                         steps, {}});
    }
    // Tried both ways round: a page already modified stays so after one click, and a page just
    // applied stays unmodified after another.
    cases.push_back({"other_modes_keep_the_modified_state", "a mode other than Ideal Design leaves the page as modified as it was",
                     {Show("dip"), Type("chord_length", "10"), Click("mode", "vd2").ApplyAvailable(true),
                      Apply().ApplyAvailable(false), Click("mode", "existing").ApplyAvailable(false)},
                     {}});
    // The first click replaces the typed 2 and 4. The last finds both texts already equal to what
    // it writes, yet Apply must become available again: the click itself marks the page, not a
    // difference in the texts.
    cases.push_back({"the_selected_ideal_design_click_repeats_its_fill",
                     "a click on Ideal Design when selected fills again from the design grade shown",
                     {Show("dip"), Click("mode", "vd1"), Type("approach_grade", "2"), Type("reverse_grade", "4"),
                      Click("mode", "ideal").Texts({{"approach_grade", "6.0%"}, {"reverse_grade", "3.0%"}}),
                      Type("design_grade", "10").Texts({{"approach_grade", "12.0%"}}), Apply(),
                      Click("mode", "ideal").Texts({{"approach_grade", "12.0%"}, {"reverse_grade", "3.0%"}})
                          .ApplyAvailable(true)},
                     {}});
    // The click on Variable Design 1 does not reach the record, so 7.3 still fills 8.8%. The
    // second change finds the new mode there; a fill would have shown 12.0% instead of leaving
    // 8.8%.
    cases.push_back({"leaving_ideal_design_the_first_design_grade_change_still_fills",
                     "the design grade's handler reads the mode of the last exchange, not the button checked now",
                     {Show("dip"), Click("mode", "vd1"),
                      Type("design_grade", "7.3").Texts({{"approach_grade", "8.8%"}}).Checked("mode", "vd1"),
                      // That change's own exchange told the record Variable Design 1.
                      Type("design_grade", "10").Texts({{"approach_grade", "8.8%"}}).ApplyAvailable(true)},
                     {}});
    // Compared with the case above, the Apply takes the place of the first design grade change:
    // its exchange has already told the record the mode, so the typed 7 survives.
    cases.push_back({"no_fill_after_an_apply_in_another_mode",
                     "after an Apply in another mode a design grade change only marks the page modified",
                     {Show("dip"), Click("mode", "vd1"), Type("approach_grade", "7"), Apply(),
                      Type("design_grade", "7.3").Texts({{"approach_grade", "7"}, {"design_grade", "7.3"}})
                          .ApplyAvailable(true)},
                     {}});
    // With the vehicle's boxes at 0 the check gives a clearance of 0.0 and no message. The
    // approach grade then keeps its default "6", where a fill would have written 8.8%.
    cases.push_back({"no_fill_after_a_check_in_another_mode", "a Check is an exchange too: it tells the record the mode",
                     {Show("dip"), Click("mode", "vd2"), Check().Texts({{"min_clearance", "0.0"}}),
                      Type("design_grade", "7.3").Texts({{"approach_grade", "6"}})},
                     {}});
    // Every input box of the dip page marks it modified, in a mode where it
    // takes typing; the vehicle's and the check's boxes do not.
    for (const auto& [key, mode, text] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"design_grade", "vd1", "6"}, {"reverse_grade", "vd1", "4"}, {"approach_grade", "vd1", "7"},
             {"dip_depth", "vd2", "2"}, {"approach_distance", "vd2", "100"}, {"reverse_slope_distance", "vd2", "30"},
             {"chord_length", "existing", "10"}}) {
        // The mode click must leave the page unmodified, so Apply becoming available can come from
        // the typing alone. In the design grade's case the record still says Ideal Design, so the
        // approach grade is filled too, but the case looks at the typed box only.
        cases.push_back({std::string("typing_") + key + "_marks_the_dip_page_modified",
                         "a change in any of the dip page's seven input boxes marks it modified",
                         {Show("dip"), Click("mode", mode).ApplyAvailable(false),
                          Type(key, text).ApplyAvailable(true).Texts({{key, text}})},
                         {}});
    }
    for (const char* key : {"vehicle_length", "vehicle_clearance", "min_clearance", "contact_distance"}) {
        cases.push_back({std::string("typing_") + key + "_marks_nothing",
                         "the vehicle's and the check's boxes have no change handler",
                         {Show("dip"), Type(key, "12").ApplyAvailable(false).Texts({{key, "12"}})}, {}});
    }
    {
        // The same two results are expected in all four modes. Ideal Design's click writes 3.0%
        // and 6.0%, which are the grades the page already had as 3 and 6, so the numbers hold
        // there too.
        const std::vector<std::pair<std::string, std::string>> checked = {{"min_clearance", "-0.1"},
                                                                          {"contact_distance", "19.0 ft"}};
        // The word "typed" goes into both check boxes first, so a Check that left either of them
        // alone would show. The Apply comes before the Check because typing the chord length
        // marked the page modified, and the Check must then leave it unmodified.
        std::vector<SheetStep> steps = {Show("dip"), Type("vehicle_length", "40"), Type("vehicle_clearance", "0.5"),
                                        Type("min_clearance", "typed"), Type("contact_distance", "typed"),
                                        Type("chord_length", "20"), Apply(),
                                        Check().Messages({kBottomingOutMessage}).Texts(checked).ApplyAvailable(false)};
        for (const char* mode : {"vd1", "vd2", "existing", "ideal"}) {
            steps.push_back(Click("mode", mode));
            steps.push_back(Check().Messages({kBottomingOutMessage}).Texts(checked));
        }
        cases.push_back({"check_works_in_every_mode",
                         "Check reads the grades in any mode, overwrites its two boxes and marks nothing modified",
                         steps, {}});
    }
    // The cut depth is a result of Apply, so it stays empty while the check's own box is filled
    // from the grades and lengths typed.
    cases.push_back({"check_without_an_apply", "Check works on a page never applied",
                     {Show("dip"), Type("vehicle_length", "40"), Type("vehicle_clearance", "0.5"),
                      Type("chord_length", "20"),
                      Check().Messages({kBottomingOutMessage}).Texts({{"min_clearance", "-0.1"}, {"cut_depth", ""}})},
                     {}});
}

void InvalidBoxCases(std::vector<PageRuleCase>& cases)
{
    // The message goes with the kind of box: the two bearings take whole numbers, the lengths any
    // number. So "4.5" is refused as a foresight, though it would do as a length.
    struct Row {
        const char* name;
        const char* key;
        const char* text;
        const char* message;
    };
    for (const Row& row : std::vector<Row>{
             {"unit_after_the_curve_length", "curve_length", "200 ft", kEnterNumberMessage},
             {"lone_sign_in_length1", "length1", "-", kEnterNumberMessage},
             {"fractional_foresight", "foresight", "4.5", kEnterIntegerMessage},
             {"empty_backsight", "backsight", "", kEnterIntegerMessage}}) {
        // Valid bearings are typed first and would give 45 degrees, so an empty central angle
        // means nothing was computed. In the rows for the bearings themselves, the row's text
        // replaces the valid one. Apply stays available because the change is still waiting to be
        // applied.
        cases.push_back({std::string("invalid_") + row.name + "_stops_the_apply",
                         "an Apply with a box that holds no number of its kind computes nothing and focuses the box",
                         {Type("foresight", "90"), Type("backsight", "315"), Type(row.key, row.text),
                          Apply()
                              .Messages({row.message})
                              .Focus(row.key)
                              .Page("curve")
                              .Texts({{row.key, row.text}, {"central_angle", ""}})
                              .ApplyAvailable(true)},
                         {}});
    }
    // The design grade must be a bare number, so "6%" is refused. The approach and reverse grades
    // are different: an Apply elsewhere in this table goes through with "12.0%" and "3.0%" in
    // them.
    cases.push_back({"invalid_design_grade_stops_the_apply", "the dip page's number boxes are checked too",
                     {Show("dip"), Click("mode", "vd1"), Type("design_grade", "6%"),
                      Apply().Messages({kEnterNumberMessage}).Focus("design_grade").Page("dip")
                          .Texts({{"design_grade", "6%"}, {"cut_depth", ""}})},
                     {}});
    // Boxes behind the page in front are typed as a front end's events
    // reach them, without a page switch.
    cases.push_back({"both_pages_invalid_the_dip_page_in_front_first",
                     "with a box in error on each page, the page in front is looked at first",
                     {Show("dip"), Click("mode", "vd1"), Type("length1", "15 ft"), Type("vehicle_length", "40 ft"),
                      Apply().Messages({kEnterNumberMessage}).Focus("vehicle_length").Page("dip")
                          .Texts({{"cut_depth", ""}}),
                      Type("vehicle_length", "40"),
                      Apply().Messages({kEnterNumberMessage}).Focus("length1").Page("curve")
                          .Texts({{"central_angle", ""}, {"cut_depth", ""}})},
                     {}});
    // The mirror of the case above. The vehicle length is spoiled after the curve page is shown,
    // since the dip page could not be left with an invalid box on it.
    cases.push_back({"both_pages_invalid_the_curve_page_in_front_first",
                     "with a box in error on each page, the page in front is looked at first",
                     {Show("dip"), Click("mode", "vd1"), Show("curve"), Type("vehicle_length", "40 ft"),
                      Type("length1", "15 ft"),
                      Apply().Messages({kEnterNumberMessage}).Focus("length1").Page("curve"),
                      Type("length1", "15"),
                      Apply().Messages({kEnterNumberMessage}).Focus("vehicle_length").Page("dip")
                          .Texts({{"central_angle", ""}, {"cut_depth", ""}})},
                     {}});
    // Length 1 is typed after the dip page is shown, for with that text in place the curve page
    // would not have been left. The dip page's own boxes are valid, yet its cut depth must stay
    // empty.
    cases.push_back({"invalid_box_behind_brings_its_page_to_the_front",
                     "a box in error on the page behind brings that page to the front",
                     {Show("dip"), Type("length1", "15 ft"),
                      Apply().Messages({kEnterNumberMessage}).Focus("length1").Page("curve").Texts({{"cut_depth", ""}})},
                     {}});
    // The other values would give a clearance of -0.1, so the two empty boxes show that the check
    // did not run on part of the input.
    cases.push_back({"check_refuses_an_invalid_dip_box", "Check computes nothing while a dip box holds no number",
                     {Show("dip"), Type("vehicle_length", "40 ft"), Type("vehicle_clearance", "0.5"),
                      Type("chord_length", "20"),
                      Check().Messages({kEnterNumberMessage}).Focus("vehicle_length").Page("dip")
                          .Texts({{"min_clearance", ""}, {"contact_distance", ""}})},
                     {}});
    // An Apply with this Length 1 would stop and bring the curve page forward. The check must give
    // its usual result and leave the dip page in front.
    cases.push_back({"check_reads_only_the_dip_page", "Check looks at the dip page's boxes alone",
                     {Show("dip"), Type("length1", "15 ft"), Type("vehicle_length", "40"),
                      Type("vehicle_clearance", "0.5"), Type("chord_length", "20"),
                      Check().Messages({kBottomingOutMessage}).Page("dip").Texts({{"min_clearance", "-0.1"}})},
                     {}});
    // The event asks for the dip page, but the expected page is still the curve page, with the
    // message shown and the box in error given the focus.
    cases.push_back({"leaving_a_page_with_an_invalid_box_keeps_it_in_front",
                     "a page whose box holds no number is not left",
                     {Type("length1", "15 ft"), Show("dip").Messages({kEnterNumberMessage}).Page("curve").Focus("length1")},
                     {}});
}

void UnitCases(std::vector<PageRuleCase>& cases)
{
    // Compared once, after the switch back to feet; the step in metric names its own texts.
    const std::vector<std::pair<std::string, std::string>> curveUs = {
        {"foresight", "90"}, {"backsight", "315"}, {"curve_length", "200"}, {"length1", "15"}, {"length2", "40"},
        {"length3", "0"}, {"central_angle", "45 degrees"}, {"radius", "254.6 ft"}, {"effective_length", "42.7 ft"},
        {"off_tracking", "3.5 ft"}, {"max_lane_width", "15.5 ft"}};
    // Compared twice, before the switch to metric and after the switch back, so any text that does
    // not survive the round trip shows.
    const std::vector<std::pair<std::string, std::string>> dipUs = {
        {"design_grade", "5"}, {"dip_depth", "2.0"}, {"chord_length", "20"}, {"vehicle_length", "40"},
        {"vehicle_clearance", "0.5"}, {"cut_depth", "3.7 ft"}, {"min_clearance", "-0.1"},
        {"contact_distance", "19.0 ft"}};
    // Inputs are converted exactly: 200 ft is 60.96 m. Results come from the value behind the
    // text: 3.7 ft would be 1.13 m, but the box must show 1.14 m. On the way back the dip depth
    // must read "2.0" again, with the zero as it was typed.
    cases.push_back({"unit_round_trip_keeps_every_box",
                     "a switch converts every length shown from the feet behind it, and switching back shows it again",
                     {Type("foresight", "90"), Type("backsight", "315"), Type("curve_length", "200"),
                      Type("length1", "15"), Type("length2", "40"), Apply(), Show("dip"), Click("mode", "vd1"),
                      Type("dip_depth", "2.0"), Type("chord_length", "20"), Apply(), Type("vehicle_length", "40"),
                      Type("vehicle_clearance", "0.5"), Check().Messages({kBottomingOutMessage}).Texts(dipUs),
                      Units("metric")
                          .Texts({{"curve_length", "60.96"}, {"length1", "4.572"}, {"length2", "12.192"},
                                  {"radius", "77.62 m"}, {"effective_length", "13.02 m"}, {"off_tracking", "1.08 m"},
                                  {"central_angle", "45 degrees"}, {"foresight", "90"}})
                          .Texts({{"dip_depth", "0.6096"}, {"chord_length", "6.096"}, {"vehicle_length", "12.192"},
                                  {"vehicle_clearance", "0.1524"}, {"cut_depth", "1.14 m"}, {"min_clearance", "-3"},
                                  {"contact_distance", "5.79 m"}, {"design_grade", "5"}})
                          .Checked("mode", "vd1").Page("dip")
                          // The converted texts are the sheet's, not the user's edits.
                          .ApplyAvailable(false),
                      Units("us").Texts(curveUs).Texts(dipUs).ApplyAvailable(false)},
                     {}});
    // 61 m is 200.1312 ft at four decimals, and the radius of 254.8149 ft shows as 254.8 ft. Going
    // back must give 77.67 m; the rounded 254.8 ft would give 77.66 m, so the switch has to keep
    // the value behind the text.
    cases.push_back({"metres_typed_are_read_as_metres", "what is typed is read in the units shown",
                     {Units("metric"), Type("foresight", "90"), Type("backsight", "315"), Type("curve_length", "61"),
                      Type("length1", "4.57"), Type("length2", "12.19"),
                      Apply().Texts({{"radius", "77.67 m"}, {"curve_length", "61"}}),
                      Units("us").Texts({{"curve_length", "200.1312"}, {"radius", "254.8 ft"}}),
                      Units("metric").Texts({{"curve_length", "61"}, {"radius", "77.67 m"}})},
                     {}});
    // The record's 5 ft and 1.5 ft appear as 1.524 and 0.4572 as soon as the page is made. The
    // grades are percent in both systems and keep their texts.
    cases.push_back({"a_page_first_shown_after_a_switch_shows_its_units",
                     "a page made after the switch shows its defaults in the units chosen",
                     {Units("metric"), Show("dip").Texts({{"chord_length", "1.524"}, {"dip_depth", "0.4572"},
                                                          {"design_grade", "5"}, {"approach_grade", "6"}})},
                     {}});
}

// The order of these calls is the order of the cases in the table; no case relies on another
// having run before it.
std::vector<PageRuleCase> AllCases()
{
    std::vector<PageRuleCase> cases;
    SheetCases(cases);
    CurveCases(cases);
    DipCases(cases);
    InvalidBoxCases(cases);
    UnitCases(cases);
    return cases;
}

// Writes a list of messages as one text, so that a single comparison covers their number, order
// and wording. No messages give "[]", two give ["a", "b"].
std::string Joined(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i ? ", \"" : "\"") + texts[i] + "\"";
    return out + "]";
}

}  // namespace

// The list is built at the first call and kept for the rest of the run, so references to its cases
// stay valid. The builders copy constants of this file, so that call must come after those have
// been initialised.
const std::vector<PageRuleCase>& PageRuleCases()
{
    static const std::vector<PageRuleCase> cases = AllCases();
    return cases;
}

// An empty result means the view behaved as the case says. After a difference the replay goes on,
// so one early fault can bring further lines from the steps that build on it.
std::vector<std::string> Replay(const PageRuleCase& rule, SheetView& view)
{
    std::vector<std::string> differences;
    for (std::size_t i = 0; i < rule.steps.size(); ++i) {
        const SheetStep& step = rule.steps[i];
        view.Do(step.event);
        // Steps are counted from 1 in the text, and the event is described beside the number, so a
        // difference can be traced to its step without counting through the table.
        const std::string where =
            rule.name + " in " + view.Name() + ", step " + std::to_string(i + 1) + " (" + Describe(step.event) + "): ";
        const auto differ = [&](const std::string& what, const std::string& expected, const std::string& shown) {
            if (expected != shown)
                differences.push_back(where + what + ": " + shown + ", not " + expected);
        };
        const SheetExpect& e = step.expect;
        // Taken at every step, even where none is expected, so that an unexpected message is
        // reported against the step that raised it. The cases need the view to hand over just what
        // has come since the previous call.
        differ("the messages", Joined(e.messages), Joined(view.TakeMessages()));
        for (const auto& [key, text] : e.texts)
            differ(key, "'" + text + "'", "'" + view.Text(key) + "'");
        // The two lists ask the same question of the view and expect opposite answers. A box named
        // in neither is not checked.
        for (const std::string& key : e.readOnly)
            differ(key, "read-only", view.ReadOnly(key) ? "read-only" : "editable");
        for (const std::string& key : e.editable)
            differ(key, "editable", view.ReadOnly(key) ? "read-only" : "editable");
        for (const auto& [group, choice] : e.checked)
            differ(group + "'s button", choice, view.Checked(group));
        if (!e.page.empty())
            differ("the page in front", e.page, view.Page());
        if (!e.focus.empty())
            differ("the box with the focus", e.focus, view.Focus());
        // Compared only when the step expects a value and the view gives one. A view that returns
        // nothing for a flag therefore passes, where the texts and messages must match in every
        // view.
        const auto flag = [&](const char* what, std::optional<bool> expected, std::optional<bool> shown) {
            if (expected && shown)
                differ(what, *expected ? "yes" : "no", *shown ? "yes" : "no");
        };
        flag("Apply available", e.applyAvailable, view.ApplyAvailable());
        flag("closed", e.closed, view.Closed());
    }
    return differences;
}
