#include "cli/calc_commands.h"

#include "cli/batch.h"
#include "cli/calc_files.h"
#include "cli/calc_output.h"
#include "cli/calc_runs.h"
#include "res/version.h"

#include <QCommandLineParser>
#include <QJsonDocument>

#include <iostream>
#include <map>
#include <string>

namespace {

constexpr int kUsageError = 2;
constexpr int kFileError = 1;

// Options every command takes besides its inputs.
struct OutputOption {
    const char* name;
    const char* valueName;  // nullptr: a switch
    const char* description;
};

const OutputOption kOutputOptions[] = {
    {"json", nullptr, "Print the results as one JSON object."},
    {"png", "FILE", "Also write the command's drawing as a PNG image."},
    {"svg", "FILE", "Also write the command's drawing as an SVG drawing."},
    {"pdf", "FILE", "Also write the command's one-page report as a PDF."},
    {"paper", "SIZE", "Paper of the PDF report: letter (default) or a4."},
    {"csv", "FILE", "Compute every row of a CSV file of inputs (- reads standard input); see the README."},
    {"output", "FILE", "Write the --csv results to this file instead of standard output."},
};

std::string OverallHelp()
{
    std::string text = std::string("Usage: ") + kProgram + " COMMAND [options]\n\n"
        "Road design calculators for low-volume roads. Each command prints what the\n"
        "result boxes of its page show after Apply (or Check), then every message.\n\nCommands:\n";
    for (const CalcCommand& c : CalcCommands())
        text += std::string("  ") + c.name + std::string(8 - std::string(c.name).size(), ' ') + c.summary + "\n";
    text += std::string("\nOptions:\n  -h, --help     Show this help, or a command's help after its name.\n"
                        "  -v, --version  Show the version.\n\n") +
            "Run '" + kProgram + " COMMAND --help' for the options of a command.\n";
    return text;
}

void AddOptions(QCommandLineParser& parser, const CalcCommand& command)
{
    for (const InputOption& o : *command.options)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromLatin1(o.description),
                                            QString::fromLatin1(o.valueName)));
    for (const OutputOption& o : kOutputOptions) {
        if (o.valueName)
            parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromLatin1(o.description),
                                                QString::fromLatin1(o.valueName)));
        else
            parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromLatin1(o.description)));
    }
}

RequestedFiles ReadRequestedFiles(const QCommandLineParser& parser)
{
    RequestedFiles files;
    for (auto [name, file] : {std::pair{"png", &files.png}, std::pair{"svg", &files.svg}, std::pair{"pdf", &files.pdf}}) {
        if (parser.isSet(name))
            *file = parser.value(name);
    }
    if (parser.isSet("paper")) {
        const QString paper = parser.value("paper").toLower();
        if (paper != "letter" && paper != "a4")
            throw UsageError{"paper", "'" + parser.value("paper").toStdString() + "' is not a paper: use letter or a4"};
        files.paperA4 = paper == "a4";
    }
    return files;
}

}  // namespace

bool NeedsPainting(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        for (const char* option : {"--png", "--svg", "--pdf", "-png", "-svg", "-pdf"}) {
            if (a == QLatin1String(option) || a.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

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
    const CalcCommand* command = FindCalcCommand(first.toStdString());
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
    parser.addOption(help);
    parser.addOption(version);
    AddOptions(parser, *command);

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

    std::map<std::string, std::string> given;
    for (const InputOption& o : *command->options) {
        if (parser.isSet(o.name))
            given[o.name] = parser.value(o.name).toStdString();
    }
    // Check asks for the dip's options too; it takes fewer.
    const auto lookup = [&given](const char* name) -> const std::string* {
        const auto found = given.find(name);
        return found == given.end() ? nullptr : &found->second;
    };
    const OptionValue value(lookup);
    if (parser.isSet("csv")) {
        if (parser.isSet("png") || parser.isSet("svg") || parser.isSet("pdf")) {
            std::cerr << kProgram << ": --csv writes no pictures or reports; leave out --png, --svg and --pdf\n";
            return kUsageError;
        }
        BatchRequest batch{command, parser.value("csv").toStdString(), std::nullopt, parser.isSet("json"), value};
        if (parser.isSet("output"))
            batch.output = parser.value("output").toStdString();
        return RunBatch(batch);
    }
    if (parser.isSet("output")) {
        std::cerr << kProgram << ": --output goes with --csv\n";
        return kUsageError;
    }
    CalcResult result;
    RequestedFiles files;
    try {
        files = ReadRequestedFiles(parser);
        result = command->run(value, files.Any());
    } catch (const UsageError& error) {
        std::cerr << error.CommandLineText() << '\n';
        return kUsageError;
    }
    if (parser.isSet("json"))
        std::cout << QJsonDocument(ResultJson(result)).toJson(QJsonDocument::Indented).toStdString();
    else
        PrintResult(std::cout, result);
    std::cout.flush();
    if (files.Any() && !WriteRequestedFiles(result, files))
        return kFileError;
    return 0;
}
