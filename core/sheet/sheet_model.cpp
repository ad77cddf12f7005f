#include "core/sheet/sheet_model.h"

#include "core/common/number_text.h"
#include "core/dip/dip_modes.h"
#include "core/fields/box_rules.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <functional>
#include <type_traits>

namespace {

const char* const kPageNames[] = {"curve", "dip", "plan", "profile"};

// The catalogue's tables, found once: every event asks which page a box is
// on and where.
const std::vector<CurveField>& CurveTable()
{
    static const std::vector<CurveField>& fields = CurveFields();
    return fields;
}

const std::vector<DipField>& DipTable()
{
    static const std::vector<DipField>& fields = DipFields();
    return fields;
}

bool IsCurveField(const Field& field)
{
    const std::vector<CurveField>& fields = CurveTable();
    const std::less<const Field*> before;
    return !before(&field, &fields.front()) && !before(&fields.back(), &field);
}

template <class Record>
std::size_t PlaceOf(const std::vector<RecordField<Record>>& fields, const Field& field)
{
    return static_cast<std::size_t>(static_cast<const RecordField<Record>*>(&field) - fields.data());
}

// The template's own read-only state of a box.
bool StartsReadOnly(int dialog, int id)
{
    for (const DialogItem& item : FindDialogTemplate(dialog)) {
        if (item.id == id && item.kind == ItemKind::EditBox)
            return (item.flags & item::kReadOnly) != 0;
    }
    return false;
}

// A box holds one line: CR and LF of a pasted text are dropped.
bool IsOneLine(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

std::string OneLine(const std::string& text)
{
    if (IsOneLine(text))
        return text;
    std::string line;
    for (char c : text) {
        if (c != '\r' && c != '\n')
            line += c;
    }
    return line;
}

// Whether the box's member is a number or an integer, whose readings a box
// keeps; a text member (a result, a grade read for its leading number) is
// read when it is needed.
bool KeepsReadings(const Field& field)
{
    if (IsCurveField(field))
        return !std::holds_alternative<std::string CurveRecord::*>(static_cast<const CurveField&>(field).member);
    return !std::holds_alternative<std::string DipDesignRecord::*>(static_cast<const DipField&>(field).member);
}

// The readings kept with a box's text.
void ReadBox(const Field& field, SheetBox& box)
{
    if (!KeepsReadings(field)) {
        box.number.reset();
        box.integer.reset();
        return;
    }
    double number = 0;
    std::int32_t integer = 0;
    box.number = ReadWholeNumber(box.text, number) ? std::optional<double>(number) : std::nullopt;
    // Every integer is a number; a result's text ("254.6 ft") is neither.
    box.integer = box.number && ReadWholeInteger(box.text, integer) ? std::optional<std::int32_t>(integer)
                                                                    : std::nullopt;
}

// What a number box (or an integer box) says of its text, from its reading.
const char* Refusal(const SheetBox& box, bool integer)
{
    if (integer)
        return box.integer ? nullptr : kEnterIntegerMessage;
    return box.number ? nullptr : kEnterNumberMessage;
}

// Whether a change of the box's text marks its page modified: the boxes a
// design reads that the user can type into in some mode. The vehicle boxes
// of the clearance checker and the result boxes have no change handler.
bool MarksModified(const Field& field)
{
    return field.designs && !IsChoice(field.quantity) &&
           !std::all_of(field.readOnlyFor.begin(), field.readOnlyFor.end(), [](bool r) { return r; });
}

// Whether a click in a radio group marks its page modified: either vehicle
// does; of the design modes only the one whose click fills grades.
bool ClickMarksModified(const Field& group, bool fills) { return group.quantity == Quantity::Vehicle || fills; }

// Whether choosing this design mode fills boxes (Ideal Design's grades).
bool ChoiceFills(std::int32_t mode)
{
    return std::any_of(DipTable().begin(), DipTable().end(),
                       [mode](const DipField& f) { return FilledByTheChoice(f, mode); });
}

// The boxes of Ideal Design's fill, found once.
const Field& DesignGrade()
{
    static const Field& field = *FindField("design_grade");
    return field;
}

const Field& ApproachGrade()
{
    static const Field& field = *FindField("approach_grade");
    return field;
}

const Field& ReverseGrade()
{
    static const Field& field = *FindField("reverse_grade");
    return field;
}

// A box's place among both pages' boxes, the curve's first.
std::size_t SheetPlace(const Field& field)
{
    const std::size_t place =
        IsCurveField(field) ? PlaceOf(CurveTable(), field) : CurveTable().size() + PlaceOf(DipTable(), field);
    assert(place < 64 && "a set of boxes holds 64");
    return place;
}

template <class Record>
SheetPageState<Record> OpenedPage(const std::vector<RecordField<Record>>& fields, int dialog, bool shown)
{
    SheetPageState<Record> page;
    page.boxes.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (IsChoice(fields[i].quantity))
            page.choice = page.record.*std::get<std::int32_t Record::*>(fields[i].member);
        else
            page.boxes[i].readOnly = StartsReadOnly(dialog, fields[i].controlId);
    }
    page.shown = shown;
    return page;
}

}  // namespace

