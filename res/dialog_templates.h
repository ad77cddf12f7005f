#pragma once

#include <cstddef>
#include <vector>

// Dialogs as data: every item with its id, kind, text, and position and size
// in dialog units. Template order is tab order and radio-group order.
enum class ItemKind {
    EditBox,
    Label,
    RadioButton,
    PushButton,
    DefaultPushButton,
    GroupBox,
    Picture,  // a bitmap, shown at its own size
    Icon,
    Drawing,  // a view that the page paints into
};

namespace item {
constexpr unsigned kReadOnly = 1u << 0;  // an edit box that starts read-only
constexpr unsigned kGroup = 1u << 1;     // starts a group (radio buttons up to the next group)
constexpr unsigned kTabStop = 1u << 2;
constexpr unsigned kNoPrefix = 1u << 3;  // '&' is shown, not a mnemonic
// When the page grows, the item grows with it, or keeps its distance to the
// page's bottom edge.
constexpr unsigned kStretch = 1u << 4;
constexpr unsigned kKeepToBottom = 1u << 5;
}  // namespace item

struct DialogItem {
    int id;
    ItemKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    unsigned flags;
    int buddy;     // a label: the box it names
    int resource;  // a picture or icon: its bitmap or icon
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;  // dialog units
    const DialogItem* items;
    std::size_t itemCount;

    const DialogItem* begin() const { return items; }
    const DialogItem* end() const { return items + itemCount; }
};

// One of the program's dialogs: 100, 104, 105, 106, 107 or 108.
const DialogTemplate& FindDialogTemplate(int id);

// The template's text of the label that names this box; nullptr for none.
const char* LabelTextOf(const DialogTemplate& dialog, int buddy);
