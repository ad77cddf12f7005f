// The paper a report goes on: the one rule every front end takes it from.
#include "core/report/report_paper.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportPaper, EachUnitSystemHasItsPaper)
{
    EXPECT_EQ(PaperFor(UnitSystem::UsCustomary), Paper::Letter);
    EXPECT_EQ(PaperFor(UnitSystem::Metric), Paper::A4);
}

TEST(ReportPaper, NamesReadInAnyCaseAndNothingElse)
{
    // An empty optional stands for a refused name. Case is ignored but nothing is trimmed, so a4
    // with a blank after it is refused.
    const struct {
        const char* name;
        std::optional<Paper> paper;
    } papers[] = {{"letter", Paper::Letter}, {"Letter", Paper::Letter}, {"A4", Paper::A4}, {"a4", Paper::A4},
                  {"legal", std::nullopt},   {"a4 ", std::nullopt},     {"", std::nullopt}};
    for (const auto& c : papers) {
        EXPECT_EQ(PaperNamed(c.name), c.paper) << c.name;
        if (c.paper) {
            // A printed name must read back as the same paper, which keeps the two functions in
            // step.
            EXPECT_EQ(PaperNamed(PaperName(*c.paper)), c.paper);
        }
    }
    EXPECT_EQ(OrientationNamed("Landscape"), PaperOrientation::Landscape);
    EXPECT_EQ(OrientationNamed("PORTRAIT"), PaperOrientation::Portrait);
    EXPECT_EQ(OrientationNamed("sideways"), std::nullopt);
    for (PaperOrientation way : {PaperOrientation::Portrait, PaperOrientation::Landscape})
        EXPECT_EQ(OrientationNamed(OrientationName(way)), way);
}

TEST(ReportPaper, SheetsLieAsTheirOrientationSays)
{
    // Landscape swaps the two sides of portrait. Letter is 8.5 by 11 inches, so 8.5 * 25.4 = 215.9
    // mm and 11 * 25.4 = 279.4 mm.
    const struct {
        Paper paper;
        PaperOrientation way;
        double width, height;
    } sizes[] = {
        {Paper::A4, PaperOrientation::Portrait, 210.0, 297.0},
        {Paper::A4, PaperOrientation::Landscape, 297.0, 210.0},
        {Paper::Letter, PaperOrientation::Portrait, 215.9, 279.4},
        {Paper::Letter, PaperOrientation::Landscape, 279.4, 215.9},
    };
    for (const auto& c : sizes) {
        const PaperSize size = PaperSizeOf(c.paper, c.way);
        // Compared within a few units in the last place, since a size worked out from inches need
        // not equal the literal bit for bit.
        EXPECT_DOUBLE_EQ(size.widthMillimetres, c.width);
        EXPECT_DOUBLE_EQ(size.heightMillimetres, c.height);
    }
}

}  // namespace
