#pragma once

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/action_messages.h"
#include "core/fields/box_units.h"
#include "core/fields/field_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The tabs of the calculator sheet, in their order.
enum class SheetPage { Curve, Dip, Plan, Profile };
const char* SheetPageName(SheetPage page);  // "curve", "dip", "plan", "profile"
// The page a name gives, ignoring case.
std::optional<SheetPage> SheetPageNamed(const std::string& name);

// One box of a calculator page as the user sees it.
struct SheetBox {
    std::string text;
    bool readOnly = false;
    bool typed = false;  // the user's own text since the sheet last wrote it
    // The unrounded value behind a text the page's own fill wrote (Ideal
    // Design's grades), while the box still shows it.
    std::optional<double> filled;
    // A number or integer box's text as a number box and as an integer box
    // read it, kept with the text: an Apply reads each box several times,
    // and a batch applies a sheet for every row. None for a text box.
    std::optional<double> number;
    std::optional<std::int32_t> integer;
};

// One calculator page: its record as the last exchange left it, its boxes
// and radio group, and whether it was shown and changed.
template <class Record>
struct SheetPageState {
    Record record;
    BoxUnits units;
    std::vector<SheetBox> boxes;  // by the field's place in the catalogue
    std::int32_t choice = 0;      // the checked button of its radio group
    bool shown = false;
    bool modified = false;
    bool touched = false;  // anything changed since the sheet opened
};

// The drawings an event leaves out of date.
namespace redraw {
constexpr unsigned kNone = 0;
constexpr unsigned kPlan = 1u << 0;
constexpr unsigned kProfile = 1u << 1;
}  // namespace redraw

// Some boxes of the sheet: a set that costs no allocation, since a batch
// runs a dozen events a row.
class SheetBoxes {
public:
    void Add(const Field& field);
    bool Has(const Field& field) const;
    bool Empty() const { return m_bits == 0; }
    // In the catalogue's order, the curve's boxes first.
    std::vector<const Field*> Fields() const;

private:
    std::uint64_t m_bits = 0;
};

// What one event changed, for a view to show.
struct SheetChange {
    SheetBoxes texts;   // boxes whose text changed
    SheetBoxes states;  // boxes whose read-only state changed
    std::vector<std::string> messages;  // in the order shown, each once
    const Field* focus = nullptr;       // the box a message sent the user to
    unsigned redraw = redraw::kNone;
    bool pageChanged = false;   // another page is in front
    bool unitsChanged = false;  // every length, label and message in another system
    bool closes = false;        // OK or Cancel: the sheet closes
};

// The calculator sheet without any window: both calculator pages' boxes,
// radio groups and read-only states, the pages shown so far and the one in
// front, each page's record as the last exchange left it, what the last
// actions computed, and the unit system. Every rule of the pages lives here;
// the program's pages, the browser page and trelvik-calc pass on what the
// user does and show what this holds.
class SheetModel {
public:
    // A sheet opened on this page; messages also go to target, which shows
    // them (a message box) before the event goes on.
    explicit SheetModel(SheetPage first = SheetPage::Curve, MessageSink* target = nullptr);
    // The sheet as it opened, in this unit system, for the next design.
    void Reset(UnitSystem system = UnitSystem::UsCustomary);

    // The user typed this text into a box: a read-only box, a radio group or
    // an unknown key takes nothing.
    SheetChange Type(const Field& field, const std::string& text);
    SheetChange Type(const std::string& key, const std::string& text);
    // A text for a box from a link or a command line rather than the keys:
    // taken as typed, read-only or not, and no change handler runs.
    SheetChange Give(const Field& field, const std::string& text);
    // A length in feet into a box through its page's unit layer, as a
    // design vehicle's Use button types it: a read-only box takes it too,
    // and the box keeps the exact feet across a switch of units.
    SheetChange TypeLength(const Field& field, double feet);
    // The user clicked the button of this index in a radio group.
    SheetChange Click(const Field& group, std::int32_t index);
    SheetChange Click(const std::string& key, std::int32_t index);
    // Another page to the front, unless the calculator page in front holds
    // a box its member cannot take: then that page stays, with the message
    // and the focus on the box.
    SheetChange ShowPage(SheetPage page);
    // A page of the window that holds none of these boxes (the design
    // vehicles) to the front: the page left is looked at as for any page,
    // and stays the sheet's front page for the order of the checks.
    SheetChange ShowOtherPage();
    // The Apply button: once some page is modified, every calculator page
    // shown so far, unless a box holds what its member cannot (the page in
    // front is looked at first); with no page modified, nothing.
    SheetChange Apply();
    // Apply of these calculator pages alone, whichever were shown: a design
    // reopened computes again what its last actions computed.
    SheetChange ApplyPages(bool curve, bool dip);
    // The same, modified or not: what OK does, and what a link or a command
    // line asks for.
    SheetChange ApplyShownPages();
    bool ApplyAvailable() const { return m_curve.modified || m_dip.modified; }
    SheetChange Ok();  // every page shown applied, then the sheet closes unless a box stopped it
    SheetChange Cancel();
    // The dip page's Check button: the clearance checker alone.
    SheetChange Check();
    SheetChange SwitchUnits(UnitSystem system);

