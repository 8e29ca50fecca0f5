#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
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
