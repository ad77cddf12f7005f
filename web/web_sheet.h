#pragma once

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/action_messages.h"
#include "core/units/box_units.h"
#include "core/vehicles/design_vehicles.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The calculator sheet as the browser page shows it: each box's text, the
// buttons checked, which boxes take typing and what the last actions left,
// with the same actions, field catalogue and unit layer as the program's
// pages. The page only shows what this holds and passes on what the user does.
class WebSheet {
public:
    WebSheet();

    // The user typed this text into the box of this key.
    void Type(const std::string& key, const std::string& text);
    // The user clicked a vehicle or mode button.
    void Choose(const std::string& key, int index);
    // The page the user shows: "curve", "dip", "plan" or "profile".
    void ShowPage(const std::string& page);
    // Apply computes every calculator page shown so far; nothing when a box
    // does not hold what it must (the message says which).
    void Apply();
    void Check();
    void SetUnits(UnitSystem system);
    // Opens a design link's fragment as a whole: its units (US customary
    // when it names none), its choices, then every input it names in the
    // order an engineer reads them, then Apply, and Check when it gives a
    // vehicle. Each key or value it cannot take gets one message naming it.
    void OpenLink(const std::string& fragment);
    // A link longer than this is not read.
    static constexpr std::size_t kLongestLink = 65536;

    // The design vehicles: the library's and the user's own, which the page
    // keeps in the browser's storage.
    VehicleCatalogue& Vehicles() { return m_vehicles; }
    // Types the named vehicle into the curve page (its vehicle button and
    // three lengths) or the clearance checker (its length and clearance),
    // as the program's Use buttons do; false, with a message, for none.
    bool UseVehicle(const std::string& name, bool forCheck);

    // What the calculator pages show, as one JSON object: boxes, choices,
    // labels, messages, the design's link.
    std::string StateJson() const;
    // The two drawings at a size in points, each with its description and report.
    std::string DrawingsJson(double width, double height) const;
    // The design as a link's fragment: key=value pairs joined by '&'.
    std::string Link() const;

private:
    struct Box {
        std::string text;
        bool readOnly = false;
        bool typed = false;  // the user's own text since the program last wrote it
    };
    template <class Record>
    void Exchange(bool toBoxes, const std::vector<RecordField<Record>>& fields, Record& record, BoxUnits& units);
    template <class Record>
    std::optional<std::string> InvalidBox(const std::vector<RecordField<Record>>& fields) const;
    void SetModeBoxStates(std::int32_t mode);
    void ApplyCurve();
    void ApplyDip();
    void RunCheck();

    // A length in feet into its box, through the page's unit layer, as the
    // exchange to the boxes writes it.
    void PutLength(const char* key, double feet);

    VehicleCatalogue m_vehicles;
    UnitSystem m_units = UnitSystem::UsCustomary;
    std::map<const Field*, Box> m_boxes;
    std::map<const Field*, std::int32_t> m_choices;  // the checked button of each radio group
    std::string m_page = "curve";
    bool m_dipShown = false;

    BoxUnits m_curveUnits, m_dipUnits;
    CurveRecord m_curve;
    std::optional<CurveSnapshot> m_lastCurve;
    DipDesignRecord m_dip;
    std::optional<DipSnapshot> m_lastDipApply;
    std::optional<DipCheck> m_lastCheck;
    ActionMessages m_messages;
    std::string m_focus;  // the key of the box a message sent the user to
};
