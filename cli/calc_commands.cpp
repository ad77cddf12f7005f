/*
 * Turns the words of a command line into one run of a calculator and an exit status.
 * RunCalcCommand picks the command or a help text, then RunCommand or RunOpenCommand parses the
 * options into GivenOptions, checks which go together, computes, prints, and writes the requested
 * files. Bad usage is thrown as a UsageError from any depth and caught in one place, while a file
 * that fails is reported where it happens and returned as a status. The vehicle settings behind
 * CalcVehicles() are not passed along as arguments, so they have to be set before anything is
 * computed.
 */
#include "cli/calc_commands.h"

#include "cli/batch.h"
#include "cli/batch_workers.h"
#include "cli/calc_files.h"
#include "cli/calc_output.h"
#include "cli/calc_runs.h"
#include "cli/calc_vehicles.h"
#include "cli/landxml_road.h"
#include "core/design/design_file.h"
#include "core/files/input_file.h"
#include "core/files/output_file.h"
#include "core/sheet/sheet_design.h"
#include "res/version.h"

#include <QJsonDocument>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The exit status of any UsageError that reaches RunCalcCommand; a file or standard output that
// fails gives kFileError instead.
constexpr int kUsageError = 2;
constexpr int kFileError = 1;
// The longest line HelpTable wraps to, in characters. A single word too long for its column still
// goes out whole.
constexpr std::size_t kHelpWidth = 79;

// Options every command takes besides its inputs.
struct OutputOption {
    // Written without dashes, as ParseOptions compares it after taking them off the typed word.
    const char* name;
    const char* valueName;  // nullptr: a switch
    const char* description;
    // In one system, for --help with --units; nullptr: the same as description.
    const char* usDescription = nullptr;
    const char* metricDescription = nullptr;

    // With no system given neither comparison holds, so the general text is used. It is also the
    // fallback for an option that has no text of its own for the system.
    const char* DescriptionIn(std::optional<UnitSystem> system) const
    {
        if (system == UnitSystem::UsCustomary && usDescription)
            return usDescription;
        if (system == UnitSystem::Metric && metricDescription)
            return metricDescription;
        return description;
    }
};

// Both the parser and the help texts read this table, so a new entry is at once accepted by
// ParseOptions for every command. Where it makes no sense it has to be refused by hand: in
// RunCommand, in RunLandXmlCommand's list, or by leaving it out of OpenTakes. Entries that stop
// early leave their last members null.
const OutputOption kOutputOptions[] = {
    {"json", nullptr, "Print the results as one JSON object."},
    {"numbers", nullptr,
     "With --csv or --json: each result as a plain number, its unit in its name (radius_ft, min_clearance_in; "
     "with --units metric radius_m, min_clearance_mm).",
     "With --csv or --json: each result as a plain number, its unit in its name (radius_ft, min_clearance_in).",
     "With --csv or --json: each result as a plain number, its unit in its name (radius_m, min_clearance_mm)."},
    {"png", "FILE", "Also write the command's drawing as a PNG image."},
    {"svg", "FILE", "Also write the command's drawing as an SVG drawing."},
    {"dxf", "FILE",
     "Also write the command's drawing as an R12 DXF for CAD: a layer per role, in feet (metres with --units metric) "
     "with the PI (or the start of the approach) at 0,0.",
     "Also write the command's drawing as an R12 DXF for CAD: a layer per role, in feet with the PI (or the start of "
     "the approach) at 0,0.",
     "Also write the command's drawing as an R12 DXF for CAD: a layer per role, in metres with the PI (or the start "
     "of the approach) at 0,0."},
    {"size", "WxH", "Size of the --png in pixels (default 1500x975) or the --svg in points (default 720x468)."},
    {"pdf", "FILE", "Also write the command's report as a PDF: one page, or more when its texts need them."},
    {"paper", "SIZE", "Paper of the PDF report: letter or a4 (default: letter with --units us, a4 with --units metric).",
     "Paper of the PDF report: letter (default) or a4.", "Paper of the PDF report: letter or a4 (default)."},
    {"orientation", "WAY", "Orientation of the PDF report's pages: portrait (default) or landscape."},
    {"save", "FILE",
     "Also save the design as a design file (.trelvik): every box, the units, the title block and what the run "
     "computed, for trelvik-calc open, the program and the browser file."},
    {"project", "TEXT", "The report's project, for its title block."},
    {"road", "TEXT", "The report's road."},
    {"site", "TEXT", "The report's site or station."},
    {"designer", "NAME", "Who designed it, for the report."},
    {"checker", "NAME", "Who checked it, for the report."},
    {"notes", "TEXT", "Notes for the report's title block."},
    {"csv", "FILE", "Compute every row of a CSV file of inputs (- reads standard input); see CSV FILES in trelvik-calc(1)."},
    {"landxml", "FILE",
     "With curve: compute every curve of a LandXML file's alignments, each from its own radius and central angle; "
     "one row per curve, as --csv writes them (--json: JSON Lines)."},
    {"alignment", "NAME", "With --landxml: only the alignment of this name."},
    {"output", "FILE", "Write the --csv results to this file (- is standard output) instead of standard output."},
    {"delimiter", "CHAR", "The --csv file's delimiter: , ; or tab (default: found from its header row)."},
    {"jobs", "N",
     "Compute the --csv rows on N threads at once (default: the hardware threads, at most 8; 1 computes them one "
     "after another). The output is the same for every N."},
    {"vehicles", "FILE", "Add the design vehicles of this vehicle file (JSON) to the library's."},
    {"no-simulation", nullptr, "Skip the simulated swept path of a curve (its --json keys and --swept-path columns)."},
    {"swept-path", nullptr,
     "With --csv: add the simulated swept path's columns (simulated_off_tracking, simulated_off_tracking_at, "
     "steady_state_off_tracking, swept_width, simulation) after the result columns."},
};

