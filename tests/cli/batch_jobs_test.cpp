// trelvik-calc --csv --jobs N: the rows of every kind of file computed on
// N threads give the bytes, the notes and the exit status one thread gives,
// a file spanning many chunks of rows, from a file and from a pipe; and an
// output that fails stops at the same row.
#include "calc_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Chunks of a few rows, so that a file of a few dozen spans many.
class FewRowsAChunk {
public:
    // The last argument makes setenv replace a value already in the environment, so a setting of
    // the surrounding run does not change the chunk size. Child programs take the environment as
    // it is when they start, so declare the object before the first run.
    explicit FewRowsAChunk(const char* rows = "3") { setenv("TRELVIK_BATCH_CHUNK_ROWS", rows, 1); }
    // Unsets the variable and does not bring back an earlier value, so two of these must not
    // overlap: the end of one would take the setting away from the other.
    ~FewRowsAChunk() { unsetenv("TRELVIK_BATCH_CHUNK_ROWS"); }
    // A copy's destructor would unset the variable while the first object is still in use.
    FewRowsAChunk(const FewRowsAChunk&) = delete;
    FewRowsAChunk& operator=(const FewRowsAChunk&) = delete;
};

// Puts nothing between the copies, so the rows must bring their own line end, or the last row of
// one copy runs into the first of the next.
std::string Repeated(const std::string& rows, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += rows;
    return all;
}

// Seven columns, which makes the row of eight cells below too long. The report test cuts off the
// last byte to rebuild this line, so the line feed must stay last.
const std::string kCurveHeader = "foresight,backsight,curve-length,vehicle,length1,length2,length3\n";
// A curve, a stinger, a bad number, a row too long, no curve, a corner the
// vehicle cannot make, a stinger without Length 3, empty cells.
const std::string kCurveRows = "90,315,200,,15,40,\n"
                               "10,100,500,stinger,20,5,30\n"
                               "90,315,two hundred,,15,40,\n"
                               "90,315,200,,15,40,,7\n"
                               "45,225,100,,15,40,\n"
                               "0,90,20,,15,60,\n"
                               "10,100,500,stinger,20,5,\n"
                               ",,,,,,\n";

struct JobsCase {
    const char* name;
    // The first entry is the command, which Arguments puts in front of --csv; the options after it
    // follow the number of jobs. The vector must not be empty.
    std::vector<std::string> arguments;  // after --csv FILE
    std::string input;
    // A status of 2 also switches off the test's check that the output has a fair size.
    int status;  // of every run: the case is the kind it says
};

