// The worked examples through the core's actions: every text the boxes
// show, every message, and each computed value behind its text.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/fields/box_units.h"
#include "tests/examples/worked_examples.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

namespace {

// The texts in results are rewritten into the example's units after the action has run. The
// messages are the snapshot's own list, while shownToTheUser is what reached the sink, so a test
// can hold the two against each other.
struct Outcome {
    std::vector<ShownResult> results;
    std::vector<std::string> messages;
    std::vector<std::string> shownToTheUser;
};

Outcome RunInTheCore(const WorkedExample& example)
{
    RecordingSink sink;
    Outcome outcome;
    switch (example.action) {
    case WorkedExample::Action::CurveApply: {
        const CurveSnapshot s = ApplyCurve(TypedCurve(example), sink);
        outcome.results = s.results;
        outcome.messages = s.messages;
        break;
    }
    // Apply and Check start from the same typed record and both return a DipSnapshot, so one body
    // serves the two.
    case WorkedExample::Action::DipApply:
    case WorkedExample::Action::DipCheck: {
        const DipDesignRecord typed = TypedDip(example);
        const DipSnapshot s =
            example.action == WorkedExample::Action::DipApply ? ApplyDip(typed, sink) : CheckDip(typed, sink);
        outcome.results = s.results;
        outcome.messages = s.messages;
        break;
    }
    }
    outcome.shownToTheUser = sink.shown;
    // What the boxes show in the example's system.
    BoxUnits units(example.units);
    // The action's texts are in feet and inches. Show is given the value as well, so a metric text
    // comes from the unrounded number: "254.6 ft" with 254.6478 behind it becomes "77.62 m".
    for (ShownResult& r : outcome.results)
        r.text = units.Show(*r.field, r.text, r.value);
    return outcome;
}

class WorkedExamplesInTheCore : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamplesInTheCore, ShowEveryTextAndMessage)
{
    const WorkedExample& example = GetParam();
    const Outcome outcome = RunInTheCore(example);
    for (const auto& [key, text] : example.shown) {
        // Boxes the example does not list are not looked at. A key with no result ends the test
        // here, before the pointer is used.
        const ShownResult* result = FindResult(outcome.results, key.c_str());
        ASSERT_TRUE(result) << key;
        EXPECT_EQ(result->text, text) << key;
    }
    EXPECT_EQ(outcome.messages, example.messages);
    EXPECT_EQ(outcome.shownToTheUser, example.messages) << "each shown once, in order";
}

// Each number a script or a drawing reads is the one its box shows.
TEST_P(WorkedExamplesInTheCore, ComputedValuesAreTheNumbersBehindTheirTexts)
{
    const UnitSystem units = GetParam().units;
    const bool metric = units == UnitSystem::Metric;
    // The loop keeps the temporary Outcome alive until it ends, because the range is bound to a
    // member of it.
    for (const ShownResult& result : RunInTheCore(GetParam()).results) {
        if (!result.value)
            continue;
        const Quantity quantity = result.field->quantity;
        EXPECT_EQ(result.text, ResultText(quantity, *result.value, units))
            << result.field->key << " against " << *result.value;
        // The box's number, in the unit it shows, and in feet for a drawing.
        const double shown = ParseNumber(result.text);
        // Both sides are compared exactly: 254.6478 ft is 77.6166 m, which rounds to 77.62 at two
        // decimals, the number parsed from "77.62 m".
        EXPECT_EQ(RoundedAsShown(*result.ValueIn(units), DecimalsOf(quantity, units)), shown);
        ASSERT_TRUE(result.Shown(units));
        // Feet are worked out from the rounded number the box shows, not from the value: "-6.0"
        // inches gives -0.5. Grades and degrees pass through unchanged. One division per unit
        // keeps the exact comparison possible.
        double feet = shown;
        if (quantity == Quantity::Length && metric)
            feet = shown / 0.3048;
        else if (quantity == Quantity::SmallLength)
            feet = metric ? shown / 304.8 : shown / 12;
        EXPECT_EQ(*result.Shown(units), feet) << result.field->key;
    }
}

// gtest wants each name once in an instantiation, made of letters, digits and underscores, so an
// example's name must keep to that. The two prefixes let a metric example share a name with
// another.
INSTANTIATE_TEST_SUITE_P(Examples, WorkedExamplesInTheCore, testing::ValuesIn(WorkedExamples()),
                         [](const testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(MetricExamples, WorkedExamplesInTheCore, testing::ValuesIn(MetricWorkedExamples()),
                         [](const testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The drawing and the report show a design or a check only on the ground
// the grade and chord boxes show now.
TEST(ShownDip, KeepsOnlyWhatStoodOnTheSameGround)
{
    RecordingSink sink;
    const DipSnapshot apply = ApplyDip(TypedDip(FindWorkedExample("existing_dip_bottoming_out")), sink);
    const DipSnapshot check = CheckDip(TypedDip(FindWorkedExample("check_bottoming_out")), sink);
    // The calls below dereference both optional checks, so the test stops here if either is empty.
    ASSERT_TRUE(apply.check && check.check);

    const DipShown same = ShownDip(apply.record, &apply, &*apply.check);
    EXPECT_TRUE(same.design && same.check);
    EXPECT_TRUE(same.checkMessages.empty()) << "the check's messages are among the Apply's";
    EXPECT_EQ(same.designMessages, apply.messages);

    const DipShown checkedElsewhere = ShownDip(apply.record, &apply, &*check.check);
    EXPECT_TRUE(checkedElsewhere.design);
    EXPECT_FALSE(checkedElsewhere.check) << "checked on other grades";
    EXPECT_FALSE(checkedElsewhere.Profile().hasVehicle);

    // Now the record is the one Check ran on, so the check stays and the Apply's design drops out.
    // With no design beside it, the check brings its own messages.
    const DipShown designedElsewhere = ShownDip(check.record, &apply, &*check.check);
    EXPECT_FALSE(designedElsewhere.design);
    ASSERT_TRUE(designedElsewhere.check);
    EXPECT_EQ(designedElsewhere.checkMessages, check.messages);
    EXPECT_TRUE(designedElsewhere.Profile().hasVehicle);
}

}  // namespace