struct HelpRow {
    std::string names;
    std::string description;
};

// Rows of names and descriptions, the descriptions wrapped in one column.
std::string HelpTable(const std::vector<HelpRow>& rows)
{
    // The longest name sets the column for the whole table, so it must be known before the first
    // row is written.
    std::size_t widest = 0;
    for (const HelpRow& row : rows)
        widest = std::max(widest, row.names.size());
    // Two spaces before the name and two after the longest one: with a widest name of 12
    // characters, descriptions start after 16.
    const std::size_t indent = 2 + widest + 2;
    std::string text;
    for (const HelpRow& row : rows) {
        std::string line = "  " + row.names + std::string(widest - row.names.size() + 2, ' ');
        std::istringstream words(row.description);
        // False at the start of each line, so its first word gets no space before it and is placed
        // without a width check. Without this a word wider than the column would break the line
        // again and again.
        bool lineHasWord = false;
        for (std::string word; words >> word;) {
            // The 1 is the space before the word. A line of 70 characters takes a word of 8, which
            // makes 79, and wraps before one of 9.
            if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
                text += line + "\n";
                line = std::string(indent, ' ');
                lineHasWord = false;
            }
            line += (lineHasWord ? " " : "") + word;
            lineHasWord = true;
        }
        text += line + "\n";
    }
    return text;
}

std::string OverallHelp()
{
    std::string text = std::string("Usage: ") + kProgram + " COMMAND [options]\n\n"
        "Road design calculators for low-volume roads. Each command prints what the\n"
        "result boxes of its page show after Apply (or Check), then every message.\n\nCommands:\n";
    std::vector<HelpRow> commands;
    for (const CalcCommand& c : CalcCommands())
        commands.push_back({c.name, c.summary});
    // RunCalcCommand handles open and vehicles itself, before it looks in the table of commands,
    // so they are added to the list by hand.
    commands.push_back({"open", "Open a design file (.trelvik) and compute it again."});
    commands.push_back({"vehicles", "The design vehicles: their lengths, what each measures, and their sources."});
    text += HelpTable(commands);
    text += "\nOptions:\n" + HelpTable({{"-h, --help", "Show this help, or a command's help after its name."},
                                         {"-v, --version", "Show the version and the licence."}});
    text += std::string("\nRun '") + kProgram + " COMMAND --help' or '" + kProgram +
            " help COMMAND' for the options of a command.\n"
            "More in 'man trelvik-calc' and in the user's guide, " TRELVIK_GUIDE ".\n";
    return text;
}

// With a unit system, each length's unit in that system only.
std::string CommandHelp(const CalcCommand& command, std::optional<UnitSystem> system = std::nullopt)
{
    std::vector<HelpRow> rows = {{"-h, --help", "Show this help."}, {"-v, --version", "Show the version and the licence."}};
    for (const InputOption& o : command.options)
        rows.push_back({std::string("--") + o.name + " <" + o.valueName + ">", o.DescriptionIn(system)});
    for (const OutputOption& o : kOutputOptions) {
        // A road's alignments are curves.
        const bool roadOnly = std::strcmp(o.name, "landxml") == 0 || std::strcmp(o.name, "alignment") == 0;
        // This only hides the two options from the other commands' help. The parser still knows
        // them, and the run refuses them with a message that says where they belong.
        if (roadOnly && std::strcmp(command.name, "curve") != 0)
            continue;
        rows.push_back({std::string("--") + o.name + (o.valueName ? std::string(" <") + o.valueName + ">" : ""),
                        o.DescriptionIn(system)});
    }
    return std::string("Usage: ") + kProgram + " " + command.name + " [options]\n" + command.summary +
           "\n\nOptions:\n" + HelpTable(rows);
}

