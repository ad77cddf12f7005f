#include "cli/calc_runs.h"

#include "core/common/action_messages.h"
#include "core/common/number_text.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_solver.h"

#include <cctype>
#include <cstdint>

const char* const kProgram = "trelvik-calc";

std::string UsageError::CommandLineText() const
{
    return std::string(kProgram) + ": " + (option.empty() ? reason : "--" + option + ": " + reason);
}

std::string UsageError::ColumnText() const { return option.empty() ? reason : option + ": " + reason; }

namespace {

bool SameIgnoringCase(const std::string& text, const char* name)
{
    std::size_t i = 0;
    for (; i < text.size() && name[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != name[i])
            return false;
    }
    return i == text.size() && !name[i];
}

UsageError BadValue(const char* option, const std::string& value, const char* why)
{
    return UsageError{option, "'" + value + "' " + why};
}

double ReadNumberOption(const char* option, const std::string& value)
{
    double number = 0;
    if (!ReadWholeNumber(value, number))
        throw BadValue(option, value, "is not a number");
    return number;
}

// A spreadsheet writes 90.0 for a whole number in a cell shown with one
// decimal; such a number is whole all the same.
std::string WithoutZeroFraction(const std::string& value)
{
    const std::size_t point = value.find('.');
    if (point == std::string::npos || point == 0 || !std::isdigit(static_cast<unsigned char>(value[point - 1])))
        return value;
    std::size_t end = point + 1;
    while (end < value.size() && value[end] == '0')
        ++end;
    if (end == point + 1)
        return value;
    for (std::size_t i = end; i < value.size(); ++i) {
        if (value[i] != ' ' && value[i] != '\t')
            return value;
    }
    return value.substr(0, point);
}

std::int32_t ReadIntegerOption(const char* option, const std::string& value)
{
    std::int32_t number = 0;
    if (!ReadWholeInteger(WithoutZeroFraction(value), number))
        throw BadValue(option, value, "is not a whole number of degrees from -2147483648 to 2147483647");
    return number;
}

const std::string& ReadTextOption(const char* option, const std::string& value)
{
    // A box without a leading number would quietly read as 0.
    if (!BeginsWithNumber(value))
        throw BadValue(option, value, "does not begin with a number");
    return value;
}

const std::vector<InputOption> kCurveOptions = {
    {"foresight", "N", "Foresight azimuth, in whole degrees (default 0)."},
    {"backsight", "N", "Backsight azimuth, in whole degrees (default 0)."},
    {"curve-length", "X", "Length of the curve L, in feet (default 0)."},
    {"vehicle", "TYPE", "Design vehicle: tractor-trailer (default) or stinger."},
    {"length1", "X", "Length 1 of the vehicle, in feet (default 0)."},
    {"length2", "X", "Length 2 of the vehicle, in feet (default 0)."},
    {"length3", "X", "Length 3 of the vehicle, in feet (default 0); stinger-type log truck only."},
};

const ResultUnit kFeet{"ft", " ft"};
const ResultUnit kPercent{"percent", "%"};
const ResultUnit kDegrees{"deg", " degrees"};
const ResultUnit kInches{"in", ""};

template <class Record>
struct BoxColumn {
    const char* key;
    const char* label;
    std::string Record::*text;
    const ResultUnit* unit;
};

template <class Record, std::size_t N>
std::vector<ResultBox> Boxes(const BoxColumn<Record> (&columns)[N], const Record& record)
{
    std::vector<ResultBox> boxes;
    boxes.reserve(N);
    for (const BoxColumn<Record>& c : columns)
        boxes.push_back({c.key, c.label, c.unit, record.*c.text});
    return boxes;
}

template <class Record, std::size_t N>
std::vector<ResultColumn> Columns(const BoxColumn<Record> (&columns)[N])
{
    std::vector<ResultColumn> keys;
    for (const BoxColumn<Record>& c : columns)
        keys.push_back({c.key, c.unit});
    return keys;
}

const BoxColumn<CurveRecord> kCurveBoxes[] = {
    {"central_angle", "Central angle", &CurveRecord::m_centralAngleText, &kDegrees},
    {"radius", "Radius of the curve", &CurveRecord::m_radiusText, &kFeet},
    {"effective_length", "Effective vehicle length", &CurveRecord::m_effectiveLengthText, &kFeet},
    {"off_tracking", "Off-tracking", &CurveRecord::m_offTrackingText, &kFeet},
    {"max_lane_width", "Maximum lane width", &CurveRecord::m_maxLaneWidthText, &kFeet},
};
const std::vector<ResultColumn> kCurveColumns = Columns(kCurveBoxes);

std::vector<ResultBox> CurveBoxes(const CurveRecord& r) { return Boxes(kCurveBoxes, r); }

CalcResult RunCurve(const OptionValue& value, bool forPictures)
{
    CurveRecord record;
    if (const auto vehicle = value("vehicle")) {
        if (SameIgnoringCase(*vehicle, "tractor-trailer"))
            record.m_vehicleType = StandardTractorTrailer;
        else if (SameIgnoringCase(*vehicle, "stinger"))
            record.m_vehicleType = StingerLogTruck;
        else
            throw BadValue("vehicle", *vehicle, "is not a vehicle: use tractor-trailer or stinger");
    }
    if (value("length3") && record.m_vehicleType != StingerLogTruck)
        throw UsageError{"length3", "the Length 3 box is read-only for the standard tractor-trailer; "
                                    "give --vehicle stinger to use it"};
    if (const auto foresight = value("foresight"))
        record.m_foresightAzimuth = ReadIntegerOption("foresight", *foresight);
    if (const auto backsight = value("backsight"))
        record.m_backsightAzimuth = ReadIntegerOption("backsight", *backsight);
    const std::pair<const char*, double*> lengths[] = {
        {"curve-length", &record.m_curveLength},
        {"length1", &record.m_length1},
        {"length2", &record.m_length2},
        {"length3", &record.m_length3},
    };
    for (const auto& [name, member] : lengths) {
        if (const auto given = value(name))
            *member = ReadNumberOption(name, *given);
    }

    ActionMessages messages;
    // Without a curve the page keeps showing what it showed before: only
    // the central angle has been written then.
    const std::string angleBefore = record.m_centralAngleText;
    const bool showAgain = record.ComputeCurve(messages);
    if (!showAgain)
        record.m_centralAngleText = angleBefore;
    CalcResult result;
    result.boxes = CurveBoxes(record);
    result.messages = messages.TakeShown();
    // Without a curve the boxes keep their texts; the plan still learns why
    // from the outcome.
    if (forPictures)
        result.curve = record;
    return result;
}

struct ModeChoice {
    const char* name;
    DipDesignMode mode;
    const char* title;
};

const ModeChoice kModes[] = {
    {"vd1", VariableDesign1, "Variable Design 1"},
    {"vd2", VariableDesign2, "Variable Design 2"},
    {"existing", ExistingDipCheck, "Existing Dip/Clearance Checking"},
    {"ideal", IdealDesign, "Ideal Design"},
};

struct DipTextOption {
    const char* name;
    std::string DipDesignRecord::*member;
    std::optional<ModeBox> box;  // none: editable in every mode
    const char* boxName;
};

const DipTextOption kDipTextOptions[] = {
    {"approach-grade", &DipDesignRecord::m_approachGradeText, ModeBox::ApproachGrade, "approach grade"},
    {"reverse-grade", &DipDesignRecord::m_reverseGradeText, ModeBox::ReverseGrade, "reverse grade"},
    {"dip-depth", &DipDesignRecord::m_dipDepthText, ModeBox::DipDepth, "dip depth"},
    {"chord-length", &DipDesignRecord::m_chordLengthText, std::nullopt, "chord length"},
    {"approach-distance", &DipDesignRecord::m_approachDistanceText, ModeBox::ApproachDistance, "approach distance"},
    {"reverse-slope-distance", &DipDesignRecord::m_reverseSlopeDistanceText, ModeBox::ReverseSlopeDistance,
     "reverse slope distance"},
};

const std::vector<InputOption> kDipOptions = {
    {"mode", "MODE", "Design mode: vd1, vd2, existing or ideal (required)."},
    {"design-grade", "X", "Design grade, in percent (default 5)."},
    {"approach-grade", "T", "Approach grade, in percent (default 6)."},
    {"reverse-grade", "T", "Reverse grade, in percent (default 3)."},
    {"dip-depth", "T", "Dip depth, in feet (default 1.5)."},
    {"chord-length", "T", "Chord length of the transition, in feet (default 5)."},
    {"approach-distance", "T", "Approach distance, in feet (default 0)."},
    {"reverse-slope-distance", "T", "Reverse slope distance, in feet (default 0)."},
    {"vehicle-length", "X", "Vehicle length for the clearance check, in feet (default 0)."},
    {"vehicle-clearance", "X", "Vehicle clearance for the clearance check, in feet (default 0)."},
};

// Check reads the grades, the chord and the vehicle, as the Check button does.
const std::vector<InputOption> kCheckOptions = [] {
    std::vector<InputOption> options;
    for (const InputOption& o : kDipOptions) {
        for (const char* name : {"approach-grade", "reverse-grade", "chord-length", "vehicle-length",
                                 "vehicle-clearance"}) {
            if (std::string(o.name) == name)
                options.push_back(o);
        }
    }
    return options;
}();

using D = DipDesignRecord;
const BoxColumn<D> kDipBoxes[] = {
    {"approach_distance", "Approach distance", &D::m_approachDistanceText, &kFeet},
    {"approach_grade", "Approach grade", &D::m_approachGradeText, &kPercent},
    {"reverse_slope_distance", "Reverse slope distance", &D::m_reverseSlopeDistanceText, &kFeet},
    {"reverse_grade", "Reverse grade", &D::m_reverseGradeText, &kPercent},
    {"tangent_distance", "Reverse slope distance, tangent to tangent", &D::m_tangentDistanceText, &kFeet},
    {"actual_dip_depth", "Actual dip depth", &D::m_actualDipDepthText, &kFeet},
    {"cut_depth", "Cut depth", &D::m_cutDepthText, &kFeet},
    {"min_clearance", "Minimum clearance, in inches", &D::m_minClearanceText, &kInches},
    {"contact_distance", "Distance from the front wheel to the point of contact", &D::m_contactDistanceText, &kFeet},
};
const std::vector<ResultColumn> kDipColumns = Columns(kDipBoxes);

std::vector<ResultBox> DipBoxes(const DipDesignRecord& r) { return Boxes(kDipBoxes, r); }

// The boxes every dip run may fill in; the mode decides which of the mode
// boxes are read-only. Check has no mode.
void ReadDipInputs(const OptionValue& value, DipDesignRecord& record, const ModeChoice* mode)
{
    for (const DipTextOption& o : kDipTextOptions) {
        const auto given = value(o.name);
        if (!given)
            continue;
        if (mode && o.box && IsModeBoxReadOnly(mode->mode, *o.box)) {
            std::string why = std::string("the ") + o.boxName + " box is read-only in " + mode->title;
            if (mode->mode == IdealDesign && *o.box == ModeBox::ApproachGrade)
                why += ", where it is 1.2 times the design grade";
            else if (mode->mode == IdealDesign && *o.box == ModeBox::ReverseGrade)
                why += ", where it is 3.0%";
            throw UsageError{o.name, why};
        }
        record.*o.member = ReadTextOption(o.name, *given);
    }
    if (const auto length = value("vehicle-length"))
        record.m_vehicleLength = ReadNumberOption("vehicle-length", *length);
    if (const auto clearance = value("vehicle-clearance"))
        record.m_vehicleClearance = ReadNumberOption("vehicle-clearance", *clearance);
}

CalcResult RunDip(const OptionValue& value, bool forPictures)
{
    const auto modeName = value("mode");
    if (!modeName)
        throw UsageError{"", "dip needs --mode vd1, vd2, existing or ideal"};
    const ModeChoice* mode = nullptr;
    for (const ModeChoice& m : kModes) {
        if (SameIgnoringCase(*modeName, m.name))
            mode = &m;
    }
    if (!mode)
        throw BadValue("mode", *modeName, "is not a mode: use vd1, vd2, existing or ideal");

    DipDesignRecord record;
    record.m_designMode = mode->mode;
    // The design grade is typed in every mode; Existing Dip/Clearance
    // Checking designs with it although its box is read-only there.
    if (const auto grade = value("design-grade"))
        record.m_designGrade = ReadNumberOption("design-grade", *grade);
    ReadDipInputs(value, record, mode);
    if (mode->mode == IdealDesign)
        FillIdealGrades(record);

    ActionMessages messages;
    CalcResult result;
    record.ParseDipInputs();
    DipSolver(record, messages).RunSelectedMode([&] {
        ClearanceFinding finding;
        CheckClearanceOnRecord(record, messages, &finding);
        if (forPictures) {
            result.check = record;
            result.finding = finding;
        }
    });
    result.boxes = DipBoxes(record);
    result.messages = messages.TakeShown();
    if (forPictures)
        result.design = record;
    return result;
}

CalcResult RunCheck(const OptionValue& value, bool forPictures)
{
    DipDesignRecord record;
    ReadDipInputs(value, record, nullptr);
    ActionMessages messages;
    ClearanceFinding finding;
    CheckClearanceOnRecord(record, messages, &finding);
    CalcResult result;
    result.boxes = DipBoxes(record);
    result.messages = messages.TakeShown();
    if (forPictures) {
        result.check = record;
        result.finding = finding;
    }
    return result;
}

}  // namespace

