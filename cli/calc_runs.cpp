#include "cli/calc_runs.h"

#include "cli/calc_vehicles.h"
#include "core/common/action_messages.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/dip/dip_modes.h"
#include "core/fields/box_rules.h"
#include "core/fields/box_units.h"
#include "core/fields/option_names.h"
#include "core/plan/curve_plan.h"
#include "core/sheet/box_entry.h"
#include "core/sheet/sheet_model.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <type_traits>

const char* const kPiStationOption = "pi-station";
const char* const kRoadStationColumn = "station";
const char* const kProgram = "trelvik-calc";

void Complain(const std::string& file, const std::string& why) { std::cerr << kProgram << ": " << file << ": " << why << '\n'; }

std::string UsageError::CommandLineText() const
{
    return std::string(kProgram) + ": " + (option.empty() ? reason : "--" + option + ": " + reason);
}

std::string UsageError::ColumnText() const { return option.empty() ? reason : option + ": " + reason; }

namespace {

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

UsageError BadValue(const char* option, const std::string& value, const std::string& why)
{
    return UsageError{option, "'" + value + "' " + why};
}

// A value its box would not take, in the box's own words.
UsageError Refused(const char* option, const std::string& value, const char* message)
{
    return UsageError{option, "'" + value + "': " + message};
}

// The value entered in its box, or the box's refusal in its own words.
template <class Record>
void EnterValue(SheetModel& sheet, const RecordField<Record>& field, const std::string& value)
{
    if (std::holds_alternative<double Record::*>(field.member)) {
        // A number box reads its text as it takes it; one it refuses stops the
        // run, and the next run opens a fresh sheet.
        EnterText(sheet, field, value);
        const SheetBox& box = sheet.Box(field);
        if (box.text == value ? !box.number : NumberBoxRefusal(value, false) != nullptr)
            throw Refused(field.option, value, kEnterNumberMessage);
        return;
    }
    std::string text;
    if (const char* refusal = BoxTextFor(field, value, text))
        throw Refused(field.option, value, refusal);
    EnterText(sheet, field, text);
}

// A fresh sheet opened on the command's page, one for each page and
// thread: a batch opens one for every row.
SheetModel& FreshSheet(SheetPage page, UnitSystem units)
{
    thread_local SheetModel curve(SheetPage::Curve), dip(SheetPage::Dip);
    SheetModel& sheet = page == SheetPage::Curve ? curve : dip;
    sheet.Reset(units);
    return sheet;
}

// A design vehicle's lengths, in feet, as if typed in their boxes: typed on
// the sheet in US customary, whose texts keep their exact feet through the
// switch to the run's units.
SheetModel& FreshSheetWith(SheetPage page, UnitSystem units,
                           const std::vector<std::pair<const Field*, double>>& feet)
{
    if (feet.empty())
        return FreshSheet(page, units);
    SheetModel& sheet = FreshSheet(page, UnitSystem::UsCustomary);
    for (const auto& [field, value] : feet)
        EnterText(sheet, *field, ComputationText(value));
    sheet.SwitchUnits(units);
    return sheet;
}

// The index of a named choice, ignoring case.
std::int32_t ReadChoice(const char* option, const std::string& value, const std::vector<Choice>& choices,
                        const char* what)
{
    if (const auto named = ChoiceNamed(choices, value))
        return *named;
    std::string names;
    for (std::size_t i = 0; i < choices.size(); ++i)
        names += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i].name);
    throw BadValue(option, value, std::string("is not a ") + what + ": use " + names);
}

const char* const kUnitsOption = "units";

}  // namespace

const std::string& InputOption::DescriptionIn(std::optional<UnitSystem> system) const
{
    if (system == UnitSystem::UsCustomary && !usDescription.empty())
        return usDescription;
    if (system == UnitSystem::Metric && !metricDescription.empty())
        return metricDescription;
    return description;
}

UnitSystem ReadUnitSystem(const OptionValue& value)
{
    const std::string* given = value(kUnitsOption);
    if (!given)
        return UnitSystem::UsCustomary;
    if (const auto system = UnitSystemNamed(Lowered(*given)))
        return *system;
    throw BadValue(kUnitsOption, *given, "is not a unit system: use us or metric");
}

