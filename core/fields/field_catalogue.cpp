/*
 * Describes the boxes of the curve page and the dip page as two tables of rows, and answers
 * questions about them: when a box is read-only, which computation reads it, what names it goes
 * by, and how its label and record text read. Each table is built on the first call that needs it
 * and stays unchanged afterwards, so the ordered lists and the find functions can hand out
 * pointers straight into its rows. What each dip design mode reads is kept as lists of keys,
 * turned once into bit masks indexed by a row's place in the dip table.
 */
#include "core/fields/field_catalogue.h"

#include "core/common/number_text.h"
#include "core/fields/control_ids.h"
#include "core/units/unit_system.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <cstring>
#include <functional>

using namespace res;

namespace {

using C = CurveRecord;
using D = DipDesignRecord;
using Q = Quantity;

// What reads or writes a box besides its page: the design (the curve's
// Apply, a dip mode's design) and the clearance check.
enum Part : unsigned { kDesign = 1u << 0, kCheck = 1u << 1 };

// A row of the catalogue, built by name: a box typed into or a radio group,
// then what makes it read-only and whether an action writes it.
template <class Record>
struct Row {
    RecordField<Record> field;

    // Read-only for these values of the page's group (the curve's vehicle,
    // the dip's design mode), with why when the page says so.
    Row&& ReadOnlyIn(std::initializer_list<std::int32_t> choices, const char* why = nullptr) &&
    {
        // Each choice is used as an index without a range check, so it must be one of the group's
        // own numbers. Flags are only switched on here, and the others keep the false that Box
        // gave them.
        for (std::int32_t choice : choices)
            field.readOnlyFor[static_cast<std::size_t>(choice)] = true;
        // More than a message: FilledByTheChoice takes a reason, in Ideal Design, to mean that the
        // choice itself supplies the value. Adding or removing one changes which boxes accept a
        // value.
        field.readOnlyWhy = why;
        return std::move(*this);
    }
    // Read-only whatever the group holds.
    Row&& ReadOnlyAlways() &&
    {
        // With all flags equal, FollowsTheChoice answers false, since changing the group makes no
        // difference to this box.
        field.readOnlyFor = {true, true, true, true};
        return std::move(*this);
    }
    // A box an action writes: its result, with the unrounded value behind its text.
    Row&& Writes(std::optional<double> Record::*value) &&
    {
        field.result = true;
        field.value = value;
        return std::move(*this);
    }
    // Moves the field out of a temporary row, so a chain of calls can stand directly as an element
    // of a table's initializer list.
    operator RecordField<Record>() && { return std::move(field); }
};

// Starts a row as a box that is never read-only and is no result; the chained calls then change
// that. The parts only set the designs and checks flags, while ApplyReads and CheckReads go by the
// lists of keys further down, so the two have to be kept in step by hand.
template <class Record>
Row<Record> Box(int controlId, const char* key, const char* option, const char* label, Quantity quantity,
                unsigned parts, RecordMember<Record> member)
{
    Row<Record> row{};
    Field& f = row.field;
    f.controlId = controlId;
    f.key = key;
    f.option = option;
    f.label = label;
    f.quantity = quantity;
    f.readOnlyFor = {false, false, false, false};
    f.readOnlyWhy = nullptr;
    f.result = false;
    f.designs = (parts & kDesign) != 0;
    f.checks = (parts & kCheck) != 0;
    row.field.member = member;
    return row;
}

// A box only an action writes: the user never types into it.
template <class Record, class Member>
Row<Record> Result(int controlId, const char* key, const char* label, Quantity quantity, unsigned parts,
                   Member Record::*member, std::optional<double> Record::*value)
{
    // The null option means FieldOfOption can never find a result box, and NamesField has to test
    // for it before folding.
    return Box<Record>(controlId, key, nullptr, label, quantity, parts, member)
        .ReadOnlyAlways()
        .Writes(value);
}

const std::vector<CurveField>& CurveFieldTable()
{
    // Built on first use, so a caller running during static initialization still gets a full
    // table. Rows must stay in one unmoving vector: IsCurveField tests whether an address lies
    // between the first row and the last.
    static const std::vector<CurveField> fields = {
        Box<C>(kForesightAzimuthBox, "foresight", "foresight", "Foresight azimuth", Q::WholeDegrees, kDesign,
               &C::m_foresightAzimuth),
        Box<C>(kBacksightAzimuthBox, "backsight", "backsight", "Backsight azimuth", Q::WholeDegrees, kDesign,
               &C::m_backsightAzimuth),
        Box<C>(kCurveLengthBox, "curve_length", "curve-length", "Curve length", Q::Length, kDesign, &C::m_curveLength),
        Box<C>(kTractorTrailerButton, "vehicle", "vehicle", "Design vehicle", Q::Vehicle, kDesign, &C::m_vehicleType),
        Box<C>(kLength1Box, "length1", "length1", "Length 1", Q::Length, kDesign, &C::m_length1),
        Box<C>(kLength2Box, "length2", "length2", "Length 2", Q::Length, kDesign, &C::m_length2),
        Box<C>(kLength3Box, "length3", "length3", "Length 3", Q::Length, kDesign, &C::m_length3)
            .ReadOnlyIn({StandardTractorTrailer}),
        Result<C>(kCentralAngleBox, "central_angle", "Central angle", Q::WholeDegrees, kDesign,
                  &C::m_centralAngleText, &C::m_centralAngleValue),
        Result<C>(kRadiusBox, "radius", "Radius of the curve", Q::Length, kDesign, &C::m_radiusText,
                  &C::m_radiusValue),
        Result<C>(kEffectiveLengthBox, "effective_length", "Effective vehicle length", Q::Length, kDesign,
                  &C::m_effectiveLengthText, &C::m_effectiveLengthValue),
        Result<C>(kOffTrackingBox, "off_tracking", "Off-tracking", Q::Length, kDesign, &C::m_offTrackingText,
                  &C::m_offTrackingValue),
        Result<C>(kMaxLaneWidthBox, "max_lane_width", "Maximum lane width", Q::Length, kDesign,
                  &C::m_maxLaneWidthText, &C::m_maxLaneWidthValue),
    };
    return fields;
}

const std::vector<DipField>& DipFieldTable()
{
    // The place of a row is also its index into the masks of DipReadsOf, which are computed from
    // this table, so rows may be reordered freely. Keys must be unique across both tables, because
    // FindAny stops at the first match.
    static const std::vector<DipField> fields = {
        Box<D>(kVariableDesign1Button, "mode", "mode", "Design mode", Q::Mode, kDesign, &D::m_designMode),
        Box<D>(kDesignGradeBox, "design_grade", "design-grade", "Design grade", Q::Grade, kDesign, &D::m_designGrade)
            .ReadOnlyIn({ExistingDipCheck}),
        Box<D>(kApproachGradeBox, "approach_grade", "approach-grade", "Approach grade", Q::Grade, kDesign | kCheck,
               &D::m_approachGradeText)
            .ReadOnlyIn({VariableDesign2, IdealDesign}, "where it is 1.2 times the design grade")
            .Writes(&D::m_approachGradeValue),
        Box<D>(kReverseGradeBox, "reverse_grade", "reverse-grade", "Reverse grade", Q::Grade, kDesign | kCheck,
               &D::m_reverseGradeText)
            .ReadOnlyIn({VariableDesign2, IdealDesign}, "where it is 3.0%")
            .Writes(&D::m_reverseGradeValue),
        Box<D>(kDipDepthBox, "dip_depth", "dip-depth", "Dip depth", Q::Length, kDesign, &D::m_dipDepthText)
            .ReadOnlyIn({ExistingDipCheck, IdealDesign}),
        Box<D>(kChordLengthBox, "chord_length", "chord-length", "Chord length", Q::Length, kDesign | kCheck,
               &D::m_chordLengthText),
        Box<D>(kApproachDistanceBox, "approach_distance", "approach-distance", "Approach distance", Q::Length,
               kDesign, &D::m_approachDistanceText)
            .ReadOnlyIn({VariableDesign1, ExistingDipCheck, IdealDesign})
            .Writes(&D::m_approachDistanceValue),
        Box<D>(kReverseSlopeDistanceBox, "reverse_slope_distance", "reverse-slope-distance", "Reverse slope distance",
               Q::Length, kDesign, &D::m_reverseSlopeDistanceText)
            .ReadOnlyIn({VariableDesign1, ExistingDipCheck, IdealDesign})
            .Writes(&D::m_reverseSlopeDistanceValue),
        Box<D>(kVehicleLengthBox, "vehicle_length", "vehicle-length", "Vehicle length", Q::Length, kCheck,
               &D::m_vehicleLength),
        Box<D>(kVehicleClearanceBox, "vehicle_clearance", "vehicle-clearance", "Vehicle clearance", Q::Length, kCheck,
               &D::m_vehicleClearance),
        Result<D>(kTangentDistanceBox, "tangent_distance", "Reverse slope distance, tangent to tangent", Q::Length,
                  kDesign, &D::m_tangentDistanceText, &D::m_tangentDistanceValue),
        Result<D>(kActualDipDepthBox, "actual_dip_depth", "Actual dip depth", Q::Length, kDesign,
                  &D::m_actualDipDepthText, &D::m_actualDipDepthValue),
        Result<D>(kCutDepthBox, "cut_depth", "Cut depth", Q::Length, kDesign, &D::m_cutDepthText, &D::m_cutDepthValue),
        Result<D>(kMinClearanceBox, "min_clearance", "Minimum clearance", Q::SmallLength, kCheck,
                  &D::m_minClearanceText, &D::m_minClearanceValue),
        Result<D>(kContactDistanceBox, "contact_distance", "Distance from the front wheel to the point of contact",
                  Q::Length, kCheck, &D::m_contactDistanceText, &D::m_contactDistanceValue),
    };
    return fields;
}

// The order each page exchanges its boxes with its record, both ways.
// Constant arrays: a page built while the program's statics are still being
// made finds them already there.
constexpr const char* kCurveExchangeOrder[] = {
    "curve_length", "central_angle", "off_tracking", "effective_length", "length1", "length3",
    "length2", "max_lane_width", "radius", "vehicle", "backsight", "foresight",
};
// Ordered checks that each key names a row, but not that each row is named, so a new box has to be
// added here as well as to the table.
constexpr const char* kDipExchangeOrder[] = {
    "approach_distance", "approach_grade", "tangent_distance", "chord_length", "dip_depth",
    "design_grade", "reverse_slope_distance", "reverse_grade", "actual_dip_depth", "mode",
    "contact_distance", "min_clearance", "vehicle_clearance", "vehicle_length", "cut_depth",
};
// The order of the results, as --json, CSV and the reports list them.
constexpr const char* kCurveResultOrder[] = {"central_angle", "radius", "effective_length", "off_tracking",
                                             "max_lane_width"};
// The first four are boxes the user can type into in some modes and an action writes in others;
// the remaining five are written only by an action.
constexpr const char* kDipResultOrder[] = {
    "approach_distance", "approach_grade", "reverse_slope_distance", "reverse_grade", "tangent_distance",
    "actual_dip_depth",  "cut_depth",      "min_clearance",          "contact_distance",
};

const std::vector<Choice> kVehicles = {
    {"tractor-trailer", "Standard tractor-trailer"},
    {"stinger", "Stinger-type log truck"},
};

// The position is the mode's number: ChoiceNamed returns it, and kDipReadsByMode lists its modes
// in the same order. Reordering one without the other would pair a mode with the wrong inputs.
const std::vector<Choice> kModes = {
    {"vd1", "Variable Design 1"},
    {"vd2", "Variable Design 2"},
    {"existing", "Existing Dip/Clearance Checking"},
    {"ideal", "Ideal Design"},
};

// The fields named by keys, in their order; a key that names none is a
// mistake in the lists above.
template <class Record, std::size_t N>
std::vector<const RecordField<Record>*> Ordered(const std::vector<RecordField<Record>>& fields,
                                                 const char* const (&keys)[N])
{
    std::vector<const RecordField<Record>*> ordered;
    for (const char* key : keys) {
        const auto f = std::find_if(fields.begin(), fields.end(),
                                    [key](const Field& f) { return std::strcmp(key, f.key) == 0; });
        // Thrown while the caller's static list is being initialized, so that list stays unmade
        // and the next call tries again and throws again.
        if (f == fields.end())
            throw std::logic_error(std::string("no field ") + key);
        // The address of the row in the table, not of a copy, so the list is valid only as long as
        // that table lives.
        ordered.push_back(&*f);
    }
    return ordered;
}

// Each record's orders.
template <class Record>
struct Orders;
template <>
struct Orders<CurveRecord> {
    // A reference to the array, not a pointer, so that Ordered can still deduce the number of
    // keys.
    static constexpr const auto& exchange = kCurveExchangeOrder;
    static constexpr const auto& results = kCurveResultOrder;
};
template <>
struct Orders<DipDesignRecord> {
    static constexpr const auto& exchange = kDipExchangeOrder;
    static constexpr const auto& results = kDipResultOrder;
};

// Searches the curve rows before the dip rows and gives null when neither table has a match.
template <class Visit>
const Field* FindAny(const Visit& matches)
{
    for (const Field& f : CurveFieldTable()) {
        if (matches(f))
            return &f;
    }
    for (const Field& f : DipFieldTable()) {
        if (matches(f))
            return &f;
    }
    return nullptr;
}

}  // namespace

