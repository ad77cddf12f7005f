#include "cli/calc_commands.h"

#include "common/message_sink.h"
#include "common/number_text.h"
#include "curve/curve_record.h"
#include "dip/clearance_check.h"
#include "dip/dip_modes.h"
#include "dip/dip_record.h"
#include "dip/dip_solver.h"
#include "res/version.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 2;
const char* const kProgram = "trelvik-calc";

class CollectingSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

struct ResultBox {
    const char* key;
    const char* label;
    std::string text;
};

// A bad argument: one line on stderr, nothing on stdout.
struct UsageError {
    std::string text;
};

struct InputOption {
    const char* name;
    const char* valueName;
    const char* description;
};

UsageError BadValue(const QString& option, const QString& value, const char* why)
{
    return UsageError{std::string(kProgram) + ": --" + option.toStdString() + ": '" + value.toStdString() + "' " + why};
}

double ReadNumberOption(const QString& option, const QString& value)
{
    double number = 0;
    if (!ReadWholeNumber(value.toStdString(), number))
        throw BadValue(option, value, "is not a number");
    return number;
}

std::int32_t ReadIntegerOption(const QString& option, const QString& value)
{
    std::int32_t number = 0;
    if (!ReadWholeInteger(value.toStdString(), number))
        throw BadValue(option, value, "is not a whole number of degrees from -2147483648 to 2147483647");
    return number;
}

std::string ReadTextOption(const QString& option, const QString& value)
{
    const std::string text = value.toStdString();
    // A box without a leading number would quietly read as 0.
    if (!BeginsWithNumber(text))
        throw BadValue(option, value, "does not begin with a number");
    return text;
}

void AddOptions(QCommandLineParser& parser, const std::vector<InputOption>& options)
{
    for (const InputOption& o : options)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromLatin1(o.description),
                                            QString::fromLatin1(o.valueName)));
}

