#pragma once

#include "core/curve/curve_record.h"

// The first worked curve: a tractor-trailer of 15 and 40 ft on a 200 ft
// curve between azimuths 90 and 315, as its boxes hold it before Apply.
inline CurveRecord FirstWorkedCurve()
{
    CurveRecord record;
    record.m_foresightAzimuth = 90;
    record.m_backsightAzimuth = 315;
    record.m_curveLength = 200;
    record.m_length1 = 15;
    record.m_length2 = 40;
    return record;
}