const std::vector<Choice>& VehicleChoices() { return kVehicles; }
const std::vector<Choice>& ModeChoices() { return kModes; }

const std::vector<CurveField>& CurveFields() { return CurveFieldTable(); }
const std::vector<DipField>& DipFields() { return DipFieldTable(); }

// Each record has one table of fields, so each order is looked up once.
template <class Record>
const std::vector<const RecordField<Record>*>& InExchangeOrder(const std::vector<RecordField<Record>>& fields)
{
    // There is one static list for each record type, and only the first call's argument fills it.
    // Passing a copy of the table first would leave every later caller with pointers into that
    // copy.
    static const std::vector<const RecordField<Record>*> ordered = Ordered(fields, Orders<Record>::exchange);
    return ordered;
}

template <class Record>
const std::vector<const RecordField<Record>*>& Results(const std::vector<RecordField<Record>>& fields)
{
    static const std::vector<const RecordField<Record>*> ordered = Ordered(fields, Orders<Record>::results);
    return ordered;
}

// The templates are defined in this source file, so other sources can link only against the record
// types instantiated here.
template const std::vector<const CurveField*>& InExchangeOrder(const std::vector<CurveField>&);
template const std::vector<const DipField*>& InExchangeOrder(const std::vector<DipField>&);
template const std::vector<const CurveField*>& Results(const std::vector<CurveField>&);
template const std::vector<const DipField*>& Results(const std::vector<DipField>&);

