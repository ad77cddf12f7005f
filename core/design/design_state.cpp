/*
 * Compares, cleans up and converts the plain data of a saved design. The equality operators build
 * on one another up to the one for DesignState, and DesignChanged uses that one only after
 * DesignWork has stripped both copies of what is merely a view or a record. RecordOfApply and
 * RecordOfCheck flatten what an action read and showed into an ActionRecord of keys, texts and
 * numbers; CurveRecordRead and DipRecordRead go the other way by matching those keys against the
 * field tables. FreshDesign supplies the starting sheet from the same tables and default records.
 */
#include "core/design/design_state.h"

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/fields/field_catalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool SameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

bool SameNumber(const std::optional<double>& a, const std::optional<double>& b)
{
    // The values are read only after both sides are known to agree on having one, so testing a
    // alone is enough.
    return a.has_value() == b.has_value() && (!a || SameNumber(*a, *b));
}

bool SameKept(const std::optional<BoxUnits::Kept>& a, const std::optional<BoxUnits::Kept>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Here both are present or both absent. SameNumber serves for the value because it may be a
    // NaN or missing.
    return !a || (a->shown == b->shown && a->computed == b->computed && a->before == b->before &&
                  SameNumber(a->value, b->value));
}

template <class Record>
std::map<std::string, DesignBox> FreshBoxes(const std::vector<RecordField<Record>>& fields)
{
    std::map<std::string, DesignBox> boxes;
    for (const RecordField<Record>& field : fields) {
        // A choice has no text box; the vehicle and the mode live in members of their own, so an
        // entry here would be a box that no page shows.
        if (!IsChoice(field.quantity))
            boxes[field.key].text = DefaultText(field);
    }
    return boxes;
}

// Copies the key out of each field, so the record can be written, read back and compared without
// the catalogue entry it came from.
std::vector<ActionRecord::Input> Inputs(const std::vector<InputRead>& read)
{
    std::vector<ActionRecord::Input> inputs;
    for (const InputRead& input : read)
        inputs.push_back({input.field->key, input.text, input.value});
    return inputs;
}

std::vector<ActionRecord::Result> Results(const std::vector<ShownResult>& shown)
{
    std::vector<ActionRecord::Result> results;
    for (const ShownResult& result : shown)
        results.push_back({result.field->key, result.text, result.value});
    return results;
}

// What an Apply read and showed, with its messages in the units they were given in.
template <class Snapshot>
ActionRecord ApplyRecord(const Snapshot& snapshot, UnitSystem messagesIn)
{
    ActionRecord record;
    record.units = messagesIn;
    record.inputs = Inputs(snapshot.inputs);
    record.results = Results(snapshot.results);
    record.messages = snapshot.messages;
    return record;
}

// Whether the box reads the same feet and switches to the other system
// alike without what its unit layer keeps.
bool KeepsNothingMore(const Field& field, const DesignBox& box, UnitSystem units)
{
    // Two unit layers start alike and only one is given the kept values; if both then read the
    // text alike and convert it alike, those values make no difference. The caller must know that
    // box.kept is set, since it is dereferenced untested.
    BoxUnits with(units), without(units);
    with.Restore(field, *box.kept);
    const UnitSystem other = units == UnitSystem::Metric ? UnitSystem::UsCustomary : UnitSystem::Metric;
    return with.Read(field, box.text) == without.Read(field, box.text) &&
           with.Converted(field, box.text, std::nullopt, other) == without.Converted(field, box.text, std::nullopt, other);
}

// Starts from a default record and overwrites one member for each input whose key is in the table.
// An input with an unknown key is passed over, and if a key occurs twice the later input wins.
template <class Record>
Record RecordRead(const std::vector<RecordField<Record>>& fields, const ActionRecord& action)
{
    Record record;
    for (const ActionRecord::Input& input : action.inputs) {
        for (const RecordField<Record>& field : fields) {
            if (input.key != field.key)
                continue;
            // The type of the member decides which half of the input is used: a string member
            // takes the text as it was read, the others take the number.
            std::visit(
                [&](auto member) {
                    using Member = decltype(member);
                    if constexpr (std::is_same_v<Member, std::string Record::*>) {
                        record.*member = input.text;
                    } else if constexpr (std::is_same_v<Member, double Record::*>) {
                        record.*member = input.value;
                    } else if (input.value >= std::numeric_limits<std::int32_t>::min() &&
                               input.value <= std::numeric_limits<std::int32_t>::max()) {
                        // An index outside the 32-bit range, or a NaN, fails the test above and
                        // leaves the default, because converting such a double is undefined
                        // behaviour. A fraction is cut off, so 2.7 gives 2.
                        record.*member = static_cast<std::int32_t>(input.value);
                    }
                },
                field.member);
        }
    }
    return record;
}

}  // namespace

const std::vector<std::string>& DesignPages()
{
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // reference.
    static const std::vector<std::string> pages = {"curve", "dip", "plan", "profile"};
    return pages;
}

