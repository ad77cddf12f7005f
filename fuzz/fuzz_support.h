#pragma once

// What every fuzz target checks besides crashes: the texts the program
// writes and says are ones it can write and say.
#include "core/common/message_sink.h"
#include "core/fields/field_catalogue.h"
#include "core/scene/scene.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// The input as lines: a target reads its boxes one per line.
std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size, std::size_t most);

// Types one line into each input box, in the field catalogue's order (a
// radio group takes the index of its button); an empty or unreadable line
// leaves the box as a fresh page has it.
void TypeLines(CurveRecord& record, const std::vector<std::string>& lines);
// The dip's inputs, or with checkOnly those the Check button reads.
void TypeLines(DipDesignRecord& record, const std::vector<std::string>& lines, bool checkOnly = false);

// A number result: "undefined", or an optional minus, digits, then (when
// decimals is not 0) a point and that many digits, then the unit.
bool IsResultText(const std::string& text, int decimals, const std::string& unit);

// A scene and its files: every coordinate finite, SVG and DXF without a NaN,
// built and written within 100 ms.
void CheckScene(const std::function<Scene()>& build);

// Stops the run with the reason, so the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& why);

// Records the messages and fails on any the program does not know.
class CheckedSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override;
    std::vector<std::string> shown;
    bool Said(const std::string& text) const;
    bool SaidPrefix(const std::string& prefix) const;
};

}  // namespace fuzz