// A choice outside the flags, such as -1, answers false; the range is tested before the index is
// used.
bool IsReadOnlyFor(const Field& field, std::int32_t choice)
{
    return choice >= 0 && choice < static_cast<std::int32_t>(field.readOnlyFor.size()) && field.readOnlyFor[choice];
}

// True only when the flags are mixed. Length 3 is locked for the standard tractor-trailer alone,
// so it follows the choice; a box that is always or never read-only does not.
bool FollowsTheChoice(const Field& field)
{
    return std::any_of(field.readOnlyFor.begin(), field.readOnlyFor.end(), [](bool r) { return r; }) &&
           !std::all_of(field.readOnlyFor.begin(), field.readOnlyFor.end(), [](bool r) { return r; });
}

namespace {

// The inputs each design mode's computation reads, beyond the mode itself:
// Variable Design 1, Variable Design 2, Existing Dip/Clearance Checking
// (its check, then its design), Ideal Design. Every mode's settling loop
// compares its pass depth with the dip depth box.
const std::array<std::vector<std::string>, 4> kDipReadsByMode = {{
    {"design_grade", "approach_grade", "reverse_grade", "dip_depth", "chord_length"},
    {"design_grade", "approach_distance", "reverse_slope_distance", "dip_depth", "chord_length"},
    {"design_grade", "approach_grade", "reverse_grade", "dip_depth", "chord_length", "vehicle_length",
     "vehicle_clearance"},
    {"design_grade", "approach_grade", "reverse_grade", "dip_depth", "chord_length"},
}};

// The inputs of the clearance check when it runs by itself. The same five keys appear in the list
// for the existing dip mode, whose action runs the check before its design.
const std::vector<std::string> kCheckReads = {"approach_grade", "reverse_grade", "chord_length", "vehicle_length",
                                              "vehicle_clearance"};

bool IsCurveField(const Field& field)
{
    // The table's rows lie side by side: a field between its first and last
    // is one of them. Asked for every input of every batch row.
    static const std::vector<CurveField>& table = CurveFieldTable();
    // std::less orders any two pointers, even into different arrays, where the built-in comparison
    // promises nothing. The field asked about may well belong to the other table.
    const std::less<const Field*> before;
    return !table.empty() && !before(&field, &table.front()) && !before(&table.back(), &field);
}

bool Names(const std::vector<std::string>& keys, const Field& field)
{
    return std::find(keys.begin(), keys.end(), field.key) != keys.end();
}

// What reads each dip box, by its place in the table, from the lists
// above: bit m for design mode m, kCheckBit for the check. Found once: a
// batch asks for every box of every row.
constexpr unsigned kCheckBit = 1u << 4;

// Gives 0 for a curve field, and for the mode box, whose key is in none of the lists. The four
// modes take bits 0 to 3, so a fifth mode would collide with kCheckBit.
unsigned DipReadsOf(const Field& field)
{
    static const std::vector<DipField>& table = DipFieldTable();
    static const std::vector<unsigned> reads = [] {
        std::vector<unsigned> bits;
        for (const DipField& f : table) {
            unsigned read = Names(kCheckReads, f) ? kCheckBit : 0u;
            // For example, approach_grade is read in modes 0, 2 and 3 and by the check, which
            // gives 1 + 4 + 8 + 16 = 29, while approach_distance is read in mode 1 alone, which
            // gives 2.
            for (std::size_t mode = 0; mode < kDipReadsByMode.size(); ++mode)
                read |= Names(kDipReadsByMode[mode], f) ? 1u << mode : 0u;
            bits.push_back(read);
        }
        return bits;
    }();
    const std::less<const Field*> before;
    // This has to come before the cast below: the field is known to be a DipField, and the
    // subtraction is defined, only once its address is found to lie within the table.
    if (table.empty() || before(&field, &table.front()) || before(&table.back(), &field))
        return 0;
    return reads[static_cast<std::size_t>(static_cast<const DipField*>(&field) - table.data())];
}

}  // namespace