void SheetBoxes::Add(const Field& field) { m_bits |= std::uint64_t{1} << SheetPlace(field); }

bool SheetBoxes::Has(const Field& field) const { return (m_bits >> SheetPlace(field)) & 1; }

std::vector<const Field*> SheetBoxes::Fields() const
{
    std::vector<const Field*> fields;
    for (const CurveField& f : CurveTable()) {
        if (Has(f))
            fields.push_back(&f);
    }
    for (const DipField& f : DipTable()) {
        if (Has(f))
            fields.push_back(&f);
    }
    return fields;
}

const char* SheetPageName(SheetPage page) { return kPageNames[static_cast<int>(page)]; }

std::optional<SheetPage> SheetPageNamed(const std::string& name)
{
    for (int i = 0; i < 4; ++i) {
        const std::string page = kPageNames[i];
        bool same = name.size() == page.size();
        for (std::size_t c = 0; same && c < name.size(); ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) == page[c];
        if (same)
            return static_cast<SheetPage>(i);
    }
    return std::nullopt;
}

SheetModel::SheetModel(SheetPage first, MessageSink* target)
    : m_first(first), m_front(first), m_messages(target ? ActionMessages(*target) : ActionMessages())
{
    m_curve = OpenedPage(CurveTable(), res::kCurvePageDialog, first == SheetPage::Curve);
    m_dip = OpenedPage(DipTable(), res::kDipPageDialog, first == SheetPage::Dip);
    // A page's boxes are filled from its record; this marks nothing modified.
    Exchange(true, m_curve);
    Exchange(true, m_dip);
    m_change = SheetChange{};
}

namespace {

// A page as fresh is, its boxes copied where changed holds their bit.
template <class Record>
void RestorePage(SheetPageState<Record>& page, const SheetPageState<Record>& fresh, std::uint64_t changed)
{
    for (std::size_t i = 0; i < page.boxes.size() && changed >> i; ++i) {
        if ((changed >> i) & 1)
            page.boxes[i] = fresh.boxes[i];
    }
    page.record = fresh.record;
    page.units.ResetTo(fresh.units);
    page.choice = fresh.choice;
    page.shown = fresh.shown;
    page.modified = fresh.modified;
    page.touched = fresh.touched;
}

}  // namespace

