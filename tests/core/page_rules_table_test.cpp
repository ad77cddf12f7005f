// The page-rule table itself: every case names boxes, groups, choices,
// pages and unit systems that exist, so a slip in the table fails here
// rather than in one front end's reading of it.
#include "core/fields/field_catalogue.h"
#include "core/units/unit_system.h"
#include "tests/examples/page_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

bool IsBox(const std::string& key)
{
    const Field* field = FindField(key);
    // The field's own key must equal the one given, so a field found under any other spelling
    // fails, as does a group of choices.
    return field && !IsChoice(field->quantity) && field->key == key;
}

bool IsChoiceOf(const std::string& group, const std::string& name)
{
    const Field* field = FindField(group);
    if (!field || !IsChoice(field->quantity))
        return false;
    // A group that is not the vehicle's is looked up among the design modes; a further group of
    // choices would need its own branch here.
    const std::vector<Choice>& choices = field->quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
    for (const Choice& choice : choices) {
        if (name == choice.name)
            return true;
    }
    return false;
}

bool IsPage(const std::string& page)
{
    return page == "curve" || page == "dip" || page == "plan" || page == "profile";
}

}  // namespace

TEST(PageRuleTable, NamesOnlyWhatTheSheetHas)
{
    // insert reports false for a name already in the set, which is how a repeated case name is
    // caught.
    std::set<std::string> names;
    for (const PageRuleCase& rule : PageRuleCases()) {
        // This trace and the one for the step put the case's name and the event into each failure
        // message, since the loops would otherwise hide which row broke.
        SCOPED_TRACE(rule.name);
        EXPECT_TRUE(names.insert(rule.name).second) << "two cases named " << rule.name;
        // ASSERT ends the test here, leaving the cases after it unchecked; a failed EXPECT lets
        // the loops go on.
        ASSERT_FALSE(rule.steps.empty());
        for (const SheetStep& step : rule.steps) {
            SCOPED_TRACE(Describe(step.event));
            const SheetEvent& event = step.event;
            using Kind = SheetEvent::Kind;
            // What key means depends on the kind: a page, a box, a group with its choice in text,
            // or a unit system. A kind not listed here passes unchecked.
            if (event.kind == Kind::ShowPage) {
                EXPECT_TRUE(IsPage(event.key));
            } else if (event.kind == Kind::Type) {
                EXPECT_TRUE(IsBox(event.key));
            } else if (event.kind == Kind::Click) {
                EXPECT_TRUE(IsChoiceOf(event.key, event.text));
            } else if (event.kind == Kind::SwitchUnits) {
                EXPECT_TRUE(UnitSystemNamed(event.key));
            }
            const SheetExpect& e = step.expect;
            for (const auto& [key, text] : e.texts)
                EXPECT_TRUE(IsBox(key)) << key;
            for (const auto* keys : {&e.readOnly, &e.editable}) {
                for (const std::string& key : *keys)
                    EXPECT_TRUE(IsBox(key)) << key;
            }
            for (const auto& [group, choice] : e.checked)
                EXPECT_TRUE(IsChoiceOf(group, choice)) << group << " " << choice;
            // An empty page or focus passes; a filled one must name something that exists.
            EXPECT_TRUE(e.page.empty() || IsPage(e.page)) << e.page;
            EXPECT_TRUE(e.focus.empty() || IsBox(e.focus)) << e.focus;
        }
        for (const ViewNote& note : rule.notes)
            EXPECT_TRUE(std::string(note.view) == "qt" || std::string(note.view) == "web" ||
                        std::string(note.view) == "model") << note.view;
    }
}
