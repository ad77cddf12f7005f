// trelvik-calc --csv: every row as a single run would compute it, CSV as
// people write it, and errors that stop one row or the whole run.
#include "calc_runner.h"
#include "cli/calc_output.h"
#include "cli/calc_runs.h"
#include "core/csv/csv_table.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads output back with the program's own CsvReader. The delimiter is not detected here: for
// output with semicolons or tabs the caller must give it. The whole text is fed and finished
// before the first row is taken.
Rows ParseCsv(const std::string& text, char delimiter = ',')
{
    CsvReader reader(delimiter);
    reader.Feed(text.data(), text.size());
    reader.Finish();
    Rows rows;
    std::vector<std::string> row;
    while (reader.TakeRow(row))
        rows.push_back(row);
    return rows;
}

// The cell of the named column in each data row.
std::vector<std::string> Column(const Rows& rows, const std::string& name)
{
    std::vector<std::string> cells;
    // at() throws when there is no row at all, so an empty output fails the test instead of
    // reading past the end.
    const auto& header = rows.at(0);
    // For a name that is not in the header this is the header's length, and at() below throws for
    // a row no longer than the header.
    const auto at = std::find(header.begin(), header.end(), name) - header.begin();
    // Starts after the header, so index 0 of the result is the first data row, not the header.
    for (std::size_t i = 1; i < rows.size(); ++i)
        cells.push_back(rows[i].at(at));
    return cells;
}

struct SingleRun {
    const char* command;
    std::vector<std::pair<std::string, std::string>> options;  // name without dashes, value
};

// A row per run, each through its own single --json run and through one --csv run.
void ExpectBatchEqualsSingleRuns(const char* command, const std::vector<std::string>& header,
                                 const std::vector<SingleRun>& runs)
{
    // Builds one CSV from all the runs, sends it through a single batch, then repeats each run
    // alone and compares its JSON with the batch's row key by key.
    std::string csv;
    AppendCsvRow(csv, header);
    for (const SingleRun& run : runs) {
        // One empty cell for each column; a column the run does not name stays empty, which must
        // mean the same as leaving the option out.
        std::vector<std::string> cells(header.size());
        // Each option must be among the header's names: the position of a missing one would lie
        // past the last cell.
        for (const auto& [name, value] : run.options)
            cells[std::find(header.begin(), header.end(), name) - header.begin()] = value;
        AppendCsvRow(csv, cells);
    }
    // With the simulated swept path's columns, which a curve's --json has too.
    const CalcRun batch = RunCalc({command, "--csv", "-", "--swept-path"}, csv);
    const Rows rows = ParseCsv(batch.out);
    // One header and one row for each run. Fatal, since the loop below indexes the rows without a
    // check.
    ASSERT_EQ(rows.size(), runs.size() + 1) << batch.out << batch.err;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // An option such as foresight with the value 90 becomes the two arguments --foresight and
        // 90.
        std::vector<std::string> arguments = {command, "--json"};
        for (const auto& [name, value] : runs[i].options) {
            arguments.push_back("--" + name);
            arguments.push_back(value);
        }
        const CalcRun single = RunCalc(arguments);
        // The single run must succeed too: a design that only earns a message, such as a corner
        // that cannot be made, still ends with 0.
        ASSERT_EQ(single.status, 0) << single.err;
        const QJsonObject expected = QJsonDocument::fromJson(QByteArray::fromStdString(single.out)).object();
        // Row 0 holds the column names, so the first run's results are in row 1.
        const std::vector<std::string>& out = rows[i + 1];
        const std::vector<std::string>& names = rows[0];
        // Goes by the keys of the single run, so each text or list it gives must have a column in
        // the batch.
        for (auto key = expected.begin(); key != expected.end(); ++key) {
            // Numbers and findings are for scripts reading JSON, not for the cells.
            if (key.value().isObject() || key.value().isBool() || key.key() == "turn" || key.key() == "unit_system")
                continue;
            const auto at = std::find(names.begin(), names.end(), key.key().toStdString()) - names.begin();
            // Checked before the position is used; a key without a column gives the number of
            // names, which is out of range.
            ASSERT_LT(static_cast<std::size_t>(at), names.size()) << key.key().toStdString();
            // For the list of messages toString gives an empty text, which the branch below
            // replaces.
            std::string text = key.value().toString().toStdString();
            if (key.key() == "messages") {
                // One message per line of the cell.
                QStringList messages;
                // OneLine is applied to each message before the join, so the line feeds between
                // them are the ones added here.
                for (const auto& m : key.value().toArray())
                    messages << QString::fromStdString(OneLine(m.toString().toStdString()));
                text = messages.join('\n').toStdString();
            }
            EXPECT_EQ(out[at], text) << "row " << i + 1 << " " << key.key().toStdString();
        }
        // The error column is the last one.
        EXPECT_EQ(out.back(), "") << "no error in row " << i + 1;
    }
    // Covers the batch as a whole: a single row in error would have made this 1.
    EXPECT_EQ(batch.status, 0);
}

// Besides plain curves, the rows hold a corner that cannot be made (50 ft over 90 degrees is a
// radius of 31.8 ft, against an effective length of 33.5 ft), azimuths 180 degrees apart, which
// leave no curve, a stinger without its third length, and a row with no input at all.
TEST(Batch, CurveRowsMatchSingleRuns)
{
    ExpectBatchEqualsSingleRuns(
        "curve", {"foresight", "backsight", "curve-length", "vehicle", "length1", "length2", "length3"},
        {
            {"curve", {{"foresight", "90"}, {"backsight", "315"}, {"curve-length", "200"}, {"length1", "15"}, {"length2", "40"}}},
            {"curve", {{"foresight", "10"}, {"backsight", "100"}, {"curve-length", "500"}, {"vehicle", "stinger"},
                       {"length1", "20"}, {"length2", "5"}, {"length3", "30"}}},
            {"curve", {{"foresight", "0"}, {"backsight", "90"}, {"curve-length", "50"}, {"length1", "15"}, {"length2", "30"}}},
            {"curve", {{"foresight", "45"}, {"backsight", "225"}}},
            {"curve", {{"foresight", "10"}, {"backsight", "100"}, {"curve-length", "500"}, {"vehicle", "stinger"},
                       {"length1", "20"}, {"length2", "5"}}},
            {"curve", {}},
        });
}

