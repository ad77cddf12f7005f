#include "core/curve/curve_record.h"

#include "core/common/message_sink.h"
#include "core/common/number_text.h"

#include <cmath>
#include <cstdlib>

const char* const kNoCurveMessage = "There is no curve to analyze, check your azimuths.";
const char* const kThreeLengthsMessage = "You must enter a value in all three lengths to run this analysis.";
const char* const kCannotMakeCornerMessage = "The effective length is larger than the radius,\n you can't make the corner.";

namespace {
// The degrees-to-radians factor of the road design tables, not pi/180.
constexpr double kRadiansPerDegree = 0.0174533;
constexpr double kLaneWidth = 12.0;  // ft
}  // namespace

bool CurveRecord::ComputeCurve(MessageSink& messages)
{
    // 64 bits, so that any two 32-bit azimuths give their difference.
    const std::int64_t foresight = m_foresightAzimuth;
    const std::int64_t backsight = m_backsightAzimuth;
    const std::int64_t angle = foresight > backsight ? std::llabs(backsight - foresight + 180)
                                                     : std::llabs(foresight - backsight + 180);
    const double D = static_cast<double>(angle);
    m_centralAngleValue = m_radiusValue = m_effectiveLengthValue = m_offTrackingValue = m_maxLaneWidthValue =
        std::nullopt;
    m_centralAngleText = FormatDegrees(m_angleWorkText, D);
    m_centralAngleValue = D;
    if (angle == 0) {
        m_outcome = CurveOutcome::NoCurve;
        messages.ShowMessage(kNoCurveMessage);
        return false;
    }

    const double R = m_curveLength / (D * kRadiansPerDegree);
    m_radiusText = FormatFeet(m_lengthWorkText, R);
    m_radiusValue = R;

    double E;
    if (m_vehicleType == StingerLogTruck) {
        if (!(m_length3 > 0)) {
            m_outcome = CurveOutcome::NoLength3;
            messages.ShowMessage(kThreeLengthsMessage);
            return true;
        }
        // The stinger's second length shortens the effective length.
        E = std::sqrt(std::pow(m_length1, 2) - std::pow(m_length2, 2) + std::pow(m_length3, 2));
    } else {
        E = std::sqrt(std::pow(m_length2, 2) + std::pow(m_length3, 2) + std::pow(m_length1, 2));
    }
    m_effectiveLengthText = FormatFeet(m_lengthWorkText, E);
    m_effectiveLengthValue = E;

    if (E > R) {
        m_outcome = CurveOutcome::CannotMakeCorner;
        messages.ShowMessage(kCannotMakeCornerMessage);
        return true;
    }

    // The exponent takes the angle in degrees.
    const double x = (R * D * (-0.015)) / E + 0.216;
    const double T = (R - std::sqrt(std::pow(R, 2) - std::pow(E, 2))) * (1 - std::exp(x));
    m_offTrackingText = FormatFeet(m_lengthWorkText, T);
    m_maxLaneWidthText = FormatFeet(m_lengthWorkText, T + kLaneWidth);
    m_offTrackingValue = T;
    m_maxLaneWidthValue = T + kLaneWidth;
    m_outcome = CurveOutcome::Complete;
    return true;
}