// What a command line gave: each option once, by its name without dashes.
struct GivenOptions {
    std::map<std::string, std::string> values;  // a switch has an empty value
    bool help = false;
    bool version = false;

    // Tells a switch that was given from one that was not, since the stored value of a switch is
    // empty either way one looks at it.
    bool Has(const std::string& name) const { return values.count(name) > 0; }
    // Throws std::out_of_range for an option that was not given, so callers ask Has first.
    const std::string& Value(const std::string& name) const { return values.at(name); }
};

// The name of an option as typed: "--name" or "-name", before any "=".
std::string TypedName(const std::string& argument)
{
    // Cuts at the first '=' only: "--notes=a=b" gives "--notes", and the value keeps its own '='.
    // Without one, find returns npos and the whole word is the name.
    return argument.substr(0, argument.find('='));
}

GivenOptions ParseOptions(const CalcCommand& command, const std::vector<std::string>& arguments)
{
    // Walks the words once, moving past a second word when an option takes its value from there.
    // "--size=600x400" and "--size 600x400" store the same text under "size". Values are not
    // checked here; the functions that use them do that.
    GivenOptions given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is refused as an option, yet works as a value, as in "--csv -", because the
        // value is taken further down without passing this test.
        if (argument.size() < 2 || argument[0] != '-')
            throw UsageError{"", "unexpected argument '" + argument + "'"};
        const std::string typed = TypedName(argument);
        // One dash or two lead to the same name. For a word such as "-=x" typed is just "-", and
        // typed[1] is then the string's closing null character, which may be read.
        const std::string name = typed.substr(typed[1] == '-' ? 2 : 1);
        const bool inline_ = typed.size() < argument.size();
        // Help and version are kept as flags outside values, so they may be repeated and are not
        // caught by the test for options given twice.
        if (name == "h" || name == "help" || name == "v" || name == "version") {
            if (inline_)
                throw UsageError{"", typed + " takes no value"};
            (name[0] == 'h' ? given.help : given.version) = true;
            continue;
        }
        bool known = false, takesValue = false;
        // An input option of a command takes a value without exception; only the output options
        // have switches.
        for (const InputOption& o : command.options) {
            if (name == o.name)
                known = takesValue = true;
        }
        for (const OutputOption& o : kOutputOptions) {
            if (name == o.name) {
                known = true;
                takesValue = o.valueName != nullptr;
            }
        }
        if (!known)
            throw UsageError{"", "unknown option '" + typed + "'"};
        // The name is compared without its dashes, so "-json --json" counts as twice.
        if (given.Has(name))
            throw UsageError{"", typed + " is given twice"};
        if (!takesValue && inline_)
            throw UsageError{"", typed + " takes no value"};
        // Only the end of the line counts as a missing value. The next word is taken whatever it
        // looks like, so that a negative number or "-" can be a value.
        if (takesValue && !inline_ && i + 1 == arguments.size())
            throw UsageError{"", typed + " needs a value"};
        // The + 1 steps over the '='; "--output=" therefore gives an empty value and does not use
        // up the next word. In the other form ++i moves the loop past the word it takes.
        given.values[name] = !takesValue ? std::string() : inline_ ? argument.substr(typed.size() + 1) : arguments[++i];
    }
    return given;
}

