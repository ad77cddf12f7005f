#include "core/sheet/sheet_design.h"

#include "core/design/design_check.h"
#include "core/design/design_file.h"
#include "core/fields/field_catalogue.h"

#include <algorithm>

namespace {

template <class Record>
void SaveBoxes(const SheetModel& sheet, const std::vector<RecordField<Record>>& fields,
               std::map<std::string, DesignBox>& boxes, std::int32_t& choice)
{
    for (const RecordField<Record>& f : fields) {
        if (IsChoice(f.quantity))
            choice = sheet.Choice(f);
        else
            boxes[f.key] = DesignBox{sheet.Box(f).text, sheet.Kept(f)};
    }
}

// Gives each box the design's text where it shows another: a box that
// already shows it keeps what the page's own fill left behind it.
template <class Record>
void GiveTexts(SheetModel& sheet, const std::vector<RecordField<Record>>& fields,
               const std::map<std::string, DesignBox>& boxes)
{
    for (const RecordField<Record>& f : fields) {
        if (IsChoice(f.quantity))
            continue;
        const std::string& text = boxes.at(f.key).text;
        if (sheet.Box(f).text != text)
            sheet.Give(f, text);
    }
}

// Clicks the design's button, and again a checked one whose click fills
// boxes (Ideal Design's grades), so that the boxes keep the values behind
// the filled texts as the page's own fill left them.
template <class Record>
void ClickChoice(SheetModel& sheet, const std::vector<RecordField<Record>>& fields, std::int32_t choice)
{
    const bool fills = std::any_of(fields.begin(), fields.end(),
                                   [choice](const RecordField<Record>& f) { return FilledByTheChoice(f, choice); });
    for (const RecordField<Record>& f : fields) {
        if (IsChoice(f.quantity) && (sheet.Choice(f) != choice || fills))
            sheet.Click(f, choice);
    }
}

template <class Record>
void RestoreAllKept(SheetModel& sheet, const std::vector<RecordField<Record>>& fields,
                    const std::map<std::string, DesignBox>& boxes)
{
    for (const RecordField<Record>& f : fields) {
        if (IsLength(f.quantity))
            sheet.RestoreKept(f, boxes.at(f.key).kept);
    }
}

void Merge(SheetChange& into, SheetChange from)
{
    for (const Field* f : from.texts.Fields())
        into.texts.Add(*f);
    for (const Field* f : from.states.Fields())
        into.states.Add(*f);
    // One open is one action: each message once.
    for (std::string& message : from.messages) {
        if (std::find(into.messages.begin(), into.messages.end(), message) == into.messages.end())
            into.messages.push_back(std::move(message));
    }
    if (from.focus)
        into.focus = from.focus;
    into.redraw |= from.redraw;
    into.pageChanged = into.pageChanged || from.pageChanged;
    into.unitsChanged = into.unitsChanged || from.unitsChanged;
}

// Apply is available for what the design holds that no Apply of the
// restore computed, as it was when the design was typed; the restore's own
// clicks (Ideal Design's fill again) are no typing of the user's.
void MarkWhatNoApplyComputed(SheetModel& sheet, const DesignState& state, const DesignState& fresh, bool applied)
{
    sheet.SetModified(SheetPage::Curve,
                      !(applied && state.curve.lastApply) &&
                          (state.curve.boxes != fresh.curve.boxes || state.curve.vehicle != fresh.curve.vehicle));
    sheet.SetModified(SheetPage::Dip, !(applied && state.dip.lastApply) &&
                                          (state.dip.boxes != fresh.dip.boxes || state.dip.mode != fresh.dip.mode));
}

}  // namespace

DesignState DesignOf(const SheetModel& sheet, const DesignAround& around)
{
    DesignState state;
    state.units = sheet.Units();
    state.page = SheetPageName(sheet.Front());
    state.titleBlock = around.titleBlock;
    const SheetModel::ActionUnits& units = sheet.LastActionUnits();

    CurveDesign& curve = state.curve;
    SaveBoxes(sheet, CurveFields(), curve.boxes, curve.vehicle);
    curve.designVehicle = around.curveVehicle;
    curve.piStation = around.piStation;
    curve.site = around.curveSite;
    curve.notes = around.curveNotes;
    if (sheet.LastCurveApply())
        curve.lastApply = RecordOfApply(*sheet.LastCurveApply(), units.curveApply);

    DipDesign& dip = state.dip;
    SaveBoxes(sheet, DipFields(), dip.boxes, dip.mode);
    dip.designVehicle = around.checkVehicle;
    dip.shown = sheet.Shown(SheetPage::Dip);
    dip.site = around.dipSite;
    dip.notes = around.dipNotes;
    if (sheet.LastDipApply())
        dip.lastApply = RecordOfApply(*sheet.LastDipApply(), units.dipApply);
    if (sheet.LastCheck())
        dip.lastCheck = RecordOfCheck(*sheet.LastCheck(), units.check);
    state.road = around.road;
    return state;
}

