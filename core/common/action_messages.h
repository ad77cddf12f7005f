#pragma once

#include "core/common/message_sink.h"

#include <optional>
#include <string>
#include <vector>

// The messages of one action: an Apply, a Check, an OK, a trelvik-calc run.
// A text already shown in the action is not shown again, so a design that
// repeats its passes cannot bury the user in boxes; different texts still
// show, in order.
class ActionMessages : public MessageSink {
public:
    ActionMessages() = default;  // collects the texts only
    explicit ActionMessages(MessageSink& target) : m_target(&target) {}

    void ShowMessage(const std::string& text) override;
    // Its own system when one is set, else its target's.
    UnitSystem Units() const override;
    void SetUnits(UnitSystem system) { m_units = system; }
    // Starts a new action: every text may show once more.
    void Begin() { m_shown.clear(); }
    // What this action showed, in order.
    const std::vector<std::string>& Shown() const { return m_shown; }
    std::vector<std::string> TakeShown() { return std::move(m_shown); }

private:
    MessageSink* m_target = nullptr;
    std::vector<std::string> m_shown;
    std::optional<UnitSystem> m_units;
};