bool ApplyReads(const Field& field, std::int32_t choice)
{
    // The mode box is in no list of reads, so without this answer it would count as unread. It
    // holds for any choice, even one out of range.
    if (IsChoice(field.quantity))
        return true;
    // The curve reads every input for either vehicle.
    if (IsCurveField(field))
        return !field.result;
    // Keeps the shift below within the mode bits: a choice of 4 would otherwise pick up kCheckBit,
    // and a negative shift is undefined.
    if (choice < 0 || choice >= static_cast<std::int32_t>(kDipReadsByMode.size()))
        return false;
    return (DipReadsOf(field) >> choice) & 1u;
}

bool CheckReads(const Field& field) { return (DipReadsOf(field) & kCheckBit) != 0; }

// Dip depth in Ideal Design is such a box: the user cannot type into it, yet the computation reads
// what it holds. Length 3 with the standard tractor-trailer is another.
bool CountedWhileReadOnly(const Field& field, std::int32_t choice)
{
    return IsReadOnlyFor(field, choice) && ApplyReads(field, choice);
}

// Three cases in Ideal Design: approach grade is filled by the choice and takes nothing; dip depth
// is read-only but read, so it takes a value; approach distance is read-only and unread, so it
// takes nothing.
bool TakesValueWith(const Field& field, std::int32_t choice)
{
    if (FilledByTheChoice(field, choice))
        return false;
    return !IsReadOnlyFor(field, choice) || ApplyReads(field, choice);
}