namespace {

// The results as the sheet's boxes show them, in its unit system.
void ShowAsBoxes(CalcResult& result, const SheetModel& sheet)
{
    result.units = sheet.Units();
    for (ShownResult& r : result.results)
        r.text = sheet.Box(*r.field).text;
}

// The same for an action's results, their texts taken from the boxes alone.
void ShowAsBoxes(CalcResult& result, const std::vector<ShownResult>& results, const SheetModel& sheet)
{
    result.units = sheet.Units();
    result.results.resize(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        ShownResult& r = result.results[i];
        r.field = results[i].field;
        r.value = results[i].value;
        r.text = sheet.Box(*r.field).text;
    }
}

// The fields a command reads, in the order an engineer reads them.
template <class Record, class Keep>
std::vector<const RecordField<Record>*> Inputs(const std::vector<RecordField<Record>>& fields, const Keep& keep)
{
    std::vector<const RecordField<Record>*> inputs;
    for (const RecordField<Record>& f : fields) {
        if (f.option && keep(f))
            inputs.push_back(&f);
    }
    return inputs;
}

const std::vector<const CurveField*>& CurveInputs()
{
    static const auto inputs = Inputs(CurveFields(), [](const Field&) { return true; });
    return inputs;
}

const std::vector<const DipField*>& DipInputs()
{
    static const auto inputs = Inputs(DipFields(), [](const Field&) { return true; });
    return inputs;
}

// Check reads the grades, the chord and the vehicle, as the Check button does.
const std::vector<const DipField*>& CheckInputs()
{
    static const auto inputs = Inputs(DipFields(), [](const Field& f) { return f.checks; });
    return inputs;
}

template <class Record>
const RecordField<Record>& FieldOf(const std::vector<const RecordField<Record>*>& fields, Quantity quantity)
{
    return **std::find_if(fields.begin(), fields.end(), [quantity](const auto* f) { return f->quantity == quantity; });
}

template <class Record>
std::vector<const Field*> ResultFields(const std::vector<RecordField<Record>>& fields)
{
    std::vector<const Field*> results;
    for (const RecordField<Record>* f : Results(fields))
        results.push_back(f);
    return results;
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return list;
}

// The command's options and their help, from the fields it reads.
template <class Record>
std::vector<InputOption> Options(const std::vector<const RecordField<Record>*>& fields,
                                 const std::vector<Choice>& choices, bool modeRequired)
{
    std::vector<InputOption> options;
    for (const RecordField<Record>* f : fields) {
        InputOption o{f->option, "X", "", "", ""};
        if (IsChoice(f->quantity)) {
            const std::vector<Choice>& named = f->quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
            const std::int32_t fresh = std::stoi(DefaultText(*f));
            o.valueName = f->quantity == Quantity::Vehicle ? "TYPE" : "MODE";
            o.description = std::string(f->label) + ": ";
            for (std::size_t i = 0; i < named.size(); ++i) {
                o.description += (i == 0 ? "" : i + 1 == named.size() ? " or " : ", ") + std::string(named[i].name);
                if (!modeRequired && static_cast<std::int32_t>(i) == fresh)
                    o.description += " (default)";
            }
            o.description += modeRequired ? " (required)." : ".";
        } else {
            o.valueName = f->quantity == Quantity::WholeDegrees ? "N" : "X";
            const std::string words = f->quantity == Quantity::WholeDegrees ? "whole degrees" : UnitOf(f->quantity).words;
            const std::string fresh = DefaultText(*f);
            if (f->quantity == Quantity::Length) {
                const Unit& metres = UnitOf(f->quantity, UnitSystem::Metric);
                const std::string inMetres = InputText(f->quantity, ParseNumber(fresh), UnitSystem::Metric);
                o.description = std::string(f->label) + ", in " + words + ", or " + metres.words +
                                " with --units metric (default " + fresh + " " + UnitOf(f->quantity).symbol + " or " +
                                inMetres + " " + metres.symbol + ")";
                o.usDescription = std::string(f->label) + ", in " + words + " (default " + fresh + ")";
                o.metricDescription = std::string(f->label) + ", in " + metres.words + " (default " + inMetres + ")";
            } else {
                o.description = std::string(f->label) + ", in " + words + " (default " + fresh + ")";
            }
            std::vector<std::string> takenWith, counted;
            for (std::size_t i = 0; i < choices.size(); ++i) {
                const auto choice = static_cast<std::int32_t>(i);
                if (TakesValueWith(*f, choice))
                    takenWith.push_back(choices[i].title);
                if (TakesValueWith(*f, choice) && CountedWhileReadOnly(*f, choice))
                    counted.push_back(choices[i].title);
            }
            std::string more;
            if (takenWith.size() < choices.size())
                more += "; given only with " + Listed(takenWith);
            if (!counted.empty())
                more += std::string(more.empty() ? "; " : ", and ") + "counted while read-only " +
                        (modeRequired ? "in " : "for the ") + Listed(counted);
            if (std::strcmp(f->key, "design_grade") == 0)
                more += "; on a fresh page it fills the approach grade with 1.2 times it, which a given "
                        "--approach-grade replaces";
            for (std::string* d : {&o.description, &o.usDescription, &o.metricDescription}) {
                if (!d->empty())
                    *d += more + ".";
            }
        }
        options.push_back(o);
    }
    options.push_back({kUnitsOption, "SYSTEM",
                       "The unit system of every length given and shown: us (feet, the minimum clearance in inches; "
                       "the default) or metric (metres, the minimum clearance in millimetres).",
                       "The unit system of every length given and shown: us (the default, as this help gives "
                       "them) or metric.",
                       "The unit system of every length given and shown: metric (as this help gives them) or us (the "
                       "default)."});
    return options;
}

// A design vehicle's option before --units, the last.
std::vector<InputOption> WithDesignVehicle(std::vector<InputOption> options, bool forCurve)
{
    options.insert(options.end() - 1, DesignVehicleOption(forCurve));
    if (forCurve) {
        options.insert(options.end() - 1,
                       InputOption{kPiStationOption, "STATION",
                                   "The station of the PI (12+34.56 in feet, 1+234.567 in metres, or a plain "
                                   "number): gives the PC and PT stations.",
                                   "The station of the PI in feet (12+34.56, or a plain number): gives the PC and PT "
                                   "stations.",
                                   "The station of the PI in metres (1+234.567, or a plain number): gives the PC and "
                                   "PT stations."});
    }
    return options;
}

// The inputs the computation read, and what was given for each where it
// held more than the number read.
void KeepInputs(CalcResult& result, const std::vector<InputRead>& inputs, const OptionValue& value,
                const SheetModel& sheet)
{
    result.inputs = inputs;
    result.typed.resize(result.inputs.size());
    result.given.resize(result.inputs.size());
    for (std::size_t i = 0; i < result.inputs.size(); ++i) {
        const Field& field = *result.inputs[i].field;
        result.typed[i].clear();
        const std::string* given = field.option ? value(field.option) : nullptr;
        result.given[i] = given != nullptr;
        if (!given || IsChoice(field.quantity))
            continue;
        // A box that shows what was given and reads it as a number holds no more.
        const SheetBox& box = sheet.Box(field);
        if (!(box.number && box.text == *given) && HoldsMore(field, *given, sheet.Units()))
            result.typed[i] = *given;
    }
}

// The refusal of a value for a box the choice leaves read-only, and that
// its computation does not read (or that the choice itself fills).
template <class Record>
void RefuseReadOnly(const RecordField<Record>& field, std::int32_t choice, const std::vector<Choice>& choices,
                    bool mode)
{
    if (TakesValueWith(field, choice))
        return;
    if (mode) {
        std::string why = "the " + Lowered(field.label) + " box is read-only in " + choices[choice].title;
        if (FilledByTheChoice(field, choice))
            why += std::string(", ") + field.readOnlyWhy;
        throw UsageError{field.option, why};
    }
    std::string editable;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (!IsReadOnlyFor(field, static_cast<std::int32_t>(i)))
            editable = choices[i].name;
    }
    throw UsageError{field.option, std::string("the ") + field.label + " box is read-only for the " +
                                       Lowered(choices[choice].title) + "; give --vehicle " + editable + " to use it"};
}

