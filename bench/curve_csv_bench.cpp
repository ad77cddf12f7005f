// A whole file of random curves through trelvik-calc, beside the same file
// through the Python csv-module script and the minimal C++ loop that write
// the same bytes (same_bytes_test.sh checks that they do), each a process
// of its own with its output to /dev/null: trelvik-calc on one thread
// (--jobs 1) and on its default number of workers. Then the rates side by
// side against the batch's targets, with the load average before and after.
//
//   trelvik_curve_csv_bench [--rows=1000000] [benchmark flags]
#include "cli/batch_workers.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Rows in the full-size file; main may replace it from --rows before a benchmark runs, and the
// smaller runs use a tenth of it.
long g_rows = 1000000;

// Wall time and peak memory of one child process.
struct Run {
    double seconds = 0;
    long maxResidentKiB = 0;
};

// Runs the program to its end with its output and notes to /dev/null.
Run RunProgram(const std::vector<std::string>& arguments)
{
    // posix_spawn wants pointers to mutable characters, hence the cast; they point into the
    // caller's strings, which outlive the call, and a null pointer must end the list.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The clock covers the start of the process, its work and its exit, so each program pays for
    // its own start-up, the Python interpreter's included.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument must be a path; it returns an error
    // number rather than setting errno.
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot run " + arguments[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone. The total over all children would keep the
    // largest peak so far and hide the smaller memory of a later run on fewer rows.
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    // A signal or a non-zero exit throws, so the short time of a program that failed never counts
    // as a fast run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
    // Linux gives ru_maxrss in KiB, so it needs no conversion.
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

// The random curves of each size, made once per run.
std::map<long, std::string> g_files;

const std::string& CurvesFile(long rows)
{
    // The first call for a size inserts an empty path, which marks the file as still to be made;
    // later benchmarks of that size share it.
    std::string& path = g_files[rows];
    if (path.empty()) {
        const char* folder = std::getenv("TMPDIR");
        // The process id in the name keeps two benches running at once off each other's files.
        path = std::string(folder && *folder ? folder : "/tmp") + "/trelvik-curves-" + std::to_string(rows) + "-" +
               std::to_string(getpid()) + ".csv";
        // The fixed seed gives the same curves on every run, so rates of separate runs can be
        // compared.
        RunProgram({"/usr/bin/python3", BENCH_DIR "/make_curve_rows.py", std::to_string(rows), "--seed", "1",
                    "--output", path});
    }
    return path;
}

// One benchmark's result: mean time and rate over its iterations, but the largest peak memory.
struct Rate {
    double rowsPerSecond = 0;
    double seconds = 0;
    long maxResidentKiB = 0;
};
// Filled by Measure and read by Summary under the same short names; a name changed in one place
// must change in the other.
std::map<std::string, Rate> g_rates;

// Runs the command once per iteration with the curves file added as its last argument. The file is
// made before the loop, so making it is not timed.
void Measure(benchmark::State& state, const std::string& name, long rows, std::vector<std::string> command)
{
    command.push_back(CurvesFile(rows));
    double seconds = 0;
    long resident = 0;
    for (auto _ : state) {
        const Run run = RunProgram(command);
        // The benchmarks are registered with UseManualTime, so each iteration must report its time
        // here.
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        resident = std::max(resident, run.maxResidentKiB);
    }
    // With 1000000 rows and three runs taking 6 s together, perRun is 2 s and the rate 500000
    // rows/s.
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["rows_per_s"] = static_cast<double>(rows) / perRun;
    state.counters["max_rss_KiB"] = static_cast<double>(resident);
    g_rates[name] = {static_cast<double>(rows) / perRun, perRun, resident};
}

void BM_PythonCsvModule(benchmark::State& state)
{
    Measure(state, "python", g_rows, {"/usr/bin/python3", BENCH_DIR "/curve_rows.py"});
}

void BM_MinimalCppLoop(benchmark::State& state) { Measure(state, "loop", g_rows, {MINIMAL_LOOP_PATH}); }

void BM_TrelvikCalcCsvOneThread(benchmark::State& state)
{
    // Measure adds the file's path at the end, so --csv has to stay the last argument here and in
    // the commands below.
    Measure(state, "csv_one", g_rows, {TRELVIK_CALC_PATH, "curve", "--jobs", "1", "--csv"});
}

void BM_TrelvikCalcCsv(benchmark::State& state)
{
    Measure(state, "csv", g_rows, {TRELVIK_CALC_PATH, "curve", "--csv"});
}

// JSON Lines carry the simulated swept path unless told not to; the plain CSV
// does not, so each is set beside the CSV that computes the same.
void BM_TrelvikCalcJsonLines(benchmark::State& state)
{
    Measure(state, "json", g_rows, {TRELVIK_CALC_PATH, "curve", "--json", "--no-simulation", "--csv"});
}

void BM_TrelvikCalcCsvSimulated(benchmark::State& state)
{
    Measure(state, "csv_swept", g_rows, {TRELVIK_CALC_PATH, "curve", "--swept-path", "--csv"});
}

void BM_TrelvikCalcJsonLinesSimulated(benchmark::State& state)
{
    Measure(state, "json_swept", g_rows, {TRELVIK_CALC_PATH, "curve", "--json", "--csv"});
}

// A tenth of the rows: the memory a batch needs does not grow with its file,
// on one thread or on many.
void BM_TrelvikCalcCsvOneThreadTenthOfTheRows(benchmark::State& state)
{
    Measure(state, "csv_one_tenth", g_rows / 10, {TRELVIK_CALC_PATH, "curve", "--jobs", "1", "--csv"});
}

void BM_TrelvikCalcCsvTenthOfTheRows(benchmark::State& state)
{
    Measure(state, "csv_tenth", g_rows / 10, {TRELVIK_CALC_PATH, "curve", "--csv"});
}

// The first three fields of /proc/loadavg: the load averages over 1, 5 and 15 minutes.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Taken before the first benchmark, so the load the benchmarks make themselves shows only in the
// figure after.
std::string g_loadBefore;

// Prints one line and no more: a missed target does not change the exit code. The caller makes the
// comparison, since relation is only text.
void Target(const char* what, double got, const char* relation, double target, bool met)
{
    std::printf("  %-52s %8.2f  (target %s %.2f)  %s\n", what, got, relation, target, met ? "met" : "NOT MET");
}

void Summary()
{
    // Nine names are measured. When a benchmark filter leaves one out, the lookups below would
    // insert zero rates and the ratios would mean nothing, so no summary is printed.
    if (g_rates.size() < 9)
        return;
    const Rate &python = g_rates["python"], &loop = g_rates["loop"], &one = g_rates["csv_one"], &csv = g_rates["csv"],
               &json = g_rates["json"], &oneTenth = g_rates["csv_one_tenth"], &tenth = g_rates["csv_tenth"],
               &csvSwept = g_rates["csv_swept"], &jsonSwept = g_rates["json_swept"];
    const int workers = DefaultBatchJobs();
    std::printf("\n%ld curve rows; trelvik-calc's default: %d workers; load average %s before, %s after:\n", g_rows,
                workers, g_loadBefore.c_str(), LoadAverage().c_str());
    const std::string many = "trelvik-calc curve --csv, " + std::to_string(workers) + " workers";
    const std::string manyJson = "trelvik-calc curve --csv --json --no-simulation, " + std::to_string(workers) + " w.";
    const std::string manySwept = "trelvik-calc curve --csv --swept-path, " + std::to_string(workers) + " workers";
    const std::string manyJsonSwept = "trelvik-calc curve --csv --json, " + std::to_string(workers) + " workers";
    for (const auto& [name, rate] : {std::pair<std::string, Rate>{"Python csv module", python},
                                     std::pair<std::string, Rate>{"minimal C++ loop", loop},
                                     std::pair<std::string, Rate>{"trelvik-calc curve --csv --jobs 1", one},
                                     std::pair<std::string, Rate>{many, csv},
                                     std::pair<std::string, Rate>{manyJson, json},
                                     std::pair<std::string, Rate>{manySwept, csvSwept},
                                     std::pair<std::string, Rate>{manyJsonSwept, jsonSwept}})
        std::printf("  %-44s %7.3f s  %10.0f rows/s  %7ld KiB\n", name.c_str(), rate.seconds, rate.rowsPerSecond,
                    rate.maxResidentKiB);
    // These two ran on a tenth of the rows, so they carry their own row count.
    for (const auto& [name, rate] : {std::pair<std::string, Rate>{"trelvik-calc curve --csv --jobs 1", oneTenth},
                                     std::pair<std::string, Rate>{many, tenth}})
        std::printf("  %-44s %7.3f s  %10.0f rows/s  %7ld KiB  (%ld rows)\n", name.c_str(), rate.seconds,
                    rate.rowsPerSecond, rate.maxResidentKiB, g_rows / 10);
    const double overPython = csv.rowsPerSecond / python.rowsPerSecond;
    const double overLoop = csv.rowsPerSecond / loop.rowsPerSecond;
    // From here on times are divided, not rates, so a larger figure is slower; both sides ran on
    // the same rows.
    const double jsonOverCsv = json.seconds / csv.seconds;
    const double jsonOverCsvSwept = jsonSwept.seconds / csvSwept.seconds;
    const double sweptOverPlain = csvSwept.seconds / csv.seconds;
    // Near 1 when memory stays flat while the file grows tenfold: 10500 KiB against 10000 KiB
    // gives 1.05, which meets the target of 1.1.
    const double memory = static_cast<double>(csv.maxResidentKiB) / static_cast<double>(tenth.maxResidentKiB);
    const double memoryOne = static_cast<double>(one.maxResidentKiB) / static_cast<double>(oneTenth.maxResidentKiB);
    std::printf("  (one thread: %.2f times Python's rate, %.2f of the minimal loop's)\n",
                one.rowsPerSecond / python.rowsPerSecond, one.rowsPerSecond / loop.rowsPerSecond);
    Target("CSV rows/s over Python's", overPython, ">=", 10, overPython >= 10);
    Target("CSV rows/s over the minimal loop's", overLoop, ">=", 0.5, overLoop >= 0.5);
    Target("JSON Lines time over CSV time", jsonOverCsv, "<=", 1.5, jsonOverCsv <= 1.5);
    Target("the same, both with the simulated swept path", jsonOverCsvSwept, "<=", 1.5, jsonOverCsvSwept <= 1.5);
    Target("CSV with the simulated swept path over without", sweptOverPlain, "<=", 2, sweptOverPlain <= 2);
    Target("memory at all the rows over a tenth of them", memory, "<=", 1.1, memory <= 1.1);
    Target("the same on one thread", memoryOne, "<=", 1.1, memoryOne <= 1.1);
}

}  // namespace

