#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "support/killed_save.hpp"
#include "support/program_folders.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using testsupport::Listing;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

namespace fs = std::filesystem;
using platform::SaveFileAtomically;

namespace {

TEST(AtomicSave, WritesAndReplacesLeavingNoTemporaryFile)
{
    ScratchFolder dir;
    const fs::path file = dir / "Options.ini";
    SaveFileAtomically(file, "first");
    EXPECT_EQ(ReadBytes(file), "first");
    SaveFileAtomically(file, std::string("second\0with a NUL", 17));
    EXPECT_EQ(ReadBytes(file), std::string("second\0with a NUL", 17));
    SaveFileAtomically(file, "");
    EXPECT_EQ(ReadBytes(file), "");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Options.ini"});
}

TEST(AtomicSave, CreatesMissingFoldersAndKeepsPermissions)
{
    ScratchFolder dir;
    const fs::path file = dir / "Ini" / "Sub" / "New.ini";
    SaveFileAtomically(file, "x=1\n");
    EXPECT_EQ(ReadBytes(file), "x=1\n");

    ::chmod(file.c_str(), 0640);
    SaveFileAtomically(file, "x=2\n");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicSave, PieceByPieceOnlyACommittedWriterReplacesTheFile)
{
    ScratchFolder dir;
    const fs::path file = dir / "big.ep1";
    WriteBytes(file, "old");
    {
        platform::AtomicFileWriter abandoned(file);
        abandoned.Write("new part ");
        EXPECT_EQ(Listing(dir.path()).size(), 2u); // the temporary file beside the old one
    }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"big.ep1"});
    platform::AtomicFileWriter writer(file);
    writer.Write("new part ");
    writer.Write("and the rest");
    EXPECT_EQ(ReadBytes(file), "old");
    writer.Commit();
    EXPECT_EQ(ReadBytes(file), "new part and the rest");
    EXPECT_THROW(writer.Write("late"), platform::FileError);
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"big.ep1"});
}

TEST(AtomicSave, SavesThroughASymbolicLink)
{
    ScratchFolder dir;
    WriteBytes(dir / "real.ini", "old");
    fs::create_symlink("real.ini", dir / "link.ini");
    SaveFileAtomically(dir / "link.ini", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "new");
}

TEST(AtomicSave, FailureWhenTheParentIsAFile)
{
    ScratchFolder dir;
    WriteBytes(dir / "plain", "a file, not a folder");
    EXPECT_THROW(SaveFileAtomically(dir / "plain" / "x.ini", "data"), platform::FileError);
    EXPECT_THROW(SaveFileAtomically(dir / "plain" / "deeper" / "x.ini", "data"), platform::FileError);
    EXPECT_EQ(ReadBytes(dir / "plain"), "a file, not a folder");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"plain"});
}

TEST(AtomicSave, FailureWhenTheTargetIsAFolder)
{
    ScratchFolder dir;
    WriteBytes(dir / "Busy.ini" / "inside", "kept");
    EXPECT_THROW(SaveFileAtomically(dir / "Busy.ini", "data"), platform::FileError);
    EXPECT_EQ(ReadBytes(dir / "Busy.ini" / "inside"), "kept");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Busy.ini"});
}

// A write that fails half-way (here: the file-size limit, which holds for root too) leaves the
// old file exactly as it was.
TEST(AtomicSave, FailedWriteLeavesTheOldFile)
{
    ScratchFolder dir;
    const fs::path file = dir / "Model.ini";
    WriteBytes(file, "the old content\n");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    bool threw = false;
    std::string message;
    try {
        SaveFileAtomically(file, std::string(8192, 'x'));
    } catch (const platform::FileError& e) {
        threw = true;
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_NE(message.find("Model.ini"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(file), "the old content\n");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Model.ini"});
}

} // namespace

namespace {

using platform::FileContent;
using platform::RecoverFileSet;
using platform::SaveFileSetAtomically;

// Three files of one set in a scratch folder, written once as the old set.
class FileSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"m.nn1", "m.nn2", "m.nn3"})
            files_.push_back(dir_ / name);
        SaveFileSetAtomically({{files_[0], "old one"}, {files_[1], "old two"}, {files_[2], "old three"}});
    }
    void SaveNew() const
    {
        SaveFileSetAtomically({{files_[0], newData_[0]}, {files_[1], newData_[1]}, {files_[2], newData_[2]}});
    }
    std::vector<std::string> Contents() const
    {
        std::vector<std::string> c;
        for (const auto& f : files_)
            c.push_back(std::filesystem::exists(f) ? ReadBytes(f) : "(none)");
        return c;
    }
    const std::vector<std::string> old_{"old one", "old two", "old three"};
    const std::vector<std::string> newData_{std::string(300, '1'), std::string(500, '2'),
                                            std::string(700, '3')};
    const std::vector<std::string> names_{"m.nn1", "m.nn2", "m.nn3"};
    ScratchFolder dir_;
    std::vector<fs::path> files_;
};

