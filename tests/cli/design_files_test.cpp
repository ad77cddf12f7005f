// trelvik-calc and design files: every worked example saved with --save
// and recomputed by open prints what its command printed; a file in other
// units switches back to the very texts; a refused file is one line.
#include "calc_runner.h"
#include "tests/examples/worked_examples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Takes the first list by value, so the caller's list stays as it was and calls can be nested:
// With(form, {"--save", file}) gives --json --save FILE for the JSON form and --save FILE for the
// plain one.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Reads the bytes unchanged, so two files can be compared exactly. A file that cannot be opened
// gives an empty string, and two missing files would compare equal; the tests therefore assert the
// status of the saving command first.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The stream is flushed and closed on return, so a program
// started afterwards reads the full contents.
void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// GoogleTest builds a new fixture for each test, so each has its own temporary folder, removed
// with the fixture; file names need to be unique only within one test.
class DesignFiles : public testing::Test {
protected:
    std::string Path(const std::string& name) { return QDir(m_folder.path()).filePath(QString::fromStdString(name)).toStdString(); }
    QTemporaryDir m_folder;
};

std::vector<WorkedExample> AllExamples()
{
    std::vector<WorkedExample> all = WorkedExamples();
    all.insert(all.end(), MetricWorkedExamples().begin(), MetricWorkedExamples().end());
    return all;
}

// Goes through each example twice, as plain text and as JSON. The same form is given to the saving
// command and to open, so the two outputs can be compared byte for byte.
TEST_F(DesignFiles, OpenPrintsWhatTheSavingCommandPrinted)
{
    for (const WorkedExample& example : AllExamples()) {
        SCOPED_TRACE(example.name);
        const std::string file = Path(std::string(example.name) + ".trelvik");
        for (const std::vector<std::string>& form : {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
            const CalcRun saved = RunCalc(With(example.Arguments(), With(form, {"--save", file})));
            // An assertion rather than an expectation: without the saved file the steps below
            // would only add misleading failures.
            ASSERT_EQ(saved.status, 0) << saved.err;
            ASSERT_EQ(saved.err, "");
            const CalcRun opened = RunCalc(With({"open", file}, form));
            EXPECT_EQ(opened.status, 0) << opened.err;
            EXPECT_EQ(opened.err, "");
            EXPECT_EQ(opened.out, saved.out);
            // Saved again by open, it is the same file; in metric, where a
            // result read back keeps the feet of the metres it shows, the
            // same after one reopening.
            const std::string again = Path("again.trelvik"), twice = Path("twice.trelvik");
            ASSERT_EQ(RunCalc({"open", file, "--save", again}).status, 0);
            ASSERT_EQ(RunCalc({"open", again, "--save", twice}).status, 0);
            if (example.units == UnitSystem::UsCustomary)
                EXPECT_EQ(Slurp(again), Slurp(file));
            EXPECT_EQ(Slurp(twice), Slurp(again));
        }
    }
}

// Switched to the other system and saved, then back: the boxes show what
// they showed, the exact feet behind the converted texts kept.
TEST_F(DesignFiles, OpenInOtherUnitsSwitchesBackToTheSameTexts)
{
    // The list holds examples of both unit systems, so that the switch is tried in both
    // directions.
    for (const char* name : {"tractor_trailer", "existing_dip_bottoming_out", "metric_stinger", "metric_check_steep"}) {
        SCOPED_TRACE(name);
        const WorkedExample& example = FindWorkedExample(name);
        const std::string file = Path("first.trelvik"), other = Path("other.trelvik");
        const CalcRun saved = RunCalc(With(example.Arguments(), {"--json", "--save", file}));
        ASSERT_EQ(saved.status, 0) << saved.err;
        // Picks the direction of the round trip: a metric example is saved in US units and
        // reopened in metric, a US one the other way round.
        const bool metric = example.units == UnitSystem::Metric;
        ASSERT_EQ(RunCalc({"open", file, "--units", metric ? "us" : "metric", "--save", other}).status, 0);
        // Guards the test itself: if --units changed nothing in the file, the comparison after
        // switching back would pass without proving anything.
        EXPECT_NE(Slurp(other), Slurp(file));
        const CalcRun back = RunCalc({"open", other, "--units", metric ? "metric" : "us", "--json"});
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, saved.out);
    }
}

