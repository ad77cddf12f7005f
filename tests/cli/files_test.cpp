// Every file trelvik-calc writes or reads, as scripts give them: devices,
// pipes, links, standard output, folders it may not write, a full disk.
#include "calc_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

const char kCurves[] = "foresight,backsight,curve-length,length1,length2\n90,315,200,15,40\n10,100,500,20,5\n";
const char kOldContent[] = "what the file held before\n";

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool IsCharacterDevice(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/trelvik-files-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~Folder()
    {
        const std::string command = "chmod -R u+w '" + m_path + "' && rm -rf '" + m_path + "'";
        if (std::system(command.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << m_path;
    }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A device node of the kind given, made in the folder where the tests may
// make one; else the system's own, which a faulty writer could not replace
// without root.
std::string Device(const Folder& folder, const char* name, unsigned minor)
{
    const std::string made = folder.Path(name);
    if (mknod(made.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0)
        return made;
    return std::string("/dev/") + name;
}

struct Target {
    const char* what;
    // Makes the target in the folder; returns the path to give.
    std::function<std::string(const Folder&)> make;
    int status;
    const char* why;  // the reason on stderr, or "" for none
    std::function<void(const Folder&, const std::string& path, const CalcRun& run)> check;
    CalcLaunch launch = {};
};

TEST(Files, TheBatchOutputGoesWhereItIsToldOrNowhere)
{
    const Target targets[] = {
        {"a full device, written in place", [](const Folder& f) { return Device(f, "full", 7); }, 1,
         "No space left on device",
         [](const Folder&, const std::string& path, const CalcRun&) { EXPECT_TRUE(IsCharacterDevice(path)); }},
        {"a null device, written in place", [](const Folder& f) { return Device(f, "null", 3); }, 0, "",
         [](const Folder&, const std::string& path, const CalcRun&) { EXPECT_TRUE(IsCharacterDevice(path)); }},
        {"a symbolic link, which keeps pointing where it did",
         [](const Folder& f) {
             WriteAll(f.Path("real.csv"), kOldContent);
             EXPECT_EQ(symlink("real.csv", f.Path("link.csv").c_str()), 0);
             return f.Path("link.csv");
         },
         0, "",
         [](const Folder& f, const std::string& path, const CalcRun&) {
             char target[64] = {};
             EXPECT_EQ(readlink(path.c_str(), target, sizeof target - 1), 8);
             EXPECT_STREQ(target, "real.csv");
             EXPECT_NE(ReadAll(f.Path("real.csv")).find("254.6 ft"), std::string::npos);
         }},
        {"a link to nowhere yet, whose target is made",
         [](const Folder& f) {
             EXPECT_EQ(symlink("made.csv", f.Path("ahead.csv").c_str()), 0);
             return f.Path("ahead.csv");
         },
         0, "",
         [](const Folder& f, const std::string&, const CalcRun&) {
             EXPECT_NE(ReadAll(f.Path("made.csv")).find("318.3 ft"), std::string::npos);
         }},
        {"standard output, as -", [](const Folder&) { return std::string("-"); }, 0, "",
         [](const Folder&, const std::string&, const CalcRun& run) {
             EXPECT_EQ(run.out.rfind("foresight,", 0), 0u) << run.out;
         }},
        {"a read-only folder",
         [](const Folder& f) {
             EXPECT_EQ(mkdir(f.Path("locked").c_str(), 0555), 0);
             return f.Path("locked/out.csv");
         },
         1, "Permission denied",
         [](const Folder& f, const std::string&, const CalcRun&) {
             EXPECT_EQ(Names(f.Path("locked")), std::vector<std::string>{});
         },
         CalcLaunch{"", "", true}},
        {"a missing folder", [](const Folder& f) { return f.Path("gone/out.csv"); }, 1, "No such file or directory",
         [](const Folder& f, const std::string&, const CalcRun&) {
             EXPECT_EQ(Names(f.path()), std::vector<std::string>{"curves.csv"});
         }},
        {"a folder", [](const Folder& f) { return f.path(); }, 1, "Is a directory", nullptr},
        {"an old file on a disk that fills up, which stays as it was",
         [](const Folder& f) {
             WriteAll(f.Path("old.csv"), kOldContent);
             return f.Path("old.csv");
         },
         1, "File too large",
         [](const Folder& f, const std::string& path, const CalcRun&) {
             EXPECT_EQ(ReadAll(path), kOldContent);
             EXPECT_EQ(Names(f.path()), (std::vector<std::string>{"curves.csv", "old.csv"})) << "no temporary left";
         },
         CalcLaunch{"", "", false, 100}},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.what);
        Folder folder;
        WriteAll(folder.Path("curves.csv"), kCurves);
        const std::string path = target.make(folder);
        const CalcRun run = RunCalc({"curve", "--csv", folder.Path("curves.csv"), "--output", path}, target.launch);
        EXPECT_EQ(run.status, target.status) << run.err;
        if (*target.why)
            EXPECT_EQ(run.err, "trelvik-calc: " + path + ": " + target.why + "\n");
        else
            EXPECT_EQ(run.err, "");
        if (target.check)
            target.check(folder, path, run);
    }
}

TEST(Files, ANamedPipeIsWrittenInPlace)
{
    Folder folder;
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] { read = ReadAll(pipe); });
    const CalcRun run = RunCalc({"curve", "--csv", "-", "--output", pipe}, std::string(kCurves));
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(read.find("318.3 ft"), std::string::npos) << read;
    struct stat status {};
    ASSERT_EQ(lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(Files, PicturesAndStandardOutputAreCheckedToo)
{
    Folder folder;
    const std::string full = Device(folder, "full", 7);
    const std::vector<std::string> curve = {"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200"};

    CalcLaunch toFull;
    toFull.stdoutPath = full;
    const CalcRun printed = RunCalc(curve, toFull);
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err, "trelvik-calc: standard output: No space left on device\n");

    WriteAll(folder.Path("old.svg"), kOldContent);
    std::vector<std::string> pictures = curve;
    for (const char* more : {"--png", "", "--svg", ""})
        pictures.push_back(more);
    pictures[curve.size() + 1] = full;
    pictures[curve.size() + 3] = folder.Path("old.svg");
    CalcLaunch limited;
    limited.fileSizeLimit = 100;
    const CalcRun drawn = RunCalc(pictures, limited);
    EXPECT_EQ(drawn.status, 1);
    EXPECT_NE(drawn.err.find("trelvik-calc: " + full + ": No space left on device\n"), std::string::npos) << drawn.err;
    EXPECT_NE(drawn.err.find(folder.Path("old.svg") + ": File too large\n"), std::string::npos) << drawn.err;
    EXPECT_TRUE(IsCharacterDevice(full));
    EXPECT_EQ(ReadAll(folder.Path("old.svg")), kOldContent);
}

TEST(Files, AnInputThatCannotBeReadIsAFailure)
{
    Folder folder;
    for (const auto& [path, why] : {std::pair{folder.path(), "Is a directory"},
                                    std::pair{folder.Path("missing.csv"), "No such file or directory"}}) {
        const CalcRun run = RunCalc({"curve", "--csv", path});
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "trelvik-calc: " + path + ": " + why + "\n");
    }
}

// A NUL byte is a byte of its cell: a pipe and a file give the same rows.
TEST(Files, APipeAndAFileGiveTheSameRows)
{
    const std::string input("foresight\n9\0\n10\n", 16);
    Folder folder;
    WriteAll(folder.Path("nul.csv"), input);
    const CalcRun fromFile =
        RunCalc({"curve", "--csv", folder.Path("nul.csv"), "--json", "--backsight", "0", "--curve-length", "100"});
    const CalcRun fromPipe = RunCalc({"curve", "--csv", "-", "--json", "--backsight", "0", "--curve-length", "100"}, input);
    EXPECT_EQ(fromPipe.out, fromFile.out);
    EXPECT_EQ(fromPipe.status, 1);
    EXPECT_EQ(fromFile.status, 1);
    EXPECT_NE(fromPipe.out.find("\"row\":2"), std::string::npos) << fromPipe.out;
    EXPECT_NE(fromPipe.out.find("\"central_angle\":\"170 degrees\""), std::string::npos) << "row 2 is foresight 10";
}

}  // namespace
