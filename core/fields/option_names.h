#pragma once

#include <string>
#include <vector>

// The option a column header names, among these option names (without
// their dashes): its own name written with a dash or an underscore first
// ("design_vehicle" is design-vehicle, while "Design vehicle" is the
// vehicle buttons' label), then as ComparableName reads it ("Curve Length
// (ft)" names curve-length). The index in options, or -1 for none.
int OptionNamedBy(const std::vector<const char*>& options, const std::string& header);

// A column header as a refusal quotes it: on one line, and cut where a
// header that long is no longer one, so that a file's one message stays a
// sentence.
std::string QuotedHeader(const std::string& header);
