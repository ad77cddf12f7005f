#include "core/fields/field_catalogue.h"

#include "core/common/number_text.h"
#include "core/fields/control_ids.h"
#include "core/units/unit_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

using namespace res;

namespace {

constexpr std::array<bool, 4> kTyped = {false, false, false, false};
constexpr std::array<bool, 4> kShown = {true, true, true, true};

using C = CurveRecord;
using D = DipDesignRecord;
using Q = Quantity;

// clang-format off
const std::vector<CurveField>& CurveFieldTable()
{
    static const std::vector<CurveField> fields = {
    // id, key, option, label, quantity, read-only for tractor-trailer/stinger, why,
    //   result, designs, checks, exchange order, result order; member, value
    {{kForesightAzimuthBox, "foresight", "foresight", "Foresight azimuth", Q::WholeDegrees, kTyped, nullptr,
      false, true, false, 11, -1}, &C::m_foresightAzimuth},
    {{kBacksightAzimuthBox, "backsight", "backsight", "Backsight azimuth", Q::WholeDegrees, kTyped, nullptr,
      false, true, false, 10, -1}, &C::m_backsightAzimuth},
    {{kCurveLengthBox, "curve_length", "curve-length", "Curve length", Q::Length, kTyped, nullptr,
      false, true, false, 0, -1}, &C::m_curveLength},
    {{kTractorTrailerButton, "vehicle", "vehicle", "Design vehicle", Q::Vehicle, kTyped, nullptr,
      false, true, false, 9, -1}, &C::m_vehicleType},
    {{kLength1Box, "length1", "length1", "Length 1", Q::Length, kTyped, nullptr, false, true, false, 4, -1}, &C::m_length1},
    {{kLength2Box, "length2", "length2", "Length 2", Q::Length, kTyped, nullptr, false, true, false, 6, -1}, &C::m_length2},
    {{kLength3Box, "length3", "length3", "Length 3", Q::Length, {true, false, false, false}, nullptr,
      false, true, false, 5, -1}, &C::m_length3},
    {{kCentralAngleBox, "central_angle", nullptr, "Central angle", Q::WholeDegrees, kShown, nullptr,
      true, true, false, 1, 0}, &C::m_centralAngleText, &C::m_centralAngleValue},
    {{kRadiusBox, "radius", nullptr, "Radius of the curve", Q::Length, kShown, nullptr, true, true, false, 8, 1},
     &C::m_radiusText, &C::m_radiusValue},
    {{kEffectiveLengthBox, "effective_length", nullptr, "Effective vehicle length", Q::Length, kShown, nullptr,
      true, true, false, 3, 2}, &C::m_effectiveLengthText, &C::m_effectiveLengthValue},
    {{kOffTrackingBox, "off_tracking", nullptr, "Off-tracking", Q::Length, kShown, nullptr, true, true, false, 2, 3},
     &C::m_offTrackingText, &C::m_offTrackingValue},
    {{kMaxLaneWidthBox, "max_lane_width", nullptr, "Maximum lane width", Q::Length, kShown, nullptr,
      true, true, false, 7, 4}, &C::m_maxLaneWidthText, &C::m_maxLaneWidthValue},
    };
    return fields;
}

// Read-only per design mode: Variable Design 1, Variable Design 2, Existing
// Dip/Clearance Checking, Ideal Design.
const std::vector<DipField>& DipFieldTable()
{
    static const std::vector<DipField> fields = {
    {{kVariableDesign1Button, "mode", "mode", "Design mode", Q::Mode, kTyped, nullptr, false, true, false, 9, -1},
     &D::m_designMode},
    {{kDesignGradeBox, "design_grade", "design-grade", "Design grade", Q::Grade, {false, false, true, false},
      nullptr, false, true, false, 5, -1}, &D::m_designGrade},
    {{kApproachGradeBox, "approach_grade", "approach-grade", "Approach grade", Q::Grade,
      {false, true, false, true}, "where it is 1.2 times the design grade", true, true, true, 1, 1},
     &D::m_approachGradeText, &D::m_approachGradeValue},
    {{kReverseGradeBox, "reverse_grade", "reverse-grade", "Reverse grade", Q::Grade, {false, true, false, true},
      "where it is 3.0%", true, true, true, 7, 3}, &D::m_reverseGradeText, &D::m_reverseGradeValue},
    {{kDipDepthBox, "dip_depth", "dip-depth", "Dip depth", Q::Length, {false, false, true, true}, nullptr,
      false, true, false, 4, -1}, &D::m_dipDepthText},
    {{kChordLengthBox, "chord_length", "chord-length", "Chord length", Q::Length, kTyped, nullptr,
      false, true, true, 3, -1}, &D::m_chordLengthText},
    {{kApproachDistanceBox, "approach_distance", "approach-distance", "Approach distance", Q::Length,
      {true, false, true, true}, nullptr, true, true, false, 0, 0}, &D::m_approachDistanceText, &D::m_approachDistanceValue},
    {{kReverseSlopeDistanceBox, "reverse_slope_distance", "reverse-slope-distance", "Reverse slope distance",
      Q::Length, {true, false, true, true}, nullptr, true, true, false, 6, 2}, &D::m_reverseSlopeDistanceText, &D::m_reverseSlopeDistanceValue},
    {{kVehicleLengthBox, "vehicle_length", "vehicle-length", "Vehicle length", Q::Length, kTyped, nullptr,
      false, false, true, 13, -1}, &D::m_vehicleLength},
    {{kVehicleClearanceBox, "vehicle_clearance", "vehicle-clearance", "Vehicle clearance", Q::Length, kTyped,
      nullptr, false, false, true, 12, -1}, &D::m_vehicleClearance},
    {{kTangentDistanceBox, "tangent_distance", nullptr, "Reverse slope distance, tangent to tangent", Q::Length,
      kShown, nullptr, true, true, false, 2, 4}, &D::m_tangentDistanceText, &D::m_tangentDistanceValue},
    {{kActualDipDepthBox, "actual_dip_depth", nullptr, "Actual dip depth", Q::Length, kShown, nullptr,
      true, true, false, 8, 5}, &D::m_actualDipDepthText, &D::m_actualDipDepthValue},
    {{kCutDepthBox, "cut_depth", nullptr, "Cut depth", Q::Length, kShown, nullptr, true, true, false, 14, 6},
     &D::m_cutDepthText, &D::m_cutDepthValue},
    {{kMinClearanceBox, "min_clearance", nullptr, "Minimum clearance", Q::SmallLength, kShown, nullptr,
      true, false, true, 11, 7}, &D::m_minClearanceText, &D::m_minClearanceValue},
    {{kContactDistanceBox, "contact_distance", nullptr, "Distance from the front wheel to the point of contact",
      Q::Length, kShown, nullptr, true, false, true, 10, 8}, &D::m_contactDistanceText, &D::m_contactDistanceValue},
    };
    return fields;
}
// clang-format on

const std::vector<Choice> kVehicles = {
    {"tractor-trailer", "Standard tractor-trailer"},
    {"stinger", "Stinger-type log truck"},
};

const std::vector<Choice> kModes = {
    {"vd1", "Variable Design 1"},
    {"vd2", "Variable Design 2"},
    {"existing", "Existing Dip/Clearance Checking"},
    {"ideal", "Ideal Design"},
};

template <class Record>
std::vector<const RecordField<Record>*> Sorted(const std::vector<RecordField<Record>>& fields, int Field::*order)
{
    std::vector<const RecordField<Record>*> sorted;
    for (const RecordField<Record>& f : fields) {
        if (f.*order >= 0)
            sorted.push_back(&f);
    }
    std::sort(sorted.begin(), sorted.end(), [order](const auto* a, const auto* b) { return a->*order < b->*order; });
    return sorted;
}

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

// Each record has one table of fields, so each order is sorted once.
template <class Record>
const std::vector<const RecordField<Record>*>& InExchangeOrder(const std::vector<RecordField<Record>>& fields)
{
    static const std::vector<const RecordField<Record>*> sorted = Sorted(fields, &Field::exchangeOrder);
    return sorted;
}

template <class Record>
const std::vector<const RecordField<Record>*>& Results(const std::vector<RecordField<Record>>& fields)
{
    static const std::vector<const RecordField<Record>*> sorted = Sorted(fields, &Field::resultOrder);
    return sorted;
}

template const std::vector<const CurveField*>& InExchangeOrder(const std::vector<CurveField>&);
template const std::vector<const DipField*>& InExchangeOrder(const std::vector<DipField>&);
template const std::vector<const CurveField*>& Results(const std::vector<CurveField>&);
template const std::vector<const DipField*>& Results(const std::vector<DipField>&);

bool IsReadOnlyFor(const Field& field, std::int32_t choice)
{
    return choice >= 0 && choice < static_cast<std::int32_t>(field.readOnlyFor.size()) && field.readOnlyFor[choice];
}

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

const std::vector<std::string> kCheckReads = {"approach_grade", "reverse_grade", "chord_length", "vehicle_length",
                                              "vehicle_clearance"};

bool IsCurveField(const Field& field)
{
    // The table's rows lie side by side: a field between its first and last
    // is one of them. Asked for every input of every batch row.
    const std::vector<CurveField>& table = CurveFieldTable();
    const std::less<const Field*> before;
    return !table.empty() && !before(&field, &table.front()) && !before(&table.back(), &field);
}

bool Names(const std::vector<std::string>& keys, const Field& field)
{
    return std::find(keys.begin(), keys.end(), field.key) != keys.end();
}

}  // namespace