// Covers the four modes with inputs left out here and there, among them a dip depth of 0 and a
// chord length of 20000. Check takes no mode, so its rows go through a batch of their own.
TEST(Batch, DipAndCheckRowsMatchSingleRuns)
{
    ExpectBatchEqualsSingleRuns(
        "dip", {"mode", "design-grade", "approach-grade", "reverse-grade", "dip-depth", "chord-length",
                "approach-distance", "reverse-slope-distance", "vehicle-length", "vehicle-clearance"},
        {
            {"dip", {{"mode", "ideal"}}},
            {"dip", {{"mode", "ideal"}, {"design-grade", "7.3"}}},
            {"dip", {{"mode", "vd1"}, {"dip-depth", "2.0"}}},
            {"dip", {{"mode", "vd1"}, {"chord-length", "30"}, {"dip-depth", "0"}}},
            {"dip", {{"mode", "vd2"}, {"dip-depth", "1.5"}, {"reverse-slope-distance", "30"}, {"approach-distance", "100"},
                     {"chord-length", "10"}}},
            {"dip", {{"mode", "existing"}, {"approach-grade", "10"}, {"reverse-grade", "5"}, {"chord-length", "30"},
                     {"vehicle-length", "60"}, {"vehicle-clearance", "0.8"}}},
            {"dip", {{"mode", "vd1"}, {"approach-grade", "4"}, {"chord-length", "20000"}}},
        });
    ExpectBatchEqualsSingleRuns(
        "check", {"approach-grade", "reverse-grade", "chord-length", "vehicle-length", "vehicle-clearance"},
        {
            {"check", {{"chord-length", "20"}, {"vehicle-length", "40"}, {"vehicle-clearance", "1"}}},
            {"check", {{"chord-length", "20"}, {"vehicle-length", "40"}, {"vehicle-clearance", "0.5"}}},
            {"check", {{"chord-length", "0.5"}, {"vehicle-length", "60"}, {"vehicle-clearance", "1"}}},
        });
}

TEST(Batch, ReadsCsvAsPeopleWriteIt)
{
    // A byte order mark, CRLF, a quoted cell with a comma, quotes and a line
    // feed, blank lines, and no final line feed.
    const std::string input = "\xEF\xBB\xBF" "foresight,backsight,vehicle,curve-length\r\n"
                              "90,315,\"tractor-trailer\",200\r\n"
                              "\r\n"
                              "10,100,\"stinger, \"\"long\"\"\nlog\",500\r\n"
                              "\n"
                              "45,225,,100";
    const CalcRun run = RunCalc({"curve", "--csv", "-"}, input);
    // One row in error is enough for 1; here it is the one whose vehicle is not known.
    EXPECT_EQ(run.status, 1) << run.err;
    const Rows rows = ParseCsv(run.out);
    // The header and three rows: the blank lines are not rows, the line feed inside the quotes
    // ends none, and the last row counts without a line end.
    ASSERT_EQ(rows.size(), 4u) << run.out;
    EXPECT_EQ(rows[0][0], "foresight") << "the mark is not part of the first name";
    // The second row has no result because of its error, the third because its azimuths leave no
    // curve. Only the second has an error; the third says so in its messages.
    EXPECT_EQ(Column(rows, "central_angle"), (std::vector<std::string>{"45 degrees", "", ""}));
    EXPECT_EQ(Column(rows, "vehicle")[1], "stinger, \"long\"\nlog") << "given cells come back as they were";
    EXPECT_EQ(Column(rows, "error")[1],
              "vehicle: 'stinger, \"long\"\nlog' is not a vehicle: use tractor-trailer or stinger");
    EXPECT_EQ(Column(rows, "messages")[2], "There is no curve to analyze, check your azimuths.");
}

TEST(Batch, ABadRowStopsOnlyItself)
{
    // A good row, a word for a number, a cell too many, and another good row to show that the ones
    // before it left nothing behind.
    const std::string input = "foresight,backsight,curve-length,length1,length2\n"
                              "90,315,200,15,40\n"
                              "90,315,two hundred,15,40\n"
                              "90,315,200,15,40,7\n"
                              "10,100,500,20,5\n";
    const CalcRun run = RunCalc({"curve", "--csv", "-"}, input);
    EXPECT_EQ(run.status, 1);
    const Rows rows = ParseCsv(run.out);
    // The rows in error keep their place, so output row n still belongs to input row n.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Column(rows, "error"), (std::vector<std::string>{"", "curve-length: 'two hundred': Please enter a number.",
                                                               "the row has 6 cells, the header 5", ""}));
    // The radius is the curve length over the angle in radians: 200 / (45 x pi / 180) = 254.6 and
    // 500 / (90 x pi / 180) = 318.3.
    EXPECT_EQ(Column(rows, "radius"), (std::vector<std::string>{"254.6 ft", "", "", "318.3 ft"}));
    EXPECT_EQ(rows[3][4], "40") << "the given cells are kept";
}

TEST(Batch, CommandLineOptionsApplyToEveryRowUnlessACellSaysOtherwise)
{
    // The last row, in Variable Design 1, has its approach grade filled from
    // its design grade, as on a fresh page.
    const std::string input = "mode,design-grade,approach-grade,reverse-grade,dip-depth\n"
                              "ideal,,,,\nideal,7.3,,,\n,6,,4,1.5\n";
    // The options stand in for empty cells: the first row takes the design grade, the last one the
    // mode.
    const CalcRun run =
        RunCalc({"dip", "--csv", "-", "--design-grade", "6", "--mode", "vd1", "--chord-length", "10"}, input);
    EXPECT_EQ(run.status, 0) << run.out;
    const Rows rows = ParseCsv(run.out);
    // The approach grade is 1.2 times the design grade: 6 from the command line gives 7.2, while
    // the second row's own 7.3 gives 8.76, shown as 8.8.
    EXPECT_EQ(Column(rows, "approach_grade"), (std::vector<std::string>{"7.2%", "8.8%", "7.2%"}));
}

