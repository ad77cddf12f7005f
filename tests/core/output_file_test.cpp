// The one writer of every file: what a replaced file keeps, what a cancelled
// or failed one leaves.
#include "core/files/output_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Gives each test a fresh folder of its own, so the entry count sees just what that test and the
// writer left there.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array and not
        // a string literal.
        char pattern[] = "/tmp/trelvik-output-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_folder + "'").c_str()), 0); }

    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    static mode_t Mode(const std::string& path)
    {
        // The mask keeps the permission, set-id and sticky bits and drops the file type; 0 stands
        // for a path where stat fails.
        struct stat status {};
        return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }
    int Entries() const
    {
        int entries = 0;
        // Skips . and .. but counts a hidden name such as .tmp, so a temporary left with such a
        // name is noticed too.
        if (DIR* dir = opendir(m_folder.c_str())) {
            while (const dirent* entry = readdir(dir))
                entries += entry->d_name[0] != '.' || (entry->d_name[1] && entry->d_name[1] != '.') ? 1 : 0;
            closedir(dir);
        }
        return entries;
    }

    std::string m_folder;
};

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndIsWholeOnlyAtTheCommit)
{
    const std::string path = Path("report.pdf");
    std::ofstream(path) << "old";
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so a replacement
    // that lost the old mode would show there.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    OutputFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.WritesInPlace());
    ASSERT_TRUE(file.Write("new content"));
    EXPECT_EQ(Read(path), "old") << "nothing shows before the commit";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read(path), "new content");
    EXPECT_EQ(Mode(path), 0640u);
    EXPECT_EQ(Entries(), 1) << "no temporary left";
}

TEST_F(OutputFileTest, ACancelledOrUnfinishedFileLeavesTheOldOne)
{
    const std::string path = Path("rows.csv");
    std::ofstream(path) << "old";
    {
        // The first block cancels explicitly, the second leaves it to the destructor; in both the
        // written half must vanish, temporary included.
        OutputFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.Write("half"));
        file.Cancel();
    }
    {
        OutputFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.Write("half"));
        // Gone out of scope without a commit, as on an early return.
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(OutputFileTest, ANewFileGetsTheModeOfAnyNewFile)
{
    // A new file commonly gets 0666 less the umask: 0666 with the bits of 027 taken off is 0640.
    // The mask belongs to the whole process, so it is put back before the mode is checked.
    const mode_t mask = umask(027);
    std::string why;
    EXPECT_TRUE(WriteWholeFile(Path("plan.svg"), "<svg/>", 6, &why)) << why;
    umask(mask);
    EXPECT_EQ(Mode(Path("plan.svg")), 0640u);
}

TEST_F(OutputFileTest, FailuresKeepTheSystemsReason)
{
    std::string why;
    EXPECT_FALSE(WriteWholeFile(Path("gone/plan.png"), "x", 1, &why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(WriteWholeFile(m_folder, "x", 1, &why));
    EXPECT_EQ(why, "Is a directory");
    EXPECT_FALSE(WriteWholeFile("", "x", 1, &why));
    EXPECT_EQ(why, "No such file or directory");

    // Without Open, writing and committing report failure, and a reason is still given.
    OutputFile never;
    EXPECT_FALSE(never.Write("x"));
    EXPECT_FALSE(never.Commit());
    EXPECT_FALSE(never.Why().empty());
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlace)
{
    // A device has to stay the device it is and cannot be swapped for a finished file, so here the
    // writer must say that it writes in place.
    OutputFile file;
    ASSERT_TRUE(file.Open("/dev/null"));
    EXPECT_TRUE(file.WritesInPlace());
    EXPECT_TRUE(file.Write("anything"));
    EXPECT_TRUE(file.Commit());
}

}  // namespace
