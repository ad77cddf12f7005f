#pragma once

#include "core/design/design_state.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A design file (.trelvik): a DesignState as JSON in UTF-8, an object whose
// "format" is "trelvik-design" and "version" 1. docs/design-file.md gives
// every key.
//
// Written with its keys in one order, two blanks of indent, and every number
// as the shortest text that reads back as the same double, so that a design
// saved twice is the same file to the byte; a number that is not finite is
// the text "inf", "-inf" or "nan". A file is written whole or not at all by
// the one file writer (core/files/output_file.h: WriteWholeFile).
//
// Read whole or refused whole, with one message naming the file and what is
// wrong: a file larger than kMostDesignFileBytes, nested deeper than
// kDeepestDesignFile, with a text longer than kMostDesignTextBytes, not
// UTF-8, not JSON, cut short, with a key given twice, a key this version does
// not know, a part missing or of the wrong type, a number out of a double's
// range, or made by a newer version. Unknown keys are refused, not ignored:
// a design that held what this version cannot show would be saved again
// without it. A UTF-8 byte order mark before the JSON is allowed.

constexpr const char* kDesignFileFormat = "trelvik-design";
constexpr int kDesignFileVersion = 1;
constexpr const char* kDesignFileSuffix = ".trelvik";
constexpr std::size_t kMostDesignFileBytes = 1024 * 1024;
// Objects and lists within each other; a design file itself nests six deep.
constexpr int kDeepestDesignFile = 16;
// Each text and key, in bytes: a box, a title-block field, a message.
constexpr std::size_t kMostDesignTextBytes = 32767;
// The messages of one action.
constexpr std::size_t kMostDesignMessages = 100;

std::string WriteDesignFile(const DesignState& state);

struct DesignFileRead {
    std::optional<DesignState> state;  // none when the file is refused
    std::string error;                 // "<file>: <what is wrong>.", one line
    bool Read() const { return state.has_value(); }
};

// Reads a design file's bytes; fileName is the file as the user knows it.
// A native front end reads the bytes with ReadInputFile
// (core/files/input_file.h), at most kMostDesignFileBytes + 1 of them.
DesignFileRead ReadDesignFile(std::string_view text, const std::string& fileName);