bool operator==(const DesignBox& a, const DesignBox& b) { return a.text == b.text && SameKept(a.kept, b.kept); }

bool operator==(const ActionRecord& a, const ActionRecord& b)
{
    // The sizes are compared first because the loops below index both records with one counter.
    // Order counts: the same inputs read in another order make a different record.
    if (a.units != b.units || a.messages != b.messages || a.insideApply != b.insideApply ||
        a.inputs.size() != b.inputs.size() || a.results.size() != b.results.size())
        return false;
    for (std::size_t i = 0; i < a.inputs.size(); ++i) {
        const ActionRecord::Input &x = a.inputs[i], &y = b.inputs[i];
        if (x.key != y.key || x.text != y.text || !SameNumber(x.value, y.value))
            return false;
    }
    for (std::size_t i = 0; i < a.results.size(); ++i) {
        const ActionRecord::Result &x = a.results[i], &y = b.results[i];
        if (x.key != y.key || x.text != y.text || !SameNumber(x.value, y.value))
            return false;
    }
    return true;
}

bool operator==(const CurveDesign& a, const CurveDesign& b)
{
    // Every operator here lists its members by hand. A member added to one of these structs must
    // be added to its comparison too, or DesignChanged will not notice an edit to it.
    return a.boxes == b.boxes && a.vehicle == b.vehicle && a.designVehicle == b.designVehicle &&
           a.piStation == b.piStation && a.site == b.site && a.notes == b.notes && a.lastApply == b.lastApply;
}

bool operator==(const DipDesign& a, const DipDesign& b)
{
    return a.boxes == b.boxes && a.mode == b.mode && a.designVehicle == b.designVehicle && a.shown == b.shown &&
           a.site == b.site && a.notes == b.notes && a.lastApply == b.lastApply && a.lastCheck == b.lastCheck;
}

void SortRoadCells(std::vector<std::pair<std::string, std::string>>& cells)
{
    // Ranks an option by its field's place in CurveFields. Fields without an option still use up a
    // number, which does no harm as only the order matters. With n fields, design-vehicle ranks n,
    // pi-station n + 1, units n + 2, and every unknown name n + 3.
    const auto rank = [](const std::string& option) {
        int i = 0;
        for (const CurveField& f : CurveFields()) {
            if (f.option && option == f.option)
                return i;
            ++i;
        }
        for (const char* other : {"design-vehicle", "pi-station", "units"}) {
            if (option == other)
                return i;
            ++i;
        }
        return i;
    };
    // The sort must be stable: repeated options and unknown names share a rank and keep the order
    // they came in.
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
}

bool operator==(const DesignRoad& a, const DesignRoad& b)
{
    // Lets a NaN match a NaN, so a road with a number that could not be computed still equals its
    // own copy.
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    if (!(a.source == b.source && a.kind == b.kind && a.cellUnits == b.cellUnits && a.vehicle == b.vehicle &&
          same(a.length1, b.length1) && same(a.length2, b.length2) && same(a.length3, b.length3) &&
          a.designVehicle == b.designVehicle && a.notes == b.notes && a.chosenRow == b.chosenRow &&
          a.rows.size() == b.rows.size()))
        return false;
    // A point the file did not give matches only another missing one; coordinates are read only
    // when both exist.
    const auto samePoint = [&same](const std::optional<GridPoint>& p, const std::optional<GridPoint>& q) {
        return p.has_value() == q.has_value() &&
               (!p || (same(p->northing, q->northing) && same(p->easting, q->easting)));
    };
    if (a.alignments.size() != b.alignments.size())
        return false;
    for (std::size_t i = 0; i < a.alignments.size(); ++i) {
        const DesignRoadAlignment &x = a.alignments[i], &y = b.alignments[i];
        if (!(x.name == y.name && x.units == y.units && same(x.startStation, y.startStation) &&
              same(x.length, y.length) && x.curves == y.curves && x.notes == y.notes &&
              x.elements.size() == y.elements.size()))
            return false;
        for (std::size_t e = 0; e < x.elements.size(); ++e) {
            const AlignmentElement &p = x.elements[e], &q = y.elements[e];
            if (!(p.kind == q.kind && p.name == q.name && same(p.startStation, q.startStation) &&
                  same(p.length, q.length) && samePoint(p.start, q.start) && samePoint(p.end, q.end) &&
                  samePoint(p.centre, q.centre) && p.curve == q.curve))
                return false;
        }
    }
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const DesignRoadRow &x = a.rows[i], &y = b.rows[i];
        // Comparing has_value here is what allows the block below to dereference both curves after
        // testing one.
        if (x.cells != y.cells || x.station != y.station || x.columns != y.columns || x.refusal != y.refusal ||
            x.curve.has_value() != y.curve.has_value())
            return false;
        if (x.curve) {
            const DesignRoadRow::Curve &p = *x.curve, &q = *y.curve;
            if (!(p.alignment == q.alignment && p.name == q.name && same(p.pcStation, q.pcStation) &&
                  same(p.radius, q.radius) && same(p.centralAngle, q.centralAngle) && same(p.length, q.length) &&
                  p.turnsRight == q.turnsRight && same(p.inAzimuth, q.inAzimuth)))
                return false;
        }
    }
    return true;
}