    const SheetBox& Box(const Field& field) const;
    const SheetBox& Box(const std::string& key) const;
    // The checked button of a radio group (the vehicle, the design mode).
    std::int32_t Choice(const Field& group) const;
    UnitSystem Units() const { return m_units; }
    SheetPage Front() const { return m_front; }
    bool Shown(SheetPage page) const;
    // A calculator page the user changed since its last Apply.
    bool Modified(SheetPage page) const;
    // A restored design's page: modified while its boxes hold what no
    // Apply of it computed, whatever the restore's own clicks marked.
    void SetModified(SheetPage page, bool modified);
    // What the label that names the box says in the sheet's unit system;
    // nullptr for a box whose label names no unit.
    const char* UnitLabel(const Field& field) const;

    const CurveRecord& CurveRecordNow() const { return m_curve.record; }
    const DipDesignRecord& DipRecordNow() const { return m_dip.record; }
    const std::optional<CurveSnapshot>& LastCurveApply() const;
    const std::optional<DipSnapshot>& LastDipApply() const;
    const std::optional<DipCheck>& LastCheck() const { return m_lastCheck; }
    // What the last Apply or Check of the dip page left; none before the first.
    const DipSnapshot* LastDipAction() const;
    // What the Dip Profile and the dip's report show now.
    DipShown DipNow() const;
    // The unit system the messages of each last action were shown in.
    struct ActionUnits {
        UnitSystem curveApply = UnitSystem::UsCustomary;
        UnitSystem dipApply = UnitSystem::UsCustomary;
        UnitSystem check = UnitSystem::UsCustomary;
    };
    const ActionUnits& LastActionUnits() const { return m_actionUnits; }

    // What the page's unit layer keeps behind a length box, and the same
    // given back, as a design file holds it (none: it keeps nothing).
    std::optional<BoxUnits::Kept> Kept(const Field& field) const;
    void RestoreKept(const Field& field, const std::optional<BoxUnits::Kept>& kept);

private:
    template <class Record>
    using Page = SheetPageState<Record>;
    template <class Record>
    // written: the record's result texts are those its computation just
    // wrote from their values, which need not be formatted again to tell.
    void Exchange(bool toBoxes, Page<Record>& page, bool written = false);
    template <class Record>
    const Field* InvalidBox(const Page<Record>& page, const char*& message) const;
    template <class Record>
    void SetChoiceStates(Page<Record>& page, std::int32_t choice);
    void SetText(const Field& field, SheetBox& box, const std::string& text);
    // The user's own text into the box, on one line, its fill forgotten.
    void TakeText(const Field& field, const std::string& text);
    void SetReadOnly(const Field& field, SheetBox& box, bool readOnly);
    // A box that may change: the next Reset gives it its fresh state again.
    SheetBox& BoxOf(const Field& field);
    void Changed(const Field& field);
    void Begin();
    SheetChange End();
    bool StoppedByInvalidBox(bool dipOnly);
    bool StoppedLeaving();
    void FillIdeal(bool bothGrades);
    void ApplyCurvePage();
    void ApplyDipPage();
    void RunCheck();

    SheetPage m_first;
    UnitSystem m_units = UnitSystem::UsCustomary;
    SheetPage m_front;
    Page<CurveRecord> m_curve;
    Page<DipDesignRecord> m_dip;
    // The last Apply's snapshot while m_curveApplied; after a Reset, only
    // storage that the next Apply writes over.
    std::optional<CurveSnapshot> m_lastCurve;
    bool m_curveApplied = false;
    std::optional<DipSnapshot> m_lastDipApply;  // the same, while m_dipApplied
    bool m_dipApplied = false;
    std::optional<DipCheck> m_lastCheck;  // Existing Dip/Clearance Checking checks within its Apply
    std::optional<DipSnapshot> m_lastCheckAction;  // the last Check button's
    bool m_checkedLast = false;  // the dip page's last action was a Check
    ActionUnits m_actionUnits;
    ActionMessages m_messages;
    SheetChange m_change;  // of the event under way
    std::uint64_t m_changedBoxes = 0;  // by place, the curve's first: boxes changed since the last Reset
};