DesignAround AroundOf(const DesignState& state)
{
    DesignAround around;
    around.titleBlock = state.titleBlock;
    around.curveSite = state.curve.site;
    around.curveNotes = state.curve.notes;
    around.dipSite = state.dip.site;
    around.dipNotes = state.dip.notes;
    around.piStation = state.curve.piStation;
    around.curveVehicle = state.curve.designVehicle;
    around.checkVehicle = state.dip.designVehicle;
    around.road = state.road;
    return around;
}

DesignOpened RestoreDesign(SheetModel& sheet, const DesignState& state, const std::string& fileName)
{
    DesignOpened opened;
    opened.around = AroundOf(state);
    SheetChange& change = opened.change;
    const UnitSystem unitsBefore = sheet.Units();
    const SheetPage frontBefore = sheet.Front();

    sheet.Reset(state.units);
    const DesignState fresh = DesignOf(sheet, {});
    // The pages first, while every box holds what it can: a page is not
    // left while a box of it holds no number.
    if (state.curve.lastApply)
        sheet.ShowPage(SheetPage::Curve);
    if (state.dip.shown || state.dip.lastApply || state.dip.lastCheck)
        sheet.ShowPage(SheetPage::Dip);
    const std::optional<SheetPage> front = SheetPageNamed(state.page);
    sheet.ShowPage(front.value_or(SheetPage::Curve));
    // The texts first, so that a mode whose click fills boxes fills them
    // from the design's; then the texts again over what the fill wrote.
    GiveTexts(sheet, CurveFields(), state.curve.boxes);
    GiveTexts(sheet, DipFields(), state.dip.boxes);
    ClickChoice(sheet, CurveFields(), state.curve.vehicle);
    ClickChoice(sheet, DipFields(), state.dip.mode);
    GiveTexts(sheet, CurveFields(), state.curve.boxes);
    GiveTexts(sheet, DipFields(), state.dip.boxes);
    RestoreAllKept(sheet, CurveFields(), state.curve.boxes);
    RestoreAllKept(sheet, DipFields(), state.dip.boxes);

    // Every box may have changed, and every box's state.
    for (const CurveField& f : CurveFields()) {
        change.texts.Add(f);
        change.states.Add(f);
    }
    for (const DipField& f : DipFields()) {
        change.texts.Add(f);
        change.states.Add(f);
    }
    change.unitsChanged = unitsBefore != sheet.Units();
    change.pageChanged = frontBefore != sheet.Front();
    change.redraw = redraw::kPlan | redraw::kProfile;

    // What the design's last actions computed is computed again, and
    // nothing else: a page never applied keeps the boxes it was saved with.
    if (state.curve.lastApply || state.dip.lastApply)
        Merge(change, sheet.ApplyPages(state.curve.lastApply.has_value(), state.dip.lastApply.has_value()));
    // A check an Apply ran comes again with the Apply; the Check button's
    // own is run after it, as it is after designing.
    if (state.dip.lastCheck && !state.dip.lastCheck->insideApply && !change.focus)
        Merge(change, sheet.Check());

    MarkWhatNoApplyComputed(sheet, state, fresh, !change.focus);
    opened.differences = DesignDifferences(state, fileName);
    if (!opened.differences.empty())
        change.messages.push_back(opened.differences);
    return opened;
}

DesignOpened OpenDesign(SheetModel& sheet, std::string_view bytes, const std::string& fileName)
{
    const DesignFileRead read = ReadDesignFile(bytes, fileName);
    if (!read.Read()) {
        DesignOpened refused;
        refused.error = read.error;
        refused.change.messages.push_back(read.error);
        return refused;
    }
    return RestoreDesign(sheet, *read.state, fileName);
}
