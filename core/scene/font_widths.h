#pragma once

#include <utility>
#include <vector>

// The advance widths of the drawing font (Liberation Sans), in font units,
// with its ascent and descent: what a label's box is measured by.
struct FontWidths {
    int unitsPerEm;
    int ascent;
    int descent;
    std::vector<std::pair<char32_t, int>> advances;  // by code point, ascending
};

const FontWidths& RegularWidths();
const FontWidths& BoldWidths();