TEST_F(FileSet, ReplacesEveryFileAndLeavesNothingElse)
{
    EXPECT_EQ(Contents(), old_);
    SaveNew();
    EXPECT_EQ(Contents(), newData_);
    EXPECT_EQ(Listing(dir_.path()), names_);
}

// The disk fills at every point of the save: the data of the three files, the journal. Each time
// the save says so and the old set stays whole, byte for byte, with nothing left beside it.
TEST_F(FileSet, AFullDiskAtAnyPointLeavesTheOldSet)
{
    for (long long budget : {0LL, 10LL, 300LL, 301LL, 800LL, 1499LL, 1500LL, 1510LL}) {
        platform::savetest::SetWriteBudget(budget);
        std::string message;
        try {
            SaveNew();
        } catch (const platform::FileError& e) {
            message = e.what();
        }
        platform::savetest::SetWriteBudget(-1);
        EXPECT_NE(message.find("No space left"), std::string::npos) << budget << ": " << message;
        EXPECT_EQ(Contents(), old_) << budget;
        EXPECT_EQ(Listing(dir_.path()), names_) << budget;
    }
}

// A file that cannot go in (a folder stands in its place) puts back those renamed before it; a
// file that did not exist before is not left.
TEST_F(FileSet, AFileThatCannotGoInPutsTheOthersBack)
{
    std::filesystem::remove(files_[2]);
    std::filesystem::create_directory(files_[2]);
    std::filesystem::remove(files_[1]);
    EXPECT_THROW(SaveNew(), platform::FileError);
    EXPECT_EQ(ReadBytes(files_[0]), "old one");
    EXPECT_FALSE(std::filesystem::exists(files_[1]));
    EXPECT_TRUE(std::filesystem::is_directory(files_[2]));
    EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{"m.nn1", "m.nn3"}));
}

// A process killed between the renames leaves a mixed set; the next recovery (as every open of a
// set runs) puts the whole new set in and removes what the save left.
TEST_F(FileSet, AKillBetweenTheRenamesIsFinishedByTheNextRecovery)
{
    for (int index : {0, 1}) {
        SaveFileSetAtomically({{files_[0], old_[0]}, {files_[1], old_[1]}, {files_[2], old_[2]}});
        ASSERT_TRUE(testsupport::SaveKilledAfterRename(index, [&] { SaveNew(); }));
        const std::vector<std::string> mixed = Contents();
        EXPECT_EQ(mixed[0], newData_[0]) << index;
        EXPECT_EQ(mixed[2], old_[2]) << index;
        EXPECT_GT(Listing(dir_.path()).size(), 3u) << "the killed save's files";

        RecoverFileSet(files_);
        EXPECT_EQ(Contents(), newData_) << index;
        EXPECT_EQ(Listing(dir_.path()), names_) << index;
    }
    // A save over a set a kill left is made whole first, and then replaces it.
    ASSERT_TRUE(testsupport::SaveKilledAfterRename(0, [&] {
        SaveFileSetAtomically({{files_[0], "x"}, {files_[1], "y"}, {files_[2], "z"}});
    }));
    SaveFileSetAtomically({{files_[0], old_[0]}, {files_[1], old_[1]}, {files_[2], old_[2]}});
    EXPECT_EQ(Contents(), old_);
    EXPECT_EQ(Listing(dir_.path()), names_);
}

// What a save killed before its journal left (its new files, the kept old files, a journal being
// written) is removed and the old set stays; the files of a save whose process still runs stay.
TEST_F(FileSet, LeftoversOfAGoneProcessAreRemovedThoseOfARunningOneStay)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = "." + std::to_string(child) + "-1-0.";
    // The parent runs, but a start time that is not its own is another process of that id, long gone.
    const std::string reused = "." + std::to_string(::getppid()) + "-1-0.";
    for (const char* kind : {"new", "old", "setnew"}) {
        WriteBytes(dir_ / (".m.nn1" + gone + kind), "left");
        WriteBytes(dir_ / (".m.nn3" + reused + kind), "left");
    }
    const std::string mine = ".m.nn2." + std::to_string(::getpid()) + "-1-0.new";
    WriteBytes(dir_ / mine, "a save of this process");
    RecoverFileSet(files_);
    EXPECT_EQ(Contents(), old_);
    EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{mine, "m.nn1", "m.nn2", "m.nn3"}));
}

} // namespace