// A fresh page, the vehicle chosen, then each given box typed, then
// Apply. Length 3 of the tractor-trailer is given to its read-only box.
void RunCurve(const OptionValue& value, bool forPictures, CalcResult& result)
{
    const CurveField& vehicle = FieldOf(CurveInputs(), Quantity::Vehicle);
    // A design vehicle fills the vehicle button and the three lengths as
    // its page does; what is given as well wins.
    std::optional<std::int32_t> type;
    std::vector<std::pair<const Field*, double>> lengths;
    if (const auto named = value(kDesignVehicleOption)) {
        const DesignVehicle& design = CurveDesignVehicle(*named);
        type = *design.CurveVehicleType();
        lengths = {{FindField("length1"), design.length1}, {FindField("length2"), design.length2},
                   {FindField("length3"), design.length3}};
    }
    SheetModel& sheet = FreshSheetWith(SheetPage::Curve, ReadUnitSystem(value), lengths);
    if (const auto given = value(vehicle.option))
        type = ReadChoice(vehicle.option, *given, VehicleChoices(), "vehicle");
    if (type)
        sheet.Click(vehicle, *type);
    for (const CurveField* f : CurveInputs()) {
        const auto given = f == &vehicle ? nullptr : value(f->option);
        if (!given)
            continue;
        RefuseReadOnly(*f, sheet.Choice(vehicle), VehicleChoices(), false);
        EnterValue(sheet, *f, *given);
    }

    // Read before the Apply, so that a station that does not read stops the
    // run as any other refused box does.
    std::optional<double> piStation;
    double feet = 0.0;
    if (const auto given = value(kPiStationOption)) {
        if (!ReadStationFeet(*given, sheet.Units(), feet))
            throw UsageError{kPiStationOption, "'" + *given + "': " + EnterStationMessage(sheet.Units())};
        piStation = feet;
    } else if (const auto road = value(kRoadStationColumn)) {
        // A road's Station column has long been the report's site, in any
        // words: it is the PI station only when it reads as one.
        if (ReadStationFeet(*road, sheet.Units(), feet))
            piStation = feet;
    }

    sheet.ApplyShownPages();
    CurveResultOfSheet(sheet, value, forPictures, piStation, result);
    result.sheet = &sheet;
}

