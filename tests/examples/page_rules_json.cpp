// Prints the page-rule cases as JSON, for the browser page's tests, which
// run in Node and cannot read the C++ table.
#include "core/common/json_text.h"
#include "tests/examples/page_rules.h"

#include <cstdio>

namespace {

// Decides on the comma from the last character written: none straight after '{', one otherwise. So
// '{' must be the last thing appended before an object's first key, and out must not be empty,
// since back() on an empty string is undefined.
void Key(std::string& out, const char* key)
{
    if (out.back() != '{')
        out += ',';
    AppendJsonString(out, key);
    out += ':';
}

// An empty list leaves the whole member out, so a missing key means there is nothing to compare.
void Pairs(std::string& out, const char* key, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    if (pairs.empty())
        return;
    Key(out, key);
    out += '{';
    for (const auto& [name, text] : pairs) {
        // The first name follows the '{' just added and gets no comma, giving {"a":"1","b":"2"}.
        Key(out, name.c_str());
        AppendJsonString(out, text);
    }
    out += '}';
}

void Strings(std::string& out, const char* key, const std::vector<std::string>& texts)
{
    if (texts.empty())
        return;
    Key(out, key);
    AppendJsonStrings(out, texts);
}

// Keeps three states apart: unset is left out, while an expected false is still written.
void Flag(std::string& out, const char* key, std::optional<bool> flag)
{
    if (!flag)
        return;
    Key(out, key);
    out += *flag ? "true" : "false";
}

void Step(std::string& out, const SheetStep& step)
{
    out += "{";
    Key(out, "event");
    AppendJsonString(out, EventName(step.event.kind));
    Key(out, "key");
    AppendJsonString(out, step.event.key);
    Key(out, "text");
    AppendJsonString(out, step.event.text);
    const SheetExpect& e = step.expect;
    // Written even when empty, unlike the lists below, because an empty list here means that no
    // message may appear.
    Key(out, "messages");
    AppendJsonStrings(out, e.messages);
    Pairs(out, "texts", e.texts);
    Strings(out, "readOnly", e.readOnly);
    Strings(out, "editable", e.editable);
    Pairs(out, "checked", e.checked);
    if (!e.page.empty()) {
        Key(out, "page");
        AppendJsonString(out, e.page);
    }
    if (!e.focus.empty()) {
        Key(out, "focus");
        AppendJsonString(out, e.focus);
    }
    Flag(out, "applyAvailable", e.applyAvailable);
    Flag(out, "closed", e.closed);
    out += "}";
}

}  // namespace

int main()
{
    std::string out = "[";
    for (const PageRuleCase& rule : PageRuleCases()) {
        // Only the opening "[" is there before the first case, so a size above 1 means a case
        // precedes this one.
        out += out.size() > 1 ? ",\n{" : "\n{";
        Key(out, "name");
        AppendJsonString(out, rule.name);
        Key(out, "rule");
        AppendJsonString(out, rule.rule);
        Key(out, "steps");
        out += '[';
        for (std::size_t i = 0; i < rule.steps.size(); ++i) {
            // Array elements have no key, so the comma between steps is placed here by index.
            out += i ? "," : "";
            Step(out, rule.steps[i]);
        }
        out += ']';
        Key(out, "notes");
        out += '{';
        for (const ViewNote& note : rule.notes) {
            // The view's name is the key, so a case should hold at most one note per view.
            Key(out, note.view);
            out += "{\"kind\":";
            AppendJsonString(out, note.kind == ViewNote::Kind::Lacks ? "lacks" : "differs");
            out += ",\"why\":";
            AppendJsonString(out, note.why);
            out += '}';
        }
        out += "}}";
    }
    out += "\n]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
