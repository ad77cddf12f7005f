/*
 * Runs the action behind each stored Apply and Check again from its stored inputs and words what
 * no longer agrees. DesignDifferences rebuilds the inputs, runs the action with a message sink of
 * its own, and hands the stored and the new record to Differences; Add then joins the phrases into
 * one sentence per action. The dip's Apply must run before its Check, because a check made inside
 * an Apply is compared with the one that Apply has just run.
 */
#include "core/design/design_check.h"

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/action_messages.h"
#include "core/common/float_text.h"
#include "core/common/quantity_text.h"
#include "core/fields/field_catalogue.h"

#include <cmath>

namespace {

// Stricter than ==, as 0.0 and -0.0 count as different. Two NaNs count as the same, since == would
// call them unequal and report a difference where there is none.
bool SameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Null when the record has no such key; Differences treats that like a result without a value.
const ActionRecord::Result* FindResult(const ActionRecord& record, const std::string& key)
{
    for (const ActionRecord::Result& result : record.results) {
        if (result.key == key)
            return &result;
    }
    return nullptr;
}

// A result as the user reads it in the design's system; the unrounded
// digits when the rounded texts are alike.
std::string Said(const Field& field, const ActionRecord::Result* result, bool digits, UnitSystem units)
{
    if (!result || !result->value)
        return "not computed";
    const Unit& unit = UnitOf(field.quantity, units);
    const double shown = InShownUnit(field.quantity, *result->value, units);
    if (digits && std::isfinite(shown))
        return ShortestText(shown) + " " + unit.symbol;
    const std::string text = ResultText(field.quantity, *result->value, units);
    // The minimum clearance's box shows no unit; the message names it.
    return *unit.suffix || !std::isfinite(shown) ? text : text + " " + unit.symbol;
}

// The differences of one action, each as a phrase.
template <class Record>
std::vector<std::string> Differences(const std::vector<RecordField<Record>>& fields, const ActionRecord& stored,
                                     const ActionRecord& now, bool withMessages, UnitSystem units)
{
    std::vector<std::string> found;
    for (const RecordField<Record>& field : fields) {
        if (!field.result)
            continue;
        const ActionRecord::Result* here = FindResult(now, field.key);
        const ActionRecord::Result* there = FindResult(stored, field.key);
        const bool hereComputed = here && here->value, thereComputed = there && there->value;
        if (!hereComputed && !thereComputed)
            continue;
        // Text and number must both agree, because equal texts can hide digits lost to rounding.
        if (hereComputed && thereComputed && here->text == there->text && SameNumber(*here->value, *there->value))
            continue;
        std::string phrase = std::string(field.label) + " is ";
        const auto shown = [&](const ActionRecord::Result* r) {
            return r && r->value ? ResultText(field.quantity, *r->value, units) : std::string();
        };
        // A side without a value shows as an empty text. The pointers below are read on the ground
        // that ResultText gives a computed value some text, so equal texts mean both sides are
        // there.
        if (shown(here) == shown(there) && here->text != there->text) {
            // The same number written otherwise: the record's own texts.
            phrase += "written \"" + here->text + "\" here, \"" + there->text + "\" in the file";
        } else {
            // Alike once rounded, so both are written with full digits; "77.62 m here, 77.62 m in
            // the file" would tell the user nothing.
            const bool digits = shown(here) == shown(there);
            phrase += Said(field, here, digits, units) + " here, " + Said(field, there, digits, units) + " in the file";
        }
        found.push_back(phrase);
    }
    if (withMessages && now.messages != stored.messages)
        found.emplace_back("its messages are not the file's");
    return found;
}

// Writes nothing for an action without differences, so an empty out still means agreement. Two
// phrases a and b come out as " Dip, Check: a; b."
void Add(std::string& out, const char* action, const std::vector<std::string>& found)
{
    if (found.empty())
        return;
    out += std::string(" ") + action + ": ";
    for (std::size_t i = 0; i < found.size(); ++i)
        out += (i ? "; " : "") + found[i];
    out += '.';
}

}  // namespace

std::string DesignDifferences(const DesignState& state, const std::string& fileName)
{
    std::string found;
    if (const std::optional<ActionRecord>& stored = state.curve.lastApply) {
        ActionMessages sink;
        // Messages are compared word for word, so they must be worded in the units the record was
        // made in, not those the design shows now.
        sink.SetUnits(stored->units);
        const ActionRecord now = RecordOfApply(ApplyCurve(CurveRecordRead(*stored), sink), stored->units);
        Add(found, "Curve, Apply", Differences(CurveFields(), *stored, now, true, state.units));
    }
    // Declared outside the block because the check below may need the snapshot this Apply gives.
    std::optional<DipSnapshot> apply;
    if (const std::optional<ActionRecord>& stored = state.dip.lastApply) {
        ActionMessages sink;
        sink.SetUnits(stored->units);
        apply = ApplyDip(DipRecordRead(*stored), sink);
        const ActionRecord now = RecordOfApply(*apply, stored->units);
        Add(found, "Dip, Apply", Differences(DipFields(), *stored, now, true, state.units));
    }
    if (const std::optional<ActionRecord>& stored = state.dip.lastCheck) {
        std::optional<ActionRecord> now;
        bool withMessages = true;
        // A check an Apply ran is that Apply's: its messages are the part of
        // the Apply's not said before it. When the Apply stored is a later
        // one, the check runs on its own, and only its results compare.
        if (stored->insideApply && apply && apply->check) {
            ActionRecord ran = RecordOfCheck(*apply->check, stored->units);
            // The sizes are compared first because the loop indexes both lists. The check counts
            // as this Apply's only if the inputs match in key, text and number, in the same order.
            if (ran.inputs.size() == stored->inputs.size()) {
                bool same = true;
                for (std::size_t i = 0; i < ran.inputs.size(); ++i)
                    same = same && ran.inputs[i].key == stored->inputs[i].key &&
                           ran.inputs[i].text == stored->inputs[i].text &&
                           SameNumber(ran.inputs[i].value, stored->inputs[i].value);
                if (same)
                    now = std::move(ran);
            }
        }
        if (!now) {
            ActionMessages sink;
            sink.SetUnits(stored->units);
            const DipSnapshot check = CheckDip(DipRecordRead(*stored), sink);
            now = RecordOfCheck(*check.check, stored->units);
            withMessages = !stored->insideApply;
        }
        Add(found, "Dip, Check", Differences(DipFields(), *stored, *now, withMessages, state.units));
    }
    if (found.empty())
        return {};
    // Each part of found starts with a blank and ends with a full stop, so the pieces join without
    // further punctuation.
    return fileName + ": its results were computed by another version of Trelvik and differ from this version's." +
           found + " The sheet shows this version's results.";
}
