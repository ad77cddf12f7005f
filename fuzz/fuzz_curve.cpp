// The curve computation and its plan on any azimuths and lengths, typed as
// the boxes take them, one per line in the field catalogue's order:
// foresight, backsight, curve length, vehicle ("1" for the stinger),
// length 1, 2 and 3.
#include "core/common/number_text.h"
#include "core/curve/curve_record.h"
#include "core/plan/curve_plan.h"
#include "core/scene/curve_plan_scene.h"

#include <cmath>
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> box = fuzz::Lines(data, size, 7);
    CurveRecord record;
    fuzz::TypeLines(record, box);

    const CurveRecord typed = record;
    fuzz::CheckedSink messages;
    const bool showAgain = record.ComputeCurve(messages);
    if (messages.shown.size() > 1)
        fuzz::Fail("more than one message");
    if (!fuzz::IsResultText(record.m_centralAngleText, 0, " degrees"))
        fuzz::Fail("central angle: " + record.m_centralAngleText);
    if (showAgain) {
        for (const std::string* text : {&record.m_radiusText, &record.m_effectiveLengthText, &record.m_offTrackingText,
                                        &record.m_maxLaneWidthText}) {
            if (!text->empty() && !fuzz::IsResultText(*text, 1, " ft"))
                fuzz::Fail("feet result: " + *text);
        }
    }
    // The action the page runs says the same, and its plan draws what it shows.
    fuzz::CheckedSink again;
    const CurveSnapshot snapshot = ApplyCurve(typed, again);
    if (again.shown != messages.shown || snapshot.rewritesBoxes != showAgain)
        fuzz::Fail("the action and the computation disagree");
    for (const ShownResult& result : snapshot.results) {
        if (result.value && !std::isfinite(*result.value) && result.text != "undefined")
            fuzz::Fail("a number that is none shown as " + result.text);
    }
    const CurvePlan plan = BuildCurvePlan(snapshot);
    if (plan.Description().empty())
        fuzz::Fail("a plan without a description");
    for (const auto& size : {std::pair{720.0, 468.0}, std::pair{240.0, 180.0}})
        fuzz::CheckScene([&] { return BuildCurvePlanScene(plan, size.first, size.second); });
    return 0;
}
