#pragma once

#include <cstdint>
#include <optional>
#include <string>

class DialogControls;
class QLineEdit;

// One pass of a dialog's exchange table between its record and its controls.
class CDataExchange {
public:
    enum class Direction {
        ToControls,
        FromControls,
    };

    CDataExchange(const DialogControls& controls, Direction direction) : m_controls(controls), m_direction(direction)
    {
    }

    const DialogControls& Controls() const { return m_controls; }
    Direction GetDirection() const { return m_direction; }

private:
    const DialogControls& m_controls;
    Direction m_direction;
};

// Number boxes show the shortest text that reads back as their value. From
// the controls, a box that does not hold a number leaves its member as it
// was; to the controls, a box whose text already reads as the member, or
// that holds the user's own unfinished entry, is left as it stands.
void DDX_Text(CDataExchange& dx, int id, double& value);
void DDX_Text(CDataExchange& dx, int id, std::int32_t& value);
void DDX_Text(CDataExchange& dx, int id, std::string& value);
// The index of the checked button of the group that starts at firstId; -1
// when none is checked.
void DDX_Radio(CDataExchange& dx, int firstId, std::int32_t& value);

#include "core/fields/box_rules.h"  // the messages of a box that holds no number