// A text the Ideal Design fill wrote into a grade box, and the value behind it.
struct Filled {
    std::string text;
    double value = 0;
};

std::optional<Filled> FilledText(const SheetModel& sheet, const Field& field)
{
    const SheetBox& box = sheet.Box(field);
    if (!box.filled)
        return std::nullopt;
    return Filled{box.text, *box.filled};
}

// A design vehicle's length and clearance for the dip's vehicle boxes.
std::vector<std::pair<const Field*, double>> DesignVehicleBoxes(const OptionValue& value,
                                                                const std::vector<const DipField*>& fields,
                                                                std::optional<std::int32_t> mode)
{
    std::vector<std::pair<const Field*, double>> boxes;
    const auto named = value(kDesignVehicleOption);
    if (!named)
        return boxes;
    const DesignVehicle& design = CheckDesignVehicle(*named);
    for (const DipField* f : fields) {
        const bool length = f->member == RecordMember<DipDesignRecord>(&DipDesignRecord::m_vehicleLength);
        if (!length && f->member != RecordMember<DipDesignRecord>(&DipDesignRecord::m_vehicleClearance))
            continue;
        if (mode && IsReadOnlyFor(*f, *mode))
            throw UsageError{kDesignVehicleOption, "the " + Lowered(f->label) + " box is read-only in " +
                                                       ModeChoices()[*mode].title};
        boxes.emplace_back(f, length ? *design.dipLength : *design.dipClearance);
    }
    return boxes;
}

