// The curve computation and its plan on any azimuths and lengths, typed as
// the boxes take them: foresight, backsight, curve length, vehicle ("1" for
// the stinger), length 1, 2 and 3, one per line.
#include "core/common/number_text.h"
#include "core/curve/curve_plan.h"
#include "core/curve/curve_record.h"
#include "fuzz_support.h"

namespace {
double Number(const std::string& text)
{
    double value = 0;
    return ReadWholeNumber(text, value) ? value : 0.0;
}
std::int32_t Integer(const std::string& text)
{
    std::int32_t value = 0;
    return ReadWholeInteger(text, value) ? value : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> box = fuzz::Lines(data, size, 7);
    CurveRecord record;
    record.m_foresightAzimuth = Integer(box[0]);
    record.m_backsightAzimuth = Integer(box[1]);
    record.m_curveLength = Number(box[2]);
    record.m_vehicleType = box[3] == "1" ? StingerLogTruck : StandardTractorTrailer;
    record.m_length1 = Number(box[4]);
    record.m_length2 = Number(box[5]);
    record.m_length3 = Number(box[6]);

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
    const CurvePlan plan = BuildCurvePlan(record);
    if (plan.Description().empty())
        fuzz::Fail("a plan without a description");
    return 0;
}