RequestedFiles ReadRequestedFiles(const GivenOptions& given)
{
    // Checks the options about pictures, the report and its title block against one another before
    // anything is computed, so a wrong combination ends the run with no file written by it.
    RequestedFiles files;
    // The pairs are copies, but each holds a pointer to a member of files, so the assignment
    // reaches the real one.
    for (auto [name, file] : {std::pair{"png", &files.png}, std::pair{"svg", &files.svg}, std::pair{"dxf", &files.dxf},
                              std::pair{"pdf", &files.pdf}}) {
        if (given.Has(name))
            *file = QString::fromStdString(given.Value(name));
    }
    if (given.Has("size")) {
        if (!files.png && !files.svg)
            throw UsageError{"", "--size goes with --png or --svg"};
        const QString text = QString::fromStdString(given.Value("size"));
        // Lower case first, so "1500X975" works too. Anything but two parts leaves both flags
        // false and is refused below, as are "1500" and "1x2x3".
        const QStringList parts = text.toLower().split(QLatin1Char('x'));
        bool wide = false, high = false;
        const int width = parts.size() == 2 ? parts[0].toInt(&wide) : 0;
        const int height = parts.size() == 2 ? parts[1].toInt(&high) : 0;
        // Big enough for the labels, small enough for memory.
        if (!wide || !high || width < 600 || height < 400 || width > 10000 || height > 10000)
            throw UsageError{"size", "'" + given.Value("size") +
                                         "' is not a size: give WIDTHxHEIGHT, from 600x400 to 10000x10000"};
        files.size = QSize(width, height);
    }
    // Member pointers let one loop check and fill all the texts of the title block; the names must
    // match those in kOutputOptions.
    const std::pair<const char*, QString ReportTitle::*> title[] = {
        {"project", &ReportTitle::project}, {"road", &ReportTitle::road},       {"site", &ReportTitle::site},
        {"designer", &ReportTitle::designer}, {"checker", &ReportTitle::checker}, {"notes", &ReportTitle::notes},
    };
    for (const auto& [name, member] : title) {
        if (!given.Has(name))
            continue;
        // A design file keeps the title block too.
        if (!files.pdf && !given.Has("save"))
            throw UsageError{"", std::string("--") + name + " goes with --pdf or --save"};
        files.title.*member = QString::fromStdString(given.Value(name));
    }
    if (given.Has("paper")) {
        if (!files.pdf)
            throw UsageError{"", "--paper goes with --pdf"};
        // Stays unset when the option is missing, because the default depends on the unit system.
        // The batch and LandXML runs fill it in with PaperFor.
        files.paper = PaperNamed(given.Value("paper"));
        if (!files.paper)
            throw UsageError{"paper", "'" + given.Value("paper") + "' is not a paper: use letter or a4"};
    }
    if (given.Has("orientation")) {
        if (!files.pdf)
            throw UsageError{"", "--orientation goes with --pdf"};
        const std::optional<PaperOrientation> orientation = OrientationNamed(given.Value("orientation"));
        if (!orientation)
            throw UsageError{"orientation",
                             "'" + given.Value("orientation") + "' is not an orientation: use portrait or landscape"};
        files.orientation = *orientation;
    }
    return files;
}

// Enough for any machine's cores; more would only hold more rows in memory.
constexpr int kMostJobs = 64;

int ReadJobs(const std::string& text)
{
    // from_chars takes no leading space and no plus sign, and stops at the first character that is
    // not a digit. "4x" is caught because read.ptr falls short of the end, and a number too large
    // for an int sets read.ec.
    int jobs = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, jobs);
    if (text.empty() || read.ec != std::errc() || read.ptr != end || jobs < 1 || jobs > kMostJobs)
        throw UsageError{"jobs", "'" + text + "' is not a number of jobs: give a whole number from 1 to " +
                                     std::to_string(kMostJobs)};
    return jobs;
}

