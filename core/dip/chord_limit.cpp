/*
 * Turns away a parsed chord length that is not finite or is above the limit, with a message in the
 * units of the sink.
 */
#include "core/dip/chord_limit.h"

#include "core/common/message_sink.h"
#include "core/dip/dip_record.h"

#include <cmath>

// These texts repeat kMaxChordLength and must change with it: 10000 ft x 0.3048 = 3048 m.
const char* const kLongChordMessage = "The chord length must be at most 10000 ft.";
const char* const kChordNotANumberMessage = "The chord length must be a finite number of feet.";
const char* const kLongChordMetricMessage = "The chord length must be at most 3048 m.";
const char* const kChordNotANumberMetricMessage = "The chord length must be a finite number of metres.";

bool RefuseLongChord(const DipDesignRecord& record, MessageSink& messages)
{
    const bool metric = messages.Units() == UnitSystem::Metric;
    // Not a number, or infinite either way, is no chord to walk.
    if (!std::isfinite(record.m_chordLength)) {
        messages.ShowMessage(metric ? kChordNotANumberMetricMessage : kChordNotANumberMessage);
        return true;
    }
    // Exactly 10000 ft passes, and so do zero and negative lengths. Minus infinity would pass as
    // well if it had not been caught above.
    if (record.m_chordLength <= kMaxChordLength)
        return false;
    messages.ShowMessage(metric ? kLongChordMetricMessage : kLongChordMessage);
    return true;
}
