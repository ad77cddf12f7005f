#include "cli/calc_runs.h"

#include "core/common/action_messages.h"
#include "core/common/number_text.h"
#include "core/dip/dip_modes.h"
#include "core/units/box_units.h"
#include "core/units/units.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>

const char* const kProgram = "trelvik-calc";

void Complain(const std::string& file, const std::string& why) { std::cerr << kProgram << ": " << file << ": " << why << '\n'; }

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

// The design grade is typed in every mode: Existing Dip/Clearance Checking
// designs with it although its box is read-only there.
bool TypedInEveryMode(const Field& field) { return std::string(field.key) == "design_grade"; }

// A value into the record member behind the option's box, read as the box
// would take it, in the box's unit system.
template <class Record>
struct ReadInto {
    Record& record;
    const Field& field;
    BoxUnits& units;
    const std::string& value;

    void operator()(double Record::*member) const
    {
        double shown = 0;
        if (!ReadWholeNumber(value, shown))
            throw BadValue(field.option, value, "is not a number");
        ReadWholeNumber(units.Read(field, value), record.*member);
    }
    void operator()(std::int32_t Record::*member) const
    {
        const bool whole = value.find('.') == std::string::npos ? ReadWholeInteger(value, record.*member)
                                                                  : ReadWholeInteger(WithoutZeroFraction(value), record.*member);
        if (!whole)
            throw BadValue(field.option, value, "is not a whole number of degrees from -2147483648 to 2147483647");
    }
    void operator()(std::string Record::*member) const
    {
        // A box without a leading number would quietly read as 0.
        if (!BeginsWithNumber(value))
            throw BadValue(field.option, value, "does not begin with a number");
        record.*member = units.Read(field, value);
    }
};

// The index of a named choice, ignoring case.
std::int32_t ReadChoice(const char* option, const std::string& value, const std::vector<Choice>& choices,
                        const char* what)
{
    std::string names;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (SameIgnoringCase(value, choices[i].name))
            return static_cast<std::int32_t>(i);
        names += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i].name);
    }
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

// The results as the boxes show them in the run's system, and its messages.
void ShowInUnits(CalcResult& result, BoxUnits& units)
{
    result.units = units.System();
    for (ShownResult& r : result.results)
        r.text = units.Show(*r.field, r.text, r.value);
}

