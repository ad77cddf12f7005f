#pragma once

struct DipDesignRecord;
class MessageSink;

// Rolls a vehicle of m_vehicleLength and m_vehicleClearance over the dip of
// the parsed approach grade, reverse grade and chord length, and writes the
// smallest gap (inches) and where it occurs into the two clearance texts.
// Runs on a record that ParseDipInputs has just read.
void SearchClearance(DipDesignRecord& record, MessageSink& messages);

extern const char* const kNoContactText;
