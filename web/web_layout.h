#pragma once

#include <string>

// The two calculator pages as the browser page lays them out, from the
// program's own dialog templates: each page's caption, its group frames,
// and in tab order its boxes (by catalogue key) with the labels that name
// them, its buttons and its radio groups. Positions are in dialog units.
std::string LayoutJson();