std::vector<JobsCase> Cases()
{
    // Eight rows six times are 48 rows, or 16 chunks of three. Eight is no multiple of three, so
    // over the copies each kind of row comes at the start, in the middle and at the end of a
    // chunk.
    const std::string curves = kCurveHeader + Repeated(kCurveRows, 6);
    // The byte order mark stands in a literal of its own because a hex escape takes in every hex
    // digit that follows: joined to "foresight", \xBF would swallow the f.
    return {
        {"curve rows, some in error", {"curve"}, curves, 1},
        {"JSON Lines", {"curve", "--json"}, curves, 1},
        {"plain numbers", {"curve", "--numbers"}, curves, 1},
        {"JSON Lines of plain numbers", {"curve", "--json", "--numbers"}, curves, 1},
        {"the simulated swept path's columns", {"curve", "--swept-path"}, curves, 1},
        {"no simulation", {"curve", "--json", "--no-simulation"}, curves, 1},
        {"a byte order mark, CRLF, quoted cells, blank lines, no last line end",
         {"curve"},
         "\xEF\xBB\xBF" "foresight,backsight,vehicle,curve-length\r\n" +
             Repeated("90,315,\"tractor-trailer\",200\r\n\r\n10,100,\"stinger, \"\"long\"\"\nlog\",500\r\n\n", 9) +
             "45,225,,100",
         1},
        {"title rows, copied columns, a Station column and a spreadsheet's empty columns",
         {"curve"},
         "Forest road 12: curves,,,,,,,,,\n"
         "Station,PI,Foresight (deg),Backsight (deg),Curve Length (ft),Length 1,Length 2,notes,,\n" +
             Repeated("1+00,PI-1,90.0,315,200,15,40,\"tight, check sight\",,\n"
                      "4+50,PI-2,90.5,315,200,15,40,,,\n"
                      "12+00,PI-3,10,100,500,20,5,,,\n",
                      8),
         1},
        {"semicolons and decimal commas",
         {"curve", "--length3", "30"},
         "Foresight azimuth;Backsight azimuth;Curve length (ft);Vehicle type;L1 (ft);L2 (ft)\n" +
             Repeated("90;315;200,5;Standard Tractor-Trailer;15;40\n10;100;500;stinger-type log truck;20,25;5\n"
                      "0;90;2,5;;15;40\n",
                      10),
         0},
        {"a units column, metric and US rows",
         {"curve"},
         "foresight,backsight,curve-length,length1,length2,units\n" +
             Repeated("90,315,60.96,4.57,12.19,metric\n90,315,200,15,40,\n90,315,200,15,40,feet\n", 10),
         1},
        {"plain numbers, a metric row in error", {"curve", "--numbers"},
         "foresight,backsight,curve-length,length1,length2,units\n" +
             Repeated("90,315,60.96,4.57,12.19,metric\n90,315,200,15,40,\n", 12),
         1},
        {"option columns: a design vehicle and a PI station", {"curve", "--swept-path"},
         "foresight,backsight,curve-length,design-vehicle,pi_station,length2\n" +
             Repeated("90,315,200,,12+34.56,\n10,100,500,,1000,\n90,315,200,nothing such,,\n90,315,200,,9+99x,41\n",
                      8),
         1},
        {"dip rows of every mode, with the command line's values",
         {"dip", "--design-grade", "6", "--chord-length", "10"},
         "mode,design-grade,approach-grade,reverse-grade,dip-depth,approach-distance,reverse-slope-distance,"
         "vehicle-length,vehicle-clearance\n" +
             Repeated("ideal,,,,,,,,\nideal,7.3,,,,,,,\nvd1,,,4,1.5,,,,\nvd1,,10 - CHECKED,4,1.5,,,,\n"
                      "vd2,,,,1.5,100,30,,\nexisting,,10,5,,,,60,0.8\nvd3,,,,,,,,\n,,,,,,,,\n",
                      6),
         1},
        {"dip rows whose mode lacks a column", {"dip"},
         "mode,design-grade,chord-length\n" + Repeated("ideal,5,10\nvd1,5,10\n", 15), 1},
        {"the dip's JSON Lines", {"dip", "--json", "--mode", "ideal"},
         "design-grade,chord-length,dip-depth\n" + Repeated("7.3,5,\n5,10,1\n4,,\n", 12), 0},
        {"clearance checks in metric", {"check", "--units", "metric"},
         "chord-length,vehicle-length,vehicle-clearance\n" + Repeated("6.10,12.19,0.15\n6.1,12.19,150mm\n20,10,1\n", 12),
         1},
        {"clearance checks as plain numbers", {"check", "--numbers", "--json"},
         "chord-length,vehicle-length,vehicle-clearance\n" + Repeated("20,40,0.5\n20,forty,0.5\n0.5,60,1\n", 12), 1},
        {"two columns name one option", {"curve"}, "foresight,Foresight (deg)\n" + Repeated("1,2\n", 20), 2},
        {"no header row", {"check"}, Repeated("mode,dip depth\nideal,1\n", 20), 2},
        {"a file that leaves the design to the defaults", {"curve"},
         "Fore;Back;Curve length (ft)\n" + Repeated("90;315;200\n", 20), 2},
        {"a header and no rows", {"curve"}, kCurveHeader, 0},
    };
}

// For {"curve", "--json"}, the input "-" and 8 jobs this gives: curve --csv - --jobs 8 --json.
std::vector<std::string> Arguments(const JobsCase& c, const std::string& input, int jobs)
{
    std::vector<std::string> arguments = {c.arguments[0], "--csv", input, "--jobs", std::to_string(jobs)};
    arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
    return arguments;
}

