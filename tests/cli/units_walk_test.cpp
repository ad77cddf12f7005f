// Every surface of trelvik-calc in each unit system: no unit of the other
// system is left anywhere, in the results, messages, help, JSON, CSV, the
// pictures, the CAD files and the reports.
#include "calc_runner.h"
#include "tests/examples/leftover_units.h"
#include "tests/examples/worked_examples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs the calculator through RunCalc, once for each system in kSystems, and hands the text it
// leaves to Walk, which fails the test for each string LeftoverUnits returns. SVG, DXF and PDF
// files are first reduced to their readable text, so that tags, group codes and coordinates are
// not taken for units. The runs come from the worked examples, from inputs that bring up a message
// quoting a number, from the help, and from CSV built out of the same examples.
const char* const kSystems[] = {"us", "metric"};

UnitSystem SystemNamed(const std::string& name) { return name == "metric" ? UnitSystem::Metric : UnitSystem::UsCustomary; }

std::string ReadFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened yields one line in angle brackets. SvgText finds nothing
    // between tags in it and DxfText takes it for a group code without a value, so both return
    // empty text and Walk fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<" + path + " unreadable>";
}

std::string PdfText(const std::string& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(path), QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return "<pdftotext failed on " + path + ">";
    return process.readAllStandardOutput().toStdString();
}

// What a reader of the SVG sees: the texts between its tags.
std::string SvgText(const std::string& svg)
{
    std::string text;
    // Matches a run of characters that holds no tag, so <text>3.5 ft</text> gives "3.5 ft". The
    // newline added below keeps neighbouring labels from running together.
    const QRegularExpression between(QStringLiteral(">([^<]+)<"));
    for (const auto& match : between.globalMatch(QString::fromStdString(svg)))
        text += match.captured(1).toStdString() + "\n";
    return text;
}

// What a CAD program shows of a DXF: its texts (group 1) and comments (999).
std::string DxfText(const std::string& dxf)
{
    std::string text;
    std::string code;
    std::size_t at = 0;
    // A DXF is a sequence of line pairs, a group code and then its value. This flag flips on each
    // line, empty ones too; skipping one would swap codes and values from there on.
    bool value = false;
    while (at < dxf.size()) {
        // A last line without a newline makes find return npos; the clamp to the size still reads
        // it, and then ends the loop.
        const std::size_t end = std::min(dxf.find('\n', at), dxf.size());
        std::string line = dxf.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (value && (code == "1" || code == "999"))
            text += line + "\n";
        // Codes may be padded, so "  1" becomes "1". A blank line has no first non-space, and
        // substr would throw on npos, hence the 0.
        if (!value)
            code = line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
        value = !value;
        at = end + 1;
    }
    return text;
}

class UnitsWalk : public testing::Test {
protected:
    // Fails on each leftover of the other system, naming the surface.
    void Walk(const std::string& surface, const std::string& text, UnitSystem system)
    {
        // Empty text has no leftovers and would pass unnoticed, so a surface that came out blank
        // is a failure itself.
        EXPECT_FALSE(text.empty()) << surface << " is empty";
        for (const std::string& leftover : LeftoverUnits(text, system))
            ADD_FAILURE() << surface << " in " << UnitSystemName(system) << ": " << leftover;
        ++m_walked;
    }
    std::string Path(const std::string& name) { return QDir(m_folder.path()).filePath(QString::fromStdString(name)).toStdString(); }

    static const std::vector<WorkedExample>& ExamplesIn(UnitSystem system)
    {
        return system == UnitSystem::Metric ? MetricWorkedExamples() : WorkedExamples();
    }

    QTemporaryDir m_folder;
    int m_walked = 0;
};

// The checker finds what it looks for, and passes the words that are not units.
TEST_F(UnitsWalk, TheCheckerFindsUnitsOfTheOtherSystemOnly)
{
    EXPECT_EQ(LeftoverUnits("Radius of the curve: 254.6 ft", UnitSystem::Metric).size(), 1u);
    EXPECT_EQ(LeftoverUnits("Minimum clearance -4.3 in, 31.0 ft away", UnitSystem::Metric).size(), 2u);
    // The four are the bare "m" of the heading, "1.08 m", "44 mm" and the word "metres":
    // abbreviations and spelled-out names both count.
    EXPECT_EQ(LeftoverUnits("Cut Depth, m; 1.08 m; 44 mm; in metres", UnitSystem::UsCustomary).size(), 4u);
    EXPECT_TRUE(LeftoverUnits("Enter Length 1, in metres. M = 11.37 m", UnitSystem::Metric).empty());
    EXPECT_TRUE(LeftoverUnits("Vehicle length, in feet. M = 37.3 ft. I'm in", UnitSystem::UsCustomary).empty());
}

TEST_F(UnitsWalk, ResultsMessagesJsonPicturesCadFilesAndReports)
{
    for (const char* name : kSystems) {
        const UnitSystem system = SystemNamed(name);
        for (const WorkedExample& example : ExamplesIn(system)) {
            std::vector<std::string> arguments = example.Arguments();  // a metric one gives its --units
            if (system == UnitSystem::UsCustomary)
                arguments.insert(arguments.end(), {"--units", name});
            const std::string svg = Path(std::string(example.name) + ".svg");
            const std::string dxf = Path(std::string(example.name) + ".dxf");
            const std::string pdf = Path(std::string(example.name) + ".pdf");
            std::vector<std::string> withFiles = arguments;
            withFiles.insert(withFiles.end(), {"--svg", svg, "--dxf", dxf, "--pdf", pdf});
            const CalcRun run = RunCalc(withFiles);
            // Stops the test at a failed run, since the files read below may not have been
            // written.
            ASSERT_EQ(run.status, 0) << example.name << ": " << run.err;
            const std::string where = example.name;
            Walk(where + " printed", run.out, system);
            Walk(where + " SVG", SvgText(ReadFile(svg)), system);
            Walk(where + " DXF", DxfText(ReadFile(dxf)), system);
            Walk(where + " report", PdfText(pdf), system);
            // The second pass asks for both options: --numbers is added to --json, not put in its
            // place.
            for (const char* json : {"--json", "--numbers"}) {
                std::vector<std::string> asJson = arguments;
                asJson.emplace_back("--json");
                if (std::string(json) == "--numbers")
                    asJson.emplace_back(json);
                Walk(where + " " + json, RunCalc(asJson).out, system);
            }
        }
    }
    // Guards against example lists that have run dry. Each example walks six surfaces, four from
    // the first run and two JSON forms, so this takes at least 17 examples: 17 x 6 = 102.
    EXPECT_GT(m_walked, 100);
}

