/*
 * Works out a road curve's angle and radius from two azimuths and an arc length, then passes them
 * to ComputeVehicleOnCurve for the vehicle's results. Each result is kept both as page text and as
 * an unrounded value. A run can stop early, and m_outcome records how far it got.
 */
#include "core/curve/curve_record.h"

#include "core/common/message_sink.h"
#include "core/common/number_text.h"
#include "core/curve/vehicle_on_curve.h"

#include <cstdlib>

const char* const kNoCurveMessage = "There is no curve to analyze, check your azimuths.";
const char* const kThreeLengthsMessage = "You must enter a value in all three lengths to run this analysis.";
const char* const kCannotMakeCornerMessage = "The effective length is larger than the radius,\n you can't make the corner.";

namespace {
// The degrees-to-radians factor of the road design tables, not pi/180.
constexpr double kRadiansPerDegree = 0.0174533;
}  // namespace

bool CurveRecord::ComputeCurve(MessageSink& messages)
{
    // 64 bits, so that any two 32-bit azimuths give their difference.
    const std::int64_t foresight = m_foresightAzimuth;
    const std::int64_t backsight = m_backsightAzimuth;
    // The angle is the size of 180 less the azimuths' difference: backsight 180 and foresight 30
    // give 30, and azimuths 180 apart give 0.
    const std::int64_t angle = foresight > backsight ? std::llabs(backsight - foresight + 180)
                                                     : std::llabs(foresight - backsight + 180);
    const double D = static_cast<double>(angle);
    // Only the values are cleared, so an empty value marks a text left from an earlier run.
    m_centralAngleValue = m_radiusValue = m_effectiveLengthValue = m_offTrackingValue = m_maxLaneWidthValue =
        std::nullopt;
    m_centralAngleText = FormatDegrees(m_angleWorkText, D);
    m_centralAngleValue = D;
    if (angle == 0) {
        m_outcome = CurveOutcome::NoCurve;
        messages.ShowMessage(kNoCurveMessage);
        return false;
    }

    // 100 ft of arc through 30 degrees gives about 190.99 ft. The return above keeps D from being
    // zero here.
    const double R = m_curveLength / (D * kRadiansPerDegree);
    m_radiusText = FormatFeet(m_lengthWorkText, R);
    m_radiusValue = R;

    const VehicleOnCurve on = ComputeVehicleOnCurve(R, D, m_vehicleType, m_length1, m_length2, m_length3);
    m_outcome = on.outcome;
    if (on.effectiveLength) {
        m_effectiveLengthText = FormatFeet(m_lengthWorkText, *on.effectiveLength);
        m_effectiveLengthValue = on.effectiveLength;
    }
    // maxLaneWidth is read unchecked, so ComputeVehicleOnCurve must set it whenever it sets
    // offTracking.
    if (on.offTracking) {
        m_offTrackingText = FormatFeet(m_lengthWorkText, *on.offTracking);
        m_maxLaneWidthText = FormatFeet(m_lengthWorkText, *on.maxLaneWidth);
        m_offTrackingValue = on.offTracking;
        m_maxLaneWidthValue = on.maxLaneWidth;
    }
    if (on.message)
        messages.ShowMessage(on.message);
    return true;
}