void SheetModel::Reset(UnitSystem system)
{
    // The pages as they open, made once for each system: a batch opens a
    // fresh sheet for every row.
    static const SheetModel us;
    static const SheetModel metric = [] {
        SheetModel sheet;
        sheet.SwitchUnits(UnitSystem::Metric);
        sheet.m_curve.touched = sheet.m_dip.touched = false;
        return sheet;
    }();
    const SheetModel& fresh = system == UnitSystem::Metric ? metric : us;
    // A page nothing touched is as it opened; of one touched in the same
    // system, only the boxes changed since need their fresh state again.
    const std::uint64_t changed = m_units == system ? m_changedBoxes : ~std::uint64_t{0};
    if (m_curve.touched || m_units != system)
        RestorePage(m_curve, fresh.m_curve, changed);
    if (m_dip.touched || m_units != system)
        RestorePage(m_dip, fresh.m_dip, changed >> CurveTable().size());
    m_changedBoxes = 0;
    m_curve.shown = m_first == SheetPage::Curve;
    m_dip.shown = m_first == SheetPage::Dip;
    m_units = system;
    m_front = m_first;
    // The last Apply's storage waits for the next one.
    m_curveApplied = false;
    m_dipApplied = false;
    m_lastCheck.reset();
    m_lastCheckAction.reset();
    m_checkedLast = false;
    m_actionUnits = ActionUnits{};
    m_messages.Begin();
    m_messages.SetUnits(system);
    m_change = SheetChange{};
}

SheetBox& SheetModel::BoxOf(const Field& field)
{
    Changed(field);
    if (IsCurveField(field)) {
        m_curve.touched = true;
        return m_curve.boxes[PlaceOf(CurveTable(), field)];
    }
    m_dip.touched = true;
    return m_dip.boxes[PlaceOf(DipTable(), field)];
}

const SheetBox& SheetModel::Box(const Field& field) const
{
    if (IsCurveField(field))
        return m_curve.boxes[PlaceOf(CurveTable(), field)];
    return m_dip.boxes[PlaceOf(DipTable(), field)];
}

const SheetBox& SheetModel::Box(const std::string& key) const
{
    static const SheetBox kNone;
    const Field* field = FindField(key);
    return field && !IsChoice(field->quantity) ? Box(*field) : kNone;
}

std::int32_t SheetModel::Choice(const Field& group) const
{
    return IsCurveField(group) ? m_curve.choice : m_dip.choice;
}

bool SheetModel::Shown(SheetPage page) const
{
    switch (page) {
    case SheetPage::Curve:
        return m_curve.shown;
    case SheetPage::Dip:
        return m_dip.shown;
    case SheetPage::Plan:
    case SheetPage::Profile:
        break;
    }
    return m_front == page;
}

bool SheetModel::Modified(SheetPage page) const
{
    return page == SheetPage::Curve ? m_curve.modified : page == SheetPage::Dip && m_dip.modified;
}

void SheetModel::SetModified(SheetPage page, bool modified)
{
    if (page == SheetPage::Curve)
        m_curve.modified = modified;
    else if (page == SheetPage::Dip)
        m_dip.modified = modified;
}

const char* SheetModel::UnitLabel(const Field& field) const
{
    // Every label that names its box's unit, in both systems: the templates'
    // own, and the metric one written once from it and the unit table.
    struct Label {
        int dialog;
        int box;
        const char* us;
        std::string metric;
    };
    static const std::vector<Label> kLabels = [] {
        std::vector<Label> labels;
        const auto add = [&labels](const auto& fields, int dialogId) {
            const DialogTemplate& dialog = FindDialogTemplate(dialogId);
            for (const Field& f : fields) {
                const char* us = LabelTextOf(dialog, f.controlId);
                if (std::optional<std::string> metric = us ? LabelInUnits(f, us, UnitSystem::Metric) : std::nullopt)
                    labels.push_back({dialogId, f.controlId, us, std::move(*metric)});
            }
        };
        add(CurveFields(), res::kCurvePageDialog);
        add(DipFields(), res::kDipPageDialog);
        return labels;
    }();
    const int dialog = IsCurveField(field) ? res::kCurvePageDialog : res::kDipPageDialog;
    for (const Label& label : kLabels) {
        if (label.dialog == dialog && label.box == field.controlId)
            return m_units == UnitSystem::Metric ? label.metric.c_str() : label.us;
    }
    return nullptr;
}

const std::optional<CurveSnapshot>& SheetModel::LastCurveApply() const
{
    static const std::optional<CurveSnapshot> kNone;
    return m_curveApplied ? m_lastCurve : kNone;
}