char ReadDelimiter(const std::string& text)
{
    // Shells make a real tab awkward to type, so the word works as well. Case does not matter:
    // "TAB" and "Semicolon" are accepted.
    const std::pair<const char*, char> kNames[] = {{",", ','}, {";", ';'}, {"\t", '\t'}, {"tab", '\t'},
                                                   {"comma", ','}, {"semicolon", ';'}};
    for (const auto& [name, delimiter] : kNames) {
        if (QString::fromStdString(text).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return delimiter;
    }
    throw UsageError{"delimiter", "'" + text + "' is not a delimiter: use , ; or tab"};
}

// The version and the licence, as --version prints them.
std::string VersionText() { return std::string(kProgram) + ' ' + kTrelvikFileVersion + '\n' + kTrelvikLicence + '\n'; }

// Standard output is checked like any file: a full disk is a failure.
int Print(const std::string& text)
{
    // The text below goes straight to the descriptor, past the stream's buffer; anything still
    // held in std::cout would otherwise come out after it.
    std::cout.flush();
    if (WriteAll(STDOUT_FILENO, text.data(), text.size()))
        return 0;
    Complain("standard output", std::strerror(errno));
    return kFileError;
}

// The title block a run's options give.
DesignAround AroundOfRun(const ReportTitle& title)
{
    // Only the four texts that the whole design shares go in here. Site and notes are kept apart
    // for the curve and the dip, so RunCommand adds them once it knows the command.
    DesignAround around;
    around.titleBlock = {title.project.toStdString(), title.road.toStdString(), title.designer.toStdString(),
                         title.checker.toStdString()};
    return around;
}

// Writes the sheet's design whole, or says why not on stderr.
bool SaveDesign(const std::string& path, const SheetModel& sheet, const DesignAround& around)
{
    // The whole text is made in memory before the file is touched.
    const std::string text = WriteDesignFile(DesignOf(sheet, around));
    std::string why;
    if (WriteWholeFile(path, text.data(), text.size(), &why))
        return true;
    Complain(path, why);
    return false;
}

// The output options open takes: its printing, its pictures and report,
// and its design file.
bool OpenTakes(const char* name)
{
    // RunOpenCommand refuses what is not listed here and OpenHelp leaves it out, so the help and
    // the refusals cannot drift apart. An output option added to kOutputOptions is refused by open
    // until it is named here too.
    for (const char* taken : {"json", "numbers", "png", "svg", "dxf", "size", "pdf", "paper", "orientation", "save",
                              "project", "road", "site", "designer", "checker", "notes", "no-simulation"}) {
        if (std::strcmp(name, taken) == 0)
            return true;
    }
    return false;
}

int RunLandXmlCommand(const CalcCommand& command, const GivenOptions& given, const OptionValue& value)
{
    if (std::string(command.name) != "curve")
        throw UsageError{"", "--landxml goes with curve"};
    // The parser accepts these for every command, so each is refused by name here instead of being
    // silently ignored.
    for (const char* other : {"csv", "png", "svg", "size", "numbers", "delimiter", "jobs", "swept-path", "save"}) {
        if (given.Has(other))
            throw UsageError{"", std::string("--landxml does not take --") + other};
    }
    // Filled by position: the file, then whether JSON is wanted, then the command line's values.
    // The optional members start empty and are set below from the options given.
    LandXmlRequest request{given.Value("landxml"), std::nullopt, std::nullopt, given.Has("json"), value, std::nullopt,
                           std::nullopt};
    if (given.Has("alignment"))
        request.alignment = given.Value("alignment");
    const RequestedFiles files = ReadRequestedFiles(given);
    request.pdf = files.pdf;
    request.dxf = files.dxf;
    request.title = files.title;
    request.paper = files.paper.value_or(PaperFor(ReadUnitSystem(value)));
    request.orientation = files.orientation;
    if (given.Has("output"))
        request.output = given.Value("output");
    return RunLandXml(request);
}

int RunCommand(const CalcCommand& command, const std::vector<std::string>& arguments)
{
    // Help and version are answered first, before any check of which options go together, so
    // "--help" works beside options that a run would refuse.
    const GivenOptions given = ParseOptions(command, arguments);
    if (given.help) {
        const auto lookup = [&given](const char* name) -> const std::string* {
            const auto found = given.values.find(name);
            return found == given.values.end() ? nullptr : &found->second;
        };
        // Units are read only when given, because without them each description names both
        // systems. The lookup here is not limited to the command's own options.
        return Print(given.Has("units") ? CommandHelp(command, ReadUnitSystem(OptionValue(lookup))) : CommandHelp(command));
    }
    if (given.version)
        return Print(VersionText());

    // Check asks for the dip's options too; it takes fewer.
    const auto lookup = [&given, &command](const char* name) -> const std::string* {
        if (!TakesOption(command, name))
            return nullptr;
        // The pointers lead into given.values, so given has to stay alive and unchanged for as
        // long as value is in use, which includes the whole of a batch.
        const auto found = given.values.find(name);
        return found == given.values.end() ? nullptr : &found->second;
    };
    const OptionValue value(lookup);
    const bool json = given.Has("json"), numbers = given.Has("numbers");
    if (given.Has("swept-path") && !given.Has("csv"))
        throw UsageError{"", "--swept-path goes with --csv"};
    // Set on each run, before the vehicle file, the batch or command.run, which receive no
    // argument for them.
    CalcVehicles().simulate = !given.Has("no-simulation");
    CalcVehicles().sweptColumns = given.Has("swept-path");
    // Comes ahead of every branch that computes, so that a run can name a vehicle from the file.
    if (given.Has("vehicles") && !AddVehicleFile(given.Value("vehicles")))
        return kFileError;
    // Leaves before the simulation is narrowed to --json and --swept-path below; up to this point
    // only --no-simulation has turned it off.
    if (given.Has("landxml"))
        return RunLandXmlCommand(command, given, value);
    // A run's simulated figures are printed by --json (a batch's JSON Lines)
    // and the --swept-path columns alone; a picture or a report drives the
    // vehicle for its own plan. A plain CSV or text run is spared the drive.
    if (!json && !given.Has("swept-path"))
        CalcVehicles().simulate = false;
    // A run with --landxml has already returned, so the option has nothing to select from here on.
    if (given.Has("alignment"))
        throw UsageError{"", "--alignment goes with --landxml"};
    if (given.Has("csv")) {
        if (given.Has("png") || given.Has("svg") || given.Has("dxf"))
            throw UsageError{"", "--csv writes no pictures; leave out --png, --svg and --dxf (--pdf writes its report)"};
        if (given.Has("save"))
            throw UsageError{"", "--csv saves no design file; leave out --save"};
        const RequestedFiles files = ReadRequestedFiles(given);
        // Filled by position in the order of BatchRequest's members, so a member added among them
        // must be added here too. The two empty ones are the output and the delimiter, set below
        // when given; an empty delimiter means it is found from the header row.
        BatchRequest batch{&command, given.Value("csv"), std::nullopt, json, numbers, std::nullopt,
                           value, files.pdf, files.paper.value_or(PaperFor(ReadUnitSystem(value))),
                           files.orientation, files.title};
        if (given.Has("output"))
            batch.output = given.Value("output");
        if (given.Has("delimiter"))
            batch.delimiter = ReadDelimiter(given.Value("delimiter"));
        // BatchRequest starts at one job, but a command line without --jobs gets a thread per
        // usable processor, up to 8.
        batch.jobs = given.Has("jobs") ? ReadJobs(given.Value("jobs")) : DefaultBatchJobs();
        return RunBatch(batch);
    }
    // Reached only without --csv and --landxml, so none of these has anything to act on.
    for (const char* batchOnly : {"output", "delimiter", "jobs"}) {
        if (given.Has(batchOnly))
            throw UsageError{"", std::string("--") + batchOnly + " goes with --csv"};
    }
    if (numbers && !json)
        throw UsageError{"", "--numbers goes with --csv or --json"};
    const RequestedFiles files = ReadRequestedFiles(given);
    const CalcResult result = command.run(value, files.Any());
    // The text is collected first and then written in one go by Print, which can tell whether all
    // of it went out.
    std::ostringstream out;
    if (json)
        out << QJsonDocument(ResultJson(result, numbers)).toJson(QJsonDocument::Indented).toStdString();
    else
        PrintResult(out, result);
    // The results are printed before any file is written, and a failure here is only remembered,
    // so the pictures, the report and the design are still written.
    const int printed = Print(out.str());
    bool written = !files.Any() || WriteRequestedFiles(result, files);
    if (given.Has("save") && result.sheet) {
        DesignAround around = AroundOfRun(files.title);
        // The design keeps a site, notes and a vehicle for each of its two calculators. The
        // commands dip and check both use the dip's side, though the vehicle goes to the check.
        const bool curve = std::strcmp(command.name, "curve") == 0;
        (curve ? around.curveSite : around.dipSite) = files.title.site.toStdString();
        (curve ? around.curveNotes : around.dipNotes) = files.title.notes.toStdString();
        // Null when the option was not given or the command does not take it; the design's text
        // then stays empty.
        if (const std::string* station = value(kPiStationOption))
            around.piStation.text = *station;
        if (const std::string* vehicle = value(kDesignVehicleOption))
            (curve ? around.curveVehicle : around.checkVehicle) = *vehicle;
        // SaveDesign stands first so that it runs even when a picture has failed; the other way
        // round && would skip it.
        written = SaveDesign(given.Value("save"), *result.sheet, around) && written;
    }
    // A failed file gives 1 whatever was printed; otherwise the status of the printing decides.
    return written ? printed : kFileError;
}

// The options of open, beside the output options.
const CalcCommand& OpenCommand()
{
    // Exists so that ParseOptions and OpenHelp can treat open like the other commands. It has no
    // function to run: RunOpenCommand does the work, and command.run must not be called on it.
    static const CalcCommand open{
        "open", "Open a design file (.trelvik) and compute it again, as the program does.",
        {{"units", "SYSTEM", "Show the design in this unit system: us or metric (default: the design's own)."},
         {"page", "PAGE",
          "The calculator to print and draw: curve (or plan) or dip (or profile); default: the design's page "
          "in front."}},
        {},
        nullptr};
    return open;
}

std::string OpenHelp()
{
    std::vector<HelpRow> rows = {{"-h, --help", "Show this help."}};
    for (const InputOption& o : OpenCommand().options)
        rows.push_back({std::string("--") + o.name + " <" + o.valueName + ">", o.description});
    for (const OutputOption& o : kOutputOptions) {
        if (OpenTakes(o.name))
            rows.push_back({std::string("--") + o.name + (o.valueName ? std::string(" <") + o.valueName + ">" : ""),
                            o.description});
    }
    return std::string("Usage: ") + kProgram + " open FILE.trelvik [options]\n" + OpenCommand().summary +
           "\nIt prints the results of its curve or its dip as the command curve, dip or check does, with one "
           "message more when the results stored in the file differ from this version's.\n\nOptions:\n" +
           HelpTable(rows);
}

int RunOpenCommand(const std::vector<std::string>& words)
{
    // Looked at before the words are parsed, as the first word is otherwise taken for the design
    // file.
    if (!words.empty() && (words[0] == "-h" || words[0] == "--help"))
        return Print(OpenHelp());
    // The file has to come before the options: "open --json a.trelvik" is refused here, since the
    // first word starts with a dash.
    if (words.empty() || words[0].empty() || words[0][0] == '-')
        throw UsageError{"", "open needs a design file: trelvik-calc open FILE.trelvik"};
    const std::string& path = words[0];
    const GivenOptions given = ParseOptions(OpenCommand(), std::vector<std::string>(words.begin() + 1, words.end()));
    if (given.help)
        return Print(OpenHelp());
    if (given.version)
        return Print(VersionText());
    // ParseOptions accepts every output option, so those that open has no use for, such as --csv
    // or --jobs, are sorted out afterwards.
    for (const auto& [name, text] : given.values) {
        if (name != "units" && name != "page" && !OpenTakes(name.c_str()))
            throw UsageError{"", "open does not take --" + name};
    }
    if (given.Has("numbers") && !given.Has("json"))
        throw UsageError{"", "--numbers goes with --json"};
    const auto lookup = [&given](const char* name) -> const std::string* {
        const auto found = given.values.find(name);
        return found == given.values.end() ? nullptr : &found->second;
    };
    // Left empty when not given, which keeps the design in its own units instead of falling back
    // to a default system.
    const std::optional<UnitSystem> units =
        given.Has("units") ? std::optional<UnitSystem>(ReadUnitSystem(OptionValue(lookup))) : std::nullopt;
    std::optional<SheetPage> page;
    if (given.Has("page")) {
        page = SheetPageNamed(given.Value("page"));
        if (!page)
            throw UsageError{"page", "'" + given.Value("page") + "' is not a page: use curve, dip, plan or profile"};
    }
    // Checked before the design is read, so a mistake in the options is reported without opening
    // the file.
    RequestedFiles files = ReadRequestedFiles(given);
    // Only --json prints the simulated figures (see RunCommand).
    CalcVehicles().simulate = !given.Has("no-simulation") && given.Has("json");

    std::string bytes, why;
    // The size limit keeps a wrong, huge file from being read into memory.
    if (!ReadInputFile(path, kMostDesignFileBytes, bytes, why)) {
        Complain(path, why);
        return kFileError;
    }
    SheetModel sheet;
    const DesignOpened opened = OpenDesign(sheet, bytes, path);
    if (!opened.Opened()) {
        std::cerr << kProgram << ": " << opened.error << '\n';
        return kFileError;
    }
    // Kept from before the switch below: the text of the PI station is still in the units the
    // design was opened with, and is read in them further down.
    const UnitSystem designUnits = sheet.Units();
    if (units)
        sheet.SwitchUnits(*units);
    const SheetPage shown = page.value_or(sheet.Front());
    // Each calculator has two pages, its own and its drawing: the plan goes with the curve and the
    // profile with the dip.
    const bool curve = shown == SheetPage::Curve || shown == SheetPage::Plan;
    // A calculator the design never computed is computed now, as a command would.
    if (curve && !sheet.LastCurveApply())
        sheet.ApplyPages(true, false);
    if (!curve && !sheet.LastDipAction())
        sheet.ApplyPages(false, true);

    // What counts as given: a box that holds other than a fresh page's text,
    // and that the mode does not fill.
    SheetModel fresh;
    // The texts can only be compared in the same units. If the fresh sheet stayed in its first
    // system, a default shown in the other one would look like a value someone had typed.
    fresh.SwitchUnits(sheet.Units());
    static const Field& modes = *FindField("mode");
    // Plays the part that the command line's lookup has in RunCommand, so the results are put
    // together the same way. The pointers lead into sheet, which must not change while they are in
    // use.
    const auto boxes = [&sheet, &fresh](const char* option) -> const std::string* {
        const Field* field = FieldOfOption(option);
        if (!field || IsChoice(field->quantity) || sheet.Box(*field).text == fresh.Box(*field).text ||
            FilledByTheChoice(*field, sheet.Choice(modes)))
            return nullptr;
        return &sheet.Box(*field).text;
    };
    std::optional<double> piStation;
    double feet = 0;
    // A station that cannot be read is left out, as an empty one is; it does not stop the run.
    if (!opened.around.piStation.text.empty() && ReadStationFeet(opened.around.piStation.text, designUnits, feet))
        piStation = feet;
    // The sheet is already computed at this point, so the result is taken from it and not from
    // command.run.
    CalcResult result = curve ? CurveResultOfSheet(sheet, OptionValue(boxes), files.Any(), piStation)
                              : DipResultOfSheet(sheet, OptionValue(boxes), files.Any());
    // Added after the result's own messages, so it is printed last among them.
    if (!opened.differences.empty())
        result.messages.push_back(opened.differences);

    // The report is filed under the design's title block, unless given.
    DesignAround around = opened.around;
    // The pointers lead into around, so one assignment changes both the report below and the
    // design that --save writes. Site and notes must stay at places 4 and 5, where the report's
    // title picks them up by index.
    const std::pair<const char*, std::string*> title[] = {
        {"project", &around.titleBlock.project}, {"road", &around.titleBlock.road},
        {"designer", &around.titleBlock.designer}, {"checker", &around.titleBlock.checker},
        {"site", curve ? &around.curveSite : &around.dipSite}, {"notes", curve ? &around.curveNotes : &around.dipNotes}};
    for (const auto& [name, text] : title) {
        if (given.Has(name))
            *text = given.Value(name);
    }
    // Replaces what ReadRequestedFiles put in the title. Texts given on the command line are not
    // lost, as the loop above has already copied them into around.
    files.title = ReportTitle{QString::fromStdString(around.titleBlock.project),
                              QString::fromStdString(around.titleBlock.road),
                              QString::fromStdString(*title[4].second),
                              QString::fromStdString(around.titleBlock.designer),
                              QString::fromStdString(around.titleBlock.checker),
                              QString::fromStdString(*title[5].second)};

    std::ostringstream out;
    if (given.Has("json"))
        out << QJsonDocument(ResultJson(result, given.Has("numbers"))).toJson(QJsonDocument::Indented).toStdString();
    else
        PrintResult(out, result);
    const int printed = Print(out.str());
    bool written = !files.Any() || WriteRequestedFiles(result, files);
    // As in RunCommand, saving comes first in the expression so that a failed picture does not
    // prevent it.
    if (given.Has("save"))
        written = SaveDesign(given.Value("save"), sheet, around) && written;
    return written ? printed : kFileError;
}

}  // namespace

