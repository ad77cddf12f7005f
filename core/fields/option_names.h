#pragma once

#include <string>
#include <vector>

// The option a column header names, among these option names (without
// their dashes): its own name written with a dash or an underscore first
// ("design_vehicle" is design-vehicle, while "Design vehicle" is the
// vehicle buttons' label), then as ComparableName reads it ("Curve Length
// (ft)" names curve-length). The index in options, or -1 for none.
int OptionNamedBy(const std::vector<const char*>& options, const std::string& header);