void Print(const std::vector<ResultBox>& boxes, const std::vector<std::string>& messages, bool json)
{
    if (json) {
        QJsonObject object;
        for (const ResultBox& box : boxes)
            object.insert(QString::fromLatin1(box.key), QString::fromStdString(box.text));
        QJsonArray shown;
        for (const std::string& m : messages)
            shown.append(QString::fromStdString(m));
        object.insert(QStringLiteral("messages"), shown);
        std::cout << QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
        return;
    }
    for (const ResultBox& box : boxes)
        std::cout << box.label << ": " << box.text << '\n';
    for (std::string m : messages) {
        // One line per message; the corner message breaks its line before a blank.
        for (std::size_t at; (at = m.find('\n')) != std::string::npos;)
            m.erase(at, 1);
        std::cout << "Message: " << m << '\n';
    }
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

std::vector<ResultBox> CurveBoxes(const CurveRecord& r)
{
    return {
        {"central_angle", "Central angle", r.m_centralAngleText},
        {"radius", "Radius of the curve", r.m_radiusText},
        {"effective_length", "Effective vehicle length", r.m_effectiveLengthText},
        {"off_tracking", "Off-tracking", r.m_offTrackingText},
        {"max_lane_width", "Maximum lane width", r.m_maxLaneWidthText},
    };
}

void RunCurve(const QCommandLineParser& parser, bool json)
{
    CurveRecord record;
    if (parser.isSet("vehicle")) {
        const QString vehicle = parser.value("vehicle");
        if (vehicle == "tractor-trailer")
            record.m_vehicleType = StandardTractorTrailer;
        else if (vehicle == "stinger")
            record.m_vehicleType = StingerLogTruck;
        else
            throw BadValue("vehicle", vehicle, "is not a vehicle: use tractor-trailer or stinger");
    }
    if (parser.isSet("length3") && record.m_vehicleType != StingerLogTruck)
        throw UsageError{std::string(kProgram) +
                         ": --length3: the Length 3 box is read-only for the standard tractor-trailer; "
                         "give --vehicle stinger to use it"};
    if (parser.isSet("foresight"))
        record.m_foresightAzimuth = ReadIntegerOption("foresight", parser.value("foresight"));
    if (parser.isSet("backsight"))
        record.m_backsightAzimuth = ReadIntegerOption("backsight", parser.value("backsight"));
    const std::pair<const char*, double*> lengths[] = {
        {"curve-length", &record.m_curveLength},
        {"length1", &record.m_length1},
        {"length2", &record.m_length2},
        {"length3", &record.m_length3},
    };
    for (const auto& [name, member] : lengths) {
        if (parser.isSet(name))
            *member = ReadNumberOption(name, parser.value(name));
    }

    CollectingSink messages;
    const CurveRecord before = record;
    // Without a curve the page keeps showing what it showed before.
    const bool showAgain = record.ComputeCurve(messages);
    Print(CurveBoxes(showAgain ? record : before), messages.shown, json);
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

std::vector<ResultBox> DipBoxes(const DipDesignRecord& r)
{
    return {
        {"approach_distance", "Approach distance", r.m_approachDistanceText},
        {"approach_grade", "Approach grade", r.m_approachGradeText},
        {"reverse_slope_distance", "Reverse slope distance", r.m_reverseSlopeDistanceText},
        {"reverse_grade", "Reverse grade", r.m_reverseGradeText},
        {"tangent_distance", "Reverse slope distance, tangent to tangent", r.m_tangentDistanceText},
        {"actual_dip_depth", "Actual dip depth", r.m_actualDipDepthText},
        {"cut_depth", "Cut depth", r.m_cutDepthText},
        {"min_clearance", "Minimum clearance, in inches", r.m_minClearanceText},
        {"contact_distance", "Distance from the front wheel to the point of contact", r.m_contactDistanceText},
    };
}

// The boxes every dip run may fill in; the mode decides which of the mode
// boxes are read-only.
void ReadDipInputs(const QCommandLineParser& parser, DipDesignRecord& record, const ModeChoice* mode)
{
    // Only the options given: check defines fewer than dip.
    const QStringList given = parser.optionNames();
    for (const DipTextOption& o : kDipTextOptions) {
        if (!given.contains(QString::fromLatin1(o.name)))
            continue;
        if (mode && o.box && IsModeBoxReadOnly(mode->mode, *o.box)) {
            std::string why = std::string(kProgram) + ": --" + o.name + ": the " + o.boxName +
                              " box is read-only in " + mode->title;
            if (mode->mode == IdealDesign && *o.box == ModeBox::ApproachGrade)
                why += ", where it is 1.2 times the design grade";
            else if (mode->mode == IdealDesign && *o.box == ModeBox::ReverseGrade)
                why += ", where it is 3.0%";
            throw UsageError{why};
        }
        record.*o.member = ReadTextOption(o.name, parser.value(o.name));
    }
    if (parser.isSet("vehicle-length"))
        record.m_vehicleLength = ReadNumberOption("vehicle-length", parser.value("vehicle-length"));
    if (parser.isSet("vehicle-clearance"))
        record.m_vehicleClearance = ReadNumberOption("vehicle-clearance", parser.value("vehicle-clearance"));
}

void RunDip(const QCommandLineParser& parser, bool json)
{
    if (!parser.isSet("mode"))
        throw UsageError{std::string(kProgram) + ": dip needs --mode vd1, vd2, existing or ideal"};
    const QString modeName = parser.value("mode");
    const ModeChoice* mode = nullptr;
    for (const ModeChoice& m : kModes) {
        if (modeName == m.name)
            mode = &m;
    }
    if (!mode)
        throw BadValue("mode", modeName, "is not a mode: use vd1, vd2, existing or ideal");

    DipDesignRecord record;
    record.m_designMode = mode->mode;
    // The design grade is typed in every mode; Existing Dip/Clearance
    // Checking designs with it although its box is read-only there.
    if (parser.isSet("design-grade"))
        record.m_designGrade = ReadNumberOption("design-grade", parser.value("design-grade"));
    ReadDipInputs(parser, record, mode);
    if (mode->mode == IdealDesign)
        FillIdealGrades(record);

    CollectingSink messages;
    record.ParseDipInputs();
    DipSolver(record, messages).RunSelectedMode([&] { CheckClearanceOnRecord(record, messages); });
    Print(DipBoxes(record), messages.shown, json);
}

void RunCheck(const QCommandLineParser& parser, bool json)
{
    DipDesignRecord record;
    ReadDipInputs(parser, record, nullptr);
    CollectingSink messages;
    CheckClearanceOnRecord(record, messages);
    Print(DipBoxes(record), messages.shown, json);
}

struct Command {
    const char* name;
    const char* summary;
    const std::vector<InputOption>* options;
    void (*run)(const QCommandLineParser&, bool json);
};

const Command kCommands[] = {
    {"curve", "Horizontal curve: central angle, radius, off-tracking and lane width.", &kCurveOptions, RunCurve},
    {"dip", "Broad-based dip design in one of four modes.", &kDipOptions, RunDip},
    {"check", "Vehicle clearance check over a dip.", &kCheckOptions, RunCheck},
};

std::string OverallHelp()
{
    std::string text = std::string("Usage: ") + kProgram + " COMMAND [options]\n\n"
        "Road design calculators for low-volume roads. Each command prints what the\n"
        "result boxes of its page show after Apply (or Check), then every message.\n\nCommands:\n";
    for (const Command& c : kCommands)
        text += std::string("  ") + c.name + std::string(8 - std::string(c.name).size(), ' ') + c.summary + "\n";
    text += std::string("\nOptions:\n  -h, --help     Show this help, or a command's help after its name.\n"
                        "  -v, --version  Show the version.\n\n") +
            "Run '" + kProgram + " COMMAND --help' for the options of a command.\n";
    return text;
}

}  // namespace

int RunCalcCommand(const QStringList& arguments)
{
    const QString first = arguments.value(1);
    if (first == "-h" || first == "--help") {
        std::cout << OverallHelp();
        return 0;
    }
    if (first == "-v" || first == "--version") {
        std::cout << kProgram << ' ' << kTrelvikVersion << '\n';
        return 0;
    }
    const Command* command = nullptr;
    for (const Command& c : kCommands) {
        if (first == c.name)
            command = &c;
    }
    if (!command) {
        std::cerr << kProgram << ": "
                  << (first.isEmpty() ? std::string("a command is needed: curve, dip or check")
                                      : "'" + first.toStdString() + "' is not a command: use curve, dip or check")
                  << '\n';
        return kUsageError;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(command->summary));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption version({"v", "version"}, "Show the version.");
    const QCommandLineOption json("json", "Print the results as one JSON object.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(json);
    AddOptions(parser, *command->options);

    QStringList commandArguments = arguments.mid(2);
    commandArguments.prepend(QString::fromLatin1(kProgram) + ' ' + command->name);
    if (!parser.parse(commandArguments)) {
        std::cerr << kProgram << ' ' << command->name << ": " << parser.errorText().toStdString() << '\n';
        return kUsageError;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(0, text.indexOf('\n'), QStringLiteral("Usage: %1 %2 [options]").arg(kProgram, command->name));
        std::cout << text.toStdString();
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << kProgram << ' ' << kTrelvikVersion << '\n';
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::cerr << kProgram << ' ' << command->name << ": unexpected argument '"
                  << parser.positionalArguments().first().toStdString() << "'\n";
        return kUsageError;
    }
    try {
        command->run(parser, parser.isSet(json));
    } catch (const UsageError& error) {
        std::cerr << error.text << '\n';
        return kUsageError;
    }
    return 0;
}
