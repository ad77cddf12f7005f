// The unit layer: factors defined once, results formatted from their
// unrounded feet, inputs shown and read back in the system's units.
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/fields/box_units.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>

namespace {

TEST(Units, ResultTextsInEachSystem)
{
    const struct {
        Quantity quantity;
        double value;  // as the computations hold it
        const char* us;
        const char* metric;
    } cases[] = {
        {Quantity::Length, 254.64779981117863, "254.6 ft", "77.62 m"},
        {Quantity::Length, 3.5288286009276804, "3.5 ft", "1.08 m"},
        {Quantity::Length, -0.05, "-0.1 ft", "-0.02 m"},
        {Quantity::SmallLength, -0.4997941216342259, "-6.0", "-152"},  // feet of gap: inches, millimetres
        {Quantity::Grade, 6.666666666666667, "6.7%", "6.7%"},
        {Quantity::WholeDegrees, 45, "45 degrees", "45 degrees"},
        {Quantity::Length, std::numeric_limits<double>::infinity(), "undefined", "undefined"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultText(c.quantity, c.value, UnitSystem::UsCustomary), c.us) << c.value;
        EXPECT_EQ(ResultText(c.quantity, c.value, UnitSystem::Metric), c.metric) << c.value;
    }
}

// A metric result comes from the unrounded feet, never from a rounded text:
// 0.05 ft shows as 0.02 m, where 0.1 ft would have given 0.03 m.
TEST(Units, MetricResultsAreFormattedOnceFromTheUnroundedValue)
{
    EXPECT_EQ(ResultText(Quantity::Length, 0.05, UnitSystem::Metric), "0.02 m");
    EXPECT_EQ(ResultText(Quantity::Length, 0.1, UnitSystem::Metric), "0.03 m");
}

TEST(Units, InputsShowWithAtMostFourDecimalsAndReadBack)
{
    const struct {
        double feet;
        const char* metric;
    } cases[] = {{5, "1.524"}, {1.5, "0.4572"}, {200, "60.96"}, {0, "0"}, {15, "4.572"}, {40, "12.192"},
                 {0.8, "0.2438"}};
    for (const auto& c : cases) {
        EXPECT_EQ(InputText(Quantity::Length, c.feet, UnitSystem::Metric), c.metric) << c.feet;
        EXPECT_EQ(InputText(Quantity::Length, c.feet, UnitSystem::UsCustomary), NumberBoxText(c.feet));
    }
    EXPECT_EQ(InputText(Quantity::Length, 1.52 / 0.3048, UnitSystem::UsCustomary), "4.9869") << "metres shown in feet";
}

TEST(Units, EachSystemNamesItsUnits)
{
    EXPECT_STREQ(UnitOf(Quantity::Length, UnitSystem::Metric).symbol, "m");
    EXPECT_STREQ(UnitOf(Quantity::SmallLength, UnitSystem::Metric).symbol, "mm");
    EXPECT_STREQ(UnitOf(Quantity::Length, UnitSystem::UsCustomary).symbol, "ft");
    EXPECT_STREQ(UnitOf(Quantity::Grade, UnitSystem::Metric).symbol, "percent");
    EXPECT_STREQ(UnitSystemName(UnitSystem::Metric), "metric");
}

// Every text that shows a quantity takes its suffix, decimals, symbol and
// words from the quantity's one row: none spells a unit of its own.
TEST(Units, EveryTextOfAQuantityTakesItsUnitFromItsRow)
{
    const double values[] = {254.64779981117863, -0.4997941216342259, 0.05, 1e6};
    for (UnitSystem system : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
        SCOPED_TRACE(UnitSystemName(system));
        for (double value : values) {
            EXPECT_EQ(LengthText(value, system), ResultText(Quantity::Length, value, system)) << value;
            EXPECT_EQ(SmallLengthText(value, system), ResultText(Quantity::SmallLength, value, system)) << value;
        }
        EXPECT_STREQ(LengthSymbol(system), UnitOf(Quantity::Length, system).symbol);
        EXPECT_STREQ(SmallLengthSymbol(system), UnitOf(Quantity::SmallLength, system).symbol);
        const Field& length = *FindField("vehicle_length");
        EXPECT_EQ(LabelWithUnit(length, "40", system),
                  std::string(length.label) + ", in " + UnitOf(Quantity::Length, system).words);
        EXPECT_EQ(LabelWithUnit(length, ResultText(Quantity::Length, 40, system), system), length.label)
            << "a text that ends in its unit needs none in its label";
    }
    std::string work;
    for (double value : values) {
        EXPECT_EQ(FormatFeet(work, value), ResultText(Quantity::Length, value, UnitSystem::UsCustomary));
        EXPECT_EQ(FormatPercent(work, value), ResultText(Quantity::Grade, value, UnitSystem::Metric));
        EXPECT_EQ(FormatDegrees(work, value), ResultText(Quantity::WholeDegrees, value, UnitSystem::Metric));
    }
}

// The labels that name their box's unit: the template's, in feet, and the
// metric page's, written from it with the unit table's words and symbols.
TEST(Units, LabelsNameTheirBoxesUnitInEachSystem)
{
    const struct {
        const char* key;
        int dialog;
        const char* us;
        const char* metric;
    } cases[] = {
        {"curve_length", res::kCurvePageDialog, "Enter the length of the curve, L, in feet.",
         "Enter the length of the curve, L, in metres."},
        {"length1", res::kCurvePageDialog, "Enter Length 1, in feet.", "Enter Length 1, in metres."},
        {"length2", res::kCurvePageDialog, "Enter Length 2, in feet", "Enter Length 2, in metres"},
        {"length3", res::kCurvePageDialog, "Enter Length 3, in feet", "Enter Length 3, in metres"},
        {"vehicle_length", res::kDipPageDialog, "Enter the vehicle length, in feet.", "Enter the vehicle length, in metres."},
        {"vehicle_clearance", res::kDipPageDialog, "Enter the vehicle clearance, in feet.",
         "Enter the vehicle clearance, in metres."},
        {"min_clearance", res::kDipPageDialog, "Minimum clearence of the vehicle, in inches.",
         "Minimum clearence of the vehicle, in millimetres."},
        {"cut_depth", res::kDipPageDialog, "Cut Depth, ft", "Cut Depth, m"},
    };
    for (const auto& c : cases) {
        const Field& field = *FindField(c.key);
        const char* us = LabelTextOf(FindDialogTemplate(c.dialog), field.controlId);
        ASSERT_NE(us, nullptr) << c.key;
        EXPECT_STREQ(us, c.us);
        EXPECT_EQ(LabelInUnits(field, us, UnitSystem::Metric), std::optional<std::string>(c.metric)) << c.key;
        EXPECT_EQ(LabelInUnits(field, us, UnitSystem::UsCustomary), std::optional<std::string>(c.us)) << c.key;
    }
    // Every other label of the two pages names no unit of its box.
    std::size_t named = 0;
    const auto count = [&named](const Field& field, int dialog) {
        const char* us = LabelTextOf(FindDialogTemplate(dialog), field.controlId);
        named += us && LabelInUnits(field, us, UnitSystem::Metric) ? 1 : 0;
    };
    for (const Field& field : CurveFields())
        count(field, res::kCurvePageDialog);
    for (const Field& field : DipFields())
        count(field, res::kDipPageDialog);
    EXPECT_EQ(named, std::size(cases));
    EXPECT_FALSE(LabelInUnits(*FindField("approach_grade"), "Enter the approach grade, in feet", UnitSystem::Metric))
        << "a grade has no length unit to name";
    EXPECT_FALSE(LabelInUnits(*FindField("length1"), "Length in feet of the tractor", UnitSystem::Metric));
}

// A limit a message or note quotes, in the units the user reads.
TEST(Units, QuotedValuesCarryTheirUnit)
{
    const struct {
        Quantity quantity;
        double value;
        UnitSystem system;
        const char* quoted;
    } cases[] = {
        {Quantity::Length, 10000, UnitSystem::UsCustomary, "10000 ft"},
        {Quantity::Length, 10000, UnitSystem::Metric, "3048 m"},
        {Quantity::Length, 1, UnitSystem::Metric, "0.3048 m"},
        {Quantity::Length, 12, UnitSystem::Metric, "3.6576 m"},
        {Quantity::SmallLength, 10, UnitSystem::UsCustomary, "120 in"},
        {Quantity::SmallLength, 0.5, UnitSystem::Metric, "152.4 mm"},
        {Quantity::Length, -0.0, UnitSystem::UsCustomary, "0 ft"},
        {Quantity::Grade, 7.25, UnitSystem::Metric, "7.25%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedText(c.quantity, c.value, c.system), c.quoted) << c.value;
}

// A conversion is one multiplication or one division by the row's factor,
// the exact size of a foot, never a multiplied reciprocal: 60.96 m typed is
// the double nearest 200 ft, as a box reads it.
TEST(Units, ConversionsUseTheExactSizeOfAFoot)
{
    const struct {
        Quantity quantity;
        UnitSystem system;
        double computed, shown;
    } cases[] = {
        {Quantity::Length, UnitSystem::Metric, 60.96 / 0.3048, 60.96},
        {Quantity::Length, UnitSystem::Metric, 1.52 / 0.3048, 1.52},
        {Quantity::SmallLength, UnitSystem::Metric, 152 / 304.8, 152},
        {Quantity::SmallLength, UnitSystem::UsCustomary, 5 / 12.0, 5},
        {Quantity::Length, UnitSystem::UsCustomary, -0.0, -0.0},
        {Quantity::Grade, UnitSystem::Metric, 7.3, 7.3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromShownUnit(c.quantity, c.shown, c.system), c.computed) << c.shown;
        EXPECT_EQ(std::signbit(FromShownUnit(c.quantity, c.shown, c.system)), std::signbit(c.computed));
    }
    EXPECT_EQ(InShownUnit(Quantity::Length, 200, UnitSystem::Metric), 200 * 0.3048);
    EXPECT_EQ(InShownUnit(Quantity::SmallLength, 0.5, UnitSystem::Metric), 0.5 * 304.8);
    EXPECT_EQ(InShownUnit(Quantity::SmallLength, 0.5, UnitSystem::UsCustomary), 6.0);
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(InShownUnit(Quantity::Length, infinity, UnitSystem::UsCustomary), infinity);
}

// The boxes of a page, through the unit layer: what a computation reads and
// what the box shows, in each system.
class BoxUnitsTest : public testing::Test {
protected:
    const Field& Chord() const { return *FindField("chord_length"); }
    const Field& Approach() const { return *FindField("approach_distance"); }
    const Field& Radius() const { return *FindField("radius"); }
    const Field& Clearance() const { return *FindField("min_clearance"); }
    const Field& Grade() const { return *FindField("approach_grade"); }

    static double Feet(const std::string& computed)
    {
        double feet = 0;
        EXPECT_TRUE(ReadWholeNumber(computed, feet)) << computed;
        return feet;
    }
};

TEST_F(BoxUnitsTest, MetresTypedAreReadAsFeetAndShownAsTyped)
{
    BoxUnits units(UnitSystem::Metric);
    EXPECT_EQ(Feet(units.Read(Chord(), "1.52")), 1.52 / 0.3048);
    // The action leaves the text it read: the box keeps what was typed.
    EXPECT_EQ(units.Show(Chord(), units.Read(Chord(), "1.52"), std::nullopt), "1.52");
    // A result read back by a later computation is the number it shows.
    EXPECT_EQ(Feet(units.Read(Approach(), "37.61 m")), 37.61 / 0.3048);
    // Grades are percent in both systems; texts with no number pass as they are.
    EXPECT_EQ(units.Read(Grade(), "6.0%"), "6.0%");
    EXPECT_EQ(units.Read(Chord(), "abc"), "abc");
    EXPECT_EQ(units.Read(Chord(), ""), "");
    EXPECT_EQ(units.Read(Chord(), "1e308"), "1e999") << "too many feet for a double is infinite, as typed feet are";
}

// The sheet reads a box's number once, as its text changes, and hands the
// reading to the unit layer: the feet are those the text gives, and what
// the layer keeps is the same, whatever the box's past.
TEST_F(BoxUnitsTest, AKnownReadingGivesTheFeetTheTextGives)
{
    const auto kept = [](const BoxUnits& units, const Field& field) {
        const std::optional<BoxUnits::Kept> k = units.KeptFor(field);
        return k ? k->shown + "|" + k->computed + "|" + k->before.value_or("-") : std::string("none");
    };
    const std::vector<std::pair<const char*, std::function<void(BoxUnits&)>>> pasts = {
        {"nothing", [](BoxUnits&) {}},
        {"metric", [](BoxUnits& u) { u.SetSystem(UnitSystem::Metric); }},
        {"read in metric", [&](BoxUnits& u) {
             u.SetSystem(UnitSystem::Metric);
             for (const Field* f : {&Chord(), &Clearance(), &Radius()})
                 u.Read(*f, "1.52");
         }},
        {"results shown", [&](BoxUnits& u) {
             u.Show(Radius(), "254.6 ft", 254.64779981117863);
             u.Show(Clearance(), "-6.0", -0.4997941216342259);
         }},
        {"results shown in metric", [&](BoxUnits& u) {
             u.SetSystem(UnitSystem::Metric);
             u.Show(Radius(), "254.6 ft", 254.64779981117863);
         }},
        {"switched to metric and back", [&](BoxUnits& u) {
             for (const Field* f : {&Chord(), &Clearance(), &Radius()})
                 u.Converted(*f, "5", std::nullopt, UnitSystem::Metric);
             u.SetSystem(UnitSystem::Metric);
             for (const Field* f : {&Chord(), &Clearance(), &Radius()})
                 u.Converted(*f, "1.524", std::nullopt, UnitSystem::UsCustomary);
             u.SetSystem(UnitSystem::UsCustomary);
         }},
    };
    for (const auto& [past, make] : pasts) {
        for (const Field* field : {&Chord(), &Clearance(), &Radius(), &Grade()}) {
            for (const char* text : {"5", "1.52", "1.524", "77.62 m", "254.6 ft", "1.5 ft", "-6.0", " 7 ", "x", ""}) {
                BoxUnits byText, byReading;
                make(byText);
                make(byReading);
                double number = 0, fromText = -1, fromReading = -1;
                const std::optional<double> reading =
                    ReadWholeNumber(text, number) ? std::optional<double>(number) : std::nullopt;
                // A number box holds a number, and the feet are the computation's text for it.
                const bool read = reading && ReadWholeNumber(byText.Read(*field, text), fromText);
                EXPECT_EQ(byReading.ReadNumber(*field, text, reading, fromReading), read)
                    << past << ", " << field->key << ", \"" << text << "\"";
                if (read)
                    EXPECT_EQ(fromReading, fromText) << past << ", " << field->key << ", \"" << text << "\"";
                EXPECT_EQ(kept(byReading, *field), kept(byText, *field)) << past << ", " << field->key;
            }
        }
    }
}

// A result text its computation just wrote from the value is shown from
// the value, and the value stays behind it for a switch of units.
TEST_F(BoxUnitsTest, AResultJustWrittenIsShownFromItsValue)
{
    const struct {
        const Field& field;
        const char* written;
        double value;
        const char* us;
        const char* metric;
    } cases[] = {
        {Radius(), "254.6 ft", 254.64779981117863, "254.6 ft", "77.62 m"},
        {Clearance(), "-6.0", -0.4997941216342259, "-6.0", "-152"},
        {Approach(), "123.4 ft", 123.4, "123.4 ft", "37.61 m"},
    };
    for (const auto& c : cases) {
        for (const UnitSystem system : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
            const bool metric = system == UnitSystem::Metric;
            BoxUnits units(system);
            // Twice: the second over what the first kept.
            for (int time = 0; time < 2; ++time)
                EXPECT_EQ(units.ShowWritten(c.field, c.written, c.value), metric ? c.metric : c.us) << c.field.key;
            const UnitSystem other = metric ? UnitSystem::UsCustomary : UnitSystem::Metric;
            EXPECT_EQ(units.Converted(c.field, metric ? c.metric : c.us, std::nullopt, other), metric ? c.us : c.metric)
                << c.field.key << ": the value behind the text is kept";
        }
    }
}

TEST_F(BoxUnitsTest, ResultsAreShownFromTheirUnroundedValue)
{
    BoxUnits metric(UnitSystem::Metric);
    EXPECT_EQ(metric.Show(Radius(), "254.6 ft", 254.64779981117863), "77.62 m");
    EXPECT_EQ(metric.Show(Clearance(), "-6.0", -0.4997941216342259), "-152");
    BoxUnits us;
    EXPECT_EQ(us.Show(Radius(), "254.6 ft", 254.64779981117863), "254.6 ft");
    // A value left from an earlier action does not cover what the box now holds.
    EXPECT_EQ(metric.Show(Approach(), metric.Read(Approach(), "50"), 100.0), "50");
}

TEST_F(BoxUnitsTest, SwitchingKeepsTheDesignAndComesBackToTheSameTexts)
{
    const struct {
        const char* key;
        const char* us;
        std::optional<double> value;
        const char* metric;
    } boxes[] = {
        {"chord_length", "5", std::nullopt, "1.524"},
        {"dip_depth", "1.5", std::nullopt, "0.4572"},
        {"approach_distance", "200", std::nullopt, "60.96"},
        {"approach_distance", "5.0", std::nullopt, "1.524"},
        {"radius", "254.6 ft", 254.64779981117863, "77.62 m"},
        {"min_clearance", "-6.0", -0.4997941216342259, "-152"},
        {"contact_distance", "none", std::nullopt, "none"},
        {"approach_grade", "6.0%", 6.0, "6.0%"},
    };
    for (const auto& box : boxes) {
        const Field& field = *FindField(box.key);
        BoxUnits units;
        const std::string metric = units.Converted(field, box.us, box.value, UnitSystem::Metric);
        units.SetSystem(UnitSystem::Metric);
        EXPECT_EQ(metric, box.metric) << box.key << " " << box.us;
        // The computation reads the exact feet behind a converted input, and
        // a result as the number it shows.
        const bool shownFromValue = box.value && field.quantity == Quantity::Length;
        if (!shownFromValue)
            EXPECT_EQ(units.Read(field, metric), box.us) << box.key;
        else
            EXPECT_EQ(Feet(units.Read(field, metric)), ParseNumber(metric) / 0.3048) << box.key;
        EXPECT_EQ(units.Converted(field, metric, box.value, UnitSystem::UsCustomary), box.us) << box.key;
        units.SetSystem(UnitSystem::UsCustomary);
        EXPECT_EQ(units.Converted(field, box.us, box.value, UnitSystem::Metric), box.metric) << "and again";
    }
}

// A result the same text in the other system, but from a new value: the
// switch back shows the new value, never the text of the old one. An input
// switched there and back still comes back as it was.
TEST_F(BoxUnitsTest, ASwitchBackShowsTheLatestResultNotTheTextBeforeTheSwitch)
{
    const Field& depth = *FindField("actual_dip_depth");
    const auto feetText = [&](double feet) { return ResultText(depth.quantity, feet, UnitSystem::UsCustomary); };
    BoxUnits units(UnitSystem::Metric);
    // Apply in metric, then US customary: 1.438 ft is 0.44 m, then 1.4 ft.
    ASSERT_EQ(units.Show(depth, feetText(1.438), 1.438), "0.44 m");
    const std::string us = units.Converted(depth, "0.44 m", 1.438, UnitSystem::UsCustomary);
    units.SetSystem(UnitSystem::UsCustomary);
    ASSERT_EQ(us, feetText(1.438));
    // An Apply in feet gives 1.4002 ft: the same text, another value.
    ASSERT_EQ(units.Show(depth, feetText(1.4002), 1.4002), us);
    EXPECT_EQ(units.Converted(depth, us, 1.4002, UnitSystem::Metric), "0.43 m");
    units.SetSystem(UnitSystem::Metric);
    // The same value both ways keeps its round trip, an input too.
    EXPECT_EQ(units.Converted(depth, "0.43 m", 1.4002, UnitSystem::UsCustomary), us);
    units.SetSystem(UnitSystem::UsCustomary);
    EXPECT_EQ(units.Converted(depth, us, 1.4002, UnitSystem::Metric), "0.43 m");
    units.SetSystem(UnitSystem::Metric);
    EXPECT_EQ(units.Converted(Chord(), "1.52", std::nullopt, UnitSystem::UsCustomary), "4.9869");
    units.SetSystem(UnitSystem::UsCustomary);
    EXPECT_EQ(units.Converted(Chord(), "4.9869", std::nullopt, UnitSystem::Metric), "1.52");
    // A value handed to the switch alone, with no exchange between, counts as well.
    BoxUnits page(UnitSystem::Metric);
    page.Show(depth, feetText(1.438), 1.438);
    const std::string shown = page.Converted(depth, "0.44 m", 1.438, UnitSystem::UsCustomary);
    page.SetSystem(UnitSystem::UsCustomary);
    EXPECT_EQ(page.Converted(depth, shown, 1.4002, UnitSystem::Metric), "0.43 m");
}

TEST_F(BoxUnitsTest, TextTypedAfterASwitchIsReadInTheNewSystem)
{
    BoxUnits units;
    units.Converted(Chord(), "5", std::nullopt, UnitSystem::Metric);
    units.SetSystem(UnitSystem::Metric);
    EXPECT_EQ(Feet(units.Read(Chord(), "1.6")), 1.6 / 0.3048);
    // Typed metres go to feet with at most four decimals; the exact feet stay behind them.
    const std::string feet = units.Converted(Chord(), "1.52", std::nullopt, UnitSystem::UsCustomary);
    units.SetSystem(UnitSystem::UsCustomary);
    EXPECT_EQ(feet, "4.9869");
    EXPECT_EQ(Feet(units.Read(Chord(), "4.9869")), 1.52 / 0.3048);
    EXPECT_EQ(units.Read(Chord(), "4.987"), "4.987") << "a text typed in feet is feet";
}

}  // namespace

// A link, a CSV cell and the command line name units and choices in any case;
// anything else names nothing.
TEST(Names, UnitsAndChoicesReadInAnyCase)
{
    EXPECT_EQ(UnitSystemNamed("METRIC"), UnitSystem::Metric);
    EXPECT_EQ(UnitSystemNamed("Us"), UnitSystem::UsCustomary);
    for (const char* other : {"imperial", "", "metric ", "metre"})
        EXPECT_EQ(UnitSystemNamed(other), std::nullopt) << other;
    const struct {
        const std::vector<Choice>& choices;
        const char* name;
        std::optional<std::int32_t> index;
    } cases[] = {
        {ModeChoices(), "VD1", 0},          {ModeChoices(), "Existing", 2}, {ModeChoices(), "ideal", 3},
        {ModeChoices(), "vd3", std::nullopt}, {ModeChoices(), "vd", std::nullopt},
        {VehicleChoices(), "Stinger", 1},   {VehicleChoices(), "TRACTOR-TRAILER", 0},
        {VehicleChoices(), "stinger2", std::nullopt}, {VehicleChoices(), "", std::nullopt},
        {VehicleChoices(), "Stinger-type Log Truck", 1}, {ModeChoices(), "existing dip/clearance checking", 2},
        {ModeChoices(), "Variable Design 2", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoiceNamed(c.choices, c.name), c.index) << c.name;
}