// The grades carry a reason in Variable Design 2 as well, but that mode does not read them, so
// only Ideal Design counts here. Dip depth is read-only in Ideal Design without a reason, and so
// is not filled.
bool FilledByTheChoice(const Field& field, std::int32_t choice)
{
    return choice == IdealDesign && IsReadOnlyFor(field, choice) && field.readOnlyWhy != nullptr;
}

namespace {

bool Ignored(char c) { return c == ' ' || c == '\t' || c == '-' || c == '_'; }

// ASCII letters only: the names compared are the program's own.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two texts are the same once case, blanks, dashes and underscores
// are left out. Allocates nothing: a batch reads a choice on every row.
bool SameFolded(const std::string& text, const char* name)
{
    // Walks both texts at once, with n as the place in name. "VD 1" matches "vd1" because the
    // blank is skipped on either side.
    std::size_t n = 0;
    for (const char c : text) {
        if (Ignored(c))
            continue;
        while (name[n] && Ignored(name[n]))
            ++n;
        // The test for the end of name comes first, so a longer text fails here instead of reading
        // past the terminator.
        if (!name[n] || Lower(c) != Lower(name[n]))
            return false;
        ++n;
    }
    while (name[n] && Ignored(name[n]))
        ++n;
    // Name must be used up too, or "vd" would match "vd1".
    return !name[n];
}

// The text must not be null. Only blanks, tabs, dashes and underscores are dropped; commas and
// brackets stay.
std::string Folded(const char* text)
{
    std::string folded;
    for (; *text; ++text) {
        if (!Ignored(*text))
            folded += Lower(*text);
    }
    return folded;
}

bool StartsWithWord(const std::string& text, std::size_t at, const char* word)
{
    const std::size_t size = std::strlen(word);
    // The word must end at a blank or at the end of the text, so "a" is not taken off "approach".
    return text.compare(at, size, word) == 0 && (at + size == text.size() || text[at + size] == ' ');
}

// The spellings beyond a field's option, key and label, already folded.
const std::vector<std::pair<const char*, std::vector<std::string>>>& Spellings()
{
    static const std::vector<std::pair<const char*, std::vector<std::string>>> spellings = {
        {"curve_length", {"lengthofcurve", "lengthofthecurve"}},
        {"vehicle", {"vehicle", "vehicletype", "typeofvehicle"}},
        {"length1", {"l1"}},
        {"length2", {"l2"}},
        {"length3", {"l3"}},
        {"mode", {"dipmode", "designmode"}},
        {"chord_length", {"chord"}},
    };
    return spellings;
}

}  // namespace

