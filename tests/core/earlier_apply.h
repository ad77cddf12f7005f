#pragma once

#include "core/actions/curve_action.h"
#include "recording_sink.h"

// The curve page after a full Apply (foresight 0, backsight 90, 500 ft,
// tractor-trailer 15/30), so its boxes hold results that a later Apply
// which stops early keeps: off-tracking 1.8 ft, lane width 13.8 ft.
inline CurveRecord BoxesAfterAFullApply()
{
    RecordingSink sink;
    CurveRecord boxes;
    boxes.m_foresightAzimuth = 0;
    boxes.m_backsightAzimuth = 90;
    boxes.m_curveLength = 500;
    boxes.m_length1 = 15;
    boxes.m_length2 = 30;
    return ApplyCurve(boxes, sink).shown;
}