int main(int argc, char** argv)
{
    // The --rows flag is taken out here and the rest, the program's name first, goes to the
    // benchmark library.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::atol(argv[i] + 7);
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    g_loadBefore = LoadAverage();
    // Each benchmark runs exactly three iterations on the time its child process took. They are
    // registered here, after --rows is read, and not by the macro.
    for (const auto& [name, function] :
         {std::pair{"python_csv_module", BM_PythonCsvModule}, std::pair{"minimal_cpp_loop", BM_MinimalCppLoop},
          std::pair{"trelvik_calc_csv_jobs_1", BM_TrelvikCalcCsvOneThread}, std::pair{"trelvik_calc_csv", BM_TrelvikCalcCsv},
          std::pair{"trelvik_calc_json_lines", BM_TrelvikCalcJsonLines},
          std::pair{"trelvik_calc_csv_swept_path", BM_TrelvikCalcCsvSimulated},
          std::pair{"trelvik_calc_json_lines_simulated", BM_TrelvikCalcJsonLinesSimulated},
          std::pair{"trelvik_calc_csv_jobs_1_tenth_of_the_rows", BM_TrelvikCalcCsvOneThreadTenthOfTheRows},
          std::pair{"trelvik_calc_csv_tenth_of_the_rows", BM_TrelvikCalcCsvTenthOfTheRows}})
        benchmark::RegisterBenchmark(name, function)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    Summary();
    // The files are shared between benchmarks, so they are removed only when all have run.
    for (const auto& [rows, path] : g_files)
        std::remove(path.c_str());
    return 0;
}