ActionMessages MessagesIn(UnitSystem system)
{
    ActionMessages messages;
    messages.SetUnits(system);
    return messages;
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
            std::vector<std::string> typedIn;
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (FollowsTheChoice(*f) && !TypedInEveryMode(*f) && !IsReadOnlyFor(*f, static_cast<std::int32_t>(i)))
                    typedIn.push_back(choices[i].title);
            }
            std::string list;
            for (std::size_t i = 0; i < typedIn.size(); ++i)
                list += (i == 0 ? "" : i + 1 == typedIn.size() ? " and " : ", ") + typedIn[i];
            for (std::string* d : {&o.description, &o.usDescription, &o.metricDescription}) {
                if (!d->empty())
                    *d += list.empty() ? "." : "; given only with " + list + ".";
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

CalcResult RunCurve(const OptionValue& value, bool forPictures)
{
    BoxUnits units(ReadUnitSystem(value));
    CurveRecord record;
    const CurveField& vehicle = FieldOf(CurveInputs(), Quantity::Vehicle);
    if (const auto given = value(vehicle.option))
        record.m_vehicleType = ReadChoice(vehicle.option, *given, VehicleChoices(), "vehicle");
    for (const CurveField* f : CurveInputs()) {
        const auto given = f == &vehicle ? nullptr : value(f->option);
        if (!given)
            continue;
        if (IsReadOnlyFor(*f, record.m_vehicleType)) {
            const Choice& chosen = VehicleChoices()[record.m_vehicleType];
            std::string editable;
            for (std::size_t i = 0; i < VehicleChoices().size(); ++i) {
                if (!IsReadOnlyFor(*f, static_cast<std::int32_t>(i)))
                    editable = VehicleChoices()[i].name;
            }
            throw UsageError{f->option, std::string("the ") + f->label + " box is read-only for the " +
                                            Lowered(chosen.title) + "; give --vehicle " + editable + " to use it"};
        }
        std::visit(ReadInto<CurveRecord>{record, *f, units, *given}, f->member);
    }

    ActionMessages messages = MessagesIn(units.System());
    CurveSnapshot snapshot = ApplyCurve(std::move(record), messages);
    CalcResult result;
    result.results = std::move(snapshot.results);
    result.messages = std::move(snapshot.messages);
    result.turnsRight = snapshot.turnsRight;
    ShowInUnits(result, units);
    if (forPictures) {
        snapshot.results = result.results;
        snapshot.messages = result.messages;
        result.curve = std::move(snapshot);
    }
    return result;
}

// The boxes every dip run may fill in; the mode decides which are
// read-only. Check has no mode.
void ReadDipInputs(const OptionValue& value, DipDesignRecord& record, BoxUnits& units,
                   const std::vector<const DipField*>& fields, std::optional<std::int32_t> mode)
{
    for (const DipField* f : fields) {
        if (f->quantity == Quantity::Mode)
            continue;
        const auto given = value(f->option);
        if (!given)
            continue;
        if (mode && !TypedInEveryMode(*f) && IsReadOnlyFor(*f, *mode)) {
            std::string why = "the " + Lowered(f->label) + " box is read-only in " + ModeChoices()[*mode].title;
            if (*mode == IdealDesign && f->readOnlyWhy)
                why += std::string(", ") + f->readOnlyWhy;
            throw UsageError{f->option, why};
        }
        std::visit(ReadInto<DipDesignRecord>{record, *f, units, *given}, f->member);
    }
}

CalcResult DipResult(DipSnapshot&& snapshot, DipShown shown, BoxUnits& units, bool forPictures)
{
    CalcResult result;
    result.bottomsOut = snapshot.BottomsOut();
    result.results = std::move(snapshot.results);
    result.messages = std::move(snapshot.messages);
    ShowInUnits(result, units);
    if (forPictures) {
        result.dip = std::move(shown);
        result.dip->units = units.System();
    }
    return result;
}

CalcResult RunDip(const OptionValue& value, bool forPictures)
{
    const auto modeName = value("mode");
    if (!modeName)
        throw UsageError{"", "dip needs --mode vd1, vd2, existing or ideal"};
    BoxUnits units(ReadUnitSystem(value));
    DipDesignRecord record;
    record.m_designMode = ReadChoice("mode", *modeName, ModeChoices(), "mode");
    ReadDipInputs(value, record, units, DipInputs(), record.m_designMode);
    if (record.m_designMode == IdealDesign)
        FillIdealGrades(record);

    ActionMessages messages = MessagesIn(units.System());
    DipSnapshot snapshot = ApplyDip(std::move(record), messages);
    DipShown shown = forPictures ? ShownDip(snapshot.record, &snapshot, snapshot.check ? &*snapshot.check : nullptr)
                                 : DipShown{};
    return DipResult(std::move(snapshot), std::move(shown), units, forPictures);
}

CalcResult RunCheck(const OptionValue& value, bool forPictures)
{
    BoxUnits units(ReadUnitSystem(value));
    DipDesignRecord record;
    ReadDipInputs(value, record, units, CheckInputs(), std::nullopt);
    ActionMessages messages = MessagesIn(units.System());
    DipSnapshot snapshot = CheckDip(std::move(record), messages);
    DipShown shown = forPictures ? ShownDip(snapshot.record, nullptr, &*snapshot.check) : DipShown{};
    return DipResult(std::move(snapshot), std::move(shown), units, forPictures);
}

}  // namespace

const std::vector<CalcCommand>& CalcCommands()
{
    static const std::vector<CalcCommand> commands = {
        {"curve", "Horizontal curve: central angle, radius, off-tracking and lane width.",
         Options(CurveInputs(), VehicleChoices(), false), ResultFields(CurveFields()), RunCurve},
        {"dip", "Broad-based dip design in one of four modes.", Options(DipInputs(), ModeChoices(), true),
         ResultFields(DipFields()), RunDip},
        {"check", "Vehicle clearance check over a dip.", Options(CheckInputs(), std::vector<Choice>{}, true),
         ResultFields(DipFields()), RunCheck},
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
    for (std::size_t i = 0; i < command.options.size(); ++i) {
        if (name == ComparableName(command.options[i].name))
            return static_cast<int>(i);
    }
    return -1;
}

bool TakesOption(const CalcCommand& command, const std::string& name)
{
    for (const InputOption& o : command.options) {
        if (name == o.name)
            return true;
    }
    return false;
}