// Each row in the system of its units column, or of --units; a file of
// plain numbers has one system, the one its column names carry.
TEST(Batch, RowsInTheirUnitSystem)
{
    // The first two rows are one curve in both systems, 60.96 m being 200 ft. The empty units cell
    // falls back to US units, and "feet" is not the name of a system.
    const std::string csv = "foresight,backsight,curve-length,length1,length2,units\n"
                            "90,315,60.96,4.57,12.19,metric\n"
                            "90,315,200,15,40,\n"
                            "90,315,200,15,40,feet\n";
    const CalcRun mixed = RunCalc({"curve", "--csv", "-"}, csv);
    EXPECT_EQ(mixed.status, 1);
    const Rows rows = ParseCsv(mixed.out);
    // 60.96 m over 45 degrees is a radius of 77.62 m, which is the 254.6 ft of the second row.
    EXPECT_EQ(Column(rows, "radius"), (std::vector<std::string>{"77.62 m", "254.6 ft", ""}));
    EXPECT_EQ(Column(rows, "error")[2], "units: 'feet' is not a unit system: use us or metric");

    const CalcRun numbers = RunCalc({"curve", "--csv", "-", "--numbers"}, csv);
    const Rows plain = ParseCsv(numbers.out);
    // The name radius_ft can be true of one system only, so the metric row is left empty and in
    // error instead of being converted.
    EXPECT_EQ(Column(plain, "radius_ft"), (std::vector<std::string>{"", "254.6", ""}));
    EXPECT_EQ(Column(plain, "error")[0],
              "units: 'metric' differs from the units in the column names; give --units metric with --numbers for this "
              "file");

    // Metric from the command line: a units column says so beside the numbers.
    const CalcRun metric = RunCalc({"check", "--csv", "-", "--units", "metric", "--numbers"},
                                   "chord-length,vehicle-length,vehicle-clearance\n6.10,12.19,0.15\n");
    EXPECT_EQ(metric.status, 0) << metric.err;
    const Rows checked = ParseCsv(metric.out);
    EXPECT_EQ(Column(checked, "units"), std::vector<std::string>{"metric"});
    EXPECT_EQ(Column(checked, "min_clearance_mm"), std::vector<std::string>{"-5"});
    // 5.79 m is the 19.0 ft that the same check gives in US units.
    EXPECT_EQ(Column(checked, "contact_distance_m"), std::vector<std::string>{"5.79"});
}

TEST(Batch, BadHeadersAreBadUsage)
{
    // In the long header each line break or tab becomes one space, so CR and LF leave two. The
    // name is then cut after 40 characters, the last seven of them x, and three dots are added.
    struct Case {
        const char* command;
        std::string input;
        std::vector<std::string> more;
        std::string err;
    } const cases[] = {
        {"curve", "foresight,Foresight (deg)\n1,2\n", {},
         "trelvik-calc: the columns 'foresight' and 'Foresight (deg)' both name --foresight\n"},
        // A quoted header may hold line breaks and run on: the message stays one line.
        {"curve", "\"Foresight, of the\r\ntangent\tahead " + std::string(100000, 'x') + "\",foresight\n1,2\n", {},
         "trelvik-calc: the columns 'Foresight, of the  tangent ahead xxxxxxx...' and 'foresight' both name "
         "--foresight\n"},
        {"dip", "design-grade\n5\n", {}, "trelvik-calc: the header has no 'mode' column and no --mode is given\n"},
        {"check", "mode,dip depth\nideal,1\n", {},
         "trelvik-calc: standard input: no header row: no row names an option of check (approach-grade, reverse-grade, "
         "chord-length, vehicle-length, vehicle-clearance, design-vehicle, units)\n"},
        {"curve", "", {},
         "trelvik-calc: standard input: no header row: no row names an option of curve (foresight, backsight, "
         "curve-length, vehicle, length1, length2, length3, design-vehicle, pi-station, units)\n"},
        {"curve", "foresight\n1\n", {"--png", "x.png"}, "trelvik-calc: --csv writes no pictures; leave out --png, --svg and --dxf (--pdf writes its report)\n"},
        {"curve", "foresight\n1\n", {"--paper", "a4"}, "trelvik-calc: --paper goes with --pdf\n"},
        {"curve", "foresight\n1\n", {"--delimiter", "|"}, "trelvik-calc: --delimiter: '|' is not a delimiter: use , ; or tab\n"},
    };
    // Each message is compared whole, so nothing else may reach standard error. The output must be
    // empty: the run is refused before it writes a header.
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {c.command, "--csv", "-"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const CalcRun run = RunCalc(arguments, c.input);
        EXPECT_EQ(run.status, 2) << c.input;
        EXPECT_EQ(run.out, "") << c.input;
        EXPECT_EQ(run.err, c.err);
    }
    // The counterpart of the case without a mode: the same kind of file is accepted once the
    // command line gives one.
    EXPECT_EQ(RunCalc({"dip", "--csv", "-", "--mode", "ideal"}, "design-grade,chord-length\n5,10\n").status, 0)
        << "--mode stands in for the column";
}

TEST(Batch, JsonLinesHoldTheRowNumberTheKeysMessagesAndError)
{
    const CalcRun run = RunCalc({"check", "--csv", "-", "--json"},
                                "chord-length,vehicle-length,vehicle-clearance\n20,40,0.5\n20,forty,0.5\n");
    EXPECT_EQ(run.status, 1);
    // The final line feed is trimmed first, or the split would give an empty last line.
    const QList<QByteArray> lines = QByteArray::fromStdString(run.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    // Rows are counted from 1, and the header is not counted.
    EXPECT_EQ(first["row"].toInt(), 1);
    EXPECT_EQ(first["min_clearance"].toString(), "-0.1");
    EXPECT_EQ(first["contact_distance"].toString(), "19.0 ft");
    EXPECT_EQ(first["messages"].toArray().at(0).toString(), "You are bottoming out!!");
    EXPECT_EQ(first["error"].toString(), "");
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second["row"].toInt(), 2);
    // A row in error has empty texts for its results, and the line is still written.
    EXPECT_EQ(second["min_clearance"].toString(), "");
    EXPECT_EQ(second["error"].toString(), "vehicle-length: 'forty': Please enter a number.");
}

