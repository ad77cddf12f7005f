#pragma once

#include <cstdint>
#include <optional>
#include <string>

class BoxUnits;
struct Field;
class DialogControls;
class QLineEdit;

// One pass of a dialog's exchange table between its record and its controls.
class CDataExchange {
public:
    enum class Direction {
        ToControls,
        FromControls,
        // Finds the first number or integer box that does not hold one.
        CheckNumbers,
    };

    CDataExchange(const DialogControls& controls, Direction direction) : m_controls(controls), m_direction(direction)
    {
    }

    const DialogControls& Controls() const { return m_controls; }
    Direction GetDirection() const { return m_direction; }

    void Fail(QLineEdit* box, const char* message);
    QLineEdit* InvalidBox() const { return m_invalidBox; }
    const char* InvalidMessage() const { return m_invalidMessage; }

private:
    const DialogControls& m_controls;
    Direction m_direction;
    QLineEdit* m_invalidBox = nullptr;
    const char* m_invalidMessage = nullptr;
};

// Number boxes show the shortest text that reads back as their value. From
// the controls, a box that does not hold a number leaves its member as it
// was; to the controls, a box whose text already reads as the member, or
// that holds the user's own unfinished entry, is left as it stands.
void DDX_Text(CDataExchange& dx, int id, double& value);
void DDX_Text(CDataExchange& dx, int id, std::int32_t& value);
void DDX_Text(CDataExchange& dx, int id, std::string& value);
// A length box, through the page's unit layer: the record holds feet, the
// box shows the page's unit system. A number box validates what it shows.
void DDX_Length(CDataExchange& dx, const Field& field, BoxUnits& units, double& feet);
// A length text the computations parse, and the unrounded value behind a
// result the last action wrote.
void DDX_Length(CDataExchange& dx, const Field& field, BoxUnits& units, std::string& text,
                std::optional<double> value);
// The index of the checked button of the group that starts at firstId; -1
// when none is checked.
void DDX_Radio(CDataExchange& dx, int firstId, std::int32_t& value);

#include "core/fields/box_rules.h"  // the messages of a box that holds no number
