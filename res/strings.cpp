/*
 * Finds a string by scanning a small fixed table for its id; an unknown id gives a non-null
 * literal.
 */
#include "res/strings.h"

#include "res/resource_ids.h"

namespace {
struct StringEntry {
    int id;
    const char* text;
};
const StringEntry kStrings[] = {
    {res::kSheetCaptionString, "Trelvik"},
};
}  // namespace

const char* LoadResourceString(int id)
{
    for (const StringEntry& s : kStrings) {
        if (s.id == id)
            return s.text;
    }
    return "";
}
