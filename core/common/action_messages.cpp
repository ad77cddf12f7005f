/*
 * Passes each distinct text to the target once per action, recording it first; the comparison is
 * exact, so differing numbers still show.
 */
#include "core/common/action_messages.h"

#include <algorithm>

UnitSystem ActionMessages::Units() const
{
    if (m_units)
        return *m_units;
    return m_target ? m_target->Units() : UnitSystem::UsCustomary;
}

void ActionMessages::ShowMessage(const std::string& text)
{
    if (std::find(m_shown.begin(), m_shown.end(), text) != m_shown.end())
        return;
    m_shown.push_back(text);
    if (m_target)
        m_target->ShowMessage(text);
}
