/*
 * Checks the helpers that write a folder's description, erase a file and detect a read-only file,
 * using real files in the program folder. Each test judges a helper by its return value together
 * with what is then on disk or which scripted message was used up.
 */
#include "core/programpaths/program_paths.hpp"
#include "core/ui/filehelpers/file_helpers.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

std::string Home()
{
    return platform::ProgramFolder().string();
}

std::string ReadAll(const fs::path& p)
{
    // Binary mode keeps the \r\n that the tests compare; text mode on Windows would turn it into
    // \n.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileHelpersTest, InfoFileIsWrittenOnceAndErasingReportsWhatHappened)
{
    const std::string folder = ProgramFolder("DataInfo");
    WriteFolderInfoFile(folder, "Prices of the DAX");
    const fs::path info = fs::path(Home()) / "DataInfo" / "Info.txt";
    EXPECT_EQ(ReadAll(info), "Prices of the DAX\r\n");
    WriteFolderInfoFile(folder, "something else");
    EXPECT_EQ(ReadAll(info), "Prices of the DAX\r\n"); // an existing description stays

    // The name is appended directly, so this relies on folder ending in a separator.
    EXPECT_TRUE(EraseFileIfExists(folder + "Info.txt"));
    EXPECT_FALSE(fs::exists(info));
    EXPECT_FALSE(EraseFileIfExists(folder + "Info.txt"));
    EXPECT_FALSE(EraseFileIfExists(folder));      // a folder is not a file
    WriteFolderInfoFile("/dev/null/cannot", "x"); // fails quietly
}

TEST(FileHelpersTest, ReadOnlyFilesAreReportedWithTheMessageWhenAsked)
{
    const fs::path file = fs::path(Home()) / "readonly.dat";
    std::ofstream(file) << "x";
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(FileIsReadOnly("readonly.dat", true)); // no message expected
    // Replacing the permissions drops every write bit at once, whatever the umask had granted.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    EXPECT_TRUE(FileIsReadOnly("readonly.dat", false));
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "The file readonly.dat is read only!");
    EXPECT_TRUE(FileIsReadOnly("readonly.dat", true));
    // Nothing remaining means that the message was really asked for, not just that true came back.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_FALSE(FileIsReadOnly("missing.dat", true));
    // Write permission is given back so that a later run can open the same file for writing.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

} // namespace
