// The table of page-rule cases replayed through the sheet model, as the Qt
// sheet and the browser page replay it.
#include "core/sheet/sheet_model.h"
#include "recording_sink.h"
#include "tests/examples/page_rules.h"

#include <gtest/gtest.h>

namespace {

// The model as a view: each event passed on, its state read back.
class ModelView : public SheetView {
public:
    std::string Name() const override { return "model"; }

    void Do(const SheetEvent& event) override
    {
        using Kind = SheetEvent::Kind;
        switch (event.kind) {
        case Kind::Open:
            break;
        case Kind::ShowPage:
            m_focus = m_sheet.ShowPage(*SheetPageNamed(event.key)).focus;
            break;
        case Kind::Type:
            m_focus = m_sheet.Type(event.key, event.text).focus;
            break;
        case Kind::Click:
            m_sheet.Click(event.key, ChoiceIndex(event.key, event.text));
            break;
        case Kind::Apply:
            m_focus = m_sheet.Apply().focus;
            break;
        case Kind::Ok: {
            const SheetChange change = m_sheet.Ok();
            m_focus = change.focus;
            m_closed = m_closed || change.closes;
            break;
        }
        case Kind::Cancel:
            m_closed = m_closed || m_sheet.Cancel().closes;
            break;
        case Kind::Check:
            m_focus = m_sheet.Check().focus;
            break;
        case Kind::SwitchUnits:
            m_sheet.SwitchUnits(*UnitSystemNamed(event.key));
            break;
        }
    }

    std::string Text(const std::string& key) override { return m_sheet.Box(key).text; }
    bool ReadOnly(const std::string& key) override { return m_sheet.Box(key).readOnly; }
    std::string Checked(const std::string& group) override
    {
        const Field& field = *FindField(group);
        const std::vector<Choice>& choices = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        const std::int32_t index = m_sheet.Choice(field);
        return index >= 0 && static_cast<std::size_t>(index) < choices.size() ? choices[index].name : "";
    }
    std::vector<std::string> TakeMessages() override { return std::move(m_boxes.shown); }
    std::string Page() override { return SheetPageName(m_sheet.Front()); }
    std::string Focus() override { return m_focus ? m_focus->key : ""; }
    std::optional<bool> ApplyAvailable() override
    {
        return m_sheet.Modified(SheetPage::Curve) || m_sheet.Modified(SheetPage::Dip);
    }
    std::optional<bool> Closed() override { return m_closed; }

private:
    static std::int32_t ChoiceIndex(const std::string& group, const std::string& name)
    {
        const Field& field = *FindField(group);
        return *ChoiceNamed(field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices(), name);
    }

    RecordingSink m_boxes;
    SheetModel m_sheet{SheetPage::Curve, &m_boxes};
    const Field* m_focus = nullptr;
    bool m_closed = false;
};

TEST(SheetModelRules, EveryCaseOfTheTable)
{
    for (const PageRuleCase& rule : PageRuleCases()) {
        SCOPED_TRACE(rule.name);
        const ViewNote* note = rule.NoteFor("model");
        if (note && note->kind == ViewNote::Kind::Lacks)
            continue;
        ModelView view;
        const std::vector<std::string> differences = Replay(rule, view);
        if (note) {
            EXPECT_FALSE(differences.empty()) << "the model now follows this rule: take its note off the case";
            continue;
        }
        for (const std::string& difference : differences)
            ADD_FAILURE() << difference;
    }
}

}  // namespace