// Opening for writing truncates, so a short input leaves nothing of a longer one before it. A
// failed open is a fatal failure but returns from this function only; the calling test goes on.
// The file is closed on return, so a program started next reads all of it.
void WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A file that cannot be opened gives "(none)", so that in a comparison it differs from a file that
// is there but empty.
std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

// The run on one thread is the reference. Each case is run six times: on 1, 2 and 8 threads from
// the file, then the same from standard input.
TEST(BatchJobs, EveryKindOfFileGivesTheSameOutputOnEveryNumberOfThreads)
{
    const FewRowsAChunk chunks;
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("rows.csv");
    for (const JobsCase& c : Cases()) {
        WriteFile(path, c.input);
        // A file comes in whole chunks; a pipe's rows as each read brings them.
        for (const bool fromPipe : {false, true}) {
            const std::string input = fromPipe ? "-" : path.toStdString();
            const std::string stdinBytes = fromPipe ? c.input : std::string();
            const CalcRun one = RunCalc(Arguments(c, input, 1), stdinBytes);
            // Fatal, since comparing other runs with a wrong reference would say nothing.
            ASSERT_EQ(one.status, c.status) << c.name << "\n" << one.err;
            // Two empty outputs would also be equal, so the reference must hold at least about
            // half as many bytes as the input. Runs refused with status 2 are left out of this
            // check.
            if (c.status != 2) {
                ASSERT_GT(one.out.size(), c.input.size() / 2) << c.name;
            }
            // The case with a header and no rows runs here too, with more threads than there are
            // rows to share.
            for (const int jobs : {2, 8}) {
                const CalcRun many = RunCalc(Arguments(c, input, jobs), stdinBytes);
                const std::string what = std::string(c.name) + (fromPipe ? ", from a pipe" : ", from a file") +
                                         ", --jobs " + std::to_string(jobs);
                EXPECT_EQ(many.status, one.status) << what;
                EXPECT_EQ(many.err, one.err) << what;
                EXPECT_EQ(many.out, one.out) << what;
            }
        }
    }
}