TEST_F(DesignFiles, TheTitleBlockAndTheStationTravelWithTheDesign)
{
    // The second command gets only the file and --pdf, so the station and the title texts it
    // prints can have come only from the saved design.
    const std::string file = Path("road.trelvik"), pdf = Path("road.pdf");
    const CalcRun saved = RunCalc(With(FindWorkedExample("tractor_trailer").Arguments(),
                                       {"--pi-station", "10+00", "--project", "Forest road 12", "--designer",
                                        "A. Designer", "--site", "the bend", "--save", file}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CalcRun opened = RunCalc({"open", file, "--pdf", pdf});
    ASSERT_EQ(opened.status, 0) << opened.err;
    // The PI at 10+00 is 1000 ft. The PC lies one tangent length before it, 1000 - 105.48 =
    // 894.52. The PT is counted along the curve from the PC, 894.52 + 200.00 = 1094.52, and not as
    // the PI plus the tangent.
    EXPECT_NE(opened.out.find("PC station: 8+94.52\nPT station: 10+94.52\n"), std::string::npos) << opened.out;
    QProcess text;
    // Needs pdftotext on the machine running the tests; the dash sends the text to standard
    // output. If it cannot be started, waitForFinished returns false and the test stops there.
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* said : {"Forest road 12", "A. Designer", "the bend", "8+94.52"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(said))) << said << "\n" << report.toStdString();
}

// Results stored by a version that computed otherwise: this version's are
// printed, and one message more says which differ.
TEST_F(DesignFiles, StoredResultsThatDifferGiveOneMessage)
{
    const std::string file = Path("old.trelvik");
    const CalcRun saved = RunCalc(With(FindWorkedExample("tractor_trailer").Arguments(), {"--save", file}));
    ASSERT_EQ(saved.status, 0);
    std::string bytes = Slurp(file);
    const std::string stored = "\"value\": 254.64779981117863";
    // Must hold before the replacement: with no match rfind would return npos, and replace would
    // throw.
    ASSERT_NE(bytes.find(stored), std::string::npos);
    // The record of the last Apply, after the box's own.
    bytes.replace(bytes.rfind(stored), stored.size(), "\"value\": 254.7");
    Put(file, bytes);
    const CalcRun opened = RunCalc({"open", file});
    EXPECT_EQ(opened.status, 0);
    // rfind with position 0 matches only at the start, so this checks that the output begins with
    // all that the saving command printed; what follows is then compared as the message.
    EXPECT_EQ(opened.out.rfind(saved.out, 0), 0u) << opened.out;
    const std::string more = opened.out.substr(saved.out.size());
    // The two values differ at the one decimal shown: 254.6478 prints as 254.6, the edited value
    // as 254.7. Comparing the whole remainder also shows that no second message follows.
    EXPECT_EQ(more, "Message: " + file +
                        ": its results were computed by another version of Trelvik and differ from this version's. "
                        "Curve, Apply: Radius of the curve is 254.6 ft here, 254.7 ft in the file. The "
                        "sheet shows this version's results.\n");
}

// A file that is no design is refused in one line on stderr, status 1,
// and nothing is printed or saved.
TEST_F(DesignFiles, ARefusedFileIsOneLine)
{
    const std::string good = Path("good.trelvik");
    // A real saved design is the starting point, so each edited copy below differs from an
    // accepted file in one respect.
    ASSERT_EQ(RunCalc(With(FindWorkedExample("variable2").Arguments(), {"--save", good})).status, 0);
    const std::string bytes = Slurp(good);
    std::string newer = bytes, wrongType = bytes;
    // The lengths 12 and 13 are those of the texts searched for, quotes included; they must change
    // along with the texts.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    wrongType.replace(wrongType.find("\"shown\": true"), 13, "\"shown\": 1");
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += '[';
    // Each case pairs the bytes of a file with a part of the message expected for it. 1e999 lies
    // beyond the largest double, about 1.8e308. In the last case the leading spaces are valid JSON
    // before a valid design, which leaves the size as the ground for refusal.
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"plain text", "Forest road 12\n", "not a Trelvik design file: it is not JSON (line 1, column 1)."},
        {"newer", newer, "made by a newer version of Trelvik"},
        {"cut short", bytes.substr(0, bytes.size() - 40), "the file is cut short"},
        {"wrong type", wrongType, "dip.shown must be true or false, not a number."},
        {"huge number", "{\"format\": \"trelvik-design\", \"version\": 1e999}", "a number too large for a double"},
        {"deep", deep, "nested deeper than 16 levels."},
        {"100 MB", std::string(100 * 1024 * 1024, ' ') + bytes, "too large for a design file"},
    };
    // Shared by all cases and never removed, so if one refused file were saved, the existence
    // check would fail for the cases after it too.
    const std::string saved = Path("saved.trelvik");
    for (const auto& c : cases) {
        const std::string file = Path(std::string(c.name) + ".trelvik");
        Put(file, c.bytes);
        const CalcRun run = RunCalc({"open", file, "--json", "--save", saved});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err.rfind("trelvik-calc: " + file + ": ", 0), 0u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << ": " << run.err;
        // The message ends with a newline, so exactly one newline means exactly one line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(saved))) << c.name;
    }
    // A folder in place of a file gets the same status and a single line; its wording is left open
    // here.
    const CalcRun folder = RunCalc({"open", m_folder.path().toStdString()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(std::count(folder.err.begin(), folder.err.end(), '\n'), 1) << folder.err;
}

TEST_F(DesignFiles, SaveIsWrittenWholeOrSaysWhyNot)
{
    // The parent folder is never created, so the save must fail although the calculation succeeds.
    // The results still go to standard output, and the failed save shows in the status and on
    // standard error.
    const std::string file = Path("no such folder/road.trelvik");
    const CalcRun run = RunCalc(With(FindWorkedExample("tractor_trailer").Arguments(), {"--save", file}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Radius of the curve: 254.6 ft"), std::string::npos) << "the results are printed still";
    EXPECT_EQ(run.err, "trelvik-calc: " + file + ": No such file or directory\n");
}

// Status 2 marks a wrong command line, as against 1 for a file that is refused or cannot be
// written. The full message is compared here, newline included. The second case checks that an
// option after open is not taken for the file name.
TEST(DesignFileUsage, BadUsageIsOneLine)
{
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"open"}, "trelvik-calc: open needs a design file: trelvik-calc open FILE.trelvik\n"},
        {{"open", "--json"}, "trelvik-calc: open needs a design file: trelvik-calc open FILE.trelvik\n"},
        {{"open", "a.trelvik", "--csv", "x.csv"}, "trelvik-calc: open does not take --csv\n"},
        {{"open", "a.trelvik", "--foresight", "90"}, "trelvik-calc: unknown option '--foresight'\n"},
        {{"open", "a.trelvik", "--page", "road"},
         "trelvik-calc: --page: 'road' is not a page: use curve, dip, plan or profile\n"},
        {{"curve", "--csv", "-", "--save", "a.trelvik"}, "trelvik-calc: --csv saves no design file; leave out --save\n"},
        {{"curve", "--project", "P"}, "trelvik-calc: --project goes with --pdf or --save\n"},
    };
    for (const auto& c : cases) {
        const CalcRun run = RunCalc(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.said);
    }
}

}  // namespace
