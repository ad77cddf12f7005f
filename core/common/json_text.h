#pragma once

#include <string>
#include <string_view>
#include <vector>

// JSON written straight into text, for the batch's JSON Lines and the browser page:
// a document object per row would cost more than the row's computation.

// A string, quoted and escaped; bytes that are not UTF-8 become U+FFFD, as
// any JSON reader would read them.
void AppendJsonString(std::string& out, std::string_view text);
// An array of strings.
void AppendJsonStrings(std::string& out, const std::vector<std::string>& texts);
// The shortest text that reads back as the same double; null for a value
// that is not a finite number.
void AppendJsonNumber(std::string& out, double value);