bool NeedsPainting(const QStringList& arguments)
{
    // Looks at the raw words, since nothing is parsed yet. Both ways to give a value count, "--pdf
    // FILE" and "--pdf=FILE", but a longer word such as "--pdfs" does not. The SVG and DXF options
    // are not among those looked for.
    for (const QString& a : arguments) {
        for (const char* option : {"--png", "--pdf", "-png", "-pdf"}) {
            if (a == QLatin1String(option) || a.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

int RunCalcCommand(const QStringList& arguments)
{
    std::vector<std::string> words;
    // The first argument is the program's own name and is dropped, so words starts with the
    // command.
    for (const QString& a : arguments.mid(1))
        words.push_back(a.toStdString());
    try {
        const std::string first = words.empty() ? std::string() : words.front();
        if (first == "-v" || first == "--version") {
            if (words.size() > 1)
                throw UsageError{"", "unexpected argument '" + words[1] + "'"};
            return Print(VersionText());
        }
        // "help" and "help COMMAND" are --help.
        const bool help = first == "-h" || first == "--help" || first == "help";
        if (help && words.size() <= 1)
            return Print(OverallHelp());
        // With help there are at least two words here, as the shorter case has just returned.
        // "help curve" and "--help curve" both give "curve".
        const std::string name = help ? words[1] : first;
        if (name == "open") {
            if (help)
                return Print(OpenHelp());
            return RunOpenCommand(std::vector<std::string>(words.begin() + 1, words.end()));
        }
        // Help for vehicles is passed on as its own --help, because its help text is not made
        // here.
        if (name == "vehicles")
            return RunVehiclesCommand(help ? std::vector<std::string>{"--help"}
                                           : std::vector<std::string>(words.begin() + 1, words.end()));
        const CalcCommand* command = FindCalcCommand(name);
        // An empty name means that no command was typed, which gets a message of its own.
        if (!command)
            throw UsageError{"", name.empty() ? std::string("a command is needed: curve, dip or check")
                                              : "'" + name + "' is not a command: use curve, dip, check or open"};
        if (help) {
            if (words.size() > 2)
                throw UsageError{"", "unexpected argument '" + words[2] + "'"};
            return Print(CommandHelp(*command));
        }
        return RunCommand(*command, std::vector<std::string>(words.begin() + 1, words.end()));
    } catch (const UsageError& error) {
        // Usage errors from parsing, from the checks and from the runs all end here, so each is
        // worded the same way and gives status 2. Other exceptions are not caught.
        std::cerr << error.CommandLineText() << '\n';
        return kUsageError;
    }
}