TEST_F(UnitsWalk, MessagesThatQuoteANumber)
{
    // The same typed number goes to both systems, read as feet in one and metres in the other:
    // 20000 is over both limits, 10000 ft being 3048 m. 1e999 is beyond the range of a double,
    // which brings up the message about a finite number.
    const struct {
        std::vector<std::string> arguments;
        const char* us;
        const char* metric;
    } cases[] = {
        {{"dip", "--mode", "ideal", "--chord-length", "20000"}, "The chord length must be at most 10000 ft.",
         "The chord length must be at most 3048 m."},
        {{"check", "--chord-length", "1e999"}, "The chord length must be a finite number of feet.",
         "The chord length must be a finite number of metres."},
        {{"dip", "--mode", "vd1", "--dip-depth", "0.1"},
         "The dip depth is too small for these grades and this chord length: the smallest actual dip depth they give is "
         "0.8 ft.",
         "The dip depth is too small for these grades and this chord length: the smallest actual dip depth they give is "
         "0.26 m."},
    };
    for (const auto& c : cases) {
        for (const char* name : kSystems) {
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--units", name});
            const CalcRun run = RunCalc(arguments);
            const bool metric = SystemNamed(name) == UnitSystem::Metric;
            EXPECT_NE(run.out.find(std::string("Message: ") + (metric ? c.metric : c.us)), std::string::npos) << run.out;
            Walk(c.arguments[0] + " message", run.out, SystemNamed(name));
        }
    }
}

TEST_F(UnitsWalk, HelpInEachSystem)
{
    for (const char* name : kSystems) {
        // This run gets no --units and is walked against both systems, so the general help may
        // hold no leftover of either.
        Walk("--help", RunCalc({"--help"}).out, SystemNamed(name));
        for (const char* command : {"curve", "dip", "check"})
            Walk(std::string(command) + " --help", RunCalc({command, "--help", "--units", name}).out, SystemNamed(name));
    }
    // Without --units, each length's option names both.
    const std::string both = QString::fromStdString(RunCalc({"dip", "--help"}).out).simplified().toStdString();
    // The help may wrap a sentence over several lines; simplified() has turned each run of white
    // space into one space.
    EXPECT_NE(both.find("Chord length, in feet, or metres with --units metric"), std::string::npos) << both;
    EXPECT_NE(both.find("(default 5 ft or 1.524 m)"), std::string::npos) << both;
}

// A file of every worked example of a command, with its system in a units
// column, through --csv as CSV, as CSV of plain numbers and as JSON Lines.
TEST_F(UnitsWalk, BatchRowsInEachSystem)
{
    for (const char* command : {"curve", "dip", "check"}) {
        for (const char* name : kSystems) {
            const UnitSystem system = SystemNamed(name);
            std::vector<std::string> options;
            std::vector<std::map<std::string, std::string>> rows;
            for (const WorkedExample& example : ExamplesIn(system)) {
                if (example.Arguments().front() != command)
                    continue;
                std::map<std::string, std::string> row(example.typed.begin(), example.typed.end());
                row["units"] = name;
                // The header is the union of the options typed, in order of first appearance,
                // because examples of one command need not type the same ones.
                for (const auto& [option, text] : row) {
                    if (std::find(options.begin(), options.end(), option) == options.end())
                        options.push_back(option);
                }
                rows.push_back(row);
            }
            std::string csv;
            for (std::size_t i = 0; i < options.size(); ++i)
                csv += (i ? "," : "") + options[i];
            csv += "\n";
            for (const auto& row : rows) {
                for (std::size_t i = 0; i < options.size(); ++i) {
                    // An option this example did not type leaves an empty cell, which keeps later
                    // cells under their headings. Cells go in unquoted, so the typed texts must
                    // hold no comma.
                    const auto found = row.find(options[i]);
                    csv += (i ? "," : "") + (found == row.end() ? std::string() : found->second);
                }
                csv += "\n";
            }
            const std::string where = std::string(command) + " batch";
            const CalcRun plain = RunCalc({command, "--csv", "-"}, csv);
            EXPECT_EQ(plain.status, 0) << plain.err;
            Walk(where, plain.out, system);
            // The headings of plain numbers carry a unit and are shared by all rows, so this run
            // names the system as an option besides the units column.
            const CalcRun numbers = RunCalc({command, "--csv", "-", "--numbers", "--units", name}, csv);
            EXPECT_EQ(numbers.status, 0) << numbers.out << numbers.err;
            Walk(where + " --numbers", numbers.out, system);
            const CalcRun lines = RunCalc({command, "--csv", "-", "--json"}, csv);
            EXPECT_EQ(lines.status, 0) << lines.err;
            Walk(where + " --json", lines.out, system);
            EXPECT_NE(lines.out.find(std::string("\"unit_system\":\"") + name + "\""), std::string::npos) << lines.out;
        }
    }
}

}  // namespace
