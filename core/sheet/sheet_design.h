#pragma once

#include "core/design/design_state.h"
#include "core/sheet/sheet_model.h"

#include <optional>
#include <string>
#include <string_view>

// A design file's side of the calculator sheet: the design a sheet shows,
// and the sheet a design gives back. Every front end saves and opens design
// files through these, so that a file saved in one opens alike in another.

// What a design holds beside the sheet's own boxes, which a front end keeps
// itself: the title block, the Curve Plan's PI station box and the design
// vehicles whose dimensions were typed in.
struct DesignAround {
    DesignTitleBlock titleBlock;
    std::string curveSite, curveNotes, dipSite, dipNotes;
    DesignBox piStation;  // an empty text for none
    std::optional<std::string> curveVehicle;  // the design vehicle of the curve's lengths
    std::optional<std::string> checkVehicle;  // of the clearance check's length and clearance
    std::optional<DesignRoad> road;           // the Road page's road, if one was opened
};

// The design the sheet shows now, with the records of its last actions.
DesignState DesignOf(const SheetModel& sheet, const DesignAround& around);
// The parts of a design the front end keeps itself.
DesignAround AroundOf(const DesignState& state);

struct DesignOpened {
    std::string error;  // the file refused: one message, and the sheet as it was
    DesignAround around;
    // What the restore changed: every box, the units, the page; the
    // messages of its Apply (and Check), then the differences, if any.
    SheetChange change;
    // The one message that the stored results differ from this version's;
    // a sheet with a message target has shown the others itself.
    std::string differences;
    bool Opened() const { return error.empty(); }
};

// Gives the sheet the design: the unit system, every box's text and what
// its unit layer kept, the vehicle and mode buttons, the pages shown and the
// one in front; then Apply of each page the design had applied, and the
// Check button's check again when the last check was its own, so that every
// result is this version's.
DesignOpened RestoreDesign(SheetModel& sheet, const DesignState& state, const std::string& fileName);
// Reads a design file's bytes and restores it; a file refused changes
// nothing in the sheet.
DesignOpened OpenDesign(SheetModel& sheet, std::string_view bytes, const std::string& fileName);
