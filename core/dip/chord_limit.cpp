#include "core/dip/chord_limit.h"

#include "core/common/message_sink.h"
#include "core/dip/dip_record.h"

#include <cmath>

bool RefuseLongChord(const DipDesignRecord& record, MessageSink& messages)
{
    // Not a number, or infinite, is no chord either.
    if (std::isfinite(record.m_chordLength) && record.m_chordLength <= kMaxChordLength)
        return false;
    messages.ShowMessage("The chord length must be at most 10000 ft.");
    return true;
}