// Reduces a name as a person or a page writes it to the form NamesField compares. "Enter the
// Design Grade (%)" loses the bracket, then "enter" and "the", and becomes "designgrade"; "Curve
// length, ft." is cut at the comma and becomes "curvelength".
std::string ComparableName(const std::string& name)
{
    std::string lowered;
    for (const char c : name)
        lowered += c == '\t' ? ' ' : Lower(c);
    std::size_t end = lowered.size();
    while (end > 0 && lowered[end - 1] == ' ')
        --end;
    // Only a bracket that closes the text is cut, back to the nearest opening one of its kind.
    // Without an opening bracket the text stays as it is.
    if (end > 0 && (lowered[end - 1] == ')' || lowered[end - 1] == ']')) {
        const std::size_t open = lowered.rfind(lowered[end - 1] == ')' ? '(' : '[', end - 1);
        if (open != std::string::npos)
            end = open;
    }
    // With no comma, find gives npos, the largest value, and the minimum leaves end alone.
    end = std::min(end, lowered.find(','));
    while (end > 0 && (lowered[end - 1] == ' ' || lowered[end - 1] == '.' || lowered[end - 1] == ':'))
        --end;
    std::size_t begin = lowered.find_first_not_of(' ');
    // Nothing but blanks or punctuation is left; NamesField matches the empty result to no field.
    if (begin == std::string::npos || begin >= end)
        return std::string();
    // A label as the page writes it: "Enter the Design Grade".
    for (const char* word : {"enter", "the", "an", "a"}) {
        // Each word is tried once, in this order, so "enter the" loses both. The test against end
        // keeps a word that is the whole name, and also ensures that a character other than a
        // blank follows, so begin never becomes npos.
        if (StartsWithWord(lowered, begin, word) && begin + std::strlen(word) < end)
            begin = lowered.find_first_not_of(' ', begin + std::strlen(word));
    }
    std::string comparable;
    for (std::size_t i = begin; i < end; ++i) {
        if (!Ignored(lowered[i]))
            comparable += lowered[i];
    }
    return comparable;
}

