/*
 * Compares a record's chord with kMaxChordLength and, when longer, shows a message and returns
 * true.
 */
#include "dip/chord_limit.h"

#include "common/message_sink.h"
#include "dip/dip_record.h"

bool RefuseLongChord(const DipDesignRecord& record, MessageSink& messages)
{
    if (!(record.m_chordLength > kMaxChordLength))
        return false;
    messages.ShowMessage("The chord length must be at most 10000 ft.");
    return true;
}
