/*
 * Checks how a name written in the Windows manner is turned into a real path below a root folder.
 * ResolveName goes through the parts of the name, matches existing entries without regard to
 * letter case, and reports both the path and whether it exists. For an absent entry the path is
 * where it would be created. Names that could point outside the root throw FileError, even if no
 * such file exists.
 */
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

using testsupport::ScopedEnv;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

namespace fs = std::filesystem;
using platform::ResolveName;

namespace {

TEST(PathResolver, FindsTheEntryWhateverTheLetterCase)
{
    ScratchFolder root;
    WriteBytes(root / "ini" / "qv_composite_8.INI", "x");

    const auto found = ResolveName(root.path(), "Ini\\QV_Composite_8.ini");
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.path, root / "ini" / "qv_composite_8.INI");

    // Forward slashes, doubled separators and "." parts mean the same.
    for (const char* name :
         {"ini/qv_composite_8.ini", "INI\\\\.\\Qv_Composite_8.Ini", "ini\\qv_composite_8.INI\\"}) {
        // The third spelling ends in a separator and still names the file.
        const auto again = ResolveName(root.path(), name);
        EXPECT_TRUE(again.exists) << name;
        EXPECT_EQ(again.path, root / "ini" / "qv_composite_8.INI") << name;
    }
}

TEST(PathResolver, GivesTheCreationPathKeepingExistingSpelling)
{
    ScratchFolder root;
    fs::create_directories(root / "ini");

    const auto absentFile = ResolveName(root.path(), "Ini\\New_Model.ini");
    EXPECT_FALSE(absentFile.exists);
    // The folder part matches "ini" on the disk and takes its spelling; the part without a match
    // stays as written.
    EXPECT_EQ(absentFile.path, root / "ini" / "New_Model.ini");

    const auto absentFolders = ResolveName(root.path(), "Models\\Neural\\Net1.nn");
    EXPECT_FALSE(absentFolders.exists);
    EXPECT_EQ(absentFolders.path, root / "Models" / "Neural" / "Net1.nn");
}

TEST(PathResolver, ExactSpellingWinsOverOtherCases)
{
    ScratchFolder root;
    // These four need a file system that tells letter case apart; otherwise they would make just
    // two files.
    WriteBytes(root / "a.ini", "1");
    WriteBytes(root / "A.INI", "2");
    WriteBytes(root / "B.ini", "3");
    WriteBytes(root / "b.INI", "4");
    EXPECT_EQ(ResolveName(root.path(), "A.INI").path, root / "A.INI");
    EXPECT_EQ(ResolveName(root.path(), "a.ini").path, root / "a.ini");
    // No exact match: the first in name order, whatever the order of the listing.
    EXPECT_EQ(ResolveName(root.path(), "b.ini").path, root / "B.ini");
}

TEST(PathResolver, SingleByteNamesMatchUtf8Entries)
{
    ScratchFolder root;
    WriteBytes(root / "CAFÉ.INI", "x");                                           // UTF-8 on the disk
    // Takes two steps to match: the byte 0xE9 has to be read as é, and then é has to equal É,
    // which a comparison of ASCII letters alone would miss.
    const auto found = ResolveName(root.path(), std::string_view("caf\xE9.ini")); // Windows-1252
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.path, root / "CAFÉ.INI");
    // Nothing matches here, so the creation path is built, with é in UTF-8 and not as the single
    // byte.
    EXPECT_EQ(ResolveName(root.path(), std::string_view("Neu\xE9.ini")).path, root / "Neué.ini");
}

TEST(PathResolver, NamesThatWouldLeaveTheFolderAreRefused)
{
    ScratchFolder root;
    fs::create_directories(root / "ini");
    // Covers parent steps, absolute paths with either slash, a server share, drive letters with
    // and without a separator, and names that leave nothing to open once blanks or "." parts are
    // dropped.
    const char* refused[] = {
        "..",
        "..\\secret.ini",
        "Ini\\..\\..\\etc\\passwd",
        "ini/../ini/x.ini", // even a ".." that would come back inside
        "/etc/passwd",
        "\\etc\\passwd",
        "\\\\server\\share\\x.ini",
        "C:\\Windows\\win.ini",
        "c:x.ini",
        "",
        "   ",
        ".\\.",
    };
    for (const char* name : refused)
        EXPECT_THROW(ResolveName(root.path(), name), platform::FileError) << '"' << name << '"';
    // The length 8 includes the part behind the NUL. As a plain C string the name would be just
    // "a", so the check has to look at the full view.
    EXPECT_THROW(ResolveName(root.path(), std::string_view("a\0/../..", 8)), platform::FileError);

    try {
        ResolveName(root.path(), "Ini\\..\\..\\x");
    } catch (const platform::FileError& e) {
        // Looks for a part of the message, so the rest of its text may change.
        EXPECT_NE(std::string(e.what()).find("cannot leave the program folder"), std::string::npos)
            << e.what();
    }
}

TEST(PathResolver, ResolvesInsideTheProgramFolder)
{
    ScratchFolder root;
    WriteBytes(root / "Ini" / "Options.ini", "x");
    // Set before the call below, which takes its root from this variable and no longer from an
    // argument.
    ScopedEnv home("QUORVANE_HOME", root.path().c_str());
    const auto found = platform::ResolveInProgramFolder("INI\\options.INI");
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.path, root / "Ini" / "Options.ini");
}

} // namespace