const std::optional<DipSnapshot>& SheetModel::LastDipApply() const
{
    static const std::optional<DipSnapshot> kNone;
    return m_dipApplied ? m_lastDipApply : kNone;
}

const DipSnapshot* SheetModel::LastDipAction() const
{
    const std::optional<DipSnapshot>& last = m_checkedLast ? m_lastCheckAction : LastDipApply();
    return last ? &*last : nullptr;
}

DipShown SheetModel::DipNow() const
{
    const std::optional<DipSnapshot>& lastApply = LastDipApply();
    DipShown shown = ShownDip(m_dip.record, lastApply ? &*lastApply : nullptr, m_lastCheck ? &*m_lastCheck : nullptr);
    shown.units = m_units;
    return shown;
}

std::optional<BoxUnits::Kept> SheetModel::Kept(const Field& field) const
{
    return (IsCurveField(field) ? m_curve.units : m_dip.units).KeptFor(field);
}

void SheetModel::RestoreKept(const Field& field, const std::optional<BoxUnits::Kept>& kept)
{
    auto& page = IsCurveField(field) ? m_curve.units : m_dip.units;
    (IsCurveField(field) ? m_curve.touched : m_dip.touched) = true;
    if (kept)
        page.Restore(field, *kept);
    else
        page.Forget(field);
}

void SheetModel::Changed(const Field& field) { m_changedBoxes |= std::uint64_t{1} << SheetPlace(field); }

void SheetModel::SetText(const Field& field, SheetBox& box, const std::string& text)
{
    if (box.text != text) {
        Changed(field);
        box.text = text;
        ReadBox(field, box);
        m_change.texts.Add(field);
    }
}

void SheetModel::SetReadOnly(const Field& field, SheetBox& box, bool readOnly)
{
    if (box.readOnly != readOnly) {
        Changed(field);
        box.readOnly = readOnly;
        m_change.states.Add(field);
    }
}

void SheetModel::Begin()
{
    m_change = SheetChange{};
    m_messages.Begin();
}

SheetChange SheetModel::End()
{
    if (!m_messages.Shown().empty())
        m_change.messages = m_messages.Shown();
    return std::move(m_change);
}

namespace {

const std::vector<CurveField>& FieldsOf(const CurveRecord&) { return CurveTable(); }
const std::vector<DipField>& FieldsOf(const DipDesignRecord&) { return DipTable(); }

// One box's side of an exchange: from the box into its member, or the
// member's text into the box by the rules of a number box; lengths through
// the page's unit layer. write gives the box a text the sheet wrote.
template <class Record, class Write>
void ExchangeBox(bool toBoxes, const RecordField<Record>& field, Record& record, BoxUnits& units,
                 const SheetBox& box, bool written, const Write& write)
{
    const auto update = [&](const auto& value, const auto& read, const auto& text) {
        if (auto shown = NumberBoxUpdate(box.text, box.typed, value, read, text))
            write(*shown);
    };
    std::visit(
        [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, std::int32_t Record::*>) {
                const auto text = [](std::int32_t value) { return std::to_string(value); };
                // The box's own reading of its text.
                const auto read = [&](const std::string&, std::int32_t& value) {
                    if (box.integer)
                        value = *box.integer;
                    return box.integer.has_value();
                };
                if (!toBoxes && box.integer)
                    record.*member = *box.integer;
                else if (toBoxes)
                    update(record.*member, read, text);
            } else if constexpr (std::is_same_v<Member, double Record::*>) {
                const auto read = [&](const std::string& text, double& feet) {
                    return units.ReadNumber(field, text, box.number, feet);
                };
                const auto text = [&](double feet) { return units.NumberText(field, feet); };
                double feet = 0;
                if (!toBoxes && read(box.text, feet))
                    record.*member = feet;
                else if (toBoxes)
                    update(record.*member, read, text);
            } else {
                const bool length = IsLength(field.quantity);
                const std::optional<double> value = field.value ? record.*(field.value) : std::nullopt;
                if (!toBoxes && (!length || units.ReadsAsShown(field, box.text)))
                    record.*member = box.text;
                else if (!toBoxes)
                    record.*member = units.Read(field, box.text);
                else if (length && written && value && field.result) {
                    if (const std::string& shown = units.ShowWritten(field, record.*member, *value); shown != box.text)
                        write(shown);
                } else if (const std::string shown = length ? units.Show(field, record.*member, value) : record.*member;
                           shown != box.text)
                    write(shown);
            }
        },
        field.member);
}

}  // namespace

