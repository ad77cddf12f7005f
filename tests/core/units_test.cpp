// The unit layer: factors defined once, results formatted from their
// unrounded feet, inputs shown and read back in the system's units.
#include "core/common/number_text.h"
#include "core/units/units.h"

#include <gtest/gtest.h>

#include <limits>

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
    EXPECT_EQ(InputToComputation(Quantity::Length, 60.96, UnitSystem::Metric), 200.0);
    EXPECT_EQ(InputToComputation(Quantity::Grade, 6.0, UnitSystem::Metric), 6.0) << "grades stay percent";
    EXPECT_EQ(InputToComputation(Quantity::Length, 60.96, UnitSystem::UsCustomary), 60.96);
}

TEST(Units, EachSystemNamesItsUnits)
{
    EXPECT_STREQ(UnitOf(Quantity::Length, UnitSystem::Metric).symbol, "m");
    EXPECT_STREQ(UnitOf(Quantity::SmallLength, UnitSystem::Metric).symbol, "mm");
    EXPECT_STREQ(UnitOf(Quantity::Length, UnitSystem::UsCustomary).symbol, "ft");
    EXPECT_STREQ(UnitOf(Quantity::Grade, UnitSystem::Metric).symbol, "percent");
    EXPECT_STREQ(UnitSystemName(UnitSystem::Metric), "metric");
}

}  // namespace
