#pragma once

#include <cstdint>
#include <optional>
#include <string>

class MessageSink;

enum VehicleType : std::int32_t {
    StandardTractorTrailer = 0,
    StingerLogTruck = 1,
};

// How far the last ComputeCurve got; the result texts beyond it still hold
// what an earlier computation wrote.
enum class CurveOutcome : std::int32_t {
    NotComputed,
    NoCurve,            // the azimuths give no central angle
    NoLength3,          // a stinger without its third length: angle and radius only
    CannotMakeCorner,   // the effective length exceeds the radius
    Complete,           // every result, the off-tracking and lane width included
};

// What ComputeCurve tells the user, each beside the rule that shows it.
extern const char* const kNoCurveMessage;
extern const char* const kThreeLengthsMessage;
extern const char* const kCannotMakeCornerMessage;  // breaks its line before a blank

// What the curve page shows, in the order its boxes are exchanged.
struct CurveRecord {
    double m_curveLength = 0.0;  // ft
    std::string m_centralAngleText;
    std::string m_offTrackingText;
    std::string m_effectiveLengthText;
    double m_length1 = 0.0;  // ft
    double m_length3 = 0.0;  // ft; counts for both vehicle types
    double m_length2 = 0.0;  // ft
    std::string m_maxLaneWidthText;
    std::string m_radiusText;
    std::int32_t m_vehicleType = StandardTractorTrailer;
    std::int32_t m_backsightAzimuth = 0;  // whole degrees, never reduced to a range
    std::int32_t m_foresightAzimuth = 0;
    std::string m_lengthWorkText;  // every feet result is built here
    std::string m_angleWorkText;
    CurveOutcome m_outcome = CurveOutcome::NotComputed;
    // The unrounded value behind each result text the last ComputeCurve wrote.
    std::optional<double> m_centralAngleValue;  // degrees
    std::optional<double> m_radiusValue;
    std::optional<double> m_effectiveLengthValue;
    std::optional<double> m_offTrackingValue;
    std::optional<double> m_maxLaneWidthValue;

    // Computes the results that the inputs reach. Returns false only when the
    // azimuths give no curve; the page then keeps showing what it showed.
    bool ComputeCurve(MessageSink& messages);
};