template <class Record>
void SheetModel::Exchange(bool toBoxes, Page<Record>& page, bool written)
{
    const auto& fields = FieldsOf(page.record);
    page.touched = true;
    for (const RecordField<Record>* field : InExchangeOrder(fields)) {
        if (IsChoice(field->quantity)) {
            std::int32_t& value = page.record.*std::get<std::int32_t Record::*>(field->member);
            if (toBoxes)
                page.choice = value;
            else
                value = page.choice;
            continue;
        }
        SheetBox& box = page.boxes[PlaceOf(fields, *field)];
        ExchangeBox(toBoxes, *field, page.record, page.units, box, written, [&](const std::string& text) {
            Changed(*field);
            SetText(*field, box, text);
            box.typed = false;
            box.filled.reset();
        });
    }
}

// The first number or integer box, in exchange order, whose text its member
// cannot take.
template <class Record>
const Field* SheetModel::InvalidBox(const Page<Record>& page, const char*& message) const
{
    const auto& fields = FieldsOf(page.record);
    for (const RecordField<Record>* field : InExchangeOrder(fields)) {
        const bool integer = std::holds_alternative<std::int32_t Record::*>(field->member);
        if (IsChoice(field->quantity) || (!integer && !std::holds_alternative<double Record::*>(field->member)))
            continue;
        message = Refusal(page.boxes[PlaceOf(fields, *field)], integer);
        if (message)
            return field;
    }
    return nullptr;
}

// The read-only states of the boxes that follow the page's radio group:
// the curve's Length 3 by vehicle, the dip's six mode boxes by mode.
template <class Record>
void SheetModel::SetChoiceStates(Page<Record>& page, std::int32_t choice)
{
    const auto& fields = FieldsOf(page.record);
    // Found once for each page: a batch chooses a vehicle on every row.
    static const std::vector<std::size_t> following = [&fields] {
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (FollowsTheChoice(fields[i]))
                places.push_back(i);
        }
        return places;
    }();
    for (const std::size_t i : following)
        SetReadOnly(fields[i], page.boxes[i], IsReadOnlyFor(fields[i], choice));
}

// Ideal Design's grades from the design grade as the boxes hold it: the
// approach grade alone (the design grade changed) or both (the mode chosen).
void SheetModel::FillIdeal(bool bothGrades)
{
    Exchange(false, m_dip);
    if (bothGrades)
        FillIdealGrades(m_dip.record);
    else
        FillIdealApproachGrade(m_dip.record);
    Exchange(true, m_dip);
    BoxOf(ApproachGrade()).filled = IdealApproachGrade(m_dip.record);
    if (bothGrades)
        BoxOf(ReverseGrade()).filled = IdealReverseGrade();
}

SheetChange SheetModel::Type(const std::string& key, const std::string& text)
{
    if (const Field* field = FindField(key))
        return Type(*field, text);
    Begin();
    return End();
}

SheetChange SheetModel::Type(const Field& field, const std::string& text)
{
    Begin();
    if (IsChoice(field.quantity) || Box(field).readOnly)
        return End();
    TakeText(field, text);
    const bool curve = IsCurveField(field);
    if (MarksModified(field))
        (curve ? m_curve.modified : m_dip.modified) = true;
    // Ideal Design's approach grade follows the design grade as it is typed,
    // by the mode of the last exchange, not the button checked now.
    if (&field == &DesignGrade() && m_dip.record.m_designMode == IdealDesign)
        FillIdeal(false);
    return End();
}