bool ApplyReads(const Field& field, std::int32_t choice)
{
    if (IsChoice(field.quantity))
        return true;
    // The curve reads every input for either vehicle.
    if (IsCurveField(field))
        return !field.result;
    if (choice < 0 || choice >= static_cast<std::int32_t>(kDipReadsByMode.size()))
        return false;
    return Names(kDipReadsByMode[choice], field);
}

bool CheckReads(const Field& field) { return Names(kCheckReads, field); }

bool CountedWhileReadOnly(const Field& field, std::int32_t choice)
{
    return IsReadOnlyFor(field, choice) && ApplyReads(field, choice);
}

bool TakesValueWith(const Field& field, std::int32_t choice)
{
    if (FilledByTheChoice(field, choice))
        return false;
    return !IsReadOnlyFor(field, choice) || ApplyReads(field, choice);
}

bool FilledByTheChoice(const Field& field, std::int32_t choice)
{
    return choice == IdealDesign && IsReadOnlyFor(field, choice) && field.readOnlyWhy != nullptr;
}

namespace {

bool Ignored(char c) { return c == ' ' || c == '\t' || c == '-' || c == '_'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whether two texts are the same once case, blanks, dashes and underscores
// are left out. Allocates nothing: a batch reads a choice on every row.
bool SameFolded(const std::string& text, const char* name)
{
    std::size_t n = 0;
    for (const char c : text) {
        if (Ignored(c))
            continue;
        while (name[n] && Ignored(name[n]))
            ++n;
        if (!name[n] || Lower(c) != Lower(name[n]))
            return false;
        ++n;
    }
    while (name[n] && Ignored(name[n]))
        ++n;
    return !name[n];
}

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

std::string ComparableName(const std::string& name)
{
    std::string lowered;
    for (const char c : name)
        lowered += c == '\t' ? ' ' : Lower(c);
    std::size_t end = lowered.size();
    while (end > 0 && lowered[end - 1] == ' ')
        --end;
    if (end > 0 && (lowered[end - 1] == ')' || lowered[end - 1] == ']')) {
        const std::size_t open = lowered.rfind(lowered[end - 1] == ')' ? '(' : '[', end - 1);
        if (open != std::string::npos)
            end = open;
    }
    end = std::min(end, lowered.find(','));
    while (end > 0 && (lowered[end - 1] == ' ' || lowered[end - 1] == '.' || lowered[end - 1] == ':'))
        --end;
    std::size_t begin = lowered.find_first_not_of(' ');
    if (begin == std::string::npos || begin >= end)
        return std::string();
    // A label as the page writes it: "Enter the Design Grade".
    for (const char* word : {"enter", "the", "an", "a"}) {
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

bool NamesField(const Field& field, const std::string& comparable)
{
    if (comparable.empty())
        return false;
    if ((field.option && comparable == Folded(field.option)) || comparable == Folded(field.key) ||
        comparable == Folded(field.label))
        return true;
    for (const auto& [key, names] : Spellings()) {
        if (std::strcmp(key, field.key) == 0)
            return std::find(names.begin(), names.end(), comparable) != names.end();
    }
    return false;
}

std::optional<std::int32_t> ChoiceNamed(const std::vector<Choice>& choices, const std::string& text)
{
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (SameFolded(text, choices[i].name) || SameFolded(text, choices[i].title))
            return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

const Field* FindField(const std::string& key)
{
    return FindAny([&key](const Field& f) { return key == f.key; });
}

const Field* FieldOfControl(int controlId)
{
    return FindAny([controlId](const Field& f) { return f.controlId == controlId; });
}

const Field* FieldOfOption(const std::string& option)
{
    return FindAny([&option](const Field& f) { return f.option && option == f.option; });
}

bool IsLength(Quantity quantity) { return quantity == Quantity::Length || quantity == Quantity::SmallLength; }

bool IsChoice(Quantity quantity) { return quantity == Quantity::Vehicle || quantity == Quantity::Mode; }

const Unit& UnitOf(Quantity quantity)
{
    static const Unit kFeet{"ft", " ft", "feet"};
    static const Unit kInches{"in", "", "inches"};
    static const Unit kPercent{"percent", "%", "percent"};
    static const Unit kDegrees{"deg", " degrees", "degrees"};
    static const Unit kNone{"", "", ""};
    switch (quantity) {
    case Quantity::Length:
        return kFeet;
    case Quantity::SmallLength:
        return kInches;
    case Quantity::Grade:
        return kPercent;
    case Quantity::WholeDegrees:
        return kDegrees;
    case Quantity::Mode:
    case Quantity::Vehicle:
        break;
    }
    return kNone;
}

int DecimalsOf(Quantity quantity) { return quantity == Quantity::WholeDegrees ? 0 : 1; }

int DecimalsOf(Quantity quantity, UnitSystem system)
{
    if (system == UnitSystem::Metric && quantity == Quantity::Length)
        return 2;
    if (system == UnitSystem::Metric && quantity == Quantity::SmallLength)
        return 0;
    return DecimalsOf(quantity);
}

template <class Record>
std::string MemberText(const Record& record, const RecordMember<Record>& member)
{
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
