#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The page rules of the calculator sheet as one table of cases: what the
// user does, one event at a time, and what the sheet then shows. Every front
// end replays the same table (the Qt sheet, the browser's sheet in Node, the
// sheet model), so a rule changed in one of them and not the others fails
// there, by the case's name.

// One thing the user does.
struct SheetEvent {
    enum class Kind {
        Open,         // nothing yet: the fresh sheet as it opens
        ShowPage,     // key: "curve", "dip", "plan" or "profile"
        Type,         // key: the box; text: what it holds after one edit (typed over or pasted)
        Click,        // key: the radio group ("vehicle", "mode"); text: the button by its choice's name
        Apply,
        Ok,
        Cancel,
        Check,        // the dip page's Check button
        SwitchUnits,  // key: "us" or "metric"
    };
    Kind kind = Kind::Open;
    std::string key;
    std::string text;
};

const char* EventName(SheetEvent::Kind kind);
// "type design_grade '7.3'", as a failure names the step.
std::string Describe(const SheetEvent& event);

// What the sheet shows after an event. Only what is given is compared, but
// the messages always are: an event expected to show none must show none.
struct SheetExpect {
    std::vector<std::pair<std::string, std::string>> texts;     // box key, its text
    std::vector<std::string> readOnly;                         // boxes the user cannot type into
    std::vector<std::string> editable;
    std::vector<std::pair<std::string, std::string>> checked;  // group key, the choice's name
    std::vector<std::string> messages;                         // shown by this event, in order
    std::string page;                                          // the page in front
    std::string focus;                                         // the box with the focus
    std::optional<bool> applyAvailable;
    std::optional<bool> closed;
};

struct SheetStep {
    SheetEvent event;
    SheetExpect expect;

    SheetStep& Texts(std::vector<std::pair<std::string, std::string>> texts);
    SheetStep& ReadOnly(std::vector<std::string> keys);
    SheetStep& Editable(std::vector<std::string> keys);
    SheetStep& Checked(std::string group, std::string choice);
    SheetStep& Messages(std::vector<std::string> messages);
    SheetStep& Page(std::string page);
    SheetStep& Focus(std::string key);
    SheetStep& ApplyAvailable(bool available);
    SheetStep& Closed(bool closed);
};

// A view the case cannot run in (it has no such button), or one known to
// break the rule: the case still runs there and must fail, so that the
// note goes once the view agrees.
struct ViewNote {
    enum class Kind { Lacks, Differs };
    const char* view;  // "qt", "web", "model"
    Kind kind;
    const char* why;
};

struct PageRuleCase {
    std::string name;
    const char* rule;  // what it guards, in the program's words
    std::vector<SheetStep> steps;
    std::vector<ViewNote> notes;

    const ViewNote* NoteFor(const std::string& view) const;
};

const std::vector<PageRuleCase>& PageRuleCases();

// A front end the table is replayed through, fresh for each case.
class SheetView {
public:
    virtual ~SheetView() = default;
    virtual std::string Name() const = 0;
    virtual void Do(const SheetEvent& event) = 0;
    virtual std::string Text(const std::string& key) = 0;
    virtual bool ReadOnly(const std::string& key) = 0;
    // The choice's name of the checked button; empty when none is.
    virtual std::string Checked(const std::string& group) = 0;
    // The messages shown since the last call, in order.
    virtual std::vector<std::string> TakeMessages() = 0;
    virtual std::string Page() = 0;
    virtual std::string Focus() = 0;
    // None where the view has no such state (the browser's Apply is always there).
    virtual std::optional<bool> ApplyAvailable() = 0;
    virtual std::optional<bool> Closed() = 0;
};

// Replays the case's steps on the view and returns every difference from
// what the case expects, each naming the case, the view and the step.
std::vector<std::string> Replay(const PageRuleCase& rule, SheetView& view);