bool operator==(const DesignState& a, const DesignState& b)
{
    // The title block has no operator of its own, so its four texts are compared here one by one.
    const DesignTitleBlock &x = a.titleBlock, &y = b.titleBlock;
    return a.units == b.units && a.page == b.page && x.project == y.project && x.road == y.road &&
           x.designer == y.designer && x.checker == y.checker && a.curve == b.curve && a.dip == b.dip &&
           a.road == b.road;
}

DesignState FreshDesign()
{
    DesignState state;
    state.curve.boxes = FreshBoxes(CurveFields());
    // The vehicle and the mode come from default records, the same ones RecordRead starts from, so
    // a fresh sheet and a record with no inputs agree on them.
    state.curve.vehicle = CurveRecord{}.m_vehicleType;
    state.dip.boxes = FreshBoxes(DipFields());
    state.dip.mode = DipDesignRecord{}.m_designMode;
    return state;
}

// Works on its own copy, so the caller's design keeps its page, its records and its kept values.
DesignState DesignWork(DesignState state)
{
    state.page.clear();
    state.dip.shown = false;
    if (state.road)
        state.road->chosenRow.reset();
    state.curve.lastApply.reset();
    state.dip.lastApply.reset();
    state.dip.lastCheck.reset();
    // A result is shown from its unrounded value; an Apply that shows the
    // same texts changed nothing the user sees. What the unit layer keeps
    // behind a box counts only where it reads or switches otherwise than
    // the text alone: a switch there and back is no change.
    for (auto* boxes : {&state.curve.boxes, &state.dip.boxes}) {
        for (auto& [key, box] : *boxes) {
            const Field* field = FindField(key);
            // A box whose key is not in the catalogue keeps what it has. For a result only the
            // kept value goes and the text stays, so a result that now reads differently still
            // counts as a change.
            if (field && box.kept && (field->result || KeepsNothingMore(*field, box, state.units)))
                box.kept.reset();
        }
    }
    return state;
}

// Both sides are reduced in the same way, so turning to another page is no change, while switching
// the unit system is one, as DesignWork leaves the units in place.
bool DesignChanged(const DesignState& saved, const DesignState& now) { return DesignWork(saved) != DesignWork(now); }

DesignBox DesignBoxOf(const Field& field, const std::string& text, const BoxUnits& units)
{
    return DesignBox{text, units.KeptFor(field)};
}

void RestoreKept(const Field& field, const DesignBox& box, BoxUnits& units)
{
    // A box with nothing kept leaves the unit layer as it is; it does not clear what the layer may
    // already hold for the field.
    if (box.kept)
        units.Restore(field, *box.kept);
}

ActionRecord RecordOfApply(const CurveSnapshot& snapshot, UnitSystem messagesIn)
{
    return ApplyRecord(snapshot, messagesIn);
}

ActionRecord RecordOfApply(const DipSnapshot& snapshot, UnitSystem messagesIn)
{
    ActionRecord record = ApplyRecord(snapshot, messagesIn);
    // Only a check run by this Apply is merged in. One started by the Check button may have read
    // other values and has its own record.
    if (snapshot.check && snapshot.check->insideApply) {
        for (const ActionRecord::Input& input : Inputs(snapshot.check->inputs)) {
            bool known = false;
            for (const ActionRecord::Input& read : record.inputs)
                known = known || read.key == input.key;
            // When both read the same key, the entry of the Apply stays and the check's is
            // dropped. The search runs over the growing list, so a key the check lists twice is
            // also added once.
            if (!known)
                record.inputs.push_back(input);
        }
    }
    return record;
}

ActionRecord RecordOfCheck(const DipCheck& check, UnitSystem messagesIn)
{
    ActionRecord record;
    record.units = messagesIn;
    record.inputs = Inputs(check.inputs);
    for (const ShownResult& result : ShownResults(DipFields(), check.record)) {
        // Of all the result boxes, only those marked as the check's are recorded, less the ones
        // CheckReads accepts.
        if (result.field->checks && !CheckReads(*result.field))
            record.results.push_back({result.field->key, result.text, result.value});
    }
    record.messages = check.messages;
    record.insideApply = check.insideApply;
    return record;
}

// The table passed decides both the record type and the keys that count, so a key known only to
// the other calculator is ignored.
CurveRecord CurveRecordRead(const ActionRecord& record) { return RecordRead(CurveFields(), record); }
DipDesignRecord DipRecordRead(const ActionRecord& record) { return RecordRead(DipFields(), record); }