// The given boxes typed into a fresh dip page in the page's own order: the
// design grade first, whose change handler, with the page's record still
// in Ideal Design, fills the approach grade with 1.2 times it; then the
// mode, Ideal Design filling both grades; then every other box, so that a
// given approach grade wins. Boxes read-only in the mode whose value its
// computation still reads (Existing Dip's design grade, the dip depth) are
// given to them. Check has no mode.
SheetModel& EnterDipInputs(const OptionValue& value, const std::vector<const DipField*>& fields,
                           std::optional<std::int32_t> mode)
{
    SheetModel& sheet =
        FreshSheetWith(SheetPage::Dip, ReadUnitSystem(value), DesignVehicleBoxes(value, fields, mode));
    for (const DipField* f : fields) {
        if (std::strcmp(f->key, "design_grade") != 0)
            continue;
        if (const auto given = value(f->option))
            EnterValue(sheet, *f, *given);
    }
    if (mode)
        sheet.Click(FieldOf(DipInputs(), Quantity::Mode), *mode);
    for (const DipField* f : fields) {
        if (f->quantity == Quantity::Mode || std::strcmp(f->key, "design_grade") == 0)
            continue;
        const auto given = value(f->option);
        if (!given)
            continue;
        if (mode)
            RefuseReadOnly(*f, *mode, ModeChoices(), true);
        EnterValue(sheet, *f, *given);
    }
    return sheet;
}

void DipResult(const DipSnapshot& snapshot, const SheetModel& sheet, const OptionValue& value, bool forPictures,
               CalcResult& result, const std::optional<Filled>& approach = std::nullopt,
               const std::optional<Filled>& reverse = std::nullopt)
{
    RestartResult(result);
    result.designed = snapshot.design.has_value();
    result.checked = snapshot.check.has_value();
    result.bottomsOut = snapshot.BottomsOut();
    result.results = snapshot.results;
    result.messages = snapshot.messages;
    // A grade the fill wrote, and no computation wrote over, is this run's too.
    for (ShownResult& r : result.results) {
        const std::optional<Filled>& filled = std::strcmp(r.field->key, "approach_grade") == 0  ? approach
                                              : std::strcmp(r.field->key, "reverse_grade") == 0 ? reverse
                                                                                                 : std::nullopt;
        if (filled && !r.value && r.text == filled->text)
            r.value = filled->value;
    }
    KeepInputs(result, snapshot.inputs, value, sheet);
    ShowAsBoxes(result, sheet);
    if (forPictures)
        result.dip = sheet.DipNow();
}

void RunDip(const OptionValue& value, bool forPictures, CalcResult& result)
{
    const auto modeName = value("mode");
    if (!modeName)
        throw UsageError{"", "dip needs --mode vd1, vd2, existing or ideal"};
    const std::int32_t mode = ReadChoice("mode", *modeName, ModeChoices(), "mode");
    SheetModel& sheet = EnterDipInputs(value, DipInputs(), mode);
    static const Field& approachGrade = *FindField("approach_grade");
    static const Field& reverseGrade = *FindField("reverse_grade");
    const std::optional<Filled> approach = FilledText(sheet, approachGrade);
    const std::optional<Filled> reverse = FilledText(sheet, reverseGrade);
    sheet.ApplyShownPages();
    DipResult(*sheet.LastDipAction(), sheet, value, forPictures, result, approach, reverse);
    result.sheet = &sheet;
}

void RunCheck(const OptionValue& value, bool forPictures, CalcResult& result)
{
    SheetModel& sheet = EnterDipInputs(value, CheckInputs(), std::nullopt);
    sheet.Check();
    DipResult(*sheet.LastDipAction(), sheet, value, forPictures, result);
    result.sheet = &sheet;
}

}  // namespace

void RestartResult(CalcResult& result)
{
    result.results.clear();
    result.messages.clear();
    result.inputs.clear();
    result.typed.clear();
    result.given.clear();
    result.designed = true;
    result.checked = false;
    result.turnsRight.reset();
    result.bottomsOut.reset();
    result.units = UnitSystem::UsCustomary;
    result.curve.reset();
    result.swept.reset();
    result.dip.reset();
    result.piStation.reset();
    result.stations.reset();
    result.sheet = nullptr;
}

CalcResult CalcCommand::run(const OptionValue& value, bool forPictures) const
{
    CalcResult result;
    runInto(value, forPictures, result);
    return result;
}