SheetChange SheetModel::Give(const Field& field, const std::string& text)
{
    Begin();
    if (IsChoice(field.quantity))
        return End();
    TakeText(field, text);
    return End();
}

void SheetModel::TakeText(const Field& field, const std::string& text)
{
    SheetBox& box = BoxOf(field);
    // A text of one line, as nearly every one is, is taken without a copy.
    if (IsOneLine(text))
        SetText(field, box, text);
    else
        SetText(field, box, OneLine(text));
    box.typed = true;
    box.filled.reset();
}

SheetChange SheetModel::TypeLength(const Field& field, double feet)
{
    Begin();
    if (IsChoice(field.quantity))
        return End();
    const bool curve = IsCurveField(field);
    const std::string text = (curve ? m_curve.units : m_dip.units).NumberText(field, feet);
    SheetBox& box = BoxOf(field);
    SetText(field, box, text);
    box.typed = true;
    box.filled.reset();
    if (MarksModified(field))
        (curve ? m_curve.modified : m_dip.modified) = true;
    return End();
}

SheetChange SheetModel::Click(const std::string& key, std::int32_t index)
{
    if (const Field* group = FindField(key); group && IsChoice(group->quantity))
        return Click(*group, index);
    Begin();
    return End();
}

// The vehicles and the modes other than Ideal Design only change which
// boxes take typing; the record learns the choice at the next exchange.
SheetChange SheetModel::Click(const Field& group, std::int32_t index)
{
    Begin();
    if (!IsChoice(group.quantity))
        return End();
    if (IsCurveField(group)) {
        m_curve.touched = true;
        m_curve.choice = index;
        SetChoiceStates(m_curve, index);
        m_curve.modified = m_curve.modified || ClickMarksModified(group, false);
        return End();
    }
    m_dip.touched = true;
    m_dip.choice = index;
    const bool fills = ChoiceFills(index);
    if (fills)
        FillIdeal(true);
    SetChoiceStates(m_dip, index);
    m_dip.modified = m_dip.modified || ClickMarksModified(group, fills);
    return End();
}

// The calculator page in front is not left while a box of it holds what
// its member cannot.
bool SheetModel::StoppedLeaving()
{
    const char* message = nullptr;
    const Field* invalid = m_front == SheetPage::Curve ? InvalidBox(m_curve, message)
                           : m_front == SheetPage::Dip ? InvalidBox(m_dip, message)
                                                       : nullptr;
    if (!invalid)
        return false;
    m_change.focus = invalid;
    m_messages.ShowMessage(message);
    return true;
}

SheetChange SheetModel::ShowOtherPage()
{
    Begin();
    StoppedLeaving();
    return End();
}

SheetChange SheetModel::ShowPage(SheetPage page)
{
    Begin();
    if (page != m_front && StoppedLeaving())
        return End();
    m_change.pageChanged = page != m_front;
    m_front = page;
    m_curve.shown = m_curve.shown || page == SheetPage::Curve;
    m_dip.shown = m_dip.shown || page == SheetPage::Dip;
    return End();
}

// Nothing is computed while a box holds what its member cannot: the page
// in front first, its box getting the focus.
bool SheetModel::StoppedByInvalidBox(bool dipOnly)
{
    const bool dipFirst = dipOnly || m_front == SheetPage::Dip;
    for (int pass = 0; pass < (dipOnly ? 1 : 2); ++pass) {
        const bool dip = (pass == 0) == dipFirst;
        if (!(dip ? m_dip.shown : m_curve.shown))
            continue;
        const char* message = nullptr;
        const Field* invalid = dip ? InvalidBox(m_dip, message) : InvalidBox(m_curve, message);
        if (!invalid)
            continue;
        m_change.focus = invalid;
        const SheetPage page = dip ? SheetPage::Dip : SheetPage::Curve;
        m_change.pageChanged = page != m_front;
        m_front = page;
        m_messages.ShowMessage(message);
        return true;
    }
    return false;
}

