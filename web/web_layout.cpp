/*
 * Writes the curve and dip dialog templates as one JSON array, so that the browser page can place
 * the same controls. LayoutJson calls Page once for each dialog, and Page walks the items in
 * template order, asking KindName what a control is and ControlKey which key the script knows it
 * by. Nothing is kept between calls.
 */
#include "web/web_layout.h"

#include "core/common/json_text.h"
#include "core/fields/field_catalogue.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

namespace {

const char* KindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::EditBox:
        return "box";
    case ItemKind::Label:
        return "label";
    case ItemKind::RadioButton:
        return "radio";
    case ItemKind::GroupBox:
        return "group";
    case ItemKind::PushButton:
    case ItemKind::DefaultPushButton:
        return "button";
    // A kind the browser page does not draw; Page leaves such an item out when it gets null.
    default:
        return nullptr;
    }
}

// The key a page's script knows a control by: a box's or group's catalogue
// key, or the button's own name.
std::string ControlKey(int id)
{
    if (const Field* field = FieldOfControl(id))
        return field->key;
    if (id == res::kCheckButton)
        return "check";
    if (id == res::kAboutButton)
        return "about";
    return "";
}

void Page(std::string& out, const char* name, int dialogId)
{
    const DialogTemplate& dialog = FindDialogTemplate(dialogId);
    out += "{\"name\":";
    AppendJsonString(out, name);
    out += ",\"caption\":";
    AppendJsonString(out, dialog.caption);
    out += ",\"width\":" + std::to_string(dialog.width) + ",\"height\":" + std::to_string(dialog.height);
    out += ",\"items\":[";
    bool first = true;
    std::string group;  // the radio group a button belongs to
    int index = 0;
    for (const DialogItem& item : dialog) {
        const char* kind = KindName(item.kind);
        if (!kind)
            continue;
        // Only a button with a field of its own starts a group. The buttons after it have none, so
        // they keep its key and count on: three buttons in a row get index 0, 1 and 2.
        if (item.kind == ItemKind::RadioButton) {
            if (const Field* field = FieldOfControl(item.id)) {
                group = field->key;
                index = 0;
            }
        }
        out += first ? "{" : ",{";
        first = false;
        out += "\"kind\":";
        AppendJsonString(out, kind);
        out += ",\"key\":";
        // A label has no key of its own and takes that of the control it names, its buddy.
        AppendJsonString(out, item.kind == ItemKind::RadioButton ? group
                                  : item.kind == ItemKind::Label  ? ControlKey(item.buddy)
                                                                  : ControlKey(item.id));
        if (item.kind == ItemKind::RadioButton)
            out += ",\"index\":" + std::to_string(index++);
        out += ",\"text\":";
        AppendJsonString(out, item.text);
        out += ",\"x\":" + std::to_string(item.x) + ",\"y\":" + std::to_string(item.y) + ",\"w\":" +
               std::to_string(item.width) + ",\"h\":" + std::to_string(item.height) + "}";
    }
    out += "]}";
}

}  // namespace

std::string LayoutJson()
{
    std::string out = "[";
    Page(out, "curve", res::kCurvePageDialog);
    out += ",";
    Page(out, "dip", res::kDipPageDialog);
    out += "]";
    return out;
}