const std::vector<CalcCommand>& CalcCommands()
{
    static const std::vector<CalcCommand> commands = {
        {"curve", "Horizontal curve: central angle, radius, off-tracking and lane width.", &kCurveOptions, &kCurveColumns, RunCurve},
        {"dip", "Broad-based dip design in one of four modes.", &kDipOptions, &kDipColumns, RunDip},
        {"check", "Vehicle clearance check over a dip.", &kCheckOptions, &kDipColumns, RunCheck},
    };
    return commands;
}

const CalcCommand* FindCalcCommand(const std::string& name)
{
    for (const CalcCommand& c : CalcCommands()) {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

namespace {
// What is left of a name for comparing: no case, blanks, dashes or
// underscores, and no unit in brackets at its end.
std::string ComparableName(const std::string& name)
{
    std::size_t end = name.size();
    while (end > 0 && (name[end - 1] == ' ' || name[end - 1] == '\t'))
        --end;
    if (end > 0 && (name[end - 1] == ')' || name[end - 1] == ']')) {
        const std::size_t open = name.rfind(name[end - 1] == ')' ? '(' : '[', end - 1);
        if (open != std::string::npos)
            end = open;
    }
    std::string comparable;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = name[i];
        if (c != ' ' && c != '\t' && c != '-' && c != '_')
            comparable += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return comparable;
}
}  // namespace

int OptionNamedBy(const CalcCommand& command, const std::string& header)
{
    const std::string name = ComparableName(header);
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < command.options->size(); ++i) {
        if (name == ComparableName((*command.options)[i].name))
            return static_cast<int>(i);
    }
    return -1;
}

bool TakesOption(const CalcCommand& command, const std::string& name)
{
    for (const InputOption& o : *command.options) {
        if (name == o.name)
            return true;
    }
    return false;
}
