#pragma once

struct DipDesignRecord;
class MessageSink;

// Every walk along the transition and every clearance search visits one
// point per foot of chord, so the chord is bounded to keep them short.
constexpr double kMaxChordLength = 10000.0;  // ft

extern const char* const kLongChordMessage;
extern const char* const kChordNotANumberMessage;
// The same two in metres.
extern const char* const kLongChordMetricMessage;
extern const char* const kChordNotANumberMetricMessage;

// Shows why, in the units the messages quote, and returns true when the parsed chord length is too long, or
// is not a finite number.
bool RefuseLongChord(const DipDesignRecord& record, MessageSink& messages);
