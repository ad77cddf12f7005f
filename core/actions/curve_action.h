#pragma once

#include "core/actions/inputs_read.h"
#include "core/actions/shown_result.h"
#include "core/curve/curve_record.h"

#include <optional>
#include <string>
#include <vector>

class MessageSink;

// What one Apply of the curve calculator leaves: the boxes, the messages,
// each result as text and number, and which way the curve turns.
struct CurveSnapshot {
    CurveRecord shown;  // what the boxes show after the Apply
    // Without a curve the boxes keep the texts they showed: the page then
    // writes nothing back into them.
    bool rewritesBoxes = false;
    // The record as the computation left it, which the page keeps: without
    // a curve it holds the 0 degrees its boxes do not show.
    CurveRecord Computed() const;
    // The same written over a record, whose texts keep their storage.
    void ComputedInto(CurveRecord& record) const;
    std::vector<std::string> messages;  // in the order shown, each once
    std::vector<InputRead> inputs;      // every input the computation read
    std::vector<ShownResult> results;   // in result order
    std::optional<bool> turnsRight;     // a curve with a central angle turns one way
    std::string angleWritten;           // the central angle text the computation wrote
    // The PI station the Curve Plan page holds, in feet, when one is given:
    // not an input of the computation, it places the curve on its road.
    std::optional<double> piStation;
};

// The Apply of the curve calculator on its boxes as read.
CurveSnapshot ApplyCurve(CurveRecord read, MessageSink& messages);
// The same written over an earlier snapshot, whose texts keep their storage.
void ApplyCurve(CurveRecord&& read, MessageSink& messages, CurveSnapshot& into);

// Which way the road turns from the backsight's tangent to the
// foresight's, when it turns at all (not straight on, not back on itself).
std::optional<bool> TurnsRight(std::int32_t foresight, std::int32_t backsight);