TEST(Batch, ReadsAFileAndWritesTheOutputWhole)
{
    QTemporaryDir folder;
    const std::string input = QDir(folder.path()).filePath("curves.csv").toStdString();
    const std::string output = QDir(folder.path()).filePath("results.csv").toStdString();
    {
        // In a block of its own, so that the file is closed and its bytes are written out before
        // the program opens it.
        QFile file(QString::fromStdString(input));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("foresight,backsight,curve-length,length1,length2\n90,315,200,15,40\n");
    }
    const CalcRun run = RunCalc({"curve", "--csv", input, "--output", output});
    EXPECT_EQ(run.status, 0) << run.err;
    // With --output nothing goes to standard output.
    EXPECT_EQ(run.out, "");
    QFile written(QString::fromStdString(output));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(Column(ParseCsv(written.readAll().toStdString()), "max_lane_width"), std::vector<std::string>{"15.5 ft"});

    // A bad header writes nothing at all.
    const std::string untouched = QDir(folder.path()).filePath("none.csv").toStdString();
    // "bearing" names no option of curve, so there is no header row. The output must not even be
    // created, as an empty file could be taken for a result.
    EXPECT_EQ(RunCalc({"curve", "--csv", "-", "--output", untouched}, "bearing\n1\n").status, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(untouched)));
}

