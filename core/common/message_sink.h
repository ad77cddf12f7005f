#pragma once

#include "core/units/unit_system.h"

#include <string>

// Where the computations send what the user must read before they go on.
// The program shows each text in a modal box; the tests record them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Returns only once the user has seen the text.
    virtual void ShowMessage(const std::string& text) = 0;
    // The unit system the user reads, in which a message quotes its numbers.
    virtual UnitSystem Units() const { return UnitSystem::UsCustomary; }
};