void SheetModel::ApplyCurvePage()
{
    Exchange(false, m_curve);
    // Computed in the storage of an earlier Apply.
    if (!m_lastCurve)
        m_lastCurve.emplace();
    CurveSnapshot& snapshot = *m_lastCurve;
    ::ApplyCurve(std::move(m_curve.record), m_messages, snapshot);
    m_curveApplied = true;
    snapshot.ComputedInto(m_curve.record);
    // Without a curve the boxes keep what they showed.
    if (snapshot.rewritesBoxes)
        Exchange(true, m_curve, true);
    m_actionUnits.curveApply = m_units;
    m_curve.modified = false;
    m_change.redraw |= redraw::kPlan;
}

void SheetModel::ApplyDipPage()
{
    Exchange(false, m_dip);
    // Designed in the storage of an earlier Apply.
    if (!m_lastDipApply)
        m_lastDipApply.emplace();
    DipSnapshot& snapshot = *m_lastDipApply;
    ::ApplyDip(m_dip.record, m_messages, snapshot);
    m_dipApplied = true;
    m_dip.record = snapshot.record;
    if (snapshot.check) {
        m_lastCheck = snapshot.check;
        m_actionUnits.check = m_units;
    }
    m_actionUnits.dipApply = m_units;
    m_checkedLast = false;
    Exchange(true, m_dip);
    m_dip.modified = false;
    m_change.redraw |= redraw::kProfile;
}

void SheetModel::RunCheck()
{
    Exchange(false, m_dip);
    DipSnapshot snapshot = CheckDip(m_dip.record, m_messages);
    m_dip.record = snapshot.record;
    m_lastCheck = snapshot.check;
    m_lastCheckAction = std::move(snapshot);
    m_checkedLast = true;
    m_actionUnits.check = m_units;
    Exchange(true, m_dip);
    m_change.redraw |= redraw::kProfile;
}

SheetChange SheetModel::Apply()
{
    if (!ApplyAvailable()) {
        Begin();
        return End();
    }
    return ApplyShownPages();
}

SheetChange SheetModel::ApplyShownPages()
{
    Begin();
    if (StoppedByInvalidBox(false))
        return End();
    if (m_curve.shown)
        ApplyCurvePage();
    if (m_dip.shown)
        ApplyDipPage();
    return End();
}

SheetChange SheetModel::ApplyPages(bool curve, bool dip)
{
    Begin();
    const bool curveShown = m_curve.shown, dipShown = m_dip.shown;
    m_curve.shown = curve;
    m_dip.shown = dip;
    if (!StoppedByInvalidBox(false)) {
        if (curve)
            ApplyCurvePage();
        if (dip)
            ApplyDipPage();
    }
    m_curve.shown = curveShown || curve;
    m_dip.shown = dipShown || dip;
    return End();
}

SheetChange SheetModel::Ok()
{
    SheetChange change = ApplyShownPages();
    change.closes = change.focus == nullptr;
    return change;
}

SheetChange SheetModel::Cancel()
{
    Begin();
    m_change.closes = true;
    return End();
}

SheetChange SheetModel::Check()
{
    Begin();
    // The Check button is on the dip page; the vehicle boxes must say what
    // the check is to use.
    m_dip.shown = true;
    if (!StoppedByInvalidBox(true))
        RunCheck();
    return End();
}

SheetChange SheetModel::SwitchUnits(UnitSystem system)
{
    Begin();
    if (system == m_units)
        return End();
    const auto convert = [&](auto& page) {
        const auto& fields = FieldsOf(page.record);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!IsLength(fields[i].quantity))
                continue;
            const std::optional<double> value = fields[i].value ? page.record.*(fields[i].value) : std::nullopt;
            SheetBox& box = page.boxes[i];
            SetText(fields[i], box, page.units.Converted(fields[i], box.text, value, system));
        }
        page.units.SetSystem(system);
        page.touched = true;
    };
    convert(m_curve);
    convert(m_dip);
    m_messages.SetUnits(system);
    m_units = system;
    m_change.unitsChanged = true;
    m_change.redraw = redraw::kPlan | redraw::kProfile;
    return End();
}