// trelvik-calc curve --csv - reading the pipe in and writing the pipe out;
// the caller keeps in[1] and out[0].
pid_t StartCurveBatchOnPipes(const int in[2], const int out[2])
{
    // The caller makes both pipes first. After the call it may use only in[1] and out[0], and it
    // must close both and wait for the returned process.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The child drops the caller's ends. Were its copy of in[1] left open, its own input would
        // not end when the caller closes the other copy.
        close(in[1]);
        close(out[0]);
        execl(TRELVIK_CALC_PATH, TRELVIK_CALC_PATH, "curve", "--csv", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The caller drops the child's ends. While it held out[1], its reads from out[0] would not see
    // the end of the output after the child is gone.
    close(in[0]);
    close(out[1]);
    return pid;
}

// Rows fed through a pipe are answered before the input ends.
TEST(Batch, AnswersEachRowAsItArrivesThroughAPipe)
{
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = StartCurveBatchOnPipes(in, out);
    // The header and one complete row, enough for one result.
    const std::string first = "foresight,backsight,curve-length,length1,length2\n90,315,200,15,40\n";
    ASSERT_EQ(write(in[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    // The input stays open: the first result must come all the same.
    std::string got;
    pollfd fd{out[0], POLLIN, 0};
    // Reads until two line feeds have come, the header's and the first row's. poll waits up to ten
    // seconds for more, so a program that holds its rows back fails the test instead of hanging
    // it.
    while (std::count(got.begin(), got.end(), '\n') < 2 && poll(&fd, 1, 10000) > 0) {
        char buffer[512];
        // A read brings whatever is there, perhaps part of a line, so the pieces are gathered in
        // got.
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    // in[1] is still open here, so the result cannot have waited for the end of the input.
    EXPECT_NE(got.find("254.6 ft"), std::string::npos) << got;
    const std::string second = "10,100,500,20,5\n";
    ASSERT_EQ(write(in[1], second.data(), second.size()), static_cast<ssize_t>(second.size()));
    // Ends the input; without this the read loop below would not come to an end.
    close(in[1]);
    char buffer[512];
    // Reads to the end before waiting for the process, which could otherwise block on a full pipe
    // while the test waits for it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(got.find("318.3 ft"), std::string::npos) << got;
}

TEST(Batch, HeaderSpellingsNameTheirOption)
{
    // Case, outer blanks, a unit in brackets and the choice of blank, hyphen or underscore do not
    // matter. What remains must fit one option of the given command: "Design Grade" belongs to dip
    // and names none for check, and "Length" alone fits no single option.
    const struct {
        const char* command;
        const char* header;
        const char* option;  // nullptr: names none
    } cases[] = {
        {"curve", "Curve Length (ft)", "curve-length"},
        {"curve", "curve_length", "curve-length"},
        {"curve", "Length 1", "length1"},
        {"curve", "FORESIGHT [deg]", "foresight"},
        {"curve", "foresight (deg)", "foresight"},
        {"curve", " Backsight ", "backsight"},
        {"curve", "Vehicle", "vehicle"},
        {"dip", "Vehicle Clearance (ft)", "vehicle-clearance"},
        {"dip", "Reverse-Slope_Distance", "reverse-slope-distance"},
        {"check", "Design Grade", nullptr},
        {"curve", "PI", nullptr},
        {"curve", "station", nullptr},
        {"curve", "(ft)", nullptr},
        {"curve", "", nullptr},
        {"curve", "Length", nullptr},
        {"curve", "length 1 2", nullptr},
    };
    for (const auto& c : cases) {
        // Dereferenced without a check, so the table may hold only names of commands that exist.
        const CalcCommand& command = *FindCalcCommand(c.command);
        // The result is an index into the command's options, or -1 when the header names none.
        const int option = OptionNamedBy(command, c.header);
        if (c.option)
            EXPECT_EQ(option >= 0 ? command.options[option].name : "none", std::string(c.option)) << c.header;
        else
            EXPECT_EQ(option, -1) << c.header;
    }
}

// A traverse as a spreadsheet exports it: a title row, columns of its own,
// headers with units, a whole azimuth written with one decimal, and the
// empty columns a spreadsheet leaves at the end.
TEST(Batch, ASpreadsheetsOwnRowsAndColumnsAreCopiedThrough)
{
    // Every line has ten cells, the title row filled up with empty ones. The last two columns have
    // neither a name nor a value.
    const std::string input = "Forest road 12: curves,,,,,,,,,\n"
                              "Station,PI,Foresight (deg),Backsight (deg),Curve Length (ft),Length 1,Length 2,notes,,\n"
                              "1+00,PI-1,90.0,315,200,15,40,\"tight, check sight\",,\n"
                              "4+50,PI-2,90.5,315,200,15,40,,,\n";
    const CalcRun run = RunCalc({"curve", "--csv", "-"}, input);
    EXPECT_EQ(run.status, 1);
    // The two columns without a name are not listed. Station is, although its cells are used as
    // the PI station below.
    EXPECT_EQ(run.err, "trelvik-calc: copied through, naming no option of curve: 'Station', 'PI', 'notes'\n");
    const Rows rows = ParseCsv(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    // The title row comes back with its ten cells and gets no result columns.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Forest road 12: curves", "", "", "", "", "", "", "", "", ""}));
    // Leaves the title row out, so that row 0 is the header, as Column expects.
    const Rows table(rows.begin() + 1, rows.end());
    // The results start right after notes: the two empty columns at the end are dropped, not
    // copied.
    EXPECT_EQ(table[0], (std::vector<std::string>{"Station", "PI", "Foresight (deg)", "Backsight (deg)",
                                                  "Curve Length (ft)", "Length 1", "Length 2", "notes",
                                                  "central_angle", "radius", "effective_length", "off_tracking",
                                                  "max_lane_width", "pc_station", "pt_station", "inputs",
                                                  "messages", "error"}));
    // The Station column is the PI station: 1+00 less T = 105.48 ft is before the origin.
    EXPECT_EQ(table[1], (std::vector<std::string>{"1+00", "PI-1", "90.0", "315", "200", "15", "40", "tight, check sight",
                                                  "45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft",
                                                  "-0+05.48", "1+94.52", "vehicle=tractor-trailer; length3=0 ft (read-only, counted)", "",
                                                  ""}));
    EXPECT_EQ(Column(table, "Station")[1], "4+50");
    // An azimuth must be whole: 90.0 in the row above passes, 90.5 does not.
    EXPECT_EQ(Column(table, "error")[1],
              "foresight: '90.5': Please enter an integer.");

    // JSON Lines carry the spreadsheet's own cells beside the results.
    const CalcRun json = RunCalc({"curve", "--csv", "-", "--json"}, input);
    // The first line is already the first curve: the title row has no line in the JSON.
    const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(json.out).split('\n').at(0)).object();
    EXPECT_EQ(first["columns"].toObject()["Station"].toString(), "1+00") << json.out;
    EXPECT_EQ(first["radius"].toString(), "254.6 ft");
}

// A file from a spreadsheet in a decimal-comma locale comes back in its own
// delimiter, decimal mark, line ends and byte order mark.
TEST(Batch, DecimalCommaFilesComeBackAsTheyWent)
{
    // The semicolon separates the cells, so the comma in 200,5 can be the decimal mark. The x in
    // the last row makes an error whose text must quote the cell with its comma.
    const std::string input = "\xEF\xBB\xBF"
                              "Station;Foresight;Backsight;Curve Length (ft);Length 1;Length 2\r\n"
                              "1+00;90,0;315;200,5;15;40\r\n"
                              "2+00;0;90;50;15;30\r\n"
                              "3+00;90;315;200,5x;15;40\r\n";
    const CalcRun run = RunCalc({"curve", "--csv", "-"}, input);
    EXPECT_EQ(run.status, 1) << run.err;
    // Searching backwards from position 0 can match only there, so this tests how the output
    // begins.
    EXPECT_EQ(run.out.rfind("\xEF\xBB\xBF" "Station;Foresight;", 0), 0u) << run.out;
    // The header and three rows, the one in error included.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\r'), 4) << "every line ends in CRLF";
    const Rows rows = ParseCsv(run.out, ';');
    // The same curve typed with a decimal point is the reference: 200.5 ft over 45 degrees is a
    // radius of 255.3 ft.
    const CalcRun single = RunCalc({"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200.5",
                                    "--length1", "15", "--length2", "40", "--json"});
    const QJsonObject expected = QJsonDocument::fromJson(QByteArray::fromStdString(single.out)).object();
    EXPECT_EQ(expected["radius"].toString(), "255.3 ft");
    EXPECT_EQ(Column(rows, "radius")[0], "255,3 ft");
    EXPECT_EQ(Column(rows, "max_lane_width")[0], "15,5 ft");
    EXPECT_EQ(Column(rows, "Curve Length (ft)")[0], "200,5") << "given cells stay as they were";
    // 50 ft over 90 degrees is a radius of 31.8 ft, and lengths of 15 and 30 ft give an effective
    // length of 33.5 ft.
    EXPECT_EQ(Column(rows, "messages")[1], "The effective length is larger than the radius, you can't make the corner.");
    EXPECT_EQ(Column(rows, "error")[2], "curve-length: '200,5x': Please enter a number.");
}

TEST(Batch, TheDelimiterIsFoundFromTheHeaderOrGiven)
{
    // A file of one column holds no delimiter to find, so the last two cases give it. With
    // semicolons the radius comes back with a decimal comma, even when the delimiter was given by
    // option.
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> more;
        // The one the output must be written in; the rows are read back with it, so a wrong one
        // would leave the radius column unfound.
        char delimiter;
        const char* radius;
    } cases[] = {
        {"tabs", "foresight\tbacksight\tcurve-length\n90\t315\t200\n", {}, '\t', "254.6 ft"},
        {"semicolons", "foresight;backsight;curve-length\n90;315;200\n", {}, ';', "254,6 ft"},
        {"commas beside semicolons in a title", "Road 4; curves\nforesight,backsight,curve-length\n90,315,200\n", {},
         ',', "254.6 ft"},
        {"one column, given", "foresight\n90\n", {"--delimiter", ";", "--backsight", "315", "--curve-length", "200"},
         ';', "254,6 ft"},
        {"a tab, given by name", "curve-length\n200\n", {"--delimiter", "tab", "--foresight", "90", "--backsight", "315"},
         '\t', "254.6 ft"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"curve", "--csv", "-"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const CalcRun run = RunCalc(arguments, c.input);
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        const Rows rows = ParseCsv(run.out, c.delimiter);
        // Fatal, because the next line steps back two rows from the end.
        ASSERT_GE(rows.size(), 2u) << c.what << ": " << run.out;
        // The last two rows are the header and the one result, whether or not a title row stands
        // above them.
        const Rows table(rows.end() - 2, rows.end());
        EXPECT_EQ(Column(table, "radius"), std::vector<std::string>{c.radius}) << c.what << ": " << run.out;
    }
}

TEST(Batch, NumbersForSpreadsheetsToSumAndChart)
{
    const std::string input = "approach-grade,reverse-grade,chord-length,vehicle-length,vehicle-clearance\n6,3,20,40,0.5\n";
    const CalcRun csv = RunCalc({"dip", "--mode", "existing", "--csv", "-", "--numbers"}, input);
    EXPECT_EQ(csv.status, 0) << csv.err;
    const Rows rows = ParseCsv(csv.out);
    // Skips the five given columns, which keep their names; the result columns carry their unit in
    // the name.
    const std::vector<std::string> names(rows[0].begin() + 5, rows[0].end());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "approach_distance_ft", "approach_grade_percent", "reverse_slope_distance_ft",
                         "reverse_grade_percent", "tangent_distance_ft", "actual_dip_depth_ft", "cut_depth_ft",
                         "min_clearance_in", "contact_distance_ft", "inputs", "messages", "error"}));
    // The same file without --numbers, whose cells are the boxes' texts to compare with.
    const CalcRun text = RunCalc({"dip", "--mode", "existing", "--csv", "-"}, input);
    const Rows shown = ParseCsv(text.out);
    // Each number is its box's text without the unit.
    for (std::size_t i = 5; i + 3 < rows[0].size(); ++i) {
        const std::string& box = shown[1][i];
        // The text must begin with the number, as 7.2% begins with 7.2, so the plain numbers are
        // rounded like the shown ones.
        EXPECT_EQ(box.rfind(rows[1][i], 0), 0u) << rows[0][i] << ": " << box << " against " << rows[1][i];
        EXPECT_TRUE(QByteArray::fromStdString(rows[1][i]).toDouble() != 0 || rows[1][i].rfind("0", 0) == 0)
            << rows[0][i] << " is no number: " << rows[1][i];
    }
    // This box's text carries no unit, so the two are equal in full.
    EXPECT_EQ(Column(rows, "min_clearance_in")[0], Column(shown, "min_clearance")[0]);

    const CalcRun json = RunCalc({"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200",
                                  "--json", "--numbers"});
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(object["radius_ft"].toDouble(), 254.6) << json.out;
    EXPECT_EQ(object["central_angle_deg"].toDouble(), 45);
    EXPECT_EQ(object["off_tracking_ft"].toDouble(), 0.0);
}

}  // namespace

namespace {

// Whatever bytes a spreadsheet's own cells hold, each JSON line reads back.
TEST(Batch, JsonLinesReadBackWhateverTheCellsHold)
{
    // The text with the zero byte needs its length, 3 + 1 + 4 = 8, or it would end at that byte.
    // The last two are not valid UTF-8: a byte that cannot occur in it, and a three-byte character
    // without its third byte.
    const std::string odd[] = {"say \"when\"", "back\\slash", "tab\there", std::string("nul\0byte", 8),
                               "line\nbreak", "caf\xC3\xA9", "bad \xFF byte", "cut \xE2\x82"};
    for (const std::string& cell : odd) {
        std::string input = "station,foresight,backsight,curve-length\n";
        // AppendCsvRow does the quoting, so that a quote or a line break stays inside its cell.
        AppendCsvRow(input, {cell, "90", "315", "200"});
        const CalcRun run = RunCalc({"curve", "--csv", "-", "--json"}, input);
        QJsonParseError error{};
        // The output is one line, so it is parsed as one document. On a parse error the object is
        // empty and the checks below fail as well.
        const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
        EXPECT_EQ(row["radius"].toString(), "254.6 ft") << run.out;
        // Under "values" the number is in full precision, while "radius" above is the rounded text
        // of the box.
        EXPECT_EQ(row["values"].toObject()["radius"].toDouble(), 254.64779981117863);
        // Decoding the expected cell with fromUtf8 puts the replacement character where its bytes
        // are not valid, so the JSON must hold the same there. The size is passed so that a zero
        // byte does not end the text.
        EXPECT_EQ(row["columns"].toObject()["station"].toString(), QString::fromUtf8(cell.data(), static_cast<int>(cell.size())))
            << run.out;
    }
}

}  // namespace

namespace {

// Headers as the program labels its boxes and as engineers write them, and
// values in the program's own words.
TEST(Batch, ReadsTheProgramsLabelsAndWordsAndCommonSpellings)
{
    const std::string input = "Foresight azimuth;Backsight azimuth;Curve length (ft);Vehicle type;L1 (ft);L2 (ft)\n"
                              "90;315;200;Standard Tractor-Trailer;15;40\n"
                              "10;100;500;stinger-type log truck;20;5\n";
    // No column gives the third length, so both rows take it from the command line.
    const CalcRun run = RunCalc({"curve", "--csv", "-", "--length3", "30"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    // No note of copied columns, so each of the six headers named an option.
    EXPECT_EQ(run.err, "");
    const Rows rows = ParseCsv(run.out, ';');
    EXPECT_EQ(Column(rows, "radius"), (std::vector<std::string>{"254,6 ft", "318,3 ft"}));
    // Each is a root of squares: 15, 40 and 30 all add up for the tractor-trailer, giving 52.2;
    // for the stinger the second length is subtracted, 400 - 25 + 900 = 1275, giving 35.7.
    EXPECT_EQ(Column(rows, "effective_length"), (std::vector<std::string>{"52,2 ft", "35,7 ft"}));

    // An opening "Enter the" and a closing "in feet." do not count as part of the name. "Enter" or
    // "The" alone leaves no name behind.
    const struct {
        const char* command;
        const char* header;
        const char* option;
    } spellings[] = {
        {"curve", "Enter a foresight azimuth", "foresight"},
        {"curve", "Enter the length of the curve, L, in feet.", "curve-length"},
        {"curve", "Length 1 (ft)", "length1"},
        {"curve", "L3", "length3"},
        {"curve", "Design vehicle", "vehicle"},
        {"dip", "Approach grade (%)", "approach-grade"},
        {"dip", "Enter the Reverse slope distance", "reverse-slope-distance"},
        {"dip", "Chord", "chord-length"},
        {"dip", "Enter the vehicle clearance, in feet.", "vehicle-clearance"},
        {"dip", "Design mode", "mode"},
        {"check", "Chord length [m]", "chord-length"},
        {"curve", "Notes, in full", nullptr},
        {"curve", "Enter", nullptr},
        {"dip", "The", nullptr},
    };
    for (const auto& c : spellings) {
        const CalcCommand& command = *FindCalcCommand(c.command);
        const int option = OptionNamedBy(command, c.header);
        EXPECT_EQ(option >= 0 ? command.options[option].name : "none", std::string(c.option ? c.option : "none"))
            << c.header;
    }

    // The mode is given in the words of the program's label, with and without capitals; both rows
    // must come out as ideal does, 1.2 x 7.3 = 8.76.
    const CalcRun modes = RunCalc({"dip", "--csv", "-", "--json"},
                                  "Design mode,Design grade,Chord length\nIdeal Design,7.3,5\nideal design,7.3,5\n");
    const QList<QByteArray> lines = QByteArray::fromStdString(modes.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << modes.out << modes.err;
    for (const QByteArray& line : lines)
        EXPECT_EQ(QJsonDocument::fromJson(line).object()["approach_grade"].toString(), "8.8%") << line.toStdString();
}

// A file that leaves what a design needs to the defaults designs nothing:
// one line naming what is missing and what was copied through.
TEST(Batch, RefusesAFileThatLeavesADesignsInputsToTheDefaults)
{
    // The message counts what the command line gives, so with --foresight 90 only backsight is
    // missing. A mode column does not excuse a missing chord length, as the last case shows.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        const char* err;
    } cases[] = {
        {{"curve"}, "Fore;Back;Curve length (ft)\n90;315;200\n",
         "trelvik-calc: no column names foresight or backsight and the command line does not give them; copied "
         "through: 'Fore', 'Back'\n"},
        {{"curve", "--foresight", "90"}, "Station,curve-length\n1+00,200\n",
         "trelvik-calc: no column names backsight and the command line does not give it; copied through: 'Station'\n"},
        {{"check"}, "chord-length\n20\n",
         "trelvik-calc: no column names vehicle-length or vehicle-clearance and the command line does not give them; "
         "no column is copied through\n"},
        {{"dip", "--mode", "vd2"}, "design-grade,dip-depth,chord-length\n5,1.5,20\n",
         "trelvik-calc: no column names approach-distance or reverse-slope-distance and the command line does not give "
         "them; no column is copied through\n"},
        {{"dip"}, "mode,design-grade\nideal,5\n",
         "trelvik-calc: no column names chord-length and the command line does not give it; no column is copied "
         "through\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Goes in right after the command, so {"curve", "--foresight", "90"} becomes curve --csv -
        // --foresight 90. Each case must therefore start with its command.
        arguments.insert(arguments.begin() + 1, {"--csv", "-"});
        const CalcRun run = RunCalc(arguments, c.input);
        EXPECT_EQ(run.status, 2) << c.input;
        EXPECT_EQ(run.out, "") << c.input;
        EXPECT_EQ(run.err, c.err);
    }

    // With a mode column each row needs what its own mode does.
    const CalcRun rows = RunCalc({"dip", "--csv", "-"}, "mode,design-grade,chord-length\nideal,5,10\nvd1,5,10\n");
    EXPECT_EQ(rows.status, 1);
    const Rows out = ParseCsv(rows.out);
    EXPECT_EQ(Column(out, "error"),
              (std::vector<std::string>{"", "mode: vd1 needs approach-grade, reverse-grade or dip-depth, which no column "
                                            "names and the command line does not give"}));
    // The row that lacks inputs shows no depth computed from defaults.
    EXPECT_EQ(Column(out, "actual_dip_depth")[1], "");
}

// Every input a row's computation read is in its record: the cells that
// give them, then those from the command line, the defaults or a fill, and
// the number read where a cell held more.
TEST(Batch, EachRowGivesEveryInputItsComputationRead)
{
    // The first row has a cell for everything but the vehicle. The second has words after a
    // number, which the curve length does not take.
    const std::string input = "foresight,backsight,curve-length,length1,length2,length3\n"
                              "0,90,500,20,42,32\n"
                              "0,90,500 - CHECKED,20,42,\n";
    const CalcRun csv = RunCalc({"curve", "--csv", "-"}, input);
    EXPECT_EQ(csv.status, 1) << csv.err << "a number box takes no words";
    const Rows rows = ParseCsv(csv.out);
    // The root of 400 + 1764 + 1024 = 3188 is 56.5; without the third length it would be 46.5.
    EXPECT_EQ(Column(rows, "effective_length")[0], "56.5 ft") << "Length 3 counts for the tractor-trailer";
    // What a cell gives as it stands is already in the row, so only the default vehicle is listed.
    EXPECT_EQ(Column(rows, "inputs")[0], "vehicle=tractor-trailer");
    EXPECT_EQ(Column(rows, "error")[1], "curve-length: '500 - CHECKED': Please enter a number.");

    // Unlike the curve length above, a grade takes a number with words after it: the 10 is used
    // and the whole text is recorded.
    const std::string dip = "mode,approach-grade,reverse-grade,dip-depth,chord-length\n"
                            "vd1,10 - CHECKED,4,1.5,20\n"
                            "ideal,,,1,20\n";
    const CalcRun text = RunCalc({"dip", "--csv", "-", "--design-grade", "6"}, dip);
    EXPECT_EQ(text.status, 0) << text.err;
    // In the first row the design grade comes from the command line, and the approach grade is
    // listed because its cell held more than the number. In the second, ideal fills both grades
    // itself, the approach grade as 6 x 1.2 = 7.2.
    EXPECT_EQ(Column(ParseCsv(text.out), "inputs"),
              (std::vector<std::string>{"design-grade=6%; approach-grade=10% (typed as \"10 - CHECKED\")",
                                        "design-grade=6%; approach-grade=7.2% (read-only, counted); reverse-grade=3% "
                                        "(read-only, counted)"}));

    const CalcRun json = RunCalc({"dip", "--csv", "-", "--design-grade", "6", "--json"}, dip);
    const QList<QByteArray> lines = QByteArray::fromStdString(json.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << json.out;
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    const QJsonObject approach = first["inputs"].toObject()["approach_grade"].toObject();
    EXPECT_EQ(approach["value"].toDouble(), 10);
    EXPECT_EQ(approach["unit"].toString(), "percent");
    EXPECT_EQ(approach["typed"].toString(), "10 - CHECKED");
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    // The second row gives a dip depth of 1, but ideal has that box read-only, and the record says
    // so.
    EXPECT_TRUE(second["inputs"].toObject()["dip_depth"].toObject()["read_only"].toBool()) << lines[1].toStdString();
    // Compared exactly, so the expected value is computed by the same product, which need not be
    // the double closest to 7.2.
    EXPECT_EQ(second["values"].toObject()["approach_grade"].toDouble(), 6 * 1.2) << "filled by the run";
    // The same object as a single run's, key for key.
    const CalcRun single = RunCalc({"dip", "--mode", "ideal", "--dip-depth", "1", "--chord-length", "20",
                                    "--design-grade", "6", "--json"});
    EXPECT_EQ(second["inputs"], QJsonDocument::fromJson(QByteArray::fromStdString(single.out)).object()["inputs"]);
}

TEST(Batch, RowsKeepEveryCellAndTheirOwnErrors)
{
    // Two copied columns of one name: both cells.
    const CalcRun notes = RunCalc({"curve", "--csv", "-", "--json", "--foresight", "90", "--backsight", "315"},
                                  "Notes,curve-length,Notes,Notes (2)\nfirst,200,second,third\n");
    const QJsonObject columns =
        QJsonDocument::fromJson(QByteArray::fromStdString(notes.out)).object()["columns"].toObject();
    EXPECT_EQ(columns["Notes"].toString(), "first") << notes.out;
    EXPECT_EQ(columns["Notes (3)"].toString(), "second") << notes.out;
    EXPECT_EQ(columns["Notes (2)"].toString(), "third") << notes.out;

    // An empty cell's error quotes what was read, not an older row's cell.
    const CalcRun stale = RunCalc({"dip", "--csv", "-", "--mode", "vd3"}, "mode;design-grade;chord-length\nvd3;5;5\n;7;5\n");
    EXPECT_EQ(Column(ParseCsv(stale.out, ';'), "error"),
              (std::vector<std::string>{"mode: 'vd3' is not a mode: use vd1, vd2, existing or ideal",
                                        "mode: 'vd3' is not a mode: use vd1, vd2, existing or ideal"}));

    // A row in the other unit system is an error, with no results and no messages.
    const CalcRun numbers = RunCalc({"curve", "--csv", "-", "--numbers"},
                                    "foresight,backsight,curve-length,length1,length2,units\n0,90,50,15,30,metric\n");
    // The column names are in feet because no --units is given, so the metric row does not fit
    // them.
    const Rows plain = ParseCsv(numbers.out);
    EXPECT_EQ(Column(plain, "error")[0].rfind("units: 'metric' differs", 0), 0u) << numbers.out;
    // In US units these numbers would bring the message about a corner that cannot be made; a row
    // stopped by its units must not show it.
    EXPECT_EQ(Column(plain, "messages")[0], "");
    EXPECT_EQ(Column(plain, "radius_ft")[0], "");
}

// The delimiter and the line end are those of the header row: no title row
// above it, no quoted line feed and nothing after it has a say.
TEST(Batch, TheHeaderRowAloneGivesTheDelimiterAndTheLineEnd)
{
    // The first title row holds a comma and the second is one quoted cell. The header is a single
    // name without any delimiter, and the data row has no line end.
    const std::string titled = "\"Road 12: curves\",\n\"surveyed 2026\"\ncurve-length\n200.5";
    // The result must be the same with and without the last line feed.
    for (const std::string& input : {titled, titled + "\n"}) {
        const CalcRun run = RunCalc({"curve", "--csv", "-", "--foresight", "90", "--backsight", "315"}, input);
        EXPECT_EQ(run.status, 0) << run.err;
        const Rows rows = ParseCsv(run.out);
        ASSERT_EQ(rows.size(), 4u) << run.out;
        // Skips the two title rows. The radius has a decimal point, as goes with a comma for the
        // delimiter.
        EXPECT_EQ(Column(Rows(rows.begin() + 2, rows.end()), "radius"), std::vector<std::string>{"255.3 ft"}) << run.out;
    }

    // A quoted line feed in a title row is not the file's line end.
    const CalcRun crlf = RunCalc({"curve", "--csv", "-", "--foresight", "90", "--backsight", "315"},
                                 "\"Road 12\nsurveyed\"\r\ncurve-length\r\n200\r\n");
    EXPECT_EQ(crlf.status, 0) << crlf.err;
    // One for the title row, one for the header and one for the data row; the line feed inside the
    // quotes gains none.
    EXPECT_EQ(std::count(crlf.out.begin(), crlf.out.end(), '\r'), 3) << crlf.out;
    // With one column there is no delimiter to find, and a comma is used between it and the
    // results.
    EXPECT_NE(crlf.out.find("curve-length,central_angle"), std::string::npos);
}

// A pipe that brings the CR and the LF of the header's line end in two reads
// gives what the same bytes from a file give.
TEST(Batch, ALineEndSplitOverTwoReadsIsOneLineEnd)
{
    // The cut falls between the CR and the LF, so the first write ends in what could already be a
    // complete line end.
    const std::string header = "foresight,backsight,curve-length\r";
    const std::string rest = "\n90,315,200\r\n";
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("curves.csv").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(header + rest));
    }
    // The same bytes from a file are the reference for the pipe.
    const CalcRun fromFile = RunCalc({"curve", "--csv", path});

    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = StartCurveBatchOnPipes(in, out);
    ASSERT_EQ(write(in[1], header.data(), header.size()), static_cast<ssize_t>(header.size()));
    // Without the pause both writes could reach the program in one read, and the split would not
    // be tested.
    usleep(200 * 1000);  // the program reads the CR alone
    ASSERT_EQ(write(in[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    close(in[1]);
    std::string got;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Compared byte for byte, so an extra blank line or another line end would show.
    EXPECT_EQ(got, fromFile.out);
    // One CR and one LF for the header and the same for the row; a split taken for two line ends
    // would change the counts.
    EXPECT_EQ(std::count(got.begin(), got.end(), '\r'), 2) << got;
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 2) << got;
}

}  // namespace
