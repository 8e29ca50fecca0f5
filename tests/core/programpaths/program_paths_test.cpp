/*
 * Checks how program paths written with backslashes and in free letter case lead to files below
 * the program folder, and which names two options files have. Home gives the folder as the
 * platform reports it, the base of the expected paths.
 */
#include "core/programpaths/options_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"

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

TEST(ProgramPathsTest, TheProgramFolderEndsInABackslashAndTakesSubFolders)
{
    const std::string home = ProgramFolder();
    EXPECT_EQ(home, Home() + "\\");
    EXPECT_EQ(ProgramFolder("TIME_SET"), home + "TIME_SET\\");
    // A closing backslash already there is not doubled.
    EXPECT_EQ(ProgramFolder("TIME_SET\\"), home + "TIME_SET\\");
}

TEST(ProgramPathsTest, NamesInsideTheFolderResolveWithoutRegardToCase)
{
    fs::create_directories(fs::path(Home()) / "IniCase");
    std::ofstream(fs::path(Home()) / "IniCase" / "Model.ini") << "x";
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(ProgramPath(ProgramFolder("INICASE") + "model.INI"),
              fs::path(Home()) / "IniCase" / "Model.ini");
    EXPECT_EQ(ProgramPath("inicase\\MODEL.ini"), fs::path(Home()) / "IniCase" / "Model.ini");
    EXPECT_EQ(ProgramPath("/tmp/elsewhere.txt"), fs::path("/tmp/elsewhere.txt"));
    // Climbing out of the program folder with ".." is an error.
    EXPECT_THROW(ProgramPath(ProgramFolder() + "..\\..\\etc\\passwd"), platform::FileError);
}

TEST(OptionsFilesTest, NamesCarryTheFixedDigit)
{
    EXPECT_EQ(OptionsIniFileName(), "Quorvane_ini1b_0.ini");
    EXPECT_EQ(StockIndexIniFileName(), "QV_StockIndex1_0.ini");
}

} // namespace