CalcResult CurveResultOfSheet(const SheetModel& sheet, const OptionValue& value, bool forPictures,
                              std::optional<double> piStation)
{
    CalcResult result;
    CurveResultOfSheet(sheet, value, forPictures, piStation, result);
    return result;
}

void CurveResultOfSheet(const SheetModel& sheet, const OptionValue& value, bool forPictures,
                        std::optional<double> piStation, CalcResult& result)
{
    const CurveSnapshot& applied = *sheet.LastCurveApply();
    RestartResult(result);
    result.piStation = piStation;
    if (piStation)
        result.stations = StationsOfCurve(applied, *piStation);
    if (CalcVehicles().simulate) {
        // The figures alone: a picture's plan drives the vehicle itself.
        SweptPathSettings settings;
        settings.keepPaths = false;
        result.swept = SimulateCurve(applied, sheet.Units(), settings);
    }
    result.messages = applied.messages;
    result.turnsRight = applied.turnsRight;
    KeepInputs(result, applied.inputs, value, sheet);
    ShowAsBoxes(result, applied.results, sheet);
    if (forPictures) {
        CurveSnapshot snapshot = applied;
        snapshot.piStation = piStation;
        snapshot.results = result.results;
        snapshot.messages = result.messages;
        result.curve = std::move(snapshot);
    }
}

CalcResult DipResultOfSheet(const SheetModel& sheet, const OptionValue& value, bool forPictures)
{
    static const Field& approachGrade = *FindField("approach_grade");
    static const Field& reverseGrade = *FindField("reverse_grade");
    CalcResult result;
    DipResult(*sheet.LastDipAction(), sheet, value, forPictures, result, FilledText(sheet, approachGrade),
              FilledText(sheet, reverseGrade));
    return result;
}

const std::vector<CalcCommand>& CalcCommands()
{
    static const std::vector<CalcCommand> commands = {
        {"curve", "Horizontal curve: central angle, radius, off-tracking and lane width.",
         WithDesignVehicle(Options(CurveInputs(), VehicleChoices(), false), true), ResultFields(CurveFields()),
         RunCurve},
        {"dip", "Broad-based dip design in one of four modes.",
         WithDesignVehicle(Options(DipInputs(), ModeChoices(), true), false), ResultFields(DipFields()), RunDip},
        {"check", "Vehicle clearance check over a dip.",
         WithDesignVehicle(Options(CheckInputs(), std::vector<Choice>{}, true), false), ResultFields(DipFields()),
         RunCheck},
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

int OptionNamedBy(const CalcCommand& command, const std::string& header)
{
    thread_local const CalcCommand* named = nullptr;
    thread_local std::vector<const char*> names;
    if (named != &command) {
        names.clear();
        for (const InputOption& o : command.options)
            names.push_back(o.name);
        named = &command;
    }
    return OptionNamedBy(names, header);
}

std::vector<const char*> NeededOptions(const CalcCommand& command, std::int32_t choice)
{
    static const std::vector<const char*> kCurve = {"foresight", "backsight", "curve-length"};
    static const std::vector<const char*> kCheck = {"chord-length", "vehicle-length", "vehicle-clearance"};
    // Variable Design 1, Variable Design 2, Existing Dip/Clearance Checking,
    // Ideal Design; with no mode, what every mode needs.
    static const std::vector<const char*> kDip[] = {
        {"design-grade", "approach-grade", "reverse-grade", "dip-depth", "chord-length"},
        {"design-grade", "approach-distance", "reverse-slope-distance", "dip-depth", "chord-length"},
        {"approach-grade", "reverse-grade", "chord-length", "vehicle-length", "vehicle-clearance"},
        {"design-grade", "chord-length"},
        {"chord-length"},
    };
    if (std::strcmp(command.name, "curve") == 0)
        return kCurve;
    if (std::strcmp(command.name, "check") == 0)
        return kCheck;
    return kDip[choice >= 0 && choice < 4 ? choice : 4];
}

bool TakesOption(const CalcCommand& command, const std::string& name)
{
    for (const InputOption& o : command.options) {
        if (name == o.name)
            return true;
    }
    return false;
}