// Expects a name already put through ComparableName. The field's own names are folded on every
// call, so the cost grows with the number of fields tried.
bool NamesField(const Field& field, const std::string& comparable)
{
    if (comparable.empty())
        return false;
    if ((field.option && comparable == Folded(field.option)) || comparable == Folded(field.key) ||
        comparable == Folded(field.label))
        return true;
    for (const auto& [key, names] : Spellings()) {
        // A key has one entry in the list, so the search ends there whether or not the name is
        // among its spellings.
        if (std::strcmp(key, field.key) == 0)
            return std::find(names.begin(), names.end(), comparable) != names.end();
    }
    return false;
}

// Gives the position in the list, which is the number a record stores for the choice. Both "VD 2"
// and "variable design 2" give 1 from the modes; an unknown or empty text gives none.
std::optional<std::int32_t> ChoiceNamed(const std::vector<Choice>& choices, const std::string& text)
{
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (SameFolded(text, choices[i].name) || SameFolded(text, choices[i].title))
            return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// Compares exactly, unlike NamesField: "design_grade" is found and "design-grade" is not.
const Field* FindField(const std::string& key)
{
    return FindAny([&key](const Field& f) { return key == f.key; });
}

// A radio group is listed under its first button alone, so kStingerButton, or any mode button but
// kVariableDesign1Button, gives null.
const Field* FieldOfControl(int controlId)
{
    return FindAny([controlId](const Field& f) { return f.controlId == controlId; });
}

const Field* FieldOfOption(const std::string& option)
{
    return FindAny([&option](const Field& f) { return f.option && option == f.option; });
}

std::string LabelWithUnit(const Field& field, const std::string& text, UnitSystem system)
{
    const Unit& unit = UnitOf(field.quantity, system);
    // The unit is left off when the text already carries it, or when the quantity has no words for
    // one, so that it is not stated twice.
    return CarriesUnit(text, unit.suffix) || !*unit.words ? field.label : std::string(field.label) + ", in " + unit.words;
}

// Rewrites the unit at the end of a label written for feet, and gives none when the quantity is
// not a length or the label does not end in its unit.
std::optional<std::string> LabelInUnits(const Field& field, const std::string& usLabel, UnitSystem system)
{
    if (!IsLength(field.quantity))
        return std::nullopt;
    const Unit& us = UnitOf(field.quantity);
    const Unit& shown = UnitOf(field.quantity, system);
    // ", in feet" before the end or its full stop; else ", ft" at the end.
    const std::string words = std::string(", in ") + us.words;
    const std::size_t at = usLabel.rfind(words);
    // Stays npos when the words are absent; the condition below tests for that before it uses the
    // position.
    const std::size_t after = at == std::string::npos ? at : at + words.size();
    if (at != std::string::npos && (after == usLabel.size() || usLabel.compare(after, std::string::npos, ".") == 0))
        return usLabel.substr(0, at) + ", in " + shown.words + usLabel.substr(after);
    const std::string symbol = std::string(", ") + us.symbol;
    // The sizes are compared first because the subtraction is unsigned and would wrap for a label
    // shorter than the symbol.
    if (usLabel.size() >= symbol.size() && usLabel.compare(usLabel.size() - symbol.size(), symbol.size(), symbol) == 0)
        return usLabel.substr(0, usLabel.size() - symbol.size()) + ", " + shown.symbol;
    return std::nullopt;
}

// The record's value as box text, whichever type the member has. A vehicle or mode comes out as
// its number, not as its name from the choices.
template <class Record>
std::string MemberText(const Record& record, const RecordMember<Record>& member)
{
    // One overload for each type a RecordMember can point to; std::visit does not compile if a
    // type is left without one.
    struct Text {
        const Record& record;
        std::string operator()(std::string Record::*m) const { return record.*m; }
        std::string operator()(double Record::*m) const { return NumberBoxText(record.*m); }
        std::string operator()(std::int32_t Record::*m) const { return std::to_string(record.*m); }
    };
    return std::visit(Text{record}, member);
}

template std::string MemberText(const CurveRecord&, const RecordMember<CurveRecord>&);
template std::string MemberText(const DipDesignRecord&, const RecordMember<DipDesignRecord>&);