// The exit status of a program run to its end; forked as trelvik-calc is,
// since a thread sanitizer's run of these tests cannot follow QProcess.
int Ran(std::vector<std::string> arguments)
{
    // The pointers lead into the strings of the by-value parameter, which must therefore not
    // change or grow until the exec.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Looks the program up in PATH and returns only when it could not be started.
        execvp(argv[0], argv.data());
        // _exit and not exit: the child is a copy of the test process and must not run its exit
        // handlers or flush its copied output buffers. 127 is the shell's status for a command not
        // found.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status; -1 cannot be mistaken for one, as those run
    // from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The report of every row holds the rows in their order.
TEST(BatchJobs, TheReportOfEveryRowIsTheSame)
{
    // Five rows in chunks of two make three chunks, the last of them with one row.
    const FewRowsAChunk chunks("2");
    QTemporaryDir folder;
    const QString input = QDir(folder.path()).filePath("rows.csv");
    // Puts a Station cell in front of the header and of each row. The first row is the first line
    // of kCurveRows, cut just after its line feed. The stations then serve as marks to find the
    // rows by in the report.
    WriteFile(input, "Station," + kCurveHeader.substr(0, kCurveHeader.size() - 1) + "\n" +
                         "1+00," + kCurveRows.substr(0, kCurveRows.find('\n') + 1) + "2+00,10,100,500,stinger,20,5,30\n"
                         "3+00,90,315,two hundred,,15,40,\n4+00,45,225,100,,15,40,\n5+00,0,90,20,,15,60,\n");
    // The first text is from one thread, the second from eight.
    std::string texts[2];
    for (const int jobs : {1, 8}) {
        const QString pdf = QDir(folder.path()).filePath(QString("report-%1.pdf").arg(jobs));
        const CalcRun run = RunCalc({"curve", "--csv", input.toStdString(), "--pdf", pdf.toStdString(), "--jobs",
                                     std::to_string(jobs), "--output", "/dev/null"});
        // The row with "two hundred" is in error, which gives 1; the report is written all the
        // same.
        EXPECT_EQ(run.status, 1) << run.err;
        const QString textFile = pdf + ".txt";
        // The reports are compared by the text drawn from them, not byte by byte. Without
        // pdftotext in PATH this gives 127 and the test ends here.
        ASSERT_EQ(Ran({"pdftotext", "-layout", pdf.toStdString(), textFile.toStdString()}), 0);
        texts[jobs == 1 ? 0 : 1] = ReadFile(textFile);
    }
    EXPECT_NE(texts[0].find("5+00"), std::string::npos) << texts[0];
    // find gives npos, the largest value, for a text that is not there, so a report without the
    // second row fails here too.
    EXPECT_LT(texts[0].find("2+00"), texts[0].find("4+00"));
    EXPECT_EQ(texts[1], texts[0]);
}

// An output that fails in the middle of a long batch: the failure is
// reported, and what was written before it is the same on every number of
// threads, as is the exit status.
TEST(BatchJobs, AnOutputThatFailsMidBatchStopsAtTheSameRow)
{
    // The 1600 rows below make 229 chunks of up to seven rows, so the failure comes while most of
    // them are still to be written.
    const FewRowsAChunk chunks("7");
    QTemporaryDir folder;
    const QString input = QDir(folder.path()).filePath("rows.csv");
    // About 300 KB of output, flushed every 64 KB.
    WriteFile(input, kCurveHeader + Repeated(kCurveRows, 200));
    const std::string full = "trelvik-calc: standard output: No space left on device\n";
    const std::string large = "trelvik-calc: standard output: File too large\n";
    // Filled in the first pass, so 1 must stay the first number of jobs in the list.
    std::string writtenByOne;
    for (const int jobs : {1, 2, 8}) {
        const std::vector<std::string> arguments = {"curve", "--csv", input.toStdString(), "--jobs",
                                                    std::to_string(jobs)};
        CalcLaunch toFull;
        // Every write to this device fails for want of space, so not even the header gets through.
        toFull.stdoutPath = "/dev/full";
        const CalcRun onFull = RunCalc(arguments, toFull);
        EXPECT_EQ(onFull.status, 1) << jobs;
        // Compared whole, so the failure must be reported once, however many threads are at work.
        EXPECT_EQ(onFull.err, full) << jobs;

        // Standard output a file that may grow to 150,000 bytes: the writes up
        // to there go through, the one that crosses it fails.
        CalcLaunch limited;
        limited.stdoutPath = QDir(folder.path()).filePath("out.csv").toStdString();
        // With a flush about every 64 KB, two go through, at about 128 KB, and the third crosses
        // the limit.
        limited.fileSizeLimit = 150000;
        const CalcRun cut = RunCalc(arguments, limited);
        EXPECT_EQ(cut.status, 1) << jobs;
        EXPECT_EQ(cut.err, large) << jobs;
        const std::string written = ReadFile(QString::fromStdString(limited.stdoutPath));
        if (jobs == 1) {
            writtenByOne = written;
            // Pins the size for one thread; the comparison below carries it over to the other
            // numbers of jobs.
            EXPECT_EQ(written.size(), 150000u) << "the write that crosses the limit writes up to it";
        }
        EXPECT_EQ(written, writtenByOne) << jobs;

        // A file given with --output is whole or not there at all.
        CalcLaunch whole;
        // Only the size is limited here; the results go to the file named by --output.
        whole.fileSizeLimit = 150000;
        const QString output = QDir(folder.path()).filePath("results.csv");
        std::vector<std::string> toFile = arguments;
        toFile.insert(toFile.end(), {"--output", output.toStdString()});
        const CalcRun refused = RunCalc(toFile, whole);
        EXPECT_EQ(refused.status, 1) << jobs;
        // The message names the output file where the runs above name standard output.
        EXPECT_EQ(refused.err, "trelvik-calc: " + output.toStdString() + ": File too large\n") << jobs;
        EXPECT_FALSE(QFile::exists(output)) << jobs;
    }
}

TEST(BatchJobs, JobsIsAWholeNumberForABatch)
{
    // 0 and 65 lie just outside the range. 2.5 and ' 2' would pass a parser that stops at the
    // first odd character or skips blanks. The last four give no value or do not run a batch.
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"curve", "--csv", "-", "--jobs", "0"},
         "trelvik-calc: --jobs: '0' is not a number of jobs: give a whole number from 1 to 64\n"},
        {{"curve", "--csv", "-", "--jobs", "65"},
         "trelvik-calc: --jobs: '65' is not a number of jobs: give a whole number from 1 to 64\n"},
        {{"dip", "--csv", "-", "--jobs=2.5"},
         "trelvik-calc: --jobs: '2.5' is not a number of jobs: give a whole number from 1 to 64\n"},
        {{"check", "--csv", "-", "--jobs", " 2"},
         "trelvik-calc: --jobs: ' 2' is not a number of jobs: give a whole number from 1 to 64\n"},
        {{"curve", "--csv", "-", "--jobs"}, "trelvik-calc: --jobs needs a value\n"},
        {{"curve", "--foresight", "90", "--jobs", "2"}, "trelvik-calc: --jobs goes with --csv\n"},
        {{"curve", "--landxml", "road.xml", "--jobs", "2"}, "trelvik-calc: --landxml does not take --jobs\n"},
        {{"open", "road.trelvik", "--jobs", "2"}, "trelvik-calc: open does not take --jobs\n"},
    };
    for (const auto& c : cases) {
        // Rows that would give output are on standard input in each case, so the empty output
        // below shows that the run stopped at its arguments.
        const CalcRun run = RunCalc(c.arguments, kCurveHeader + kCurveRows);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err);
    }
    // The upper end of the range is accepted. The status of 1 comes from the rows in error, not
    // from the option.
    const CalcRun ok = RunCalc({"curve", "--csv", "-", "--jobs", "64"}, kCurveHeader + kCurveRows);
    EXPECT_EQ(ok.status, 1) << "a row in error: " << ok.err;
    EXPECT_EQ(ok.out, RunCalc({"curve", "--csv", "-", "--jobs", "1"}, kCurveHeader + kCurveRows).out);
}

}  // namespace

