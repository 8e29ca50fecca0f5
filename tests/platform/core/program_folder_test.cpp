/*
 * Checks where the program keeps its files and how that folder is filled on a start. The location
 * comes from QUORVANE_HOME or, failing that, from HOME. PrepareProgramFolder then creates the
 * folder and copies in the default files that are missing, matching names without regard to letter
 * case so that a user's file is never replaced. The defaults come from the first existing folder
 * in a list of candidates, which the last test walks through.
 */
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "support/program_folders.hpp"
#include "support/source_dir.hpp"

#include <gtest/gtest.h>

using testsupport::Listing;
using testsupport::ReadBytes;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

namespace fs = std::filesystem;

namespace {

TEST(ProgramFolder, LocationFromTheEnvironment)
{
    {
        ScopedEnv home("QUORVANE_HOME", "/tmp/qv-home");
        EXPECT_EQ(platform::ProgramFolder(), fs::path("/tmp/qv-home"));
    }
    {
        // An empty value counts as not set, so the location falls back to HOME.
        ScopedEnv home("QUORVANE_HOME", "");
        ScopedEnv user("HOME", "/home/someone");
        EXPECT_EQ(platform::ProgramFolder(), fs::path("/home/someone/.local/share/quorvane"));
    }
    {
        ScopedEnv home("QUORVANE_HOME", nullptr);
        ScopedEnv user("HOME", "/home/other");
        EXPECT_EQ(platform::ProgramFolder(), fs::path("/home/other/.local/share/quorvane"));
    }
    {
        ScopedEnv home("QUORVANE_HOME", "relative/qv");
        // A relative value is taken from the current folder and made absolute.
        EXPECT_EQ(platform::ProgramFolder(), fs::current_path() / "relative" / "qv");
    }
}

TEST(ProgramFolder, FirstStartCopiesTheDefaults)
{
    ScratchFolder scratch;
    const fs::path resources = scratch / "resources";
    WriteBytes(resources / "README.txt", "defaults");
    WriteBytes(resources / "Ini" / "Options.ini", "[OPTIONS]\nA=1\n");
    // The explicit length matters because the data starts with a NUL; without it the file would be
    // empty.
    WriteBytes(resources / "Models" / "Neural" / "Net.nn", std::string("\0\1\2", 3));

    const fs::path home = scratch / "home" / "quorvane";
    const auto first = platform::PrepareProgramFolder(home, resources);
    // Counts files, not the folders made for them.
    EXPECT_EQ(first.copiedFiles, 3);
    EXPECT_EQ(ReadBytes(home / "README.txt"), "defaults");
    EXPECT_EQ(ReadBytes(home / "Ini" / "Options.ini"), "[OPTIONS]\nA=1\n");
    EXPECT_EQ(ReadBytes(home / "Models" / "Neural" / "Net.nn"), std::string("\0\1\2", 3));

    // A later start copies nothing.
    EXPECT_EQ(platform::PrepareProgramFolder(home, resources).copiedFiles, 0);
}

TEST(ProgramFolder, NeverOverwritesTheUsersFiles)
{
    ScratchFolder scratch;
    const fs::path resources = scratch / "resources";
    WriteBytes(resources / "Ini" / "Options.ini", "[OPTIONS]\nA=1\n");
    WriteBytes(resources / "Ini" / "Colours.ini", "[COLOURS]\n");
    WriteBytes(resources / "FormSize.ini", "default");

    const fs::path home = scratch / "home";
    // The user's names differ from the defaults in letter case alone, in the folder as well as in
    // the file. An exact comparison would see both as missing.
    WriteBytes(home / "ini" / "options.INI", "the user's own");
    WriteBytes(home / "FormSize.ini", "the user's sizes");

    const auto prepared = platform::PrepareProgramFolder(home, resources);
    // Of three default files just Colours.ini is new; the other two are already there.
    EXPECT_EQ(prepared.copiedFiles, 1);
    EXPECT_EQ(ReadBytes(home / "ini" / "options.INI"), "the user's own");
    EXPECT_EQ(ReadBytes(home / "FormSize.ini"), "the user's sizes");
    // The missing file goes into the user's "ini", not into a second "Ini".
    EXPECT_EQ(ReadBytes(home / "ini" / "Colours.ini"), "[COLOURS]\n");
    // A single "ini" in the list shows that no second folder was made beside it.
    EXPECT_EQ(Listing(home), (std::vector<std::string>{"FormSize.ini", "ini"}));
}

TEST(ProgramFolder, TheRepositoryResourcesAreCopied)
{
    ScratchFolder scratch;
    const fs::path resources = fs::path(QUORVANE_SOURCE_DIR) / "resources";
    const fs::path home = scratch / "quorvane";
    const auto prepared = platform::PrepareProgramFolder(home, resources);
    // A lower bound, so files can be added to the resources without touching this test.
    EXPECT_GE(prepared.copiedFiles, 1);
    EXPECT_EQ(ReadBytes(home / "README.txt"), ReadBytes(resources / "README.txt"));
}

TEST(ProgramFolder, AFolderThatCannotBeMadeIsAnError)
{
    ScratchFolder scratch;
    WriteBytes(scratch / "plain", "a file");
    // Fails because the parent is a plain file; on the next line the target itself is one. Neither
    // attempt may damage that file.
    EXPECT_THROW(platform::PrepareProgramFolder(scratch / "plain" / "quorvane", {}), platform::FileError);
    EXPECT_THROW(platform::PrepareProgramFolder(scratch / "plain", {}), platform::FileError);
    EXPECT_EQ(ReadBytes(scratch / "plain"), "a file");

    // Without resources the folder is only created.
    EXPECT_EQ(platform::PrepareProgramFolder(scratch / "empty", {}).copiedFiles, 0);
    EXPECT_TRUE(fs::is_directory(scratch / "empty"));
}

TEST(ProgramFolder, ResourcesAreFoundNextToTheProgramOrInTheSources)
{
    ScratchFolder scratch;
    const fs::path exeDir = scratch / "bin";
    const fs::path sources = scratch / "src" / "resources";
    fs::create_directories(exeDir);
    fs::create_directories(sources);

    // The list is built from the two paths alone, in order of preference, whether or not the
    // folders exist: two of the three are still absent here.
    const auto candidates = platform::ResourcesCandidates(exeDir, sources);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], exeDir / "resources");
    // Lies beside the program's own folder: from scratch/bin one step up, then down into share.
    EXPECT_EQ(candidates[1], scratch / "share" / "quorvane" / "resources");
    EXPECT_EQ(candidates[2], sources);

    // Just the last candidate exists so far. Creating the earlier ones one by one below moves the
    // choice forward, which proves the order.
    EXPECT_EQ(platform::FindResourcesFolder(candidates), sources);
    fs::create_directories(scratch / "share" / "quorvane" / "resources");
    EXPECT_EQ(platform::FindResourcesFolder(candidates), scratch / "share" / "quorvane" / "resources");
    fs::create_directories(exeDir / "resources");
    EXPECT_EQ(platform::FindResourcesFolder(candidates), exeDir / "resources");
    // No existing candidate gives an empty path, not an error.
    EXPECT_TRUE(platform::FindResourcesFolder({scratch / "nowhere"}).empty());
}

} // namespace
