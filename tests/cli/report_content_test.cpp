// What the reports hold: inputs as inputs, results as results, each message
// once, from the same actions the pages run.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/action_messages.h"
#include "core/plan/curve_plan.h"
#include "drawing/report_content.h"
#include "tests/examples/worked_examples.h"

#include <gtest/gtest.h>

namespace {

// Curve and dip reports are built straight from applied snapshots and read back as text. A worked
// input goes through ApplyCurve or ApplyDip, the snapshot goes on to CurveReport or DipReport, and
// the rows of a section are flattened here to "label = text" strings. Comparing whole vectors of
// them pins wording, rounding, units and row order at once. The report's time is a null QDateTime,
// so the tests bring in no clock.
std::vector<std::string> Texts(const std::vector<ReportContent::Row>& rows)
{
    std::vector<std::string> texts;
    for (const ReportContent::Row& row : rows)
        texts.push_back(row.label.toStdString() + " = " + row.text.toStdString());
    return texts;
}

TEST(ReportContent, CurveInputsAndResultsEachInTheirTable)
{
    ActionMessages messages;
    const CurveSnapshot snapshot = ApplyCurve(FirstWorkedCurve(), messages);
    const ReportContent report = CurveReport(snapshot, BuildCurvePlan(snapshot), QDateTime());
    // An ASSERT, because sections[0] is indexed next and a missing section has to stop the test
    // here.
    ASSERT_EQ(report.sections.size(), 1u);
    EXPECT_EQ(Texts(report.sections[0].inputs),
              (std::vector<std::string>{"Foresight azimuth, in degrees = 90", "Backsight azimuth, in degrees = 315",
                                        "Curve length, in feet = 200", "Design vehicle = Standard tractor-trailer",
                                        "Length 1, in feet = 15", "Length 2, in feet = 40",
                                        "Length 3, in feet (read-only, counted) = 0"}));
    // The radius is 200 / (45 x pi / 180) = 254.6 ft and the effective length sqrt(15^2 + 40^2 +
    // 0^2) = 42.7 ft.
    EXPECT_EQ(Texts(report.sections[0].results),
              (std::vector<std::string>{"Central angle = 45 degrees", "Radius of the curve = 254.6 ft",
                                        "Effective vehicle length = 42.7 ft", "Off-tracking = 3.5 ft",
                                        "Maximum lane width = 15.5 ft", "Simulated off-tracking, largest = 3.6 ft",
                                        "Where, from the PC = 156.4 ft", "Steady-state off-tracking = 3.6 ft",
                                        "Swept width = 3.6 ft"}));
    EXPECT_TRUE(report.messages.isEmpty());
}

TEST(ReportContent, ACheckWithinTheApplyIsReportedOnceWithItsMessageOnce)
{
    ActionMessages messages;
    const DipSnapshot apply = ApplyDip(TypedDip(FindWorkedExample("existing_dip_bottoming_out")), messages);
    // The check is handed over twice, inside apply and by a pointer into it, yet must give one
    // section and one message. The pointer is null when the Apply ran no check, and it holds only
    // while apply lives.
    const DipShown shown = ShownDip(apply.record, &apply, apply.check ? &*apply.check : nullptr);
    const ReportContent report = DipReport(shown, shown.Profile(), QDateTime());
    ASSERT_EQ(report.sections.size(), 2u);
    EXPECT_EQ(report.sections[0].heading, "Design");
    EXPECT_EQ(report.sections[1].heading, "Clearance check");
    EXPECT_EQ(report.messages, QStringList{"You are bottoming out!!"});
    // Existing Dip/Clearance Checking types the grades and the chord; it designs the rest.
    const std::vector<std::string> inputs = Texts(report.sections[0].inputs);
    // Looks for one row, so other inputs may be added or moved without breaking this.
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), "Approach grade, in percent = 10"), inputs.end());
    const std::vector<std::string> results = Texts(report.sections[0].results);
    EXPECT_NE(std::find(results.begin(), results.end(), "Cut depth = 3.5 ft"), results.end());
    EXPECT_EQ(Texts(report.sections[1].inputs),
              (std::vector<std::string>{"Vehicle length, in feet = 60", "Vehicle clearance, in feet = 0.8"}));
    EXPECT_EQ(Texts(report.sections[1].results),
              (std::vector<std::string>{"Minimum clearance, in inches = -4.3",
                                        "Distance from the front wheel to the point of contact = 31.0 ft"}));
}

}  // namespace