namespace {

// A batch whose output fails while its rows still come through a pipe that
// stays open ends at once, as one thread does, and does not wait for more.
TEST(BatchJobs, AFailedOutputEndsABatchThatWaitsOnAPipe)
{
    // The test holds the writing end of the pipe itself, so that the program's input has no end
    // while the test waits for it.
    for (const char* jobs : {"1", "8"}) {
        int in[2];
        ASSERT_EQ(pipe(in), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            // The child's own copy of the writing end would keep its input open even after the
            // test closes the other.
            close(in[1]);
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            // The null pointer is cast because a variadic call does not convert nullptr to the
            // char* that execl looks for.
            execl(TRELVIK_CALC_PATH, TRELVIK_CALC_PATH, "curve", "--csv", "-", "--jobs", jobs,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        const std::string rows = kCurveHeader + kCurveRows;
        // A few hundred bytes fit in the pipe's buffer, so this does not block even before the
        // program reads.
        ASSERT_EQ(write(in[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
        int status = 0;
        pid_t ended = 0;
        // At most 200 waits of 50 ms, about ten seconds. WNOHANG makes waitpid return 0 while the
        // program still runs.
        for (int waited = 0; waited < 200 && ended == 0; ++waited) {
            ended = waitpid(pid, &status, WNOHANG);
            if (ended == 0)
                usleep(50 * 1000);
        }
        // A program that hangs is killed and reaped, so it does not outlive the test. ended stays
        // 0, which fails the check below.
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        // Closed only now: closed earlier, it would end the input, and the program could stop for
        // that reason instead of for the failed output.
        close(in[1]);
        EXPECT_EQ(ended, pid) << "--jobs " << jobs << " still waits on its input after its output failed";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << jobs;
    }
}

}  // namespace
